#include "generator/library/FlatDrawing.h"
#include "generator/library/PixelRegions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace velin::library {

namespace {

int Red(uint32_t p)
{
    return int((p >> 16) & 255);
}
int Green(uint32_t p)
{
    return int((p >> 8) & 255);
}
int Blue(uint32_t p)
{
    return int(p & 255);
}
int Alpha(uint32_t p)
{
    return int(p >> 24);
}

// Lightness as a grey print shows it (the luma of Rec. 601).
int Lightness(uint32_t p)
{
    return (299 * Red(p) + 587 * Green(p) + 114 * Blue(p)) / 1000;
}

int ColourDistance(uint32_t a, uint32_t b)
{
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

// How far two colours are apart in hue and strength, their lightness aside:
// a part of another colour, not the same colour in shadow.
int ChromaDistance(uint32_t a, uint32_t b)
{
    const int la = Lightness(a);
    const int lb = Lightness(b);
    return std::abs((Red(a) - la) - (Red(b) - lb)) + std::abs((Green(a) - la) - (Green(b) - lb)) +
           std::abs((Blue(a) - la) - (Blue(b) - lb));
}

// A pixel at least this opaque belongs to the picture.
constexpr int kOpaque = 128;
// Neighbouring pixels of one region differ by at most this (over red,
// green and blue together): a gradient's steps, not an edge's.
constexpr int kJoin = 24;
// Regions of one tone get a line between them when their colours differ by
// this much in hue and strength (a face and its hair, not a face and its
// shadow), or their lightness by kLineContrast (a white eye in a grey face).
constexpr int kEdge = 60;
constexpr int kLineContrast = 48;
// A region with fewer pixels inside it (all four neighbours its own) is an
// edge's blur or a speck; its pixels join the regions beside them.
constexpr int kLeastCore = 4;
// Features smaller than a cell are shown while there are at most this many.
constexpr int kMostSmallFeatures = 6;

class Joins {
public:
    explicit Joins(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    size_t Find(size_t a)
    {
        while (parent_[a] != a) {
            parent_[a] = parent_[parent_[a]];
            a = parent_[a];
        }
        return a;
    }
    void Join(size_t a, size_t b)
    {
        a = Find(a);
        b = Find(b);
        if (a != b)
            parent_[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<size_t> parent_;
};

// The eight neighbours of a cell, and the four of them that share a side.
constexpr std::array<std::pair<int, int>, 8> kAround{
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

bool SharesSide(const std::pair<int, int>& step)
{
    return step.first == 0 || step.second == 0;
}

} // namespace

// What a board of cells x cells covers of each region: per cell, the
// drawing's pixels in it by region.
struct FlatDrawing::Coverage {
    int cells = 0;
    int64_t cellArea = 0;
    int64_t radius = 0;                                       // the thickening in pixels
    std::vector<int64_t> area;                                // pixels per cell
    std::vector<int64_t> object;                              // pixels of the thickened thing per cell
    std::vector<std::vector<std::pair<int, int64_t>>> pixels; // per cell, (region, pixels)
};

FlatDrawing::FlatDrawing(const ColourPicture& picture, int side) : side_(side)
{
    const int w = picture.width;
    const int h = picture.height;
    const size_t n = size_t(w) * size_t(h);
    const size_t drawn = size_t(side) * size_t(side);
    regions_.push_back({}); // the outside
    regionOf_.assign(drawn, 0);
    for (auto& tone : toLine_)
        for (auto& distances : tone)
            distances.assign(drawn, kFar);

    std::vector<uint8_t> opaque(n, 0);
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Alpha(picture.At(x, y)) >= kOpaque) {
                opaque[size_t(y) * size_t(w) + size_t(x)] = 1;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) {
        regions_[0].area = int64_t(drawn) + 1;
        return;
    }

    // Neighbours of nearly the same colour joined: the regions of one colour.
    Joins joins(n);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(y) * size_t(w) + size_t(x);
            if (!opaque[at])
                continue;
            if (x + 1 < w && opaque[at + 1] && ColourDistance(picture.argb[at], picture.argb[at + 1]) <= kJoin)
                joins.Join(at, at + 1);
            if (y + 1 < h && opaque[at + size_t(w)] &&
                ColourDistance(picture.argb[at], picture.argb[at + size_t(w)]) <= kJoin)
                joins.Join(at, at + size_t(w));
        }
    std::vector<int> core(n, 0);
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const size_t at = size_t(y) * size_t(w) + size_t(x);
            if (!opaque[at])
                continue;
            const size_t root = joins.Find(at);
            const size_t around[] = {at - 1, at + 1, at - size_t(w), at + size_t(w)};
            if (std::all_of(std::begin(around), std::end(around),
                            [&](size_t o) { return opaque[o] && joins.Find(o) == root; }))
                ++core[root];
        }
    // The regions kept, numbered in the order they first appear, with their
    // colours; -1 for a pixel of a blur or speck, 0 for the outside.
    std::vector<int> label(n, 0);
    std::vector<int> number(n, -1);
    std::vector<std::array<int64_t, 4>> sums(1, {0, 0, 0, 0});
    for (size_t at = 0; at < n; ++at) {
        if (!opaque[at])
            continue;
        const size_t root = joins.Find(at);
        if (core[root] < kLeastCore) {
            label[at] = -1;
            continue;
        }
        if (number[root] < 0) {
            number[root] = int(sums.size());
            sums.push_back({0, 0, 0, 0});
        }
        label[at] = number[root];
        auto& sum = sums[size_t(label[at])];
        sum[0] += Red(picture.argb[at]);
        sum[1] += Green(picture.argb[at]);
        sum[2] += Blue(picture.argb[at]);
        ++sum[3];
    }
    regions_.resize(sums.size());
    for (size_t id = 1; id < sums.size(); ++id) {
        const auto& sum = sums[id];
        regions_[id].colour = uint32_t(0xff000000u | uint32_t(sum[0] / sum[3]) << 16 | uint32_t(sum[1] / sum[3]) << 8 |
                                       uint32_t(sum[2] / sum[3]));
        regions_[id].lightness = Lightness(regions_[id].colour);
    }
    regions_[0].colour = 0xffffffffu;
    regions_[0].lightness = 255;
    // A blur's pixels join the neighbouring region nearest them in colour,
    // a layer at a time from the regions kept, so the order of the pixels
    // does not matter.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<int> next = label;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = size_t(y) * size_t(w) + size_t(x);
                if (label[at] >= 0)
                    continue;
                int best = -1;
                int bestDistance = 0;
                const auto consider = [&](int ox, int oy) {
                    if (ox < 0 || oy < 0 || ox >= w || oy >= h)
                        return;
                    const int id = label[size_t(oy) * size_t(w) + size_t(ox)];
                    if (id <= 0)
                        return;
                    const int d = ColourDistance(picture.argb[at], regions_[size_t(id)].colour);
                    if (best < 0 || d < bestDistance) {
                        best = id;
                        bestDistance = d;
                    }
                };
                consider(x - 1, y);
                consider(x + 1, y);
                consider(x, y - 1);
                consider(x, y + 1);
                if (best > 0) {
                    next[at] = best;
                    changed = true;
                }
            }
        label = std::move(next);
    }

    // Into the drawing: the box of the opaque pixels fitted into the square,
    // keeping its proportions, centred.
    const int boxWidth = right - left + 1;
    const int boxHeight = bottom - top + 1;
    const int longest = std::max(boxWidth, boxHeight);
    for (int y = 0; y < side; ++y) {
        const int row = top + y * longest / side - (longest - boxHeight) / 2;
        if (row < top || row > bottom)
            continue;
        for (int x = 0; x < side; ++x) {
            const int column = left + x * longest / side - (longest - boxWidth) / 2;
            if (column < left || column > right)
                continue;
            const int id = std::max(0, label[size_t(row) * size_t(w) + size_t(column)]);
            regionOf_[size_t(y) * size_t(side) + size_t(x)] = id;
        }
    }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Region& region = regions_[size_t(regionOf_[size_t(y) * size_t(side) + size_t(x)])];
            if (region.area++ == 0) {
                region.left = region.right = x;
                region.top = region.bottom = y;
            }
            region.left = std::min(region.left, x);
            region.right = std::max(region.right, x);
            region.top = std::min(region.top, y);
            region.bottom = std::max(region.bottom, y);
        }
    regions_[0].area = int64_t(drawn) + 1;

    // Pixel (x, y) of the drawing, the border round it the outside.
    const auto regionAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= side || y >= side ? 0 : regionOf_[size_t(y) * size_t(side) + size_t(x)];
    };
    // How long each pair of regions border each other.
    std::vector<std::vector<std::pair<int, int64_t>>> borders(regions_.size());
    const auto addBorder = [&](int a, int b) {
        auto& list = borders[size_t(a)];
        const auto it = std::find_if(list.begin(), list.end(), [b](const auto& p) { return p.first == b; });
        if (it != list.end())
            ++it->second;
        else
            list.emplace_back(b, 1);
    };
    for (int y = -1; y < side; ++y)
        for (int x = -1; x < side; ++x) {
            const int a = regionAt(x, y);
            for (const auto& [ox, oy] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                const int b = regionAt(ox, oy);
                if (a != b) {
                    addBorder(a, b);
                    addBorder(b, a);
                }
            }
        }
    // The region round each: the regions taken a layer at a time from the
    // outside (those touching it, then those touching them...), the larger
    // first within a layer; each one's parent is the region taken before it
    // that it borders most.
    std::vector<int> layer(regions_.size(), -1);
    layer[0] = 0;
    std::vector<int> order{0};
    for (size_t next = 0; next < order.size(); ++next)
        for (const auto& [other, length] : borders[size_t(order[next])])
            if (layer[size_t(other)] < 0) {
                layer[size_t(other)] = layer[size_t(order[next])] + 1;
                order.push_back(other);
            }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (layer[size_t(a)] != layer[size_t(b)])
            return layer[size_t(a)] < layer[size_t(b)];
        if (regions_[size_t(a)].area != regions_[size_t(b)].area)
            return regions_[size_t(a)].area > regions_[size_t(b)].area;
        return a < b;
    });
    std::vector<bool> taken(regions_.size(), false);
    taken[0] = true;
    for (const int id : order) {
        if (id == 0)
            continue;
        Region& region = regions_[size_t(id)];
        int64_t most = 0;
        for (const auto& [other, length] : borders[size_t(id)])
            if (taken[size_t(other)] && (length > most || (length == most && other < region.parent))) {
                most = length;
                region.parent = other;
            }
        for (const FlatTone tone : {FlatTone::Lightness, FlatTone::Solid}) {
            bool& ink = region.ink[int(tone)];
            if (tone == FlatTone::Lightness)
                ink = region.lightness < kDarkBelow;
            else if (region.parent == 0)
                ink = true;
            else if (std::abs(region.lightness - regions_[size_t(region.parent)].lightness) >= kFeatureContrast)
                ink = !Ink(region.parent, tone);
            else
                ink = Ink(region.parent, tone);
        }
        taken[size_t(id)] = true;
    }
    for (Region& region : regions_)
        region.parent = std::max(region.parent, 0);

    // How thick each region is: twice the farthest any of its pixels lies
    // from its edge.
    {
        std::vector<uint8_t> edge(drawn, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int id = regionAt(x, y);
                edge[size_t(y) * size_t(side) + size_t(x)] = regionAt(x - 1, y) != id || regionAt(x + 1, y) != id ||
                                                             regionAt(x, y - 1) != id || regionAt(x, y + 1) != id;
            }
        const std::vector<uint32_t> distance = SquaredDistances(edge, side, side);
        std::vector<uint32_t> farthest(regions_.size(), 0);
        for (size_t at = 0; at < drawn; ++at)
            farthest[size_t(regionOf_[at])] = std::max(farthest[size_t(regionOf_[at])], distance[at]);
        for (size_t id = 1; id < regions_.size(); ++id)
            regions_[id].thickness = 2 * int(std::lround(std::sqrt(double(farthest[id])))) + 1;
    }

    // The lines, per tone: where two regions of one tone and different
    // colours meet, the pixels across the edge are where a line inside the
    // thicker region starts; against the outside (which also lies round the
    // drawing's border) the line is the thing's outline, inside it.
    for (const FlatTone tone : {FlatTone::Lightness, FlatTone::Solid}) {
        std::vector<std::vector<std::pair<int, int>>> starts[2];
        for (auto& list : starts)
            list.resize(regions_.size());
        for (int y = -1; y < side; ++y)
            for (int x = -1; x < side; ++x) {
                const int a = regionAt(x, y);
                for (const auto& [ox, oy] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                    const int b = regionAt(ox, oy);
                    if (a == b || !NeedsLine(a, b, tone))
                        continue;
                    const int in = DrawnIn(a, b);
                    const int kind = a == 0 || b == 0 ? kOutline : kInner;
                    starts[kind][size_t(in)].push_back(in == a ? std::pair{ox, oy} : std::pair{x, y});
                }
            }
        for (const int kind : {kOutline, kInner}) {
            std::vector<uint32_t>& toLine = toLine_[int(tone)][kind];
            toLine.assign(drawn, kFar);
            for (size_t id = 1; id < regions_.size(); ++id) {
                if (starts[kind][id].empty())
                    continue;
                // Within the region's box and a pixel round it, where its
                // starts (the pixels across its edge) lie.
                const Region& region = regions_[id];
                const int left = region.left - 1;
                const int top = region.top - 1;
                const int bw = region.right - region.left + 3;
                const int bh = region.bottom - region.top + 3;
                std::vector<uint8_t> mask(size_t(bw) * size_t(bh), 0);
                for (const auto& [x, y] : starts[kind][id])
                    mask[size_t(y - top) * size_t(bw) + size_t(x - left)] = 1;
                const std::vector<uint32_t> distance = SquaredDistances(mask, bw, bh);
                for (int y = region.top; y <= region.bottom; ++y)
                    for (int x = region.left; x <= region.right; ++x)
                        if (regionOf_[size_t(y) * size_t(side) + size_t(x)] == int(id))
                            toLine[size_t(y) * size_t(side) + size_t(x)] =
                                distance[size_t(y - top) * size_t(bw) + size_t(x - left)];
            }
        }
    }
}

bool FlatDrawing::HasRoom(int region, int cells) const
{
    // Three cells across: a line of one leaves the region two.
    return int64_t(regions_[size_t(region)].thickness) * (cells - 2) >= 3 * int64_t(side_);
}

bool FlatDrawing::IsFeature(int region, FlatTone tone) const
{
    const int parent = regions_[size_t(region)].parent;
    return region != 0 && parent != 0 && Ink(region, tone) != Ink(parent, tone);
}

int FlatDrawing::FeatureCount(FlatTone tone) const
{
    int count = 0;
    for (size_t id = 1; id < regions_.size(); ++id)
        count += IsFeature(int(id), tone) ? 1 : 0;
    return count;
}

bool FlatDrawing::NeedsLine(int a, int b, FlatTone tone) const
{
    if (Ink(a, tone) != Ink(b, tone))
        return false;
    const Region& one = regions_[size_t(a)];
    const Region& other = regions_[size_t(b)];
    return a == 0 || b == 0 || ChromaDistance(one.colour, other.colour) >= kEdge ||
           std::abs(one.lightness - other.lightness) >= kLineContrast;
}

int FlatDrawing::DrawnIn(int a, int b) const
{
    if (a == 0 || b == 0)
        return a == 0 ? b : a;
    const Region& one = regions_[size_t(a)];
    const Region& other = regions_[size_t(b)];
    if (one.thickness != other.thickness)
        return one.thickness > other.thickness ? a : b;
    return one.area != other.area ? (one.area > other.area ? a : b) : std::min(a, b);
}

Drawing FlatDrawing::For(int cells, FlatTone tone) const
{
    Drawing drawing;
    drawing.side = side_;
    drawing.ink.assign(size_t(side_) * size_t(side_), 0);
    const int inner = cells - 2;
    // A line a cell wide: the pixels less than a cell from where it starts.
    const int64_t width = int64_t(side_) / inner;
    const uint64_t limit = uint64_t(width * width);
    for (size_t at = 0; at < drawing.ink.size(); ++at) {
        const int id = regionOf_[at];
        const bool line =
            toLine_[int(tone)][kOutline][at] < limit || (HasRoom(id, cells) && toLine_[int(tone)][kInner][at] < limit);
        drawing.ink[at] = Ink(id, tone) != line ? 255 : 0;
    }
    return drawing;
}

FlatDrawing::Coverage FlatDrawing::CoverageFor(int cells, int thickening) const
{
    Coverage coverage;
    coverage.cells = cells;
    const int inner = cells - 2;
    coverage.cellArea = int64_t(side_) * side_ / (int64_t(inner) * inner);
    coverage.radius = int64_t(thickening) * side_ / (100 * int64_t(inner));
    const size_t count = size_t(cells) * size_t(cells);
    coverage.area.assign(count, 0);
    coverage.pixels.resize(count);
    for (int y = 0; y < side_; ++y) {
        const int r = 1 + y * inner / side_;
        for (int x = 0; x < side_; ++x) {
            const size_t cell = size_t(r) * size_t(cells) + size_t(1 + x * inner / side_);
            const int id = regionOf_[size_t(y) * size_t(side_) + size_t(x)];
            ++coverage.area[cell];
            auto& list = coverage.pixels[cell];
            const auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; });
            if (it != list.end())
                ++it->second;
            else
                list.emplace_back(id, 1);
        }
    }
    // The thing thickened: the pixels near any region but the outside.
    std::vector<uint8_t> thing(regionOf_.size());
    for (size_t at = 0; at < thing.size(); ++at)
        thing[at] = regionOf_[at] != 0 ? 1 : 0;
    const std::vector<uint32_t> distance = SquaredDistances(thing, side_, side_);
    const uint64_t limit = uint64_t(coverage.radius * coverage.radius);
    coverage.object.assign(count, 0);
    for (int y = 0; y < side_; ++y) {
        const int r = 1 + y * inner / side_;
        for (int x = 0; x < side_; ++x)
            if (distance[size_t(y) * size_t(side_) + size_t(x)] <= limit)
                ++coverage.object[size_t(r) * size_t(cells) + size_t(1 + x * inner / side_)];
    }
    return coverage;
}

std::vector<int64_t> FlatDrawing::Grown(int id, int cells, int64_t radius) const
{
    const Region& region = regions_[size_t(id)];
    const int inner = cells - 2;
    const int left = std::max(0, region.left - int(radius));
    const int top = std::max(0, region.top - int(radius));
    const int right = std::min(side_ - 1, region.right + int(radius));
    const int bottom = std::min(side_ - 1, region.bottom + int(radius));
    const int bw = right - left + 1;
    const int bh = bottom - top + 1;
    std::vector<uint8_t> mask(size_t(bw) * size_t(bh));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            mask[size_t(y - top) * size_t(bw) + size_t(x - left)] =
                regionOf_[size_t(y) * size_t(side_) + size_t(x)] == id ? 1 : 0;
    const std::vector<uint32_t> distance = SquaredDistances(mask, bw, bh);
    const uint64_t limit = uint64_t(radius * radius);
    std::vector<int64_t> grown(size_t(cells) * size_t(cells), 0);
    for (int y = top; y <= bottom; ++y) {
        const int r = 1 + y * inner / side_;
        for (int x = left; x <= right; ++x)
            if (distance[size_t(y - top) * size_t(bw) + size_t(x - left)] <= limit)
                ++grown[size_t(r) * size_t(cells) + size_t(1 + x * inner / side_)];
    }
    return grown;
}

Rendering FlatDrawing::Render(int cells, const FlatStyle& style) const
{
    const Coverage coverage = CoverageFor(cells, style.thickening);
    const Renderer reference(For(cells, style.tone));
    return RenderWith(coverage, reference, style);
}

Rendering FlatDrawing::RenderWith(const Coverage& coverage, const Renderer& reference, const FlatStyle& style) const
{
    const FlatTone tone = style.tone;
    const int cells = coverage.cells;
    const size_t count = size_t(cells) * size_t(cells);
    const int64_t cellArea = coverage.cellArea;

    // The regions as the board shows them: one smaller than a cell is part
    // of the region round it (a fleck of another colour, a highlight), a
    // feature down to a quarter of a cell (the eye that makes a face) while
    // there are few such: many would only speckle the board (a tree's
    // baubles, a strawberry's seeds).
    int smallFeatures = 0;
    for (size_t id = 1; id < regions_.size(); ++id)
        smallFeatures += IsFeature(int(id), tone) && regions_[id].area < cellArea ? 1 : 0;
    const int64_t leastFeature = smallFeatures <= kMostSmallFeatures ? cellArea / 4 : cellArea;
    std::vector<int> shown(regions_.size());
    for (size_t id = 0; id < regions_.size(); ++id) {
        const Region& region = regions_[id];
        const int64_t least = IsFeature(int(id), tone) ? leastFeature : cellArea;
        shown[id] = id != 0 && region.parent != 0 && region.area < least ? region.parent : int(id);
    }
    for (size_t id = 0; id < regions_.size(); ++id)
        while (shown[size_t(shown[id])] != shown[id])
            shown[id] = shown[size_t(shown[id])];

    // What each cell covers of the regions shown.
    std::vector<std::vector<std::pair<int, int64_t>>> cover(count);
    for (size_t cell = 0; cell < count; ++cell)
        for (const auto& [region, pixels] : coverage.pixels[cell]) {
            const int id = shown[size_t(region)];
            auto& list = cover[cell];
            const auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; });
            if (it != list.end())
                it->second += pixels;
            else
                list.emplace_back(id, pixels);
        }
    const auto coverOf = [&](size_t cell, int id) -> int64_t {
        for (const auto& [region, pixels] : cover[cell])
            if (region == id)
                return pixels;
        return 0;
    };

    // The silhouette, and in it the region covering most of each cell; a
    // cell the thickening alone brings in takes a neighbour's region.
    std::vector<int> regionOfCell(count, 0);
    std::vector<size_t> bare;
    for (size_t cell = 0; cell < count; ++cell) {
        const int64_t area = coverage.area[cell];
        if (area == 0 || coverage.object[cell] * 100 < area * style.objectShare)
            continue;
        int64_t most = 0;
        for (const auto& [region, pixels] : cover[cell])
            if (region != 0 && (pixels > most || (pixels == most && region < regionOfCell[cell]))) {
                most = pixels;
                regionOfCell[cell] = region;
            }
        if (most == 0)
            bare.push_back(cell);
    }
    while (!bare.empty()) {
        std::vector<std::pair<size_t, int>> taken;
        for (const size_t cell : bare) {
            const int r = int(cell) / cells;
            const int c = int(cell) % cells;
            for (const auto& [dr, dc] : kAround) {
                const int rr = r + dr;
                const int cc = c + dc;
                if (rr >= 0 && cc >= 0 && rr < cells && cc < cells && SharesSide({dr, dc})) {
                    const int id = regionOfCell[size_t(rr) * size_t(cells) + size_t(cc)];
                    if (id != 0) {
                        taken.emplace_back(cell, id);
                        break;
                    }
                }
            }
        }
        if (taken.empty())
            break;
        for (const auto& [cell, id] : taken) {
            regionOfCell[cell] = id;
            bare.erase(std::find(bare.begin(), bare.end(), cell));
        }
    }
    // The features take the cells they cover a good share of, the large
    // ones first so that the small ones inside them are not covered; one
    // that takes none yet covers a quarter of a cell takes the cell it
    // covers most.
    std::vector<int> features;
    for (size_t id = 1; id < regions_.size(); ++id)
        if (shown[id] == int(id) && IsFeature(int(id), tone))
            features.push_back(int(id));
    std::stable_sort(features.begin(), features.end(),
                     [&](int a, int b) { return regions_[size_t(a)].area > regions_[size_t(b)].area; });
    for (const int id : features) {
        const std::vector<int64_t> grown = Grown(id, cells, coverage.radius);
        size_t best = count;
        int64_t most = 0;
        bool took = false;
        for (size_t cell = 0; cell < count; ++cell) {
            if (grown[cell] * 100 >= coverage.area[cell] * style.featureShare && coverage.area[cell] > 0) {
                regionOfCell[cell] = id;
                took = true;
            }
            const int64_t pixels = coverOf(cell, id);
            if (pixels > most) {
                most = pixels;
                best = cell;
            }
        }
        if (!took && best < count && most * 4 >= cellArea)
            regionOfCell[best] = id;
    }

    // Each cell's tone, and the lines: a cell next to (corners too, so that
    // a slanting line stays joined) a region it is parted from by a line
    // drawn on its side.
    const auto inside = [cells](int r, int c) { return r >= 0 && c >= 0 && r < cells && c < cells; };
    const auto regionAt = [&](int r, int c) { return regionOfCell[size_t(r) * size_t(cells) + size_t(c)]; };
    std::vector<uint8_t> ink(count, 0);
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            const int id = regionAt(r, c);
            if (id == 0)
                continue;
            bool line = false;
            for (const auto& [dr, dc] : kAround)
                if (inside(r + dr, c + dc)) {
                    const int other = regionAt(r + dr, c + dc);
                    line = line || (other != id && NeedsLine(id, other, tone) && DrawnIn(id, other) == id &&
                                    (other == 0 || HasRoom(id, cells)));
                }
            ink[size_t(r) * size_t(cells) + size_t(c)] = Ink(id, tone) != line ? 1 : 0;
        }

    // Whether a region is the feature or lies inside it.
    const auto within = [&](int region, int feature) {
        for (; region > 0; region = regions_[size_t(region)].parent)
            if (region == feature)
                return true;
        return false;
    };
    // A feature is kept apart from what has its tone round it: its cells
    // that touch such a cell (at a side, or at a corner too for ink, as
    // pieces of ink join) are given up while others are left.
    const auto touchesOther = [&](int r, int c, int id) {
        const uint8_t mine = ink[size_t(r) * size_t(cells) + size_t(c)];
        for (const auto& step : kAround) {
            if (!mine && !SharesSide(step))
                continue;
            const int rr = r + step.first;
            const int cc = c + step.second;
            const uint8_t other = inside(rr, cc) ? ink[size_t(rr) * size_t(cells) + size_t(cc)] : 0;
            if (other == mine && (!inside(rr, cc) || !within(regionAt(rr, cc), id)))
                return true;
        }
        return false;
    };
    for (const int id : features) {
        std::vector<size_t> touching;
        int own = 0;
        for (int r = 0; r < cells; ++r)
            for (int c = 0; c < cells; ++c)
                if (regionAt(r, c) == id) {
                    ++own;
                    if (touchesOther(r, c, id))
                        touching.push_back(size_t(r) * size_t(cells) + size_t(c));
                }
        if (touching.empty() || int(touching.size()) == own)
            continue;
        for (const size_t cell : touching) {
            ink[cell] = Ink(regions_[size_t(id)].parent, tone) ? 1 : 0;
            regionOfCell[cell] = regions_[size_t(id)].parent;
        }
    }

    Rendering rendering;
    rendering.flatTone = tone;
    rendering.thickening = style.thickening;
    rendering.threshold = style.objectShare;
    rendering.featureShare = style.featureShare;
    rendering.picture = generator::Picture(cells, cells);
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
            rendering.picture.Set(r, c, ink[size_t(r) * size_t(cells) + size_t(c)] != 0);
    Rendering measured = reference.Measured(cells, rendering.picture, cellArea / 4);
    rendering.measure = measured.measure;
    Measure& m = rendering.measure;

    // The features kept apart: a piece of the feature's tone (ink joined
    // at corners too, paper only at sides) that holds some of its cells and
    // none but those of it and the regions inside it.
    const Regions inkPieces = Label(ink, cells, cells, 1, true);
    const Regions paperPieces = Label(ink, cells, cells, 0, false);
    for (const int id : features) {
        const bool isInk = Ink(id, tone);
        const Regions& pieces = isInk ? inkPieces : paperPieces;
        std::vector<int> mine(pieces.size.size(), 0);
        std::vector<bool> foreign(pieces.size.size(), false);
        for (size_t cell = 0; cell < count; ++cell) {
            if (ink[cell] != (isInk ? 1 : 0))
                continue;
            const auto piece = size_t(pieces.label[cell]);
            if (regionOfCell[cell] == id)
                ++mine[piece];
            else if (!within(regionOfCell[cell], id))
                foreign[piece] = true;
        }
        bool apart = false;
        for (size_t piece = 0; piece < mine.size(); ++piece)
            apart = apart || (mine[piece] > 0 && !foreign[piece] && !pieces.edge[piece]);
        if (apart)
            ++m.featuresShown;
        else if (regions_[size_t(id)].area >= cellArea)
            ++m.featuresLost;
    }
    // A part lost whole: the thing's pixels more than a quarter of a cell
    // from the silhouette drawn, joined, covering more than a cell (a tail,
    // a stick, a leg).
    {
        const int inner = cells - 2;
        std::vector<uint8_t> drawn(regionOf_.size(), 0);
        for (int y = 0; y < side_; ++y) {
            const size_t row = size_t(1 + y * inner / side_) * size_t(cells);
            for (int x = 0; x < side_; ++x)
                drawn[size_t(y) * size_t(side_) + size_t(x)] = regionOfCell[row + size_t(1 + x * inner / side_)] != 0;
        }
        const std::vector<uint32_t> distance = SquaredDistances(drawn, side_, side_);
        const int64_t quarter = int64_t(side_) / (4 * int64_t(inner));
        std::vector<uint8_t> lost(regionOf_.size(), 0);
        for (size_t at = 0; at < lost.size(); ++at)
            lost[at] = regionOf_[at] != 0 && int64_t(distance[at]) > quarter * quarter;
        const Regions parts = Label(lost, side_, side_, 1, true);
        const int largest = parts.size.empty() ? 0 : *std::max_element(parts.size.begin(), parts.size.end());
        m.lostStroke = int(int64_t(largest) * 100 / cellArea);
    }
    // A cell of ink alone is a stray unless it is a feature's.
    m.singleCells = 0;
    for (size_t cell = 0; cell < count; ++cell)
        if (ink[cell] && inkPieces.size[size_t(inkPieces.label[cell])] == 1 && !IsFeature(regionOfCell[cell], tone))
            ++m.singleCells;
    m.passes = m.silhouetteLikeness >= kLeastSilhouetteLikeness && m.featuresLost * 3 <= m.featuresShown &&
               m.lostStroke <= kMostLostStroke && m.openingsLeaking == 0 &&
               m.boardPieces <= std::max(1, m.drawingPieces) && m.singleCells == 0 &&
               m.filledPercent >= kLeastFilledPercent && m.filledPercent <= kMostFilledPercent;
    return rendering;
}

std::vector<Rendering> FlatDrawing::Renderings(int cells) const
{
    // The thing as it is, with more of its edge cells, and thickened so
    // that parts thinner than a cell stay whole; features large and small.
    static constexpr std::pair<int, int> kShapes[] = {{0, 50}, {0, 35}, {20, 50}, {40, 50}};
    static constexpr int kFeatureShares[] = {30, 50};
    std::vector<Rendering> tried;
    const Renderer references[] = {Renderer(For(cells, FlatTone::Lightness)), Renderer(For(cells, FlatTone::Solid))};
    for (const auto& [thickening, objectShare] : kShapes) {
        const Coverage coverage = CoverageFor(cells, thickening);
        for (const FlatTone tone : {FlatTone::Solid, FlatTone::Lightness})
            for (const int featureShare : kFeatureShares)
                tried.push_back(
                    RenderWith(coverage, references[int(tone)], {tone, thickening, objectShare, featureShare}));
    }
    return Ranked(std::move(tried));
}

} // namespace velin::library
