#pragma once
// A picture put on the drawing board as if a person had drawn it: every
// cell decided (filled, or marked blank), with the marks the board draws for
// them. Cells that differ from another picture (the image before the
// generator changed it to have one solution) get their marks in orange, a
// changed blank cell's dot drawn larger, so the author sees what was
// changed; a click on such a cell erases it and draws it anew in green.
#include "generator/Picture.h"
#include "play/BoardLayout.h"
#include "play/CellInput.h"
#include "puzzle/BoardModel.h"

#include <vector>

namespace velin::DrawingPicture {

// 0xBBGGRR: orange.
inline constexpr int32_t kChangedOrange = 0x0080FF;

// Sets the board's cells 1..rows x 1..columns from `picture` and returns the
// marks to draw, row by row. `original` is of the same size, or empty when
// nothing is to be shown as changed.
std::vector<CellInput::CellMark> PutOnBoard(const generator::Picture& picture, const generator::Picture& original,
                                            const GridGeometry& grid, BoardModel& model);

} // namespace velin::DrawingPicture
