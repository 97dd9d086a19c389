/*
 * Turns a decided board into clue numbers. RunsAlong scans one line through a cell accessor,
 * RowRuns and ColumnRuns point it at a row or a column of the 1-based board, RowClues and
 * ColumnClues collect every line, and Question wraps the clues with the texts.
 */
#include "authoring/DrawingClues.h"

namespace velin::DrawingClues {

namespace {

// Walks cells 1..length, and the run is closed after the filled increment, so a filled last cell
// is counted. Example: filled, filled, blank, filled gives {2, 1}; an all-blank line gives an
// empty vector.
template <typename CellAt> std::vector<int> RunsAlong(int length, CellAt cellAt)
{
    std::vector<int> runs;
    int run = 0;
    for (int i = 1; i <= length; ++i) {
        const int16_t cell = cellAt(i);
        if (cell == kFilled)
            ++run;
        if (run > 0 && (cell == kBlank || i == length)) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

} // namespace

std::vector<int> RowRuns(const BoardModel& model, int row, int columnCount)
{
    return RunsAlong(columnCount, [&](int c) { return model.Board[row][c]; });
}

std::vector<int> ColumnRuns(const BoardModel& model, int column, int rowCount)
{
    return RunsAlong(rowCount, [&](int r) { return model.Board[r][column]; });
}

// Element 0 holds row 1, since the board is indexed from 1.
std::vector<ClueRuns> RowClues(const BoardModel& model, int rowCount, int columnCount)
{
    std::vector<ClueRuns> clues;
    for (int r = 1; r <= rowCount; ++r)
        clues.push_back(RowRuns(model, r, columnCount));
    return clues;
}

std::vector<ClueRuns> ColumnClues(const BoardModel& model, int rowCount, int columnCount)
{
    std::vector<ClueRuns> clues;
    for (int c = 1; c <= columnCount; ++c)
        clues.push_back(ColumnRuns(model, c, rowCount));
    return clues;
}

QuestionText Question(const BoardModel& model, int rowCount, int columnCount, const QString& title,
                      const QString& answer, const QString& comment, int difficulty)
{
    QuestionText question;
    question.Title = title;
    question.Answer = answer;
    question.Comment = comment;
    question.Difficulty = difficulty;
    question.RowClues = RowClues(model, rowCount, columnCount);
    question.ColumnClues = ColumnClues(model, rowCount, columnCount);
    return question;
}

} // namespace velin::DrawingClues
