#include "generator/library/Rendering.h"
#include "generator/library/PixelRegions.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace velin::library {

namespace {

using generator::Picture;

std::vector<uint8_t> CellsOf(const Picture& picture)
{
    std::vector<uint8_t> cells(size_t(picture.rows * picture.columns));
    for (int r = 0; r < picture.rows; ++r)
        for (int c = 0; c < picture.columns; ++c)
            cells[size_t(r * picture.columns + c)] = picture.At(r, c) ? 1 : 0;
    return cells;
}

// The openings of a mask (blank regions away from the edge) filled in.
std::vector<uint8_t> Filled(const std::vector<uint8_t>& mask, int width, int height)
{
    const Regions blank = Label(mask, width, height, 0, false);
    std::vector<uint8_t> out = mask;
    for (size_t i = 0; i < out.size(); ++i)
        if (!out[i] && !blank.edge[size_t(blank.label[i])])
            out[i] = 1;
    return out;
}

// Pixel x of the drawing lies in cell 1 + x * inner / side (one cell of margin).
int CellOf(int x, int inner, int side)
{
    return 1 + int(int64_t(x) * inner / side);
}

// The cells whose area the pixels of `mask` cover by at least `percent`.
Picture Reduce(const std::vector<uint8_t>& mask, int side, int cells, int percent)
{
    const int inner = cells - 2;
    std::vector<int> count(size_t(cells * cells), 0);
    std::vector<int> area(size_t(cells * cells), 0);
    for (int y = 0; y < side; ++y) {
        const int r = CellOf(y, inner, side);
        for (int x = 0; x < side; ++x) {
            const size_t cell = size_t(r * cells + CellOf(x, inner, side));
            ++area[cell];
            count[cell] += mask[size_t(y * side + x)];
        }
    }
    Picture picture(cells, cells);
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            const size_t cell = size_t(r * cells + c);
            if (area[cell] > 0 && count[cell] * 100 >= area[cell] * percent)
                picture.Set(r, c, true);
        }
    return picture;
}

int Likeness(const Picture& a, const Picture& b)
{
    int both = 0;
    int either = 0;
    for (int r = 0; r < a.rows; ++r) {
        both += std::popcount(a.cells[size_t(r)] & b.cells[size_t(r)]);
        either += std::popcount(a.cells[size_t(r)] | b.cells[size_t(r)]);
    }
    return either == 0 ? 0 : both * 100 / either;
}

} // namespace

std::vector<int> FilledPieces(const Picture& picture)
{
    return Label(CellsOf(picture), picture.columns, picture.rows, 1, true).size;
}

std::vector<int> Openings(const Picture& picture)
{
    const Regions blank = Label(CellsOf(picture), picture.columns, picture.rows, 0, false);
    std::vector<int> sizes;
    for (size_t i = 0; i < blank.size.size(); ++i)
        if (!blank.edge[i])
            sizes.push_back(blank.size[i]);
    return sizes;
}

Renderer::Renderer(const Drawing& drawing) : side_(drawing.side)
{
    mask_.resize(drawing.ink.size());
    for (size_t i = 0; i < mask_.size(); ++i)
        mask_[i] = drawing.ink[i] >= 128 ? 1 : 0;
    squared_ = SquaredDistances(mask_, side_, side_);
    const Regions blank = Label(mask_, side_, side_, 0, false);
    std::vector<int> number(blank.size.size(), -1);
    for (size_t id = 0; id < blank.size.size(); ++id)
        if (!blank.edge[id]) {
            number[id] = int(openingSizes_.size());
            openingSizes_.push_back(blank.size[id]);
        }
    openingOf_.assign(mask_.size(), -1);
    for (size_t i = 0; i < mask_.size(); ++i)
        if (blank.label[i] >= 0)
            openingOf_[i] = number[size_t(blank.label[i])];
}

Renderer::SideParts Renderer::PartsFor(int cells) const
{
    SideParts parts;
    parts.cells = cells;
    const int inner = cells - 2;
    parts.silhouette = Reduce(Filled(mask_, side_, side_), side_, cells, 50);
    // Per cell, the openings of the drawing that cover half of it or more.
    std::vector<int> area(size_t(cells * cells), 0);
    std::vector<std::vector<std::pair<int, int>>> cover(size_t(cells * cells));
    parts.inkPerCell.assign(size_t(cells * cells), 0);
    for (int y = 0; y < side_; ++y) {
        const int r = CellOf(y, inner, side_);
        for (int x = 0; x < side_; ++x) {
            const size_t cell = size_t(r * cells + CellOf(x, inner, side_));
            ++area[cell];
            if (mask_[size_t(y * side_ + x)]) {
                ++parts.inkPerCell[cell];
                ++parts.ink;
            }
            const int id = openingOf_[size_t(y * side_ + x)];
            if (id < 0)
                continue;
            auto& list = cover[cell];
            if (!list.empty() && list.back().first == id)
                ++list.back().second;
            else if (auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; });
                     it != list.end())
                ++it->second;
            else
                list.emplace_back(id, 1);
        }
    }
    parts.inside.resize(openingSizes_.size());
    for (size_t cell = 0; cell < cover.size(); ++cell)
        for (const auto& [id, count] : cover[cell])
            if (count * 2 >= area[cell])
                parts.inside[size_t(id)].push_back(int(cell));
    return parts;
}

Rendering Renderer::RenderWith(int cells, int thickening, int threshold) const
{
    return RenderWith(PartsFor(cells), thickening, threshold);
}

Rendering Renderer::RenderWith(const SideParts& parts, int thickening, int threshold) const
{
    Rendering rendering;
    rendering.thickening = thickening;
    rendering.threshold = threshold;
    const int cells = parts.cells;
    const int inner = cells - 2;
    // A cell is side / inner pixels wide; the thickening is a share of it.
    const int64_t radius100 = int64_t(thickening) * side_ / inner; // in hundredths of a pixel
    const uint64_t limit = uint64_t(radius100 * radius100) / 10000;
    const size_t n = mask_.size();

    std::vector<uint8_t> thick(n);
    for (size_t i = 0; i < n; ++i)
        thick[i] = squared_[i] <= limit ? 1 : 0;
    // Openings too narrow to show as a blank cell (the widest circle inside
    // them under half a cell across: hatching, slits) are filled: they would
    // only thin the cells around them into grey.
    {
        const Regions blank = Label(thick, side_, side_, 0, false);
        std::vector<uint32_t> widest(blank.size.size(), 0);
        for (size_t i = 0; i < n; ++i)
            if (!thick[i])
                widest[size_t(blank.label[i])] = std::max(widest[size_t(blank.label[i])], squared_[i]);
        // The distance to the thickened ink is the distance to the ink less
        // the thickening: filled when it stays under a quarter of a cell.
        const double quarter = double(side_) / inner / 4.0;
        for (size_t i = 0; i < n; ++i) {
            if (thick[i])
                continue;
            const auto id = size_t(blank.label[i]);
            if (!blank.edge[id] && std::sqrt(double(widest[id])) - radius100 / 100.0 < quarter)
                thick[i] = 1;
        }
    }
    rendering.picture = Reduce(thick, side_, cells, threshold);
    MeasureBoard(parts, thick, int64_t(side_) * side_ / (int64_t(cells - 2) * (cells - 2)), rendering);
    return rendering;
}

Rendering Renderer::Measured(int cells, const Picture& board, int64_t leastPiece) const
{
    Rendering rendering;
    rendering.picture = board;
    MeasureBoard(PartsFor(cells), mask_, leastPiece, rendering);
    return rendering;
}

void Renderer::MeasureBoard(const SideParts& parts, const std::vector<uint8_t>& thick, int64_t leastPiece,
                            Rendering& rendering) const
{
    const int cells = parts.cells;
    const int inner = cells - 2;
    const int64_t cellArea = int64_t(side_) * side_ / (int64_t(inner) * inner);
    const size_t n = mask_.size();
    const Picture& board = rendering.picture;
    Measure& m = rendering.measure;
    const std::vector<uint8_t> boardCells = CellsOf(board);
    Picture boardSilhouette(cells, cells);
    {
        const std::vector<uint8_t> filled = Filled(boardCells, cells, cells);
        for (int r = 0; r < cells; ++r)
            for (int c = 0; c < cells; ++c)
                boardSilhouette.Set(r, c, filled[size_t(r * cells + c)] != 0);
    }
    m.silhouetteLikeness = Likeness(parts.silhouette, boardSilhouette);
    int64_t inkKept = 0;
    for (size_t cell = 0; cell < boardCells.size(); ++cell)
        inkKept += boardCells[cell] ? parts.inkPerCell[cell] : 0;
    m.inkKept = parts.ink == 0 ? 0 : int(inkKept * 100 / parts.ink);
    // The largest stroke lost whole: ink pixels in blank cells, joined.
    {
        std::vector<uint8_t> lost(n, 0);
        for (int y = 0; y < side_; ++y) {
            const int r = CellOf(y, inner, side_);
            for (int x = 0; x < side_; ++x)
                lost[size_t(y * side_ + x)] = mask_[size_t(y * side_ + x)] && !board.At(r, CellOf(x, inner, side_));
        }
        const Regions strokes = Label(lost, side_, side_, 1, true);
        const int largest = strokes.size.empty() ? 0 : *std::max_element(strokes.size.begin(), strokes.size.end());
        m.lostStroke = int(int64_t(largest) * 100 / cellArea);
    }

    // The drawing's openings against the board's: an opening is shown when
    // a blank cell mostly inside it is enclosed on the board, and leaks when
    // such a cell is joined to the outside.
    const Regions boardBlank = Label(boardCells, cells, cells, 0, false);
    for (size_t id = 0; id < openingSizes_.size(); ++id) {
        if (int64_t(openingSizes_[id]) < 2 * cellArea)
            continue;
        bool shown = false;
        bool leaks = false;
        for (const int cell : parts.inside[id]) {
            const int label = boardBlank.label[size_t(cell)];
            if (label < 0)
                continue;
            (boardBlank.edge[size_t(label)] ? leaks : shown) = true;
        }
        m.openingsShown += shown ? 1 : 0;
        m.openingsLeaking += leaks ? 1 : 0;
    }

    // Pieces: of the thickened drawing `leastPiece` or more, and small ones.
    const Regions drawnPieces = Label(thick, side_, side_, 1, true);
    int smallDrawn = 0;
    for (const int size : drawnPieces.size) {
        if (int64_t(size) >= leastPiece)
            ++m.drawingPieces;
        if (int64_t(size) < 2 * cellArea)
            ++smallDrawn;
    }
    const std::vector<int> pieces = FilledPieces(board);
    m.boardPieces = int(pieces.size());
    const int singles = int(std::count(pieces.begin(), pieces.end(), 1));
    m.singleCells = std::max(0, singles - smallDrawn);
    m.filledPercent = board.FilledCount() * 100 / (cells * cells);
    m.passes = m.silhouetteLikeness >= kLeastSilhouetteLikeness && m.inkKept >= kLeastInkKept &&
               m.lostStroke <= kMostLostStroke && m.openingsLeaking == 0 &&
               m.boardPieces <= std::max(1, m.drawingPieces) && m.singleCells == 0 &&
               m.filledPercent >= kLeastFilledPercent && m.filledPercent <= kMostFilledPercent;
}

std::vector<Rendering> Renderer::Renderings(int cells) const
{
    // Thickenings in hundredths of a cell, thresholds in percent of a cell.
    static constexpr int kThickenings[] = {15, 25, 35, 45, 55};
    static constexpr int kThresholds[] = {30, 45};
    const SideParts parts = PartsFor(cells);
    std::vector<Rendering> tried;
    for (const int thickening : kThickenings)
        for (const int threshold : kThresholds)
            tried.push_back(RenderWith(parts, thickening, threshold));
    return Ranked(std::move(tried));
}

std::vector<Rendering> Ranked(std::vector<Rendering> tried)
{
    std::vector<std::pair<int, Rendering>> scored;
    for (Rendering& rendering : tried) {
        const Measure& m = rendering.measure;
        // Passing first; then the openings shown (eyes, windows: what
        // makes a drawing more than a blob), the ink kept, the silhouette.
        // A flat drawing's features kept apart count with its openings;
        // showing as much, a solid silhouette goes before an outline, as it
        // reads at a glance on the smallest boards.
        const int score = !rendering.flatTone
                              ? (m.passes ? 1'000'000 : 0) + m.openingsShown * 1000 + m.inkKept * 10 +
                                    m.silhouetteLikeness * 4 - m.singleCells * 50 - m.openingsLeaking * 500 -
                                    rendering.thickening
                              : (m.passes ? 1'000'000 : 0) + (m.openingsShown + m.featuresShown) * 1000 +
                                    (rendering.flatTone == FlatTone::Solid ? 500 : 0) + m.silhouetteLikeness * 4 -
                                    m.singleCells * 50 - m.openingsLeaking * 500 - rendering.thickening;
        scored.emplace_back(score, std::move(rendering));
    }
    // The best first; among equals, the order tried (thinner first).
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Rendering> renderings;
    for (auto& [score, rendering] : scored) {
        // The same cells from another thickening are no other choice.
        const bool seen = std::any_of(renderings.begin(), renderings.end(),
                                      [&](const Rendering& r) { return r.picture == rendering.picture; });
        if (!seen)
            renderings.push_back(std::move(rendering));
    }
    return renderings;
}

Rendering Renderer::Render(int cells) const
{
    return Renderings(cells).front();
}

std::vector<bool> PrintOf(const Drawing& drawing)
{
    std::vector<int> count(kPrintSide * kPrintSide, 0);
    for (int y = 0; y < drawing.side; ++y)
        for (int x = 0; x < drawing.side; ++x)
            if (drawing.At(x, y) >= 128)
                ++count[size_t((y * kPrintSide / drawing.side) * kPrintSide + x * kPrintSide / drawing.side)];
    const int area = (drawing.side / kPrintSide) * (drawing.side / kPrintSide);
    std::vector<bool> print(count.size());
    for (size_t i = 0; i < count.size(); ++i)
        print[i] = count[i] * 2 >= area;
    return print;
}

bool PrintsAlike(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int differ = 0;
    int inked = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differ += a[i] != b[i];
        inked += a[i] || b[i];
    }
    return differ * 100 < int(a.size()) * 3 && differ * 5 < inked;
}

} // namespace velin::library
