#pragma once
// Which numbers of a line's clue the person has placed beyond doubt, so the
// board can draw them grey. A number is met when its run is placed for sure:
// all of them when the line's filled runs are exactly its clue (undecided
// cells left over can only be blank then), and otherwise each number k for
// which a run closed on both sides (by a blank or the edge) is run k in every
// way the clue can still be laid over the line. A line whose cells no way of
// laying the clue agrees with greys nothing: something on it is wrong, also
// when each of its ends looks right.
#include "puzzle/BoardModel.h"

#include <bitset>
#include <span>

namespace velin::ClueGreying {

// Bit k (1-based, as the clue's numbers are) is set when number k is met.
using Met = std::bitset<kMaxLine + 1>;

// `clue` as the model holds one ((0) the count, (k) the numbers); `cells`
// the line's states, first cell first. A clue "0" is met while the line has
// no filled cell; a clue without numbers has nothing to grey.
Met MetNumbers(const std::array<int16_t, kMaxLine + 1>& clue, std::span<const int16_t> cells);

// The same for row r over columns 1..columnCount, and column c over rows
// 1..rowCount, of the model.
Met MetInRow(const BoardModel& model, int row, int columnCount);
Met MetInColumn(const BoardModel& model, int column, int rowCount);

} // namespace velin::ClueGreying
