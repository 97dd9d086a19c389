/*
 * Builds the marks that redraw one cell from its stored state and memo, in the CellMark form that
 * a release produces, so one drawing path serves both.
 */
#include "play/MemoMarks.h"

#include "platform/Colors.h"

namespace velin {

std::vector<CellInput::CellMark> CellMarksOf(const GridGeometry& grid, int row, int column, int16_t state, Memo memo,
                                             int32_t backColor)
{
    using CellInput::CellMark;
    using CellInput::MarkKind;
    // The erase disc comes first and has the filled disc's radius, so it covers whatever was drawn
    // before. OldState equals NewState because the model does not change.
    CellMark erase;
    erase.Row = row;
    erase.Column = column;
    erase.OldState = state;
    erase.NewState = state;
    erase.CentreX = grid.CellCentreX(column);
    erase.CentreY = grid.CellCentreY(row);
    erase.Kind = MarkKind::Erase;
    erase.Color = backColor;
    erase.Radius = grid.FilledRadius();
    std::vector<CellMark> marks{erase};
    CellMark mark = erase;
    if (state == kFilled) {
        mark.Kind = MarkKind::FilledDisc;
        mark.Color = kMarkGreen;
    } else if (state == kBlank) {
        mark.Kind = MarkKind::SmallDisc;
        mark.Color = kMarkGreen;
        mark.Radius = grid.SmallRadius();
    } else if (memo != Memo::None) {
        mark.Kind = MarkKind::Memo;
        mark.Color = kMemoRed;
        mark.Radius = grid.SmallRadius();
        mark.Square = memo == Memo::Square;
    } else {
        // An undecided cell with no memo needs only the erase.
        return marks;
    }
    marks.push_back(mark);
    return marks;
}

} // namespace velin
