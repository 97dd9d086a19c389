/*
 * Draws the registration form's preview of typed clues on its own twip-based surface, and redraws
 * it on each Show and each resize. Draw sizes the surface to the widget, lets
 * ClueCheck::LayoutPreview place the cells, paints them singly or in runs by cell size, lays the
 * red cells over them, and outlines unfit and contradicting lines with their numbers. Show also
 * rebuilds the accessible description from the same preview and the count of red cells.
 */
#include "ui/authoring/PreviewPicture.h"

#include "platform/Platform.h"
#include "platform/Screen.h"

#include <algorithm>

namespace velin {

namespace {

// Room at the right and the bottom for the numbers of outlined lines.
constexpr double kNumberRoom = 300;
// Cells at least this large (twips) are drawn apart, with a grid line
// between them; smaller ones are drawn in runs, a line of a picture of
// 60 cells in a few boxes.
constexpr double kSeparateCells = 90;

// Any value other than filled or blank is shown as undecided.
int32_t ColourOf(int8_t cell)
{
    return cell == kFilled  ? PreviewPicture::kFilled
           : cell == kBlank ? PreviewPicture::kBlank
                            : PreviewPicture::kUndecided;
}

} // namespace

// PreviewSurface is the first base listed, so its surface is already built when BoardCanvas
// receives a reference to it.
PreviewPicture::PreviewPicture(QWidget* parent)
    : detail::PreviewSurface{Surface(Platform::screen().TwipsPerPixelX(), Platform::screen().TwipsPerPixelY())},
      BoardCanvas(surface, parent)
{
    setObjectName(QStringLiteral("picPreview"));
    setAccessibleName(ClueCheck::PreviewName());
    setFocusPolicy(Qt::NoFocus);
    surface.BackColor = 0xFFFFFF;
    surface.FontSize = 7;
    // Each Refresh of the surface schedules a repaint of the widget.
    surface.onRefresh = [this] { update(); };
    // Starts with an empty preview, so the widget is painted before any clues arrive.
    Show({});
}

void PreviewPicture::Show(const ClueCheck::Preview& preview, const std::vector<ClueCheck::Cell>& red)
{
    shown_ = preview;
    red_ = red;
    QString description = ClueCheck::PreviewDescription(preview);
    // The count of differing cells is added to the description only when there are red cells.
    if (!red.empty())
        description += ClueCheck::DifferingDescription(static_cast<int>(red.size()));
    setAccessibleDescription(description);
    Draw();
}

void PreviewPicture::resizeEvent(QResizeEvent* event)
{
    BoardCanvas::resizeEvent(event);
    // The layout depends on the widget's size in twips, so every resize draws again.
    Draw();
}

void PreviewPicture::Draw()
{
    // The widget's pixel size turned into twips, the unit the layout and the surface work in.
    const double across = width() * surface.TwipsPerPixelX();
    const double down = height() * surface.TwipsPerPixelY();
    surface.EnsureSize(across, down);
    surface.Clear();
    const ClueCheck::Preview& p = shown_;
    const ClueCheck::PreviewLayout at = ClueCheck::LayoutPreview(p.rows, p.columns, across, down, kNumberRoom);
    // No room for a cell, or no rows or columns: the cleared surface is shown and nothing else is
    // drawn.
    if (at.cell <= 0) {
        surface.Refresh();
        return;
    }
    const double right = at.CellLeft(p.columns + 1);
    const double bottom = at.CellTop(p.rows + 1);
    const double onePixel = surface.TwipsPerPixelX();
    // Large cells: the whole picture is first filled in the grid-line colour, then each cell is
    // filled one pixel inside its edges, so the grey shows as lines between cells.
    if (at.cell >= kSeparateCells) {
        surface.FillBox(at.left, at.top, right, bottom, kGridLine);
        for (int r = 1; r <= p.rows; ++r)
            for (int c = 1; c <= p.columns; ++c)
                surface.FillBox(at.CellLeft(c) + onePixel, at.CellTop(r) + onePixel, at.CellLeft(c + 1) - onePixel,
                                at.CellTop(r + 1) - onePixel, ColourOf(p.At(r, c)));
    } else {
        // Small cells: each row is drawn as runs of equal cells. Column columns+1 serves only to
        // flush the last run. For a row of filled, filled, blank: c=2 matches and is skipped, c=3
        // differs and draws cells 1–2, c=4 draws cell 3.
        for (int r = 1; r <= p.rows; ++r) {
            int from = 1;
            for (int c = 2; c <= p.columns + 1; ++c) {
                if (c <= p.columns && p.At(r, c) == p.At(r, from))
                    continue;
                // Each run stops half a pixel short of the next so that neighbouring runs do not
                // overlap.
                surface.FillBox(at.CellLeft(from), at.CellTop(r), at.CellLeft(c) - onePixel / 2,
                                at.CellTop(r + 1) - onePixel / 2, ColourOf(p.At(r, from)));
                from = c;
            }
        }
    }
    // The red cells are drawn last among the cells, so they lie over whatever the preview shows
    // there.
    for (const ClueCheck::Cell& cell : red_)
        surface.FillBox(at.CellLeft(cell.column), at.CellTop(cell.row), at.CellLeft(cell.column + 1) - onePixel,
                        at.CellTop(cell.row + 1) - onePixel, kRed);

    // Outlined lines, each with its number beyond the picture's edge; on
    // small cells a number that would overlap the one before it along the
    // edge is left out (the outline still shows the line, and the
    // description names every line).
    surface.ForeColor = kRed;
    surface.DrawWidth = 2;
    std::vector<ClueCheck::ClueLine> outlined = p.unfit;
    outlined.insert(outlined.end(), p.contradicting.begin(), p.contradicting.end());
    // Row lines come before column lines, each in ascending line number; the skipping of
    // overlapping numbers below relies on positions only growing along each edge.
    std::sort(outlined.begin(), outlined.end(), [](const ClueCheck::ClueLine& a, const ClueCheck::ClueLine& b) {
        return a.row != b.row ? a.row : a.line < b.line;
    });
    // The ends of the last row number and column number printed; -1 lets the first number of each
    // always print.
    double rowNumbersEnd = -1;
    double columnNumbersEnd = -1;
    for (const ClueCheck::ClueLine& line : outlined) {
        const QString number = QString::number(line.line);
        if (line.row) {
            // A row line is outlined across the whole picture, and its number is centred on the
            // row to the right of the picture.
            surface.Box(at.left, at.CellTop(line.line), right, at.CellTop(line.line + 1), kRed);
            const double top = at.CellTop(line.line) + at.cell / 2 - surface.TextHeight(number) / 2;
            // A row number whose top would lie above the end of the one printed before it is
            // skipped.
            if (top >= rowNumbersEnd) {
                surface.Print(right + 2 * onePixel, top, number);
                rowNumbersEnd = top + surface.TextHeight(number);
            }
        } else {
            // A column line is outlined down the whole picture, its number centred under the
            // column, and skipped the same way if it would overlap the previous one.
            surface.Box(at.CellLeft(line.line), at.top, at.CellLeft(line.line + 1), bottom, kRed);
            const double left = at.CellLeft(line.line) + at.cell / 2 - surface.TextWidth(number) / 2;
            if (left >= columnNumbersEnd) {
                surface.Print(left, bottom + onePixel, number);
                columnNumbersEnd = left + surface.TextWidth(number) + onePixel;
            }
        }
    }
    // The line width goes back to 1 for the next drawing on this surface.
    surface.DrawWidth = 1;
    surface.Refresh();
}

} // namespace velin
