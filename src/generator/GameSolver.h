#pragma once
// Whether the game's own solver ("パソコン": line rules and the pattern
// catalogue) finishes a puzzle, run as velin-check runs it: the clue lines
// read into the board model as the loader reads them, solved without a
// window, stopped after a whole cycle that decided nothing, and the finished
// board checked against the clues.
#include "generator/Picture.h"

namespace velin::generator {

struct GameSolve {
    bool finished = false; // every line complete and the picture agrees
    int cycles = 0;
};

GameSolve SolveAsTheGame(const Picture& picture);

} // namespace velin::generator
