#include "generator/Shapes.h"

#include <algorithm>
#include <cstdint>

namespace velin::generator {

namespace {

// Values of a random lattice, blended between its points with a smooth step
// (3t² - 2t³) in integers, so that a seed draws the same field everywhere.
class Field {
public:
    Field(SeededRandom& random, int rows, int columns, int spacing, int amplitude)
        : spacing_(spacing), offsetR_(random.Below(spacing)), offsetC_(random.Below(spacing)),
          latticeRows_((rows + spacing) / spacing + 2), latticeColumns_((columns + spacing) / spacing + 2)
    {
        points_.resize(size_t(latticeRows_) * size_t(latticeColumns_));
        for (int& point : points_)
            point = random.Below(amplitude);
    }

    int64_t At(int r, int c) const
    {
        // Cell centres in lattice units: (2x + 1 + 2 * offset) / (2 * spacing).
        const int64_t den = 2 * int64_t{spacing_};
        const int64_t y = 2 * int64_t{r + offsetR_} + 1;
        const int64_t x = 2 * int64_t{c + offsetC_} + 1;
        const int i = int(y / den);
        const int j = int(x / den);
        const int64_t wy = Smooth(y % den, den);
        const int64_t wx = Smooth(x % den, den);
        const int64_t one = den * den * den;
        const int64_t top = Point(i, j) * (one - wx) + Point(i, j + 1) * wx;
        const int64_t bottom = Point(i + 1, j) * (one - wx) + Point(i + 1, j + 1) * wx;
        // Scaled down once so that two layers add without overflow.
        return (top * (one - wy) + bottom * wy) / one / one;
    }

private:
    static int64_t Smooth(int64_t f, int64_t den) { return f * f * (3 * den - 2 * f); }
    int64_t Point(int i, int j) const { return points_[size_t(i) * size_t(latticeColumns_) + size_t(j)]; }

    int spacing_;
    int offsetR_;
    int offsetC_;
    int latticeRows_;
    int latticeColumns_;
    std::vector<int> points_;
};

// Marks the group of cells of value `filled` around (r, c), sides touching;
// returns its size and whether it reaches the edge.
int Group(const Picture& picture, int r, int c, std::vector<int>& label, int mark, std::vector<int>& stack, bool& edge)
{
    const bool filled = picture.At(r, c);
    stack.clear();
    stack.push_back(r * picture.columns + c);
    label[size_t(r * picture.columns + c)] = mark;
    int size = 0;
    edge = false;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        ++size;
        const int y = at / picture.columns;
        const int x = at % picture.columns;
        edge |= y == 0 || x == 0 || y == picture.rows - 1 || x == picture.columns - 1;
        const int next[4][2] = {{y - 1, x}, {y + 1, x}, {y, x - 1}, {y, x + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= picture.rows || n[1] >= picture.columns)
                continue;
            const int index = n[0] * picture.columns + n[1];
            if (label[size_t(index)] == 0 && picture.At(n[0], n[1]) == filled) {
                label[size_t(index)] = mark;
                stack.push_back(index);
            }
        }
    }
    return size;
}

} // namespace

void ClearSpecks(Picture& picture, int least)
{
    std::vector<int> label(size_t(picture.rows * picture.columns), 0);
    std::vector<int> stack;
    std::vector<int> small;
    int mark = 0;
    for (int r = 0; r < picture.rows; ++r) {
        for (int c = 0; c < picture.columns; ++c) {
            if (label[size_t(r * picture.columns + c)] != 0)
                continue;
            bool edge = false;
            const bool filled = picture.At(r, c);
            const int size = Group(picture, r, c, label, ++mark, stack, edge);
            if (size < least && (filled || !edge))
                small.push_back(mark);
        }
    }
    // Changed only once every group is known, so that a cleared speck does
    // not join its neighbours' groups halfway through.
    std::vector<bool> change(size_t(mark) + 1, false);
    for (int m : small)
        change[size_t(m)] = true;
    for (int r = 0; r < picture.rows; ++r)
        for (int c = 0; c < picture.columns; ++c)
            if (change[size_t(label[size_t(r * picture.columns + c)])])
                picture.Flip(r, c);
}

Picture DrawShapes(SeededRandom& random, int rows, int columns, const ShapeStyle& style)
{
    const int spacing = std::max(2, style.spacing);
    // A mirror image is drawn on the left half (the middle column included)
    // and reflected.
    const int drawn = style.symmetric ? (columns + 1) / 2 : columns;
    const Field coarse(random, rows, drawn, spacing, 1024);
    const Field fine(random, rows, drawn, std::max(2, spacing / 2), 512);
    std::vector<int64_t> value(size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int x = style.symmetric ? std::min(c, columns - 1 - c) : c;
            value[size_t(r * columns + c)] = coarse.At(r, x) + fine.At(r, x);
        }
    }
    // The cut: the value of the cell that makes the share filled; every
    // cell at least as high is filled (so mirror images stay whole).
    std::vector<int64_t> sorted = value;
    const size_t keep = std::clamp<size_t>(sorted.size() * size_t(style.fillPercent) / 100, 1, sorted.size());
    std::nth_element(sorted.begin(), sorted.begin() + ptrdiff_t(keep - 1), sorted.end(), std::greater<>());
    const int64_t cut = sorted[keep - 1];
    Picture picture(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (value[size_t(r * columns + c)] >= cut)
                picture.Set(r, c, true);
    ClearSpecks(picture, 3);
    return picture;
}

} // namespace velin::generator
