/*
 * Runs line logic over every active row and column from an empty board: Run solves the dirty rows,
 * then the dirty columns (those seeded at the start plus those the rows just changed), then only
 * the rows the columns changed. Solve writes each line's newly decided cells into the crossing
 * lines' arrays, so the row and column state always agree.
 */
#include "solver/search/LineSweeps.h"

#include <algorithm>
#include <bit>

namespace velin::search {

LineSweeps::LineSweeps(int rows, int columns)
    : activeRows(LineMask(rows)), activeColumns(LineMask(columns)), rows_(rows), columns_(columns)
{}

bool LineSweeps::Solve(const LineClue& clue, int cells, int line, uint64_t* filled, uint64_t* blank,
                       uint64_t* crossFilled, uint64_t* crossBlank, uint64_t& changed)
{
    // Solve works on copies so that the newly decided cells can be found against the stored state
    // before it is overwritten.
    uint64_t nowFilled = filled[line];
    uint64_t nowBlank = blank[line];
    if (!SolveLineBits(clue, cells, nowFilled, nowBlank))
        return false;
    const uint64_t newFilled = nowFilled & ~filled[line];
    const uint64_t newBlank = nowBlank & ~blank[line];
    filled[line] = nowFilled;
    blank[line] = nowBlank;
    // Transposes the new cells: if row 2 newly fills cells 0 and 5, bit 2 (value 4) is set in
    // crossFilled[0] and crossFilled[5], and changed becomes 0b100001.
    for (uint64_t m = newFilled; m; m &= m - 1)
        crossFilled[std::countr_zero(m)] |= uint64_t{1} << line;
    for (uint64_t m = newBlank; m; m &= m - 1)
        crossBlank[std::countr_zero(m)] |= uint64_t{1} << line;
    changed = newFilled | newBlank;
    return true;
}

LineSweeps::Outcome LineSweeps::Run()
{
    // Every Run starts again from the empty board.
    std::fill_n(rowFilled_, rows_, 0);
    std::fill_n(rowBlank_, rows_, 0);
    std::fill_n(columnFilled_, columns_, 0);
    std::fill_n(columnBlank_, columns_, 0);
    Outcome outcome;
    // The rows that changed are looked at again in the next sweep, the
    // columns within the same one, as the analysis does.
    uint64_t dirtyRows = activeRows;
    uint64_t dirtyColumns = activeColumns;
    while (dirtyRows | dirtyColumns) {
        uint64_t nextRows = 0;
        bool changedAny = false;
        for (uint64_t d = dirtyRows; d; d &= d - 1) {
            const int r = std::countr_zero(d);
            uint64_t changed = 0;
            if (!Solve(rowClues[r], columns_, r, rowFilled_, rowBlank_, columnFilled_, columnBlank_, changed)) {
                outcome.consistent = false;
                outcome.failedRow = true;
                outcome.failedLine = r;
                return outcome;
            }
            // The column loop below reads dirtyColumns after this, so these columns are solved in
            // the same sweep.
            dirtyColumns |= changed & activeColumns;
            changedAny |= changed != 0;
        }
        for (uint64_t d = dirtyColumns; d; d &= d - 1) {
            const int c = std::countr_zero(d);
            uint64_t changed = 0;
            if (!Solve(columnClues[c], rows_, c, columnFilled_, columnBlank_, rowFilled_, rowBlank_, changed)) {
                outcome.consistent = false;
                // failedRow stays false, which marks the failed line as a column.
                outcome.failedLine = c;
                return outcome;
            }
            // Inactive rows still receive cells through crossFilled but are never solved.
            nextRows |= changed & activeRows;
            changedAny |= changed != 0;
        }
        if (!changedAny)
            break;
        ++outcome.sweeps;
        dirtyRows = nextRows;
        dirtyColumns = 0;
    }
    // Inactive rows are counted too.
    for (int r = 0; r < rows_; ++r)
        outcome.undecided += std::popcount(OpenInRow(r));
    outcome.complete = outcome.undecided == 0;
    return outcome;
}

} // namespace velin::search
