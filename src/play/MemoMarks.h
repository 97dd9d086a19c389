#pragma once
// The memo marks a person puts on undecided cells. They are not part of the
// board model (the answer check, the solver and the backup never see them),
// but undo and redo must bring them back and the keyboard needs to know
// whether a cell carries one, so they are kept here beside the model.
#include "play/CellInput.h"
#include "puzzle/BoardModel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velin {

// What a memo mark looks like: a disc, or a square when exactly Shift was
// held as it was made.
enum class Memo : uint8_t { None = 0, Disc = 1, Square = 2 };

struct MemoMarks {
    std::array<std::array<Memo, kMaxLine + 1>, kMaxLine + 1> Marks{};

    Memo At(int row, int column) const { return Marks[row][column]; }
    void Set(int row, int column, Memo memo) { Marks[row][column] = memo; }
    void Clear() { Marks = {}; }

    // Follows one cell of a release: a memo mark drawn sets it, a memo mark
    // erased clears it, and a cell that is filled, marked blank or cleared
    // loses it (the disc of a decided cell hides it, and the disc that clears
    // a cell wipes it out).
    void Apply(const CellInput::CellMark& mark)
    {
        switch (mark.Kind) {
        case CellInput::MarkKind::Memo:
            Set(mark.Row, mark.Column, mark.Square ? Memo::Square : Memo::Disc);
            break;
        default:
            Set(mark.Row, mark.Column, Memo::None);
            break;
        }
    }
};

// The marks that draw a cell afresh from its state, as undo, redo and a new
// layout need it: the disc that erases the cell, then the disc of a filled or
// blank cell or the memo mark of an undecided one, with the radii and colours
// of the person's own marks.
std::vector<CellInput::CellMark> CellMarksOf(const GridGeometry& grid, int row, int column, int16_t state, Memo memo,
                                             int32_t backColor);

} // namespace velin
