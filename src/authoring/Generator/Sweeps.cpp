/*
 * Runs row-and-column line logic over a picture's own clues with bitmasks: bit i of a row mask is
 * column i, and bit i of a column mask is row i. The constructor and Update fill the clue arrays
 * through ClueOf. Run clears the known cells, then alternates SolveRow and SolveColumn, each of
 * which writes what it newly decides into both the row and the column masks, so the two views stay
 * in step. OpenInRow and FilledInRow read the row masks afterwards.
 */
#include "authoring/Generator/Sweeps.h"

#include <bit>

namespace velin::generator {

Sweeps::Sweeps(const Picture& picture)
    : rows_(picture.rows), columns_(picture.columns), rowCells_(search::LineMask(picture.columns))
{
    for (int r = 0; r < rows_; ++r)
        ClueOf(picture.cells[size_t(r)], rowClues_[r]);
    for (int c = 0; c < columns_; ++c)
        ClueOf(picture.Column(c), columnClues_[c]);
}

void Sweeps::Update(const Picture& picture, int r, int c)
{
    ClueOf(picture.cells[size_t(r)], rowClues_[r]);
    ClueOf(picture.Column(c), columnClues_[c]);
}

void Sweeps::ClueOf(uint64_t line, search::LineClue& clue)
{
    // Peels off the lowest run each turn. Example: 0b110111 gives start 0 and length 3, then bits
    // 0..2 are cleared; next comes start 4, length 2; the clue is {3, 2}.
    clue.count = 0;
    while (line) {
        const int start = std::countr_zero(line);
        const int length = std::countr_one(line >> start);
        clue.length[clue.count++] = static_cast<uint8_t>(length);
        // A run reaching bit 63 would need a shift by 64, which is undefined, so the line is ended
        // directly.
        line = start + length >= 64 ? 0 : line & ~((uint64_t{1} << (start + length)) - 1);
    }
}

bool Sweeps::SolveRow(int r, uint64_t& changed)
{
    uint64_t filled = rowFilled_[r];
    uint64_t blank = rowBlank_[r];
    if (!search::SolveLineBits(rowClues_[r], columns_, filled, blank))
        return false;
    // Only the bits SolveLineBits added count as changes; they are column indices, which the
    // caller marks dirty.
    const uint64_t newFilled = filled & ~rowFilled_[r];
    const uint64_t newBlank = blank & ~rowBlank_[r];
    changed = newFilled | newBlank;
    rowFilled_[r] = filled;
    rowBlank_[r] = blank;
    for (uint64_t d = newFilled; d; d &= d - 1)
        columnFilled_[std::countr_zero(d)] |= uint64_t{1} << r;
    for (uint64_t d = newBlank; d; d &= d - 1)
        columnBlank_[std::countr_zero(d)] |= uint64_t{1} << r;
    return true;
}

bool Sweeps::SolveColumn(int c, uint64_t& changed)
{
    uint64_t filled = columnFilled_[c];
    uint64_t blank = columnBlank_[c];
    if (!search::SolveLineBits(columnClues_[c], rows_, filled, blank))
        return false;
    const uint64_t newFilled = filled & ~columnFilled_[c];
    const uint64_t newBlank = blank & ~columnBlank_[c];
    changed = newFilled | newBlank;
    columnFilled_[c] = filled;
    columnBlank_[c] = blank;
    for (uint64_t d = newFilled; d; d &= d - 1)
        rowFilled_[std::countr_zero(d)] |= uint64_t{1} << c;
    for (uint64_t d = newBlank; d; d &= d - 1)
        rowBlank_[std::countr_zero(d)] |= uint64_t{1} << c;
    return true;
}

Sweeps::Outcome Sweeps::Run()
{
    // Every Run starts from an empty board, so earlier results never carry over.
    for (int r = 0; r < rows_; ++r)
        rowFilled_[r] = rowBlank_[r] = 0;
    for (int c = 0; c < columns_; ++c)
        columnFilled_[c] = columnBlank_[c] = 0;
    Outcome outcome;
    // The rows that changed are looked at again in the next sweep, the
    // columns within the same one, as the analysis does.
    uint64_t dirtyRows = search::LineMask(rows_);
    uint64_t dirtyColumns = search::LineMask(columns_);
    // A sweep that decides nothing stops the loop, even if lines are still marked dirty.
    while (dirtyRows | dirtyColumns) {
        uint64_t nextRows = 0;
        bool changedAny = false;
        for (uint64_t d = dirtyRows; d; d &= d - 1) {
            uint64_t changed = 0;
            if (!SolveRow(std::countr_zero(d), changed))
                return outcome; // cannot happen for clues of a picture
            dirtyColumns |= changed;
            changedAny |= changed != 0;
        }
        for (uint64_t d = dirtyColumns; d; d &= d - 1) {
            uint64_t changed = 0;
            if (!SolveColumn(std::countr_zero(d), changed))
                return outcome;
            nextRows |= changed;
            changedAny |= changed != 0;
        }
        if (!changedAny)
            break;
        ++outcome.sweeps;
        dirtyRows = nextRows;
        dirtyColumns = 0;
    }
    for (int r = 0; r < rows_; ++r)
        outcome.undecided += std::popcount(OpenInRow(r));
    outcome.complete = outcome.undecided == 0;
    return outcome;
}

} // namespace velin::generator
