#include "print/FormLayout.h"

#include "platform/Colors.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velin::FormLayout {

namespace {
// Light blue, palette colour 9: the grid prints faintly behind what the
// solver writes into it by hand.
int32_t GridColor()
{
    return QBColor(9);
}
} // namespace

bool Fits(int rows, int columns)
{
    return columns * kCell < 32368 && rows * kCell < 31968;
}

std::vector<FormItem> Build(const FormInput& in)
{
    std::vector<FormItem> items;
    if (!Fits(in.rows, in.columns))
        return items;

    if (!in.blank) {
        FormItem title;
        title.kind = FormItem::Text;
        title.x1 = 600;
        title.y1 = 300;
        title.text = QStringLiteral("『") + in.title + QStringLiteral("』");
        title.fontName = kFontName;
        title.fontSize = in.titleFontSize;
        title.bold = true;
        title.title = true;
        items.push_back(title);
    }

    FormItem frame;
    frame.kind = FormItem::Box;
    frame.x1 = kGridLeft - 1;
    frame.y1 = kGridTop - 1;
    frame.x2 = in.columns * kCell + kGridLeft + 1;
    frame.y2 = in.rows * kCell + kGridTop + 1;
    frame.width = 2;
    frame.color = GridColor();
    items.push_back(frame);

    const auto line = [&](double x1, double y1, double x2, double y2, int j) {
        FormItem item;
        item.kind = FormItem::Line;
        item.x1 = x1;
        item.y1 = y1;
        item.x2 = x2;
        item.y2 = y2;
        item.color = GridColor();
        item.style = j % 5 == 0 ? in.blockLineStyle : in.cellLineStyle;
        items.push_back(item);
    };
    for (int j = 1; j < in.rows; ++j)
        line(kGridLeft, j * kCell + kGridTop + 1, in.columns * kCell + kGridLeft, j * kCell + kGridTop + 1, j);
    for (int j = 1; j < in.columns; ++j)
        line(j * kCell + kGridLeft + 1, kGridTop, j * kCell + kGridLeft + 1, in.rows * kCell + kGridTop, j);

    if (in.blank)
        return items;

    const auto text = [&](double x, double y, const QString& s, double scaleX = 1) {
        FormItem item;
        item.kind = FormItem::Text;
        item.x1 = x;
        item.y1 = y;
        item.text = s;
        item.fontName = kFontName;
        item.fontSize = kClueFontSize;
        item.scaleX = scaleX;
        items.push_back(item);
    };
    // Clues exist for a loaded question only, never beyond the model's lines.
    const int rows = std::min(in.rows, kMaxLine);
    const int columns = std::min(in.columns, kMaxLine);
    for (int r = 1; r <= rows; ++r)
        text((in.columns + 0.4) * kCell + kGridLeft, (r - 1) * kCell + kGridTop + kCell / 60, in.rowClueText[r]);
    const int depth = std::clamp(in.columnClueDepth, 0, kMaxLine);
    for (int k = 1; k <= depth; ++k) {
        for (int c = 1; c <= columns; ++c) {
            if (in.columnRuns[c][0] < k)
                continue;
            const int number = in.columnRuns[c][k];
            const bool twoDigits = number >= 10;
            const double d = twoDigits ? kTwoDigitOffset : 58;
            text((c - 1) * kCell + d + kGridLeft, (in.rows + k - 0.8) * kCell + kGridTop, QString::number(number),
                 twoDigits ? kTwoDigitScaleX : 1);
        }
    }
    return items;
}

namespace {

// A cut inside the grid falls this far before a grid line, so that the line
// (drawn 1 twip after the cell's edge, 1 dot wide) lies wholly after it; the
// sheet before shows as much again past the cut, so it shows the line too.
constexpr double kBeforeLine = 4;
constexpr double kLineOverlap = 2 * kBeforeLine;
// The grid's frame reaches this far beyond the cells (2 dots wide, drawn 1
// twip outside them).
constexpr double kFrameReach = 6;

bool IsGridLineCut(double cut, double gridStart, int cells)
{
    const double j = (cut + kBeforeLine - gridStart) / kCell;
    return std::abs(j - std::round(j)) < 1e-9 && j >= 1 && j <= cells - 1;
}

// The index of the slice that holds `position`.
size_t SliceOf(const std::vector<double>& starts, double position)
{
    size_t i = 0;
    while (i + 1 < starts.size() && starts[i + 1] <= position)
        ++i;
    return i;
}

} // namespace

std::vector<double> Cuts(double extent, double firstRoom, double laterRoom, double gridStart, int cells,
                         const std::vector<Span>& texts)
{
    std::vector<double> starts{0};
    if (firstRoom <= 0 || laterRoom <= 0)
        return starts;
    const double gridEnd = gridStart + cells * kCell;
    double start = 0;
    double room = firstRoom;
    while (start + room < extent) {
        const double limit = start + room;
        // The farthest place that leaves every cell and every text begun on
        // this sheet whole on it.
        std::vector<double> candidates{limit};
        for (int j = 1; j < cells; ++j)
            candidates.push_back(gridStart + j * kCell - kBeforeLine);
        for (const Span& text : texts)
            candidates.push_back(text.from);
        std::sort(candidates.begin(), candidates.end(), std::greater<>());
        double cut = limit; // when nothing fits, through whatever lies there
        for (const double c : candidates) {
            if (c <= start || c > limit)
                continue;
            if (c > gridStart - kFrameReach && c < gridEnd + kFrameReach && !IsGridLineCut(c, gridStart, cells))
                continue;
            const bool whole = std::all_of(texts.begin(), texts.end(), [&](const Span& text) {
                return text.from < start || text.from >= c || text.to <= limit;
            });
            if (whole) {
                cut = c;
                break;
            }
        }
        starts.push_back(cut);
        start = cut;
        room = laterRoom;
    }
    return starts;
}

FormSheets Sheets(const std::vector<FormItem>& items, const std::vector<QRectF>& bounds, QSizeF page, int rows,
                  int columns)
{
    FormSheets result;
    double right = 0;
    double bottom = 0;
    for (const QRectF& b : bounds) {
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
    }
    std::vector<size_t> texts;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == FormItem::Text)
            texts.push_back(i);

    // One sheet: as it is, or shrunk as long as its cells stay large enough
    // to write in.
    const double fit = std::min({1.0, page.width() / std::max(right, 1.0), page.height() / std::max(bottom, 1.0)});
    if (fit * kCell >= kMinShrunkCell) {
        result.scale = fit;
        FormSheet sheet;
        sheet.slice = QRectF(0, 0, page.width() / fit, page.height() / fit);
        sheet.texts = texts;
        result.sheets.push_back(sheet);
        return result;
    }

    // Several sheets at full size. Each carries a heading in place of the
    // title, which stays off the form itself.
    const FormItem* title = nullptr;
    std::vector<Span> across;
    std::vector<Span> down;
    std::vector<size_t> placed;
    for (const size_t i : texts) {
        if (items[i].title) {
            title = &items[i];
            continue;
        }
        placed.push_back(i);
        across.push_back({bounds[i].left(), bounds[i].right()});
        down.push_back({bounds[i].top(), bounds[i].bottom()});
    }
    const std::vector<double> xs = Cuts(right, page.width(), page.width(), kGridLeft, columns, across);
    const std::vector<double> ys = Cuts(bottom, page.height(), page.height() - kContinuedTop, kGridTop, rows, down);

    for (size_t iy = 0; iy < ys.size(); ++iy) {
        for (size_t ix = 0; ix < xs.size(); ++ix) {
            const double roomY = iy == 0 ? page.height() : page.height() - kContinuedTop;
            const double endX =
                ix + 1 < xs.size() ? std::min(xs[ix + 1] + kLineOverlap, xs[ix] + page.width()) : xs[ix] + page.width();
            const double endY =
                iy + 1 < ys.size() ? std::min(ys[iy + 1] + kLineOverlap, ys[iy] + roomY) : ys[iy] + roomY;
            FormSheet sheet;
            sheet.slice = QRectF(QPointF(xs[ix], ys[iy]), QPointF(endX, endY));
            sheet.at = QPointF(0, iy == 0 ? 0 : kContinuedTop);
            for (const size_t i : placed)
                if (SliceOf(xs, bounds[i].left()) == ix && SliceOf(ys, bounds[i].top()) == iy)
                    sheet.texts.push_back(i);
            // A sheet of the corner beyond both the clues is left out.
            bool empty = sheet.texts.empty();
            for (size_t i = 0; empty && i < items.size(); ++i)
                empty = items[i].kind == FormItem::Text || !bounds[i].intersects(sheet.slice);
            if (!empty)
                result.sheets.push_back(sheet);
        }
    }

    const int count = static_cast<int>(result.sheets.size());
    for (int k = 0; k < count; ++k) {
        FormItem& heading = result.sheets[k].heading;
        heading.kind = FormItem::Text;
        heading.x1 = kHeadingAt.x();
        heading.y1 = kHeadingAt.y();
        const QString number = count > 1 ? QStringLiteral("(%1/%2)").arg(k + 1).arg(count) : QString();
        if (title) {
            heading.text = number.isEmpty() ? title->text : title->text + QStringLiteral(" ") + number;
            heading.fontName = title->fontName;
            heading.fontSize = title->fontSize;
            heading.bold = title->bold;
        } else {
            heading.text = number;
            heading.fontName = kFontName;
            heading.fontSize = kClueFontSize;
        }
    }
    return result;
}

} // namespace velin::FormLayout
