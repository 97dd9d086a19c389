/*
 * Tests whether changing one cell is "simple", meaning it keeps the picture's pieces and openings,
 * and uses that test in two greedy loops that change the picture in place. MakeUniqueKeepingShape
 * reanalyses the clues each round and flips a simple cell where the picture differs from another
 * solution, until the clues are unique. RaiseSweepsKeepingShape tries every simple cell, keeps the
 * flip that most raises the line-logic sweeps without passing hi, and undoes everything if lo..hi
 * is not reached. Both stop after maxChanges flips.
 */
#include "generator/library/KeepShapeRepair.h"

#include "generator/Sweeps.h"

#include <cstdlib>
#include <optional>

namespace velin::library {

using generator::Picture;

namespace {

// The eight neighbours, around the cell.
constexpr int kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};

// Cells outside the picture count as blank.
bool FilledAt(const Picture& picture, int r, int c)
{
    return r >= 0 && c >= 0 && r < picture.rows && c < picture.columns && picture.At(r, c);
}

// How much better the changed cell would fit among its eight neighbours:
// those of the other colour, less those of its own.
int Fit(const Picture& picture, int r, int c)
{
    const bool filled = picture.At(r, c);
    int fit = 0;
    for (const auto& d : kAround)
        fit += FilledAt(picture, r + d[0], c + d[1]) != filled ? 1 : -1;
    return fit;
}

} // namespace

bool ChangeKeepsShape(const Picture& picture, int r, int c)
{
    bool filled[8];
    for (int i = 0; i < 8; ++i)
        filled[i] = FilledAt(picture, r + kAround[i][0], c + kAround[i][1]);
    // Pieces of filled neighbours, corners joining; runs of blank ones
    // joined side to side, counted when they touch the cell on a side.
    int pieces = 0;
    int openings = 0;
    // Bit i is set once neighbour i has been put into a component, so each neighbour is pushed at
    // most once and the stack of 8 is enough.
    int seen = 0;
    for (int start = 0; start < 8; ++start) {
        if (seen & (1 << start))
            continue;
        const bool value = filled[start];
        bool touchesSide = false;
        int stack[8];
        int top = 0;
        stack[top++] = start;
        seen |= 1 << start;
        while (top > 0) {
            const int i = stack[--top];
            if (kAround[i][0] == 0 || kAround[i][1] == 0)
                touchesSide = true;
            for (int j = 0; j < 8; ++j) {
                if ((seen & (1 << j)) || filled[j] != value)
                    continue;
                const int dy = std::abs(kAround[i][0] - kAround[j][0]);
                const int dx = std::abs(kAround[i][1] - kAround[j][1]);
                // Filled neighbours join when within one step, diagonals included. Blank ones join
                // only when they differ by one in a single coordinate. So the blank top (-1,0) and
                // the blank left (0,-1) do not join, though each joins the top-left corner
                // (-1,-1).
                const bool joined = value ? dy <= 1 && dx <= 1 : dy + dx == 1;
                if (joined) {
                    seen |= 1 << j;
                    stack[top++] = j;
                }
            }
        }
        // A blank run made only of corner cells does not open onto the cell, so it is not an
        // opening.
        if (value)
            ++pieces;
        else if (touchesSide)
            ++openings;
    }
    // A cell with no filled neighbour has 0 pieces, and one with all eight filled has 0 openings.
    // So a lone dot is never made or removed, and a one-cell hole is never made or filled.
    return pieces == 1 && openings == 1;
}

ShapeRepair MakeUniqueKeepingShape(Picture& picture, int maxChanges, const search::AnalysisOptions& options)
{
    ShapeRepair repair;
    for (;;) {
        repair.analysis = search::Analyse(generator::CluesOf(picture), options);
        if (repair.analysis.verdict == search::Verdict::Unique) {
            repair.unique = true;
            return repair;
        }
        // Stops when the verdict is anything other than Multiple, when fewer than two solutions
        // came back, or when the budget is spent. In each case unique stays false.
        if (repair.analysis.verdict != search::Verdict::Multiple || repair.analysis.solutions.size() < 2 ||
            int(repair.changed.size()) >= maxChanges)
            return repair;
        // Either of the first two solutions may be the picture itself, so the other one is taken.
        Picture other = generator::FromTextRows(repair.analysis.solutions[0]);
        if (other == picture)
            other = generator::FromTextRows(repair.analysis.solutions[1]);
        // Of the cells where the two differ, the one that keeps the shape
        // and fits its neighbours best once changed; the first in reading
        // order among equals.
        std::optional<QPoint> best;
        // Below the lowest possible fit of -8, so the first candidate is always taken.
        int bestFit = -100;
        for (int r = 0; r < picture.rows; ++r)
            for (int c = 0; c < picture.columns; ++c) {
                if (picture.At(r, c) == other.At(r, c) || !ChangeKeepsShape(picture, r, c))
                    continue;
                const int fit = Fit(picture, r, c);
                if (fit > bestFit) {
                    bestFit = fit;
                    best = QPoint(c, r);
                }
            }
        // Cells already flipped stay flipped and remain listed in changed.
        if (!best)
            return repair;
        picture.Flip(best->y(), best->x());
        repair.changed.push_back(*best);
    }
}

std::vector<QPoint> RaiseSweepsKeepingShape(Picture& picture, int lo, int hi, int maxChanges)
{
    const Picture before = picture;
    std::vector<QPoint> changed;
    generator::Sweeps sweeps(picture);
    generator::Sweeps::Outcome now = sweeps.Run();
    // A picture that line logic cannot finish on entry is left alone.
    if (!now.complete)
        return {};
    while (now.sweeps < lo && int(changed.size()) < maxChanges) {
        std::optional<QPoint> best;
        // Starting at the current count means only a strict gain is taken.
        int bestSweeps = now.sweeps;
        for (int r = 0; r < picture.rows; ++r)
            for (int c = 0; c < picture.columns; ++c) {
                if (!ChangeKeepsShape(picture, r, c))
                    continue;
                // Each trial flips the cell, updates and runs the sweeps, then flips and updates
                // back, so the sweeps stay in step with the picture.
                picture.Flip(r, c);
                sweeps.Update(picture, r, c);
                const generator::Sweeps::Outcome tried = sweeps.Run();
                picture.Flip(r, c);
                sweeps.Update(picture, r, c);
                if (tried.complete && tried.sweeps > bestSweeps && tried.sweeps <= hi) {
                    bestSweeps = tried.sweeps;
                    best = QPoint(c, r);
                }
            }
        if (!best)
            break;
        picture.Flip(best->y(), best->x());
        sweeps.Update(picture, best->y(), best->x());
        changed.push_back(*best);
        now = sweeps.Run();
    }
    // With lo 3, hi 4 and a start of 1 sweep, flips reaching 2 and then 3 sweeps stop the loop and
    // both cells are returned. Ending at 2 would restore the picture and return nothing.
    if (now.sweeps < lo || now.sweeps > hi) {
        picture = before;
        return {};
    }
    return changed;
}

} // namespace velin::library
