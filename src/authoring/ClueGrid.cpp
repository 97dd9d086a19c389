/*
 * Holds the clue grid as rows of three texts (line number, row clue, column clue) below a header
 * row, and routes every key and mouse event through it. Moves are staged in MoveCol/MoveRow, then
 * AcceptMove either commits them and updates LastCol/LastRow or restores them from the last
 * accepted cell. RightRelease saves the current selection in SavedSel, and CellClicked falls back
 * to it when a click lands outside the clue lines. Cut, copy and the two pastes work on one column
 * at a time, through ClipCells and ClipReady. Rebuild must run with positive counts before any
 * cell can become current.
 */
#include "authoring/ClueGrid.h"

#include <algorithm>

namespace velin {

const QString ClueGrid::BlockedText = QStringLiteral("    -------------------------");

ClueGrid::ClueGrid()
{
    SetUp();
}

void ClueGrid::Error() const
{
    // Without an onError handler a refusal is silent but otherwise the same.
    if (onError)
        onError();
}

void ClueGrid::Resize(int rows)
{
    // At least one row is kept, so row 0 with the headers always exists.
    cells_.resize(static_cast<size_t>(std::max(rows, 1)));
}

void ClueGrid::SetUp()
{
    cells_.clear();
    // Rows 0..59; only rows 1..10 get a number until Rebuild renumbers them.
    Resize(60);
    for (int col = 0; col < 3; ++col)
        cells_[0][static_cast<size_t>(col)] = HeaderText(col);
    for (int row = 1; row <= 10; ++row)
        cells_[static_cast<size_t>(row)][0] = u' ' + QString::number(row);
}

QString ClueGrid::HeaderText(int col)
{
    switch (col) {
    case 0:
        return QStringLiteral("位置");
    case 1:
        return QStringLiteral("  行(横方向)データ[上→下]");
    default:
        return QStringLiteral("  桁(縦方向)データ[左→右]");
    }
}

QString ClueGrid::Cell(int row, int col) const
{
    // Out-of-range reads give an empty text, and out-of-range writes in SetCell are ignored.
    if (row < 0 || row >= Rows() || col < 0 || col > 2)
        return QString();
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void ClueGrid::SetCell(int row, int col, const QString& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col > 2)
        return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
}

int ClueGrid::LineCount(int col) const
{
    return col == 1 ? rowCount_ : col == 2 ? columnCount_ : 0;
}

bool ClueGrid::Blocked(int row, int col) const
{
    return col == ShortColumn && row >= FirstBlockedRow && row <= GridLineCount;
}

void ClueGrid::SelectSingle(int row, int col)
{
    sel_ = {col, row, col, row};
}

void ClueGrid::Rebuild(int rowCount, int columnCount)
{
    // Leaving a count box without changing either count keeps the typed clues and the current
    // cell.
    if (rowCount == builtRows_ && columnCount == builtColumns_)
        return;
    builtRows_ = rowCount;
    builtColumns_ = columnCount;
    rowCount_ = rowCount;
    columnCount_ = columnCount;
    if (rowCount > 0 && columnCount > 0) {
        // This clears the rows up to the previous GridLineCount before it is replaced, so no clue
        // survives a change of counts; row 0 with the headers is left alone.
        for (int row = 1; row <= GridLineCount && row < Rows(); ++row)
            cells_[static_cast<size_t>(row)] = {};
        GridLineCount = std::max(rowCount, columnCount);
        // Both grows and shrinks the grid: 15 rows and 10 columns give 16 grid rows, and any rows
        // beyond are dropped.
        Resize(GridLineCount + 1);
        for (int row = 1; row <= GridLineCount; ++row)
            SetCell(row, 0, u' ' + QString::number(row));
    }
    // With 15 rows and 10 columns, column 2 is short and rows 11..15 are blocked; with equal
    // counts FirstBlockedRow is one past the last line, so nothing is blocked.
    if (rowCount < columnCount) {
        ShortColumn = 1;
        FirstBlockedRow = rowCount + 1;
    } else {
        ShortColumn = 2;
        FirstBlockedRow = columnCount + 1;
    }
    for (int row = std::max(FirstBlockedRow, 1); row <= GridLineCount; ++row)
        SetCell(row, ShortColumn, BlockedText);
    row_ = col_ = 1;
    LastCol = LastRow = MoveCol = MoveRow = 1;
    topRow_ = 1;
    SelectSingle(1, 1);
}

void ClueGrid::EditorChanged(const QString& text)
{
    // The current cell is a clue cell once the counts are known; before
    // that there is nothing to write to.
    if (row_ >= 1 && row_ <= LineCount(col_) && !Blocked(row_, col_))
        SetCell(row_, col_, text);
}

void ClueGrid::SetVisibleRows(int rows)
{
    visibleRows_ = std::max(rows, 1);
}

int ClueGrid::LastTopRow() const
{
    // Rows() - 1 data rows: 15 lines with 10 visible rows give 6, so the last window shows rows
    // 6..15.
    return std::max(Rows() - 1 - visibleRows_ + 1, 1);
}

void ClueGrid::SetTopRow(int row)
{
    topRow_ = std::clamp(row, 1, LastTopRow());
}

void ClueGrid::KeepCurrentInView()
{
    // With room for two rows the one above the current row shows too.
    const int first = visibleRows_ >= 2 ? row_ - 1 : row_;
    // With 10 visible rows and the top at 1, moving to row 12 sets the top to 3 (rows 3..12);
    // moving back to row 3 sets it to 2.
    if (first < topRow_)
        topRow_ = first;
    else if (row_ > topRow_ + visibleRows_ - 1)
        topRow_ = row_ - visibleRows_ + 1;
    SetTopRow(topRow_);
}

bool ClueGrid::AcceptMove()
{
    // Rows of the short column at or beyond FirstBlockedRow are refused, as are rows outside
    // 1..GridLineCount; with zero counts every move fails.
    const bool inGrid = MoveCol >= 1 && MoveCol <= 2 && MoveRow >= 1 && MoveRow <= GridLineCount;
    if (inGrid && (MoveCol != ShortColumn || MoveRow < FirstBlockedRow)) {
        col_ = MoveCol;
        row_ = MoveRow;
        KeepCurrentInView();
        LastCol = col_;
        LastRow = row_;
        SelectSingle(row_, col_);
        return true;
    }
    // A refused move leaves the current cell and the selection as they were.
    MoveCol = LastCol;
    MoveRow = LastRow;
    Error();
    return false;
}

void ClueGrid::MoveDown()
{
    MoveCol = col_;
    if (row_ < GridLineCount && !Blocked(row_ + 1, col_)) {
        MoveRow = row_ + 1;
        AcceptMove();
        return;
    }
    // The wrap to the other column's first row shows the grid from its top.
    MoveCol = 3 - col_;
    MoveRow = 1;
    AcceptMove();
}

void ClueGrid::EndSelectMode()
{
    SelectMode = false;
    Error();
    // Keeps the selection's column but collapses it to its first row.
    sel_.lastRow = sel_.firstRow;
}

bool ClueGrid::KeyDown(Key key, bool caretAtStart, bool caretAtEnd, const QString& editorText)
{
    // Shift and Ctrl alone are the first half of a menu shortcut (Shift+F9),
    // not keys of their own: they leave a keyboard selection as it is.
    if (key == Key::Modifier)
        return false;
    if (SelectMode) {
        // Each Down adds one row to the keyboard selection, stopping at the anchor column's last
        // clue line.
        if (key == Key::Down && col_ == AnchorCol) {
            sel_.firstCol = sel_.lastCol = AnchorCol;
            sel_.firstRow = AnchorRow;
            // The selection stays on the column's clue lines.
            if (sel_.lastRow < LineCount(AnchorCol))
                ++sel_.lastRow;
            return true;
        }
        // A Down in another column sounds the error and then moves as usual, with the selection
        // mode still on; any other key ends the mode first.
        if (key == Key::Down)
            Error();
        else
            EndSelectMode();
    }
    MoveCol = col_;
    MoveRow = row_;
    switch (key) {
    case Key::F6:
        SelectMode = true;
        // The anchor is the top-left cell of the selection as it stands.
        AnchorCol = sel_.firstCol;
        AnchorRow = sel_.firstRow;
        return true;
    case Key::Left:
        // A false return leaves the key to the editor, so the caret moves within the text until it
        // reaches the edge.
        if (!caretAtStart || col_ != 2)
            return false;
        MoveCol = 1;
        AcceptMove();
        return true;
    case Key::Right:
        if (!caretAtEnd || col_ != 1)
            return false;
        MoveCol = 2;
        AcceptMove();
        return true;
    case Key::Up:
        if (row_ > 1) {
            MoveRow = row_ - 1;
        } else {
            // Up from row 1 wraps to the other column's last clue line: with 15 rows and 10
            // columns, column 1 row 1 goes to column 2 row 10.
            MoveCol = 3 - col_;
            MoveRow = LineCount(MoveCol);
        }
        AcceptMove();
        return true;
    case Key::Down:
        MoveDown();
        return true;
    case Key::Enter:
        // The text is stored before the move, since the move changes which cell EditorChanged
        // writes to.
        EditorChanged(editorText);
        MoveDown();
        return true;
    case Key::Modifier:
    case Key::Other:
        break;
    }
    return false;
}

void ClueGrid::MousePress(double x, double y)
{
    PressX = x;
    PressY = y;
}

void ClueGrid::CellClicked(int row, int col)
{
    // A click outside either column's clue lines (headers, line numbers, blocked rows) restores
    // the last current cell and SavedSel.
    if ((col == 2 && row > columnCount_) || (col == 1 && row > rowCount_) || col < 1 || col > 2 || row < 1) {
        row_ = LastRow;
        col_ = LastCol;
        sel_ = SavedSel;
    } else {
        row_ = row;
        col_ = col;
    }
    MoveCol = col_;
    MoveRow = row_;
    if (!Blocked(row_, col_)) {
        LastCol = col_;
        LastRow = row_;
    } else {
        row_ = LastRow;
        col_ = LastCol;
    }
}

void ClueGrid::LeftRelease(const Selection& dragged)
{
    DragState = 0;
    // A drag can go up or left, so its corners are sorted before use.
    sel_ = {std::min(dragged.firstCol, dragged.lastCol), std::min(dragged.firstRow, dragged.lastRow),
            std::max(dragged.firstCol, dragged.lastCol), std::max(dragged.firstRow, dragged.lastRow)};
    // A block spanning several rows and columns stays as dragged, and DragState stays 0.
    if (sel_.firstRow != sel_.lastRow && sel_.firstCol != sel_.lastCol)
        return;
    const int lines = LineCount(sel_.firstCol);
    if (sel_.lastRow > lines)
        sel_.lastRow = std::max(sel_.firstRow, lines);
    if (sel_.firstRow > lines) {
        // Nothing but blocked cells: the selection stays on the current cell.
        SelectSingle(row_, col_);
        return;
    }
    // DragState 2 tells RightRelease that a one-column selection is ready.
    DragState = 2;
}

bool ClueGrid::RightRelease(double x, double y, const Geometry& geometry)
{
    // A multi-row drag just released is kept; any other case is settled by a hit test of the press
    // and the release point.
    if (sel_.firstCol == sel_.lastCol && sel_.lastRow > sel_.firstRow && DragState == 2) {
        DragState = 0;
    } else {
        DragState = 0;
        // Cell sizes come from the distance between the first two edges, so with col1Left 100 and
        // col2Left 300 a pointer at 350 lies in column 2; points on a border hit nothing.
        const double width = geometry.col2Left - geometry.col1Left;
        const double height = geometry.row2Top - geometry.row1Top;
        if (width <= 0 || height <= 0)
            return false;
        const auto columnAt = [&](double px) {
            for (int k = 1; k <= 2; ++k)
                if ((k - 1) * width < px - geometry.col1Left && px - geometry.col1Left < k * width)
                    return k;
            return 0;
        };
        const auto rowAt = [&](double py, int lines) {
            for (int k = 1; k <= lines; ++k)
                if ((k - 1) * height < py - geometry.row1Top && py - geometry.row1Top < k * height)
                    return k;
            return 0;
        };
        const int col = columnAt(PressX);
        // Press and release must fall in the same clue column and within its clue lines; otherwise
        // no menu appears and nothing changes.
        if (col == 0 || columnAt(x) != col)
            return false;
        const int from = rowAt(PressY, LineCount(col));
        const int to = rowAt(y, LineCount(col));
        if (from == 0 || to == 0)
            return false;
        sel_ = {col, std::min(from, to), col, std::max(from, to)};
    }
    // The current cell moves to the selection's last cell, and SavedSel records the selection for
    // CellClicked.
    col_ = sel_.lastCol;
    row_ = sel_.lastRow;
    LastCol = MoveCol = col_;
    LastRow = MoveRow = row_;
    SavedSel = sel_;
    return true;
}

bool ClueGrid::ClipSelection(int& col, int& first, int& count) const
{
    if (sel_.firstCol != sel_.lastCol || sel_.firstCol < 1 || sel_.firstCol > 2)
        return false;
    col = sel_.firstCol;
    first = sel_.firstRow;
    count = sel_.lastRow - sel_.firstRow + 1;
    return first >= 1 && count >= 1 && count <= MaxClip;
}

void ClueGrid::Copy()
{
    // Cleared first, so a refused copy leaves nothing to paste.
    ClipReady = false;
    int col = 0, first = 0, count = 0;
    if (!ClipSelection(col, first, count)) {
        Error();
        return;
    }
    ClipCells.clear();
    for (int row = first; row < first + count; ++row)
        ClipCells << Cell(row, col);
    ClipCount = count;
    ClipReady = true;
    SelectMode = false;
}

void ClueGrid::Cut()
{
    Copy();
    if (!ClipReady)
        return;
    const int col = sel_.firstCol;
    const int first = sel_.firstRow;
    const int count = ClipCount;
    const int last = first + count - 1;
    const int lines = LineCount(col);
    QStringList below; // the cells under the selection, rows last + 1 .. lines
    for (int row = last + 1; row <= lines; ++row)
        below << Cell(row, col);
    for (int row = first; row <= lines; ++row)
        SetCell(row, col, row > lines - count ? QString() : below.at(row + count - (last + 1)));
    row_ = LastRow = MoveRow = first;
    col_ = LastCol = MoveCol = col;
    SelectSingle(first, col);
}

bool ClueGrid::PasteTarget(int& col, int& start, int& lines) const
{
    col = sel_.firstCol;
    start = sel_.firstRow;
    lines = LineCount(col);
    // A paste needs a prior cut or copy, and a start row within the selection's column's lines.
    if (ClipReady && start >= 1 && start <= lines)
        return true;
    Error();
    return false;
}

void ClueGrid::InsertPaste()
{
    int col = 0;
    int start = 0;
    int lines = 0;
    if (!PasteTarget(col, start, lines))
        return;
    QStringList shifted; // rows start .. lines as they were
    for (int row = start; row <= lines; ++row)
        shifted << Cell(row, col);
    // Cells are inserted at start; with 10 lines, start 8 and two cells, old row 8 moves to row
    // 10, and old rows 9 and 10 are lost.
    for (int i = 0; i < ClipCount && start + i <= lines; ++i)
        SetCell(start + i, col, ClipCells.at(i));
    for (int row = start + ClipCount; row <= lines; ++row)
        SetCell(row, col, shifted.at(row - start - ClipCount));
    MakeCurrent(start, col);
}

void ClueGrid::OverwritePaste()
{
    int col = 0;
    int start = 0;
    int lines = 0;
    if (!PasteTarget(col, start, lines))
        return;
    // Clipboard cells that would go below the column's last line are dropped.
    for (int i = 0; i < ClipCount && start + i <= lines; ++i)
        SetCell(start + i, col, ClipCells.at(i));
    MakeCurrent(start, col);
}

void ClueGrid::MakeCurrent(int row, int col)
{
    // No bounds are checked here, so callers must pass a clue cell.
    row_ = LastRow = MoveRow = row;
    col_ = LastCol = MoveCol = col;
    SelectSingle(row, col);
    KeepCurrentInView();
}

std::optional<ClueGrid::CellRef> ClueGrid::FirstEmptyClue() const
{
    // Row clues are searched before column clues, top down.
    for (int col = 1; col <= 2; ++col)
        for (int row = 1; row <= LineCount(col); ++row)
            if (Cell(row, col).isEmpty())
                return CellRef{row, col};
    return std::nullopt;
}

QStringList ClueGrid::RowClues() const
{
    QStringList clues;
    // One entry per clue line, empty where nothing was typed.
    for (int row = 1; row <= rowCount_; ++row)
        clues << Cell(row, 1);
    return clues;
}

QStringList ClueGrid::ColumnClues() const
{
    QStringList clues;
    for (int row = 1; row <= columnCount_; ++row)
        clues << Cell(row, 2);
    return clues;
}

QString ClueGrid::HelpText()
{
    const QStringList lines{
        QStringLiteral("　　　　　《 表中でマウスの右ボタンをクリックするとポップアップメニューを表示します 》"),
        QString(),
        QStringLiteral("【セルの選択】"),
        QStringLiteral("範囲をマウス左ボタンのクリック[f･6]して強調表示します。ドラッグ[↓]により複数選択可能です。"),
        QStringLiteral("【切り取り  f･7】"),
        QStringLiteral("選択したセルを切り取り、それ以降のセルを詰めます。"),
        QStringLiteral("【コピー  f･8】"),
        QStringLiteral("セルの値を他のセルへコピー(複写)します。実際のコピーは[貼り付け]等で行われます。"),
        QStringLiteral("【貼り付け  f･9】"),
        QStringLiteral("[切り取り]／[コピー]で選択したセルを指定位置に挿入します。"),
        QStringLiteral("【上書貼り付け  Shift+f･9】"),
        QStringLiteral("[切り取り]／[コピー]で選択したセルを他へ貼り付け(上書)ます。"),
        QStringLiteral("　　　　　  《 『f･6  Shift+f･9 etc.』などはショートカットキーです 》"),
    };
    // No line feed follows the last line.
    return lines.join(u'\n');
}

} // namespace velin
