/*
 * Turns each row and column of the picture, held as a 64-bit mask of filled cells, into the
 * run-length clues line logic sweeps over, and rebuilds only the changed cell's two clues when
 * asked.
 */
#include "generator/Sweeps.h"

#include <bit>

namespace velin::generator {

Sweeps::Sweeps(const Picture& picture) : LineSweeps(picture.rows, picture.columns)
{
    for (int r = 0; r < picture.rows; ++r)
        ClueOf(picture.cells[size_t(r)], rowClues[r]);
    for (int c = 0; c < picture.columns; ++c)
        ClueOf(picture.Column(c), columnClues[c]);
}

void Sweeps::Update(const Picture& picture, int r, int c)
{
    ClueOf(picture.cells[size_t(r)], rowClues[r]);
    ClueOf(picture.Column(c), columnClues[c]);
}

void Sweeps::ClueOf(uint64_t line, search::LineClue& clue)
{
    // Reset so that Update overwrites the old clue; an empty line leaves a clue of no runs.
    clue.count = 0;
    while (line) {
        const int start = std::countr_zero(line);
        const int length = std::countr_one(line >> start);
        clue.length[clue.count++] = static_cast<uint8_t>(length);
        // Clears the bits up to the run's end: 0b0111001 gives runs 1, then 3. A run ending at bit
        // 63 would shift by 64, so the line is zeroed instead.
        line = start + length >= 64 ? 0 : line & ~((uint64_t{1} << (start + length)) - 1);
    }
}

} // namespace velin::generator
