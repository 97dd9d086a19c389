#pragma once
// Complete line logic over a whole picture's clues, in sweeps as the
// analysis counts them (all rows, then all columns; a sweep that decides
// nothing is not counted), kept apart so the generator can change one cell
// and ask again without building the analysis each time: only the clues of
// that cell's row and column are made anew. The analysis itself still has
// the last word on every puzzle written.
#include "authoring/Generator/Picture.h"
#include "solver/search/LineBits.h"

namespace velin::generator {

class Sweeps {
public:
    explicit Sweeps(const Picture& picture);

    // Takes the clues of row r and column c from the picture again (after
    // the cell was changed).
    void Update(const Picture& picture, int r, int c);

    struct Outcome {
        bool complete = false; // every cell decided
        int sweeps = 0;        // sweeps that decided something
        int undecided = 0;     // cells left open
    };
    // Line logic from the empty board until it finishes or stalls.
    Outcome Run();

    // After Run: the open cells of row r.
    uint64_t OpenInRow(int r) const { return rowCells_ & ~(rowFilled_[r] | rowBlank_[r]); }
    // After Run: the cells of row r that line logic filled.
    uint64_t FilledInRow(int r) const { return rowFilled_[r]; }

private:
    static void ClueOf(uint64_t line, search::LineClue& clue);
    bool SolveRow(int r, uint64_t& changed);
    bool SolveColumn(int c, uint64_t& changed);

    int rows_;
    int columns_;
    uint64_t rowCells_; // the cells of a row
    search::LineClue rowClues_[kMaxCells];
    search::LineClue columnClues_[kMaxCells];
    uint64_t rowFilled_[kMaxCells];
    uint64_t rowBlank_[kMaxCells];
    uint64_t columnFilled_[kMaxCells];
    uint64_t columnBlank_[kMaxCells];
};

} // namespace velin::generator
