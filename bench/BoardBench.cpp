// velin-bench-board
//
// Figures for the board form, offscreen: loading and drawing the 60 x 60
// default question (target: under 150 ms), and a "Pc" solve of it with every
// decided cell drawn as its disc (target: under 2 s).
#include "BenchPlatform.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "ui/board/frmNono.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velin;

int main(int argc, char** argv)
{
    // Must come before the QApplication below, since Qt chooses the platform when that object is
    // made.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::GamePlatform platform;
    PlaySession& session = platform.session;

    const QString path = QStringLiteral(VELIN_DATA_DIR "/Question/velin012.dat");
    // The form is shown and its events processed before any timing, so no timed load includes the
    // window's first showing.
    frmNono& board = NonoForm(platform.settings, session, platform.sizes);
    board.show();
    QApplication::processEvents();

    std::vector<double> loads;
    // Every run loads the same file, and its time includes the repaint processed afterwards. The
    // first run is reported apart from the median.
    for (int i = 0; i < 15; ++i) {
        session.question.QuestionPath = path;
        QElapsedTimer timer;
        timer.start();
        const bool ok = board.LoadQuestion();
        QApplication::processEvents(); // the repaint that shows it
        loads.push_back(timer.nsecsElapsed() / 1e6);
        // A failed read is noticed only after its time is recorded, and it ends the benchmark with
        // exit code 1.
        if (!ok) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("Load and draw the %d x %d default question, offscreen, %zu runs:\n", session.question.ColumnCount,
                session.question.RowCount, loads.size());
    std::printf("  median %.1f ms, first %.1f ms, slowest %.1f ms (target: under 150 ms)\n", bench::Median(loads),
                loads.front(), *std::max_element(loads.begin(), loads.end()));

    std::vector<double> solves;
    for (int i = 0; i < 5; ++i) {
        session.question.QuestionPath = path;
        // Each solve starts from a fresh load in Pc mode with the end message off, so no box
        // interrupts the timing. The solid fill makes every decided cell drawn as a filled disc.
        session.SolveMode = SolveMode::Pc;
        platform.settings.EndMessageDisplay = false;
        board.LoadQuestion();
        board.DrawingSurface().FillStyle = Surface::FillSolid;
        board.DrawingSurface().FillColor = 0x008000;
        QElapsedTimer timer;
        timer.start();
        // The time covers the click and the events processed after it.
        board.cmdStart_Click();
        QApplication::processEvents();
        solves.push_back(timer.nsecsElapsed() / 1e6);
    }
    int decided = 0;
    // Board is indexed from 1 in both directions, and any nonzero cell counts as decided. The
    // count is taken after the last of the five solves.
    for (int r = 1; r <= session.question.RowCount; ++r)
        for (int c = 1; c <= session.question.ColumnCount; ++c)
            decided += board.Puzzle().Board[r][c] != 0;
    std::printf("\"Pc\" solve of it on the board with every disc drawn, %zu runs:\n", solves.size());
    std::printf("  median %.1f ms, slowest %.1f ms, %d of %d cells decided (target: under 2 s)\n",
                bench::Median(solves), *std::max_element(solves.begin(), solves.end()), decided,
                session.question.RowCount * session.question.ColumnCount);
    // Releases the board form before the platform and the application go out of scope.
    UnloadNonoForm();
    return 0;
}
