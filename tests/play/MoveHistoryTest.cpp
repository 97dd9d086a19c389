#include "play/MoveHistory.h"
#include "play/CellInput.h"
#include "play/MemoMarks.h"

#include <gtest/gtest.h>

using namespace velin;
using namespace velin::CellInput;

namespace {

// A board played through the same release handling as the form's, each
// release recorded in the history.
struct Play {
    BoardModel model;
    MemoMarks memos;
    MoveHistory history;
    GridGeometry grid;
    bool popupShown = false;
    bool skipNextClick = false;

    explicit Play(int size = 5, size_t maxChanges = MoveHistory::kDefaultMaxChanges) : history(maxChanges)
    {
        grid.RowCount = size;
        grid.ColumnCount = size;
    }

    bool Drag(int r0, int c0, int r1, int c1, int button = kLeftButton, int shift = 0)
    {
        Release release;
        release.InputLive = true;
        release.Button = button;
        release.Shift = shift;
        release.Grid = grid;
        Press(true, button, grid.CellCentreX(c0), grid.CellCentreY(r0), release.DownX, release.DownY);
        release.X = grid.CellCentreX(c1);
        release.Y = grid.CellCentreY(r1);
        return history.Record(Released(release, popupShown, skipNextClick, model), memos);
    }
};

bool SameMemos(const MemoMarks& a, const MemoMarks& b)
{
    return a.Marks == b.Marks;
}

} // namespace

TEST(MoveHistory, UndoAndRedoOfDiagonalDragsAndMemoMarksRestoreWholeBoards)
{
    Play play;
    ASSERT_TRUE(play.Drag(1, 1, 1, 5));                      // a row filled
    ASSERT_TRUE(play.Drag(3, 3, 3, 3, kLeftButton, kShift)); // a square memo mark
    const Grid61 beforeDiagonal = play.model.Board;
    const MemoMarks memosBefore = play.memos;
    // The diagonal clears (1, 1), fills (2, 2) and (3, 3) (hiding its memo)
    // and fills (4, 4): one step of four cells.
    ASSERT_TRUE(play.Drag(1, 1, 4, 4));
    EXPECT_EQ(play.memos.At(3, 3), Memo::None);
    const Grid61 afterDiagonal = play.model.Board;
    const MemoMarks memosAfter = play.memos;

    EXPECT_EQ(play.history.Undo(play.model, play.memos).size(), 4u);
    EXPECT_EQ(play.model.Board, beforeDiagonal);
    EXPECT_TRUE(SameMemos(play.memos, memosBefore));
    EXPECT_EQ(play.memos.At(3, 3), Memo::Square);

    play.history.Redo(play.model, play.memos);
    EXPECT_EQ(play.model.Board, afterDiagonal);
    EXPECT_TRUE(SameMemos(play.memos, memosAfter));

    // Back to the empty board, step by step, and nothing more to undo.
    for (int i = 0; i < 3; ++i)
        play.history.Undo(play.model, play.memos);
    EXPECT_EQ(play.model.Board, Grid61{});
    EXPECT_TRUE(SameMemos(play.memos, MemoMarks{}));
    EXPECT_FALSE(play.history.CanUndo());
    EXPECT_TRUE(play.history.Undo(play.model, play.memos).empty());
    EXPECT_EQ(play.history.Done(), 0u);
    EXPECT_TRUE(play.history.CanRedo());
}

TEST(MoveHistory, MemoMarkOnAndOffAreStepsAndAChangeOfNothingIsNone)
{
    Play play;
    ASSERT_TRUE(play.Drag(2, 2, 2, 2, kLeftButton, kCtrl));
    EXPECT_EQ(play.memos.At(2, 2), Memo::Disc);
    ASSERT_TRUE(play.Drag(2, 2, 2, 2, kRightButton, kCtrl));
    EXPECT_EQ(play.memos.At(2, 2), Memo::None);
    // Erasing a memo mark that is not there, and a bent drag, change nothing.
    EXPECT_FALSE(play.Drag(4, 4, 4, 4, kRightButton, kCtrl));
    EXPECT_FALSE(play.Drag(1, 1, 2, 4));
    EXPECT_EQ(play.history.Steps(), 2u);
    play.history.Undo(play.model, play.memos);
    EXPECT_EQ(play.memos.At(2, 2), Memo::Disc);
}

TEST(MoveHistory, ANewStepForgetsTheUndoneOnesAndAClosedHistoryDoesNothing)
{
    Play play;
    play.Drag(1, 1, 1, 3);
    play.Drag(2, 1, 2, 3);
    play.history.Undo(play.model, play.memos);
    play.Drag(5, 5, 5, 5, kRightButton);
    EXPECT_FALSE(play.history.CanRedo());
    EXPECT_EQ(play.history.Steps(), 2u);
    EXPECT_EQ(play.model.Board[2][1], kUndecided);

    // The answer check has run: the board stays as it is.
    play.history.Close();
    const Grid61 finished = play.model.Board;
    EXPECT_FALSE(play.history.CanUndo());
    EXPECT_TRUE(play.history.Undo(play.model, play.memos).empty());
    EXPECT_FALSE(play.Drag(4, 1, 4, 1));
    play.model.Board[4][1] = kUndecided;
    EXPECT_EQ(play.model.Board, finished);

    play.history.Clear();
    EXPECT_FALSE(play.history.Closed());
    EXPECT_EQ(play.history.Steps(), 0u);
    EXPECT_TRUE(play.Drag(4, 1, 4, 1));
}

TEST(MoveHistory, ABoundedHistoryForgetsItsOldestStepsWhole)
{
    // Room for 20 changed cells: rows of five, one a step. The history keeps
    // the newest four rows.
    Play play(10, 20);
    for (int r = 1; r <= 10; ++r)
        play.Drag(r, 1, r, 5);
    ASSERT_EQ(play.history.Steps(), 4u);
    EXPECT_EQ(play.history.Done(), play.history.Steps());
    // The board after `undone` undos: the forgotten rows and those not yet
    // undone stay filled, every other cell is as it was, so a step cut in
    // two or taken back with a neighbour's cells shows.
    const auto expected = [](int undone) {
        Grid61 board{};
        for (int r = 1; r <= 10 - undone; ++r)
            for (int c = 1; c <= 5; ++c)
                board[r][c] = kFilled;
        return board;
    };
    for (int undone = 1; undone <= 4; ++undone) {
        EXPECT_EQ(play.history.Undo(play.model, play.memos).size(), 5u) << undone;
        EXPECT_EQ(play.model.Board, expected(undone)) << undone;
    }
    EXPECT_FALSE(play.history.CanUndo());
    while (play.history.CanRedo())
        play.history.Redo(play.model, play.memos);
    EXPECT_EQ(play.model.Board, expected(0));
}
