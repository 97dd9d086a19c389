// velin-bench-play
//
// Figures for what a person's play gained beside the board, headless, on the
// 60 x 60 default puzzle (velin012.dat):
//  - the undo history of a whole game: a person who solves the puzzle row by
//    row with drags of every length, puts memo marks, makes a wrong drag and
//    repairs it, then (the worst case) every step a whole row of 60 cells;
//    bytes per step and in all, against a board copy per step;
//  - the mistake check's analysis (made once per question) and one use;
//  - the clue greying of every line after every step, as the board redraws
//    the clues of the lines a step touched, on the solved board and mid-game.
#include "play/CellInput.h"
#include "play/ClueGreying.h"
#include "play/MemoMarks.h"
#include "play/MistakeCheck.h"
#include "play/MoveHistory.h"
#include "puzzle/QuestionFile.h"
#include "solver/search/Analysis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <random>

using namespace velin;

namespace {

struct Game {
    BoardModel model;
    MemoMarks memos;
    MoveHistory history;
    GridGeometry grid;
    bool popupShown = false;
    bool skipNextClick = false;
    int releases = 0;

    bool Drag(int r0, int c0, int r1, int c1, int button, int shift = 0)
    {
        CellInput::Release release;
        release.InputLive = true;
        release.Button = button;
        release.Shift = shift;
        release.Grid = grid;
        CellInput::Press(true, button, grid.CellCentreX(c0), grid.CellCentreY(r0), release.DownX, release.DownY);
        release.X = grid.CellCentreX(c1);
        release.Y = grid.CellCentreY(r1);
        ++releases;
        return history.Record(CellInput::Released(release, popupShown, skipNextClick, model), memos);
    }
};

void PrintHistory(const char* what, const Game& game)
{
    const double perStep = game.history.Steps() ? double(game.history.MemoryBytes()) / game.history.Steps() : 0;
    std::printf("  %-44s %5zu steps  %8zu bytes  %6.1f bytes a step  (a board copy a step: %zu bytes)\n", what,
                game.history.Steps(), game.history.MemoryBytes(), perStep, game.history.Steps() * sizeof(Grid61));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = QStringLiteral(VELIN_DATA_DIR "/Question/velin012.dat");
    const std::optional<QuestionData> question = QuestionFile::Read(path);
    if (!question) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    BoardModel clues;
    QuestionFile::FillClues(*question, clues);
    const int rows = question->RowCount;
    const int columns = question->ColumnCount;
    const search::Analysis analysis = search::Analyse(search::CluesOf(clues, rows, columns));
    if (analysis.solutions.empty()) {
        std::fprintf(stderr, "no picture\n");
        return 1;
    }
    const QStringList& picture = analysis.solutions.front();
    std::printf("velin012.dat, %d x %d\n\nUndo history\n", rows, columns);

    // A person: each row's runs of the same value as one drag each, a memo
    // mark now and then, and every tenth row a wrong drag over the whole row
    // taken back by an undo.
    Game game;
    game.model = clues;
    game.grid.RowCount = rows;
    game.grid.ColumnCount = columns;
    std::mt19937 random(12);
    for (int r = 1; r <= rows; ++r) {
        if (r % 10 == 0) {
            game.Drag(r, 1, r, columns, CellInput::kLeftButton);
            game.history.Undo(game.model, game.memos);
        }
        int c = 1;
        while (c <= columns) {
            const QChar value = picture[r - 1][c - 1];
            int end = c;
            while (end < columns && picture[r - 1][end] == value)
                ++end;
            if (random() % 8 == 0)
                game.Drag(r, c, r, c, CellInput::kLeftButton, CellInput::kCtrl);
            game.Drag(r, c, r, end, value == u'#' ? CellInput::kLeftButton : CellInput::kRightButton);
            c = end + 1;
        }
    }
    PrintHistory("a person's game (runs as drags, memos, undo)", game);
    const bool complete = CellInput::Complete(game.model, rows, columns);

    Game worst;
    worst.model = clues;
    worst.grid = game.grid;
    for (int i = 0; i < 1000; ++i) {
        const int r = 1 + i % rows;
        worst.Drag(r, 1, r, columns, CellInput::kLeftButton);
    }
    PrintHistory("1,000 drags over whole rows of 60 cells", worst);
    std::printf("  the game ends complete: %s\n\n", complete ? "yes" : "no");

    std::printf("Mistake check\n");
    QElapsedTimer timer;
    timer.start();
    MistakeCheck::Proof proof = MistakeCheck::Prove(clues, rows, columns, 2000);
    const qint64 proveMicros = timer.nsecsElapsed() / 1000;
    BoardModel played = game.model;
    played.Board[30][30] = played.Board[30][30] == kFilled ? kBlank : kFilled;
    timer.restart();
    const auto wrong = MistakeCheck::Mistakes(proof, played, rows, columns);
    const qint64 compareMicros = timer.nsecsElapsed() / 1000;
    std::printf("  proof (once per question): %lld us, %s; a use after it: %lld us, %zu mistake(s) found of 1 made\n\n",
                static_cast<long long>(proveMicros),
                proof.basis == MistakeCheck::Basis::OnePicture ? "one picture" : "cells every picture shares",
                static_cast<long long>(compareMicros), wrong.size());

    std::printf("Clue greying\n");
    timer.restart();
    size_t met = 0;
    const int passes = 100;
    for (int pass = 0; pass < passes; ++pass) {
        for (int r = 1; r <= rows; ++r)
            met += ClueGreying::MetInRow(game.model, r, columns).count();
        for (int c = 1; c <= columns; ++c)
            met += ClueGreying::MetInColumn(game.model, c, rows).count();
    }
    std::printf("  all 120 lines of the solved board: %.1f us a pass (%zu numbers met)\n",
                timer.nsecsElapsed() / 1000.0 / passes, met / passes);
    // Mid-game: two cells in five undecided, so no line is complete and every
    // line's runs are matched to its clue.
    BoardModel midGame = game.model;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            if ((r * 7 + c * 3) % 5 < 2)
                midGame.Board[r][c] = kUndecided;
    timer.restart();
    met = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int r = 1; r <= rows; ++r)
            met += ClueGreying::MetInRow(midGame, r, columns).count();
        for (int c = 1; c <= columns; ++c)
            met += ClueGreying::MetInColumn(midGame, c, rows).count();
    }
    std::printf("  all 120 lines mid-game (2 cells in 5 undecided): %.1f us a pass (%zu numbers met)\n",
                timer.nsecsElapsed() / 1000.0 / passes, met / passes);
    return 0;
}
