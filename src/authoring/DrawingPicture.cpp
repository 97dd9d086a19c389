/*
 * Copies a generator picture onto the 1-based board and builds one mark per cell, in row order,
 * for the board to draw.
 */
#include "authoring/DrawingPicture.h"

#include "platform/Colors.h"

namespace velin::DrawingPicture {

std::vector<CellInput::CellMark> PutOnBoard(const generator::Picture& picture, const generator::Picture& original,
                                            const GridGeometry& grid, BoardModel& model)
{
    std::vector<CellInput::CellMark> marks;
    // A size mismatch, such as an empty original, turns comparison off, so every mark is green.
    const bool compare = original.rows == picture.rows && original.columns == picture.columns;
    // Cells beyond kMaxLine in either direction are skipped, both on the board and in the marks.
    for (int r = 0; r < picture.rows && r < kMaxLine; ++r) {
        for (int c = 0; c < picture.columns && c < kMaxLine; ++c) {
            const bool filled = picture.At(r, c);
            const bool changed = compare && original.At(r, c) != filled;
            CellInput::CellMark mark;
            mark.Row = r + 1;
            mark.Column = c + 1;
            mark.NewState = filled ? kFilled : kBlank;
            mark.Kind = filled ? CellInput::MarkKind::FilledDisc : CellInput::MarkKind::SmallDisc;
            mark.Color = changed ? kChangedOrange : kMarkGreen;
            // A blank cell's dot is small; a changed one is drawn larger, so
            // that its colour shows (the erasing disc still covers it).
            mark.Radius = filled ? grid.FilledRadius() : changed ? grid.FilledRadius() / 2 : grid.SmallRadius();
            mark.CentreX = grid.CellCentreX(mark.Column);
            mark.CentreY = grid.CellCentreY(mark.Row);
            // Picture cell (r, c) lands on board cell (r + 1, c + 1), the same place its mark is
            // drawn.
            model.Board[size_t(mark.Row)][size_t(mark.Column)] = mark.NewState;
            marks.push_back(mark);
        }
    }
    return marks;
}

} // namespace velin::DrawingPicture
