#pragma once
// Playing with the keyboard: a cell cursor that the arrow keys move, and keys
// that do what the mouse buttons do. Every action comes out as the button
// presses and releases the mouse would have made at the cells' centres, so
// the board form passes them through its own mouse handlers and a keyboard
// move is the same step in the history as the mouse move it stands for.
//
// Keys: an arrow moves one cell (with Ctrl five), Home and End go to the ends
// of the row (with Ctrl to the first and the last cell of the grid). The
// first of them only shows the cursor, at the cell under the pointer when it
// is over the grid, else at row 1, column 1. Space or Z is the left button, X
// the right one: the press happens where the key goes down and the release
// where it comes up, so holding the key while moving drags along the line.
// Escape drops a drag in progress. C puts a memo mark on an undecided cell,
// or takes it away again. The board passes its keys here only while the
// person's input is live (its mouse handlers open the File menu otherwise).
#include "play/BoardLayout.h"
#include "play/MemoMarks.h"
#include "puzzle/BoardModel.h"

#include <QPointF>
#include <QString>
#include <Qt>
#include <optional>
#include <vector>

namespace velin {

class KeyboardPlay {
public:
    // One mouse event for the board's handlers: Form_MouseDown when Down,
    // else Form_MouseUp, with the button (1 left, 2 right), the modifier
    // state (1 Shift, 2 Ctrl, 4 Alt) and the point in twips.
    struct MouseEvent {
        bool Down = true;
        int Button = 0;
        int Shift = 0;
        double X = 0;
        double Y = 0;
        bool operator==(const MouseEvent&) const = default;
    };

    struct Outcome {
        // The key is the board's: it is not passed on.
        bool Handled = false;
        // The cursor was shown, moved or hidden: its frame, the cross lines
        // and what assistive technology is told follow it.
        bool CursorChanged = false;
        // To be passed through the mouse handlers in this order.
        std::vector<MouseEvent> Events;
    };

    // The grid the cursor moves on: at every load and every new layout.
    // A cursor outside a smaller grid is hidden.
    void SetGrid(const GridGeometry& grid);
    const GridGeometry& Grid() const { return grid_; }

    // A key went down or up. `pointer` is the mouse pointer's place in twips
    // when it is over the board; `model` and `memos` tell whether C puts a
    // memo mark or takes it away. Keys repeated while held down move the
    // cursor again but never press a button twice.
    Outcome KeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, std::optional<QPointF> pointer,
                    const BoardModel& model, const MemoMarks& memos);
    Outcome KeyUp(int key, bool autoRepeat);

    // A mouse button went down on the board, or the board lost the focus:
    // the cursor is hidden and a drag in progress is dropped.
    void Hide();
    // Shows the cursor at a cell (the play starts with it shown when the
    // player asked for that).
    void ShowAt(int row, int column);

    bool Visible() const { return visible_; }
    int Row() const { return row_; }
    int Column() const { return column_; }
    // The key whose button is held (Qt::Key_Space, Key_Z or Key_X), 0 for none.
    int HeldKey() const { return heldKey_; }
    // The cursor's frame: the edges of its cell, on the grid lines around it.
    FrameBox Frame() const;
    // The cursor cell's centre, where the cross lines cross.
    int CentreX() const { return grid_.CellCentreX(column_); }
    int CentreY() const { return grid_.CellCentreY(row_); }

    // How far Ctrl with an arrow moves.
    static constexpr int kLongStep = 5;

private:
    MouseEvent EventAt(bool down, int button, int shift) const;
    bool MoveKey(int key, Qt::KeyboardModifiers modifiers);

    GridGeometry grid_;
    bool visible_ = false;
    int row_ = 1;
    int column_ = 1;
    int heldKey_ = 0;
    int heldButton_ = 0;
};

// What assistive technology is told of a cell: its place and what it holds,
// "3行 5桁 塗り" ("未定", "塗り", "空白", and "未定 メモ" for an undecided cell
// with a memo mark).
QString CellAccessibleName(int row, int column, int16_t state, Memo memo);
// The clues of the cell's row and column: "行の数字 3･1、桁の数字 2･2"; a line
// without numbers reads "なし".
QString CellAccessibleDescription(const BoardModel& model, int row, int column);

} // namespace velin
