/*
 * Turns keys into a cell cursor on the grid and into mouse button events at the centre of the
 * cursor's cell, and builds what assistive technology is told about a cell. KeyDown and KeyUp
 * share visible_, row_, column_, heldKey_ and heldButton_ across calls: an action key's press
 * event comes out on its KeyDown and the matching release only on that same key's KeyUp, so the
 * form's mouse handlers see a press followed by a release. SetGrid must come first, because every
 * position is clamped to grid_.
 */
#include "play/KeyboardPlay.h"

#include "play/CellInput.h"

#include <algorithm>

namespace velin {

namespace {

bool IsActionKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Z || key == Qt::Key_X || key == Qt::Key_C;
}

bool IsMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// The numbers of a clue as the board shows them, "3･1".
QString ClueText(const Grid61& clues, int line)
{
    // The count is clamped so the loop stays inside the clue's array; a count of 0 or below reads
    // "なし".
    const int count = std::clamp<int>(clues[line][0], 0, kMaxLine);
    if (count == 0)
        return QStringLiteral("なし");
    QString text;
    for (int k = 1; k <= count; ++k) {
        if (k > 1)
            text += QChar(0xFF65); // "･"
        text += QString::number(clues[line][k]);
    }
    return text;
}

} // namespace

void KeyboardPlay::SetGrid(const GridGeometry& grid)
{
    grid_ = grid;
    // Resetting to 1, 1 keeps Frame and the centre inside the new grid; Hide also drops any held
    // key.
    if (row_ > grid_.RowCount || column_ > grid_.ColumnCount) {
        Hide();
        row_ = 1;
        column_ = 1;
    }
}

void KeyboardPlay::Hide()
{
    visible_ = false;
    heldKey_ = 0;
    heldButton_ = 0;
}

void KeyboardPlay::ShowAt(int row, int column)
{
    // With an empty grid nothing is shown, because std::clamp needs its upper bound to be at least
    // 1.
    if (grid_.RowCount < 1 || grid_.ColumnCount < 1)
        return;
    row_ = std::clamp(row, 1, grid_.RowCount);
    column_ = std::clamp(column, 1, grid_.ColumnCount);
    visible_ = true;
}

FrameBox KeyboardPlay::Frame() const
{
    FrameBox box;
    // With GridLeft 80 and CellSize 180, column 3 gives X1 440 and X2 620, which lie on the grid
    // lines around the cell.
    box.X1 = grid_.GridLeft + (column_ - 1) * grid_.CellSize;
    box.Y1 = grid_.GridTop + (row_ - 1) * grid_.CellSize;
    box.X2 = box.X1 + grid_.CellSize;
    box.Y2 = box.Y1 + grid_.CellSize;
    return box;
}

KeyboardPlay::MouseEvent KeyboardPlay::EventAt(bool down, int button, int shift) const
{
    return {down, button, shift, static_cast<double>(CentreX()), static_cast<double>(CentreY())};
}

bool KeyboardPlay::MoveKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const int step = ctrl ? kLongStep : 1;
    int row = row_;
    int column = column_;
    switch (key) {
    case Qt::Key_Left:
        column -= step;
        break;
    case Qt::Key_Right:
        column += step;
        break;
    case Qt::Key_Up:
        row -= step;
        break;
    case Qt::Key_Down:
        row += step;
        break;
    case Qt::Key_Home:
        column = 1;
        if (ctrl)
            row = 1;
        break;
    case Qt::Key_End:
        column = grid_.ColumnCount;
        if (ctrl)
            row = grid_.RowCount;
        break;
    default:
        return false;
    }
    // Steps past an edge stop at it: Ctrl+Left from column 3 gives -2, which is clamped to 1. A
    // cursor already at the edge reports no move.
    row = std::clamp(row, 1, grid_.RowCount);
    column = std::clamp(column, 1, grid_.ColumnCount);
    const bool moved = row != row_ || column != column_;
    row_ = row;
    column_ = column;
    return moved;
}

KeyboardPlay::Outcome KeyboardPlay::KeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                                            std::optional<QPointF> pointer, const BoardModel& model,
                                            const MemoMarks& memos)
{
    Outcome out;
    // Outside a grid of 1..kMaxLine lines, no key is taken, which keeps model.Board indexed within
    // its bounds.
    if (grid_.RowCount < 1 || grid_.ColumnCount < 1 || grid_.RowCount > kMaxLine || grid_.ColumnCount > kMaxLine)
        return out;
    if (key == Qt::Key_Escape) {
        // Escape is the board's only while a button is held. It clears the held key without a
        // release event.
        out.Handled = heldKey_ != 0;
        heldKey_ = 0;
        heldButton_ = 0;
        return out;
    }
    if (!IsMoveKey(key) && !IsActionKey(key))
        return out;
    out.Handled = true;

    // The first key only shows the cursor, where the person is looking.
    if (!visible_) {
        if (autoRepeat)
            return out;
        int row = 1;
        int column = 1;
        // The pointer is rounded to whole twips before the hit test, as the press points are.
        if (pointer && grid_.Contains(qRound(pointer->x()), qRound(pointer->y()))) {
            row = grid_.RowAt(qRound(pointer->y()));
            column = grid_.ColumnAt(qRound(pointer->x()));
        }
        ShowAt(row, column);
        out.CursorChanged = true;
        return out;
    }
    if (IsMoveKey(key)) {
        out.CursorChanged = MoveKey(key, modifiers);
        return out;
    }
    // A held key repeats; its button is pressed once. While one button is
    // held, the others wait.
    if (autoRepeat || heldKey_ != 0)
        return out;
    if (key == Qt::Key_C) {
        // The memo key works only on an undecided cell. Both events carry Ctrl, so the left button
        // puts a memo mark and the right one takes it away; press and release fall on the same
        // point, so only this cell changes.
        if (model.Board[row_][column_] != kUndecided)
            return out;
        const int button = memos.At(row_, column_) == Memo::None ? CellInput::kLeftButton : CellInput::kRightButton;
        out.Events = {EventAt(true, button, CellInput::kCtrl), EventAt(false, button, CellInput::kCtrl)};
        return out;
    }
    heldKey_ = key;
    heldButton_ = key == Qt::Key_X ? CellInput::kRightButton : CellInput::kLeftButton;
    out.Events = {EventAt(true, heldButton_, 0)};
    return out;
}

KeyboardPlay::Outcome KeyboardPlay::KeyUp(int key, bool autoRepeat)
{
    Outcome out;
    if (!IsActionKey(key))
        return out;
    out.Handled = true;
    // Only the held key releases its button. The release comes at the cursor's current centre, so
    // moves made in between turn it into a drag.
    if (autoRepeat || key != heldKey_)
        return out;
    out.Events = {EventAt(false, heldButton_, 0)};
    heldKey_ = 0;
    heldButton_ = 0;
    return out;
}

QString CellAccessibleName(int row, int column, int16_t state, Memo memo)
{
    QString what;
    // The cell's state is checked before its memo, so a memo left on a decided cell is never
    // reported.
    if (state == kFilled)
        what = QStringLiteral("塗り");
    else if (state == kBlank)
        what = QStringLiteral("空白");
    else if (memo != Memo::None)
        what = QStringLiteral("未定 メモ");
    else
        what = QStringLiteral("未定");
    return QStringLiteral("%1行 %2桁 %3").arg(row).arg(column).arg(what);
}

QString CellAccessibleDescription(const BoardModel& model, int row, int column)
{
    return QStringLiteral("行の数字 %1、桁の数字 %2")
        .arg(ClueText(model.RowClues, row), ClueText(model.ColumnClues, column));
}

} // namespace velin
