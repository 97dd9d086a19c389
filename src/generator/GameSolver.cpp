#include "generator/GameSolver.h"

#include "puzzle/ErrorCheck.h"
#include "puzzle/QuestionFile.h"
#include "puzzle/QuestionWriter.h"
#include "solver/AutoSolve.h"
#include "solver/HeadlessHost.h"

namespace velin::generator {

GameSolve SolveAsTheGame(const Picture& picture)
{
    QuestionData question;
    question.RowCount = static_cast<int16_t>(picture.rows);
    question.ColumnCount = static_cast<int16_t>(picture.columns);
    for (int r = 0; r < picture.rows; ++r)
        question.RowClueText[size_t(r) + 1] =
            QuestionFile::DisplayTextOf(QuestionWriter::ClueText(RunsOf(picture.cells[size_t(r)])));
    for (int c = 0; c < picture.columns; ++c)
        question.ColumnClueText[size_t(c) + 1] =
            QuestionFile::DisplayTextOf(QuestionWriter::ClueText(RunsOf(picture.Column(c))));
    BoardModel model;
    GameSolve result;
    if (!QuestionFile::ParseClues(question, model))
        return result;
    HeadlessHost host(/*stopWhenStalled=*/true);
    const SolveOutcome outcome = AutoSolve(model, picture.rows, picture.columns, host);
    result.cycles = outcome.cycles;
    result.finished = !outcome.stopped && ErrorCheck(model, picture.rows, picture.columns).Correct();
    return result;
}

} // namespace velin::generator
