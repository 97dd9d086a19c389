#pragma once
// Complete line logic over a whole board's clues, from the empty board, in
// sweeps as the analysis counts them: the rows that changed, then the columns
// they changed; a sweep that decides nothing is not counted. Kept apart from
// the analysis for the callers that ask again and again: the generator, with
// the clues of one cell's row and column changed, and the author's preview,
// with a line in contradiction left out.
#include "solver/search/LineBits.h"

namespace velin::search {

class LineSweeps {
public:
    // Every line takes part until told otherwise.
    LineSweeps(int rows, int columns);

    LineClue rowClues[kMaxLineCells];
    LineClue columnClues[kMaxLineCells];
    // The lines whose clues constrain the board (bit i: line i, 0-based).
    uint64_t activeRows;
    uint64_t activeColumns;

    struct Outcome {
        // False when a line had no placement; then the rest is as far as
        // line logic got.
        bool consistent = true;
        bool failedRow = false;
        int failedLine = 0;    // 0-based
        int sweeps = 0;        // sweeps that decided something
        int undecided = 0;     // cells left open
        bool complete = false; // every cell decided
    };
    // Line logic from the empty board until it finishes, stalls or meets a
    // line without a placement.
    Outcome Run();

    // After Run: the cells of row r that line logic filled, made blank, or
    // left open.
    uint64_t FilledInRow(int r) const { return rowFilled_[r]; }
    uint64_t BlankInRow(int r) const { return rowBlank_[r]; }
    uint64_t OpenInRow(int r) const { return LineMask(columns_) & ~(rowFilled_[r] | rowBlank_[r]); }

private:
    // One line solved; the cells it decided go to the crossing lines.
    // False when it has no placement.
    static bool Solve(const LineClue& clue, int cells, int line, uint64_t* filled, uint64_t* blank,
                      uint64_t* crossFilled, uint64_t* crossBlank, uint64_t& changed);

    int rows_;
    int columns_;
    uint64_t rowFilled_[kMaxLineCells] = {};
    uint64_t rowBlank_[kMaxLineCells] = {};
    uint64_t columnFilled_[kMaxLineCells] = {};
    uint64_t columnBlank_[kMaxLineCells] = {};
};

} // namespace velin::search
