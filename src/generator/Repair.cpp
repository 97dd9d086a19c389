#include "generator/Repair.h"

#include "generator/Sweeps.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace velin::generator {

namespace {

// How much better a changed cell would fit among its eight neighbours: those
// of the other colour, less those of its own.
int Fit(const Picture& picture, int r, int c)
{
    const bool filled = picture.At(r, c);
    int fit = 0;
    for (int y = std::max(0, r - 1); y <= std::min(picture.rows - 1, r + 1); ++y)
        for (int x = std::max(0, c - 1); x <= std::min(picture.columns - 1, c + 1); ++x)
            if (y != r || x != c)
                fit += picture.At(y, x) != filled ? 1 : -1;
    return fit;
}

// The mirror column of c, or -1 when the picture is not kept a mirror image
// or c is the middle column.
int MirrorOf(const Picture& picture, const RepairLimits& limits, int c)
{
    const int mirror = picture.columns - 1 - c;
    return limits.symmetric && mirror != c ? mirror : -1;
}

// Changes the cell (and its mirror cell); returns how many cells changed.
int Change(Picture& picture, const RepairLimits& limits, int r, int c)
{
    picture.Flip(r, c);
    const int mirror = MirrorOf(picture, limits, c);
    if (mirror < 0)
        return 1;
    picture.Flip(r, mirror);
    return 2;
}

void Update(Sweeps& sweeps, const Picture& picture, const RepairLimits& limits, int r, int c)
{
    sweeps.Update(picture, r, c);
    const int mirror = MirrorOf(picture, limits, c);
    if (mirror >= 0)
        sweeps.Update(picture, r, mirror);
}

struct Cell {
    int r;
    int c;
    int fit;
};

// Cells are taken from the left half (the middle column included) when the
// picture is kept a mirror image: the right half follows.
int ColumnsToChoose(const Picture& picture, const RepairLimits& limits)
{
    return limits.symmetric ? (picture.columns + 1) / 2 : picture.columns;
}

} // namespace

bool RepairForLines(Picture& picture, const RepairLimits& limits, int& changed)
{
    // Each step tries the open cells that would fit best first; a few dozen
    // are enough to find one that opens up the picture.
    constexpr size_t kTriedPerStep = 16;
    Sweeps sweeps(picture);
    Sweeps::Outcome outcome = sweeps.Run();
    std::vector<Cell> open;
    while (!outcome.complete) {
        open.clear();
        const int columns = ColumnsToChoose(picture, limits);
        for (int r = 0; r < picture.rows; ++r)
            for (uint64_t d = sweeps.OpenInRow(r) & search::LineMask(columns); d; d &= d - 1) {
                const int c = std::countr_zero(d);
                open.push_back({r, c, Fit(picture, r, c)});
            }
        // The cells that would fit best, and as many more from all over the
        // open part (a change that fits well may open nothing).
        std::stable_sort(open.begin(), open.end(), [](const Cell& a, const Cell& b) { return a.fit > b.fit; });
        if (open.size() > 2 * kTriedPerStep) {
            const size_t stride = (open.size() - kTriedPerStep) / kTriedPerStep;
            for (size_t i = 0; i < kTriedPerStep; ++i)
                open[kTriedPerStep + i] = open[kTriedPerStep + i * stride];
            open.resize(2 * kTriedPerStep);
        }
        int best = -1;
        int bestOpen = outcome.undecided;
        for (size_t i = 0; i < open.size(); ++i) {
            const int cost = Change(picture, limits, open[i].r, open[i].c);
            Update(sweeps, picture, limits, open[i].r, open[i].c);
            const Sweeps::Outcome tried = sweeps.Run();
            Change(picture, limits, open[i].r, open[i].c);
            Update(sweeps, picture, limits, open[i].r, open[i].c);
            if (changed + cost <= limits.maxChanges && tried.undecided < bestOpen) {
                best = int(i);
                bestOpen = tried.undecided;
            }
        }
        if (best < 0)
            return false;
        changed += Change(picture, limits, open[size_t(best)].r, open[size_t(best)].c);
        Update(sweeps, picture, limits, open[size_t(best)].r, open[size_t(best)].c);
        outcome = sweeps.Run();
    }
    return true;
}

bool SteerSweeps(Picture& picture, SeededRandom& random, int lo, int hi, int tries, const RepairLimits& limits,
                 int& changed)
{
    const auto distance = [lo, hi](int sweeps) { return sweeps < lo ? lo - sweeps : sweeps > hi ? sweeps - hi : 0; };
    Sweeps sweeps(picture);
    Sweeps::Outcome outcome = sweeps.Run();
    if (!outcome.complete)
        return false;
    const int columns = ColumnsToChoose(picture, limits);
    for (int t = 0; t < tries && distance(outcome.sweeps) > 0; ++t) {
        // A cell on the edge of a shape: moving an edge by a cell keeps the
        // picture looking drawn.
        const int r = random.Below(picture.rows);
        const int c = random.Below(columns);
        const bool filled = picture.At(r, c);
        const bool edge =
            (r > 0 && picture.At(r - 1, c) != filled) || (r + 1 < picture.rows && picture.At(r + 1, c) != filled) ||
            (c > 0 && picture.At(r, c - 1) != filled) || (c + 1 < picture.columns && picture.At(r, c + 1) != filled);
        if (!edge || Fit(picture, r, c) < -2)
            continue;
        const int cost = Change(picture, limits, r, c);
        Update(sweeps, picture, limits, r, c);
        const Sweeps::Outcome tried = sweeps.Run();
        if (changed + cost <= limits.maxChanges && tried.complete &&
            distance(tried.sweeps) < distance(outcome.sweeps)) {
            changed += cost;
            outcome = tried;
        } else {
            Change(picture, limits, r, c);
            Update(sweeps, picture, limits, r, c);
        }
    }
    return distance(outcome.sweeps) == 0;
}

int Smooth(Picture& picture, int margin)
{
    const Picture before = picture;
    int changed = 0;
    for (int r = 0; r < picture.rows; ++r)
        for (int c = 0; c < picture.columns; ++c)
            if (Fit(before, r, c) >= margin) {
                picture.Flip(r, c);
                ++changed;
            }
    return changed;
}

UniqueRepair RepairForUniqueness(Picture& picture, const RepairLimits& limits, const search::AnalysisOptions& options,
                                 int& changed, const std::function<bool()>& stop, const search::Analysis* analysed)
{
    UniqueRepair repair;
    std::vector<bool> seen(size_t(picture.rows * picture.columns));
    std::vector<int> stack;
    const int columns = ColumnsToChoose(picture, limits);
    for (bool first = true;; first = false) {
        if (first && analysed) {
            repair.analysis = *analysed;
        } else {
            if (stop && stop())
                return repair;
            repair.analysis = search::Analyse(CluesOf(picture), options);
        }
        if (repair.analysis.verdict == search::Verdict::Unique) {
            repair.unique = true;
            return repair;
        }
        if (repair.analysis.verdict != search::Verdict::Multiple || repair.analysis.solutions.size() < 2)
            return repair;
        // Another picture of the same clues: the first one found unless
        // that is this one.
        Picture other = FromTextRows(repair.analysis.solutions[0]);
        if (other == picture)
            other = FromTextRows(repair.analysis.solutions[1]);
        // The first patch of differences (neighbours touching, corners too)
        // is mostly a place where the clues let cells swap: a changed cell
        // in it ends the swap there. The cell changed is the one that fits
        // its neighbours best afterwards.
        std::fill(seen.begin(), seen.end(), false);
        std::optional<Cell> best;
        for (int r = 0; r < picture.rows && !best; ++r) {
            for (int c = 0; c < columns && !best; ++c) {
                if (picture.At(r, c) == other.At(r, c))
                    continue;
                best = Cell{r, c, Fit(picture, r, c)};
                stack.assign(1, r * picture.columns + c);
                seen[size_t(r * picture.columns + c)] = true;
                while (!stack.empty()) {
                    const int y = stack.back() / picture.columns;
                    const int x = stack.back() % picture.columns;
                    stack.pop_back();
                    const int fit = Fit(picture, y, x);
                    if (fit > best->fit)
                        best = Cell{y, x, fit};
                    for (int ny = std::max(0, y - 1); ny <= std::min(picture.rows - 1, y + 1); ++ny)
                        for (int nx = std::max(0, x - 1); nx <= std::min(columns - 1, x + 1); ++nx) {
                            const size_t index = size_t(ny * picture.columns + nx);
                            if (!seen[index] && picture.At(ny, nx) != other.At(ny, nx)) {
                                seen[index] = true;
                                stack.push_back(ny * picture.columns + nx);
                            }
                        }
                }
            }
        }
        // A mirror image's other picture may differ on the right half only:
        // the cell whose mirror cell differs is changed with it.
        for (int r = 0; r < picture.rows && !best; ++r)
            for (int c = columns; c < picture.columns && !best; ++c)
                if (picture.At(r, c) != other.At(r, c))
                    best = Cell{r, picture.columns - 1 - c, 0};
        if (!best)
            return repair; // cannot happen: the two pictures differ
        const int cost = MirrorOf(picture, limits, best->c) < 0 ? 1 : 2;
        if (changed + cost > limits.maxChanges)
            return repair;
        changed += Change(picture, limits, best->r, best->c);
    }
}

} // namespace velin::generator
