#pragma once
// Complete line logic over a picture's clues (search::LineSweeps), kept so
// the generator can change one cell and ask again without building the
// analysis each time: only the clues of that cell's row and column are made
// anew. The analysis itself still has the last word on every puzzle written.
#include "generator/Picture.h"
#include "solver/search/LineSweeps.h"

namespace velin::generator {

class Sweeps : public search::LineSweeps {
public:
    explicit Sweeps(const Picture& picture);

    // Takes the clues of row r and column c from the picture again (after
    // the cell was changed).
    void Update(const Picture& picture, int r, int c);

private:
    static void ClueOf(uint64_t line, search::LineClue& clue);
};

} // namespace velin::generator
