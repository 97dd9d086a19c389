/*
 * Computes the exact squared Euclidean distance transform and labels connected regions, with
 * integer arithmetic for the results. SquaredDistances runs Envelope down every column, then along
 * every row over the column results, reusing one set of scratch buffers. Label gives each pixel a
 * provisional label from earlier neighbours, merges touching labels in a union-find, then
 * renumbers regions in order of first appearance while counting their sizes and whether they touch
 * the border.
 */
#include "generator/library/PixelRegions.h"

#include <algorithm>

namespace velin::library {

namespace {

// The lower envelope of the parabolas f[p] + (q - p)^2 (Felzenszwalb and
// Huttenlocher): d[q] is the least of them at q.
void Envelope(const std::vector<int64_t>& f, std::vector<int64_t>& d, std::vector<int>& v, std::vector<double>& z)
{
    const int n = int(f.size());
    // z holds where each parabola of the envelope starts; the infinities bound the first and last.
    constexpr double kInfinity = 1e300;
    int k = 0;
    v[0] = 0;
    z[0] = -kInfinity;
    z[1] = kInfinity;
    for (int q = 1; q < n; ++q) {
        double s = 0;
        for (;;) {
            const int p = v[size_t(k)];
            // The crossing of parabolas q and p: with f = 0 at p = 0 and q = 2, s = (4 - 0) / 4 =
            // 1, the midpoint.
            s = double((f[size_t(q)] + int64_t(q) * q) - (f[size_t(p)] + int64_t(p) * p)) / double(2 * (q - p));
            // When the crossing is not past the start of v[k], parabola v[k] is hidden and popped;
            // z[0] being minus infinity stops k at 0.
            if (s > z[size_t(k)])
                break;
            --k;
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = kInfinity;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        // q rises, so k only moves forward and the scan stays linear.
        while (z[size_t(k) + 1] < q)
            ++k;
        const int p = v[size_t(k)];
        d[size_t(q)] = f[size_t(p)] + int64_t(q - p) * (q - p);
    }
}

} // namespace

// Squared Euclidean distance of every pixel to the nearest ink pixel: the
// envelope down each column, then along each row.
std::vector<uint32_t> SquaredDistances(const std::vector<uint8_t>& mask, int width, int height)
{
    const size_t w = size_t(width);
    const size_t h = size_t(height);
    const size_t longest = std::max(w, h);
    std::vector<int64_t> f(longest), d(longest);
    std::vector<int> v(longest);
    // z takes one slot more than v because z[k + 1] is written.
    std::vector<double> z(longest + 1);
    std::vector<int64_t> column(w * h);
    f.resize(h);
    d.resize(h);
    for (size_t x = 0; x < w; ++x) {
        for (size_t y = 0; y < h; ++y)
            f[y] = mask[y * w + x] ? 0 : int64_t(kFar);
        Envelope(f, d, v, z);
        for (size_t y = 0; y < h; ++y)
            column[y * w + x] = d[y];
    }
    f.resize(w);
    d.resize(w);
    std::vector<uint32_t> out(w * h);
    for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x)
            f[x] = column[y * w + x];
        Envelope(f, d, v, z);
        for (size_t x = 0; x < w; ++x)
            out[y * w + x] = uint32_t(std::min<int64_t>(d[x], kFar));
    }
    return out;
}

// Two passes: each pixel takes the label of a neighbour above or to its left
// (joining the labels where two meet, in a union-find), then every label is
// replaced by its region's, numbered in the order regions first appear.
Regions Label(const std::vector<uint8_t>& pixels, int width, int height, uint8_t value, bool corners)
{
    std::vector<int> parent;
    const auto find = [&parent](int a) {
        while (parent[size_t(a)] != a) {
            // Path halving: each visited node points to its grandparent, shortening later finds.
            parent[size_t(a)] = parent[size_t(parent[size_t(a)])];
            a = parent[size_t(a)];
        }
        return a;
    };
    const auto join = [&](int a, int b) {
        a = find(a);
        b = find(b);
        if (a != b)
            parent[size_t(std::max(a, b))] = std::min(a, b);
    };
    std::vector<int> label(pixels.size(), -1);
    for (int y = 0; y < height; ++y) {
        const size_t row = size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const size_t at = row + size_t(x);
            if (pixels[at] != value)
                continue;
            int mine = -1;
            const auto take = [&](size_t other) {
                const int l = label[other];
                if (l < 0)
                    return;
                if (mine < 0)
                    mine = l;
                else
                    join(mine, l);
            };
            if (x > 0)
                take(at - 1);
            if (y > 0) {
                take(at - size_t(width));
                // With corners, the two upper diagonals join the left and upper neighbours,
                // covering every earlier 8-neighbour.
                if (corners) {
                    if (x > 0)
                        take(at - size_t(width) - 1);
                    if (x + 1 < width)
                        take(at - size_t(width) + 1);
                }
            }
            if (mine < 0) {
                mine = int(parent.size());
                parent.push_back(mine);
            }
            label[at] = mine;
        }
    }
    Regions regions;
    std::vector<int> number(parent.size(), -1);
    // parent[i] never exceeds i, so a root gets its number before its members, and numbers follow
    // the raster order of each region's first pixel.
    for (size_t i = 0; i < parent.size(); ++i) {
        const int root = find(int(i));
        if (number[size_t(root)] < 0) {
            number[size_t(root)] = int(regions.size.size());
            regions.size.push_back(0);
            regions.edge.push_back(false);
        }
        number[i] = number[size_t(root)];
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            if (label[at] < 0)
                continue;
            const int id = number[size_t(label[at])];
            label[at] = id;
            ++regions.size[size_t(id)];
            // One border pixel marks the whole region as reaching the edge.
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                regions.edge[size_t(id)] = true;
        }
    regions.label = std::move(label);
    return regions;
}

} // namespace velin::library
