#include "generator/GameSolver.h"

#include "puzzle/ErrorCheck.h"
#include "puzzle/QuestionFile.h"
#include "solver/AutoSolve.h"
#include "solver/HeadlessHost.h"

namespace velin::generator {

GameSolve SolveAsTheGame(const Picture& picture)
{
    // The runs as the game reads them back from the file it would write.
    const search::PuzzleClues clues = CluesOf(picture);
    BoardModel model;
    GameSolve result;
    if (!QuestionFile::FillClues(QuestionFile::FromRuns(clues.rowClues, clues.columnClues), model))
        return result;
    HeadlessHost host(/*stopWhenStalled=*/true);
    const SolveOutcome outcome = AutoSolve(model, picture.rows, picture.columns, host);
    result.cycles = outcome.cycles;
    result.finished = !outcome.stopped && ErrorCheck(model, picture.rows, picture.columns).Correct();
    return result;
}

} // namespace velin::generator
