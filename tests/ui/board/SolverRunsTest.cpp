// The solver runs driven without the board form: a stand-in board records
// what a run asks of it.
#include "ui/board/SolverRuns.h"
#include "BoardFixture.h"
#include "platform/Surface.h"
#include "puzzle/BoardModel.h"
#include "puzzle/QuestionFile.h"

#include <QRect>

using namespace velin;
using namespace velin::test;

namespace {

struct StandInBoard : SolverRuns::Board {
    GridGeometry grid;
    Surface surface;
    BoardModel model;
    std::vector<bool> menusLocked; // each LockMenusForRun
    QRect repainted;               // the union of every repaint asked for

    GridGeometry BoardGrid() const override { return grid; }
    Surface& SurfaceToDraw() override { return surface; }
    BoardModel& BoardPuzzle() override { return model; }
    void RepaintPixels(const QRect& area) override { repainted |= area; }
    void ShowClock() override {}
    void DrawAnswer() override {}
    void EndPlay() override {}
    bool LoadBatchQuestion() override { return false; }
    void ShowStart(bool) override {}
    bool Minimised() const override { return false; }
    void PointerOntoMenuBar() override {}
    void BringToFront() override {}
    void LockMenusForRun(bool running) override { menusLocked.push_back(running); }
};

class SolverRunsAlone : public BoardTest {
protected:
    // The picture's question on the stand-in board, laid out at the grid's
    // place; false when its file could not be read.
    bool Put(const QStringList& picture)
    {
        const std::optional<QuestionData> question =
            QuestionFile::Read(WriteQuestion(QStringLiteral("velin001.dat"), picture));
        if (!question)
            return false;
        QuestionFile::TakeOver(*question, session.question);
        board.grid.RowCount = session.question.RowCount;
        board.grid.ColumnCount = session.question.ColumnCount;
        return QuestionFile::FillClues(*question, board.model);
    }
    StandInBoard board;
    SolverRuns runs{settings, session, sizes, board};
};

TEST_F(SolverRunsAlone, ASolveDrawsItsCellsInsideTheGridWithTheMenusLockedForItsLength)
{
    const QStringList picture{"##.", ".#.", "###"};
    ASSERT_TRUE(Put(picture));
    EXPECT_FALSE(runs.Solve());
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(board.model.Board[r][c], picture[r - 1][c - 1] == u'#' ? kFilled : 1) << r << "," << c;
    EXPECT_EQ(board.menusLocked, (std::vector<bool>{true, false}));
    // Only the grid's cells are painted again, each with its disc's margin.
    const QRect grid =
        board.surface.PixelRect(board.grid.GridLeft, board.grid.GridTop, board.grid.GridRight() - board.grid.GridLeft,
                                board.grid.GridBottom() - board.grid.GridTop);
    EXPECT_FALSE(board.repainted.isEmpty());
    EXPECT_TRUE(grid.contains(board.repainted));
}

} // namespace
