#include "play/KeyboardPlay.h"
#include "play/CellInput.h"
#include "puzzle/ErrorCheck.h"

#include <gtest/gtest.h>

using namespace velin;

namespace {

using Event = KeyboardPlay::MouseEvent;

struct Keys {
    KeyboardPlay keyboard;
    BoardModel model;
    MemoMarks memos;
    GridGeometry grid;
    bool popupShown = false;
    bool skipNextClick = false;
    int downX = 0;
    int downY = 0;

    explicit Keys(int rows = 5, int columns = 5)
    {
        grid.RowCount = rows;
        grid.ColumnCount = columns;
        keyboard.SetGrid(grid);
    }

    // Passes the outcome's events through the cell input as the form does.
    KeyboardPlay::Outcome Apply(KeyboardPlay::Outcome outcome)
    {
        for (const Event& event : outcome.Events) {
            if (event.Down) {
                CellInput::Press(true, event.Button, event.X, event.Y, downX, downY);
                continue;
            }
            CellInput::Release release;
            release.InputLive = true;
            release.Button = event.Button;
            release.Shift = event.Shift;
            release.X = event.X;
            release.Y = event.Y;
            release.DownX = downX;
            release.DownY = downY;
            release.Grid = grid;
            const CellInput::ReleaseResult result = CellInput::Released(release, popupShown, skipNextClick, model);
            for (const CellInput::CellMark& mark : result.Marks)
                memos.Apply(mark);
        }
        return outcome;
    }
    KeyboardPlay::Outcome Down(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false,
                               std::optional<QPointF> pointer = std::nullopt)
    {
        return Apply(keyboard.KeyDown(key, modifiers, repeat, pointer, model, memos));
    }
    KeyboardPlay::Outcome Up(int key, bool repeat = false) { return Apply(keyboard.KeyUp(key, repeat)); }
    void Press(int key)
    {
        Down(key);
        Up(key);
    }
};

} // namespace

TEST(KeyboardPlay, TheFirstKeyShowsTheCursorWhereThePersonLooks)
{
    Keys keys;
    const KeyboardPlay::Outcome first = keys.Down(Qt::Key_Right);
    EXPECT_TRUE(first.Handled && first.CursorChanged && first.Events.empty());
    EXPECT_EQ(std::pair(keys.keyboard.Row(), keys.keyboard.Column()), std::pair(1, 1));

    // Under the pointer when it is over the grid: cell (3, 4).
    Keys pointed;
    pointed.Down(Qt::Key_Space, Qt::NoModifier, false,
                 QPointF(pointed.grid.CellCentreX(4), pointed.grid.CellCentreY(3)));
    EXPECT_EQ(std::pair(pointed.keyboard.Row(), pointed.keyboard.Column()), std::pair(3, 4));
    EXPECT_EQ(pointed.model.Board[3][4], kUndecided); // shown, not pressed

    // Other keys are not the board's; a click hides the cursor.
    EXPECT_FALSE(keys.Down(Qt::Key_A).Handled);
    keys.keyboard.Hide();
    EXPECT_FALSE(keys.keyboard.Visible());
}

TEST(KeyboardPlay, MovesStayOnTheGrid)
{
    Keys keys(12, 12);
    keys.Press(Qt::Key_Down);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row, column;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 1, 2},      {Qt::Key_Right, Qt::ControlModifier, 1, 7},
        {Qt::Key_Down, Qt::ControlModifier, 6, 7},  {Qt::Key_Down, Qt::ControlModifier, 11, 7},
        {Qt::Key_Down, Qt::ControlModifier, 12, 7}, {Qt::Key_End, Qt::NoModifier, 12, 12},
        {Qt::Key_Right, Qt::NoModifier, 12, 12},    {Qt::Key_Home, Qt::NoModifier, 12, 1},
        {Qt::Key_Left, Qt::NoModifier, 12, 1},      {Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {Qt::Key_End, Qt::ControlModifier, 12, 12},
    };
    for (const Case& c : cases) {
        keys.Down(c.key, c.modifiers);
        EXPECT_EQ(std::pair(keys.keyboard.Row(), keys.keyboard.Column()), std::pair(c.row, c.column))
            << "key " << c.key;
    }
    // The frame lies on the grid lines around the cell.
    const FrameBox frame = keys.keyboard.Frame();
    EXPECT_EQ(frame.X1, 80 + 11 * 180);
    EXPECT_EQ(frame.Y2, 80 + 12 * 180);
}

TEST(KeyboardPlay, HeldKeysDragAlongTheLineAndCMarksMemos)
{
    Keys keys;
    keys.Press(Qt::Key_Right); // shows the cursor at (1, 1)
    // Space held over three cells fills them; its repeats press nothing more.
    keys.Down(Qt::Key_Space);
    keys.Down(Qt::Key_Space, Qt::NoModifier, true);
    keys.Down(Qt::Key_Right);
    keys.Down(Qt::Key_Right);
    EXPECT_EQ(keys.model.Board[1][1], kUndecided); // nothing until the key comes up
    keys.Up(Qt::Key_Space);
    EXPECT_EQ((std::array{keys.model.Board[1][1], keys.model.Board[1][2], keys.model.Board[1][3]}),
              (std::array{kFilled, kFilled, kFilled}));
    // X diagonally down: blanks. Z on a filled cell clears it.
    keys.Down(Qt::Key_X);
    keys.Down(Qt::Key_Down);
    keys.Down(Qt::Key_Right);
    keys.Up(Qt::Key_X);
    EXPECT_EQ(keys.model.Board[1][3], kUndecided); // the decided start cell is cleared
    EXPECT_EQ(keys.model.Board[2][4], kBlank);
    // Escape drops a drag: the release does nothing.
    keys.Down(Qt::Key_Z);
    EXPECT_TRUE(keys.Down(Qt::Key_Escape).Handled);
    EXPECT_TRUE(keys.Up(Qt::Key_Z).Events.empty());
    // C: a memo mark on, then off; never on a decided cell.
    keys.Press(Qt::Key_Down);
    keys.Press(Qt::Key_C);
    EXPECT_EQ(keys.memos.At(3, 4), Memo::Disc);
    EXPECT_EQ(keys.model.Board[3][4], kUndecided);
    keys.Press(Qt::Key_C);
    EXPECT_EQ(keys.memos.At(3, 4), Memo::None);
    keys.Press(Qt::Key_Up);
    EXPECT_TRUE(keys.Down(Qt::Key_C).Events.empty());
}

TEST(KeyboardPlay, APuzzlePlayedWithKeysAloneIsRight)
{
    // The plus sign: row 3 and column 3 filled, everything else blank.
    Keys keys;
    for (int line = 1; line <= 5; ++line) {
        keys.model.RowClues[line] = {1, static_cast<int16_t>(line == 3 ? 5 : 1)};
        keys.model.ColumnClues[line] = keys.model.RowClues[line];
    }
    keys.Press(Qt::Key_Home); // shows the cursor at (1, 1)
    for (int r = 1; r <= 5; ++r) {
        keys.Down(Qt::Key_Home);
        keys.Down(r == 3 ? Qt::Key_Space : Qt::Key_X);
        keys.Down(Qt::Key_End);
        keys.Up(r == 3 ? Qt::Key_Space : Qt::Key_X);
        if (r != 3) {
            // The centre cell of the row: filled where the column runs.
            keys.Down(Qt::Key_Home);
            keys.Down(Qt::Key_Right);
            keys.Down(Qt::Key_Right);
            keys.Press(Qt::Key_Z); // blank -> undecided
            keys.Press(Qt::Key_Z); // undecided -> filled
        }
        keys.Down(Qt::Key_Down);
    }
    EXPECT_TRUE(CellInput::Complete(keys.model, 5, 5));
    const ErrorCheckResult check = ErrorCheck(keys.model, 5, 5);
    EXPECT_TRUE(check.WrongRow.isEmpty() && check.WrongColumn.isEmpty());
}

TEST(KeyboardPlay, AssistiveTextsNameTheCellAndItsClues)
{
    BoardModel model;
    model.RowClues[3] = {2, 3, 1};
    model.ColumnClues[5] = {0};
    EXPECT_EQ(CellAccessibleName(3, 5, kFilled, Memo::None), QStringLiteral("3行 5桁 塗り"));
    EXPECT_EQ(CellAccessibleName(1, 2, kBlank, Memo::None), QStringLiteral("1行 2桁 空白"));
    EXPECT_EQ(CellAccessibleName(1, 2, kUndecided, Memo::Disc), QStringLiteral("1行 2桁 未定 メモ"));
    EXPECT_EQ(CellAccessibleDescription(model, 3, 5), QStringLiteral("行の数字 3･1、桁の数字 なし"));
}
