/*
 * Builds the fixtures the solver tests use: mirrored lines, clues in the board's run-grid layout
 * (count in column 0, clues from column 1), a one-row board with a LineSolver on it, random
 * pictures turned into puzzles, and a host that logs the driver's calls. OneLine puts the parsed
 * cells into row 1 and the clues into both RowRuns and RowClues. Begin or RunPipeline must then
 * start the rows pass before any rule runs. Picture::MakeBoard writes only clues, each derived
 * from the picture by RunsOf.
 */
#include "SolverTestSupport.h"

#include "CompleteLineSolver.h"

#include <algorithm>

namespace velin::testing {

std::string Reversed(std::string text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

std::vector<int> Reversed(std::vector<int> clues)
{
    std::reverse(clues.begin(), clues.end());
    return clues;
}

void PutClues(Grid61& runs, int line, const std::vector<int>& clues)
{
    // An empty line arrives from RunsOf as {0}, so it is stored with count 1 and a single clue of
    // 0.
    runs[line][0] = static_cast<int16_t>(clues.size());
    for (size_t k = 0; k < clues.size(); ++k)
        runs[line][k + 1] = static_cast<int16_t>(clues[k]);
}

std::vector<int> CluesOf(const Grid61& runs, int line)
{
    std::vector<int> clues;
    // The modulo strips the complete marker, so a row marked complete still yields its clues as
    // long as the count is below kCompleteMarker.
    const int count = runs[line][0] % LineSolver::kCompleteMarker;
    for (int k = 1; k <= count; ++k)
        clues.push_back(runs[line][k]);
    return clues;
}

OneLine::OneLine(const std::string& cells, const std::vector<int>& clues)
    : model(std::make_unique<BoardModel>()), solver(*model, 1, static_cast<int>(cells.size()), host)
{
    const std::vector<int> codes = ParseLine(cells);
    for (size_t p = 0; p < codes.size(); ++p)
        model->Board[1][p + 1] = static_cast<int16_t>(codes[p]);
    PutClues(model->RowRuns, 1, clues);
    PutClues(model->RowClues, 1, clues);
}

LineSolver& OneLine::Begin()
{
    solver.BeginPass(LineSolver::kRowsPass);
    solver.BeginLine(1);
    return solver;
}

void OneLine::RunPipeline()
{
    // The pass is begun before the check, and a line already marked complete skips the rules
    // entirely, as in the full driver.
    solver.BeginPass(LineSolver::kRowsPass);
    if (solver.LineMarkedComplete(1))
        return;
    solver.RunLineRules(1);
    solver.FinishLine();
}

std::string OneLine::Text() const
{
    std::vector<int> codes;
    // PassLength is the n given to the solver in the constructor, so Text covers exactly the cells
    // parsed in.
    for (int p = 1; p <= solver.PassLength(); ++p)
        codes.push_back(model->Board[1][p]);
    return LineText(codes);
}

std::vector<int> Picture::Row(int r) const
{
    std::vector<int> line;
    for (int c = 1; c <= columns; ++c)
        line.push_back(cells[r][c]);
    return line;
}

std::vector<int> Picture::Column(int c) const
{
    std::vector<int> line;
    for (int r = 1; r <= rows; ++r)
        line.push_back(cells[r][c]);
    return line;
}

std::unique_ptr<BoardModel> Picture::MakeBoard() const
{
    auto model = std::make_unique<BoardModel>();
    for (int r = 1; r <= rows; ++r) {
        PutClues(model->RowRuns, r, RunsOf(Row(r)));
        PutClues(model->RowClues, r, RunsOf(Row(r)));
    }
    for (int c = 1; c <= columns; ++c) {
        PutClues(model->ColumnRuns, c, RunsOf(Column(c)));
        PutClues(model->ColumnClues, c, RunsOf(Column(c)));
    }
    return model;
}

Picture RandomPicture(std::mt19937& random, int minRows, int maxRows, int minColumns, int maxColumns)
{
    Picture picture;
    // Both ranges are inclusive, as std::uniform_int_distribution draws them.
    picture.rows = std::uniform_int_distribution<int>(minRows, maxRows)(random);
    picture.columns = std::uniform_int_distribution<int>(minColumns, maxColumns)(random);
    // Each picture has its own taste for run and gap lengths; some rows
    // are copied from the row above, which gives columns long runs too.
    const int runMean = std::uniform_int_distribution<int>(1, 8)(random);
    const int gapMean = std::uniform_int_distribution<int>(1, 4)(random);
    const double repeatShare = std::uniform_real_distribution<double>(0.0, 0.6)(random);
    // Uniform over 1 to 2 * mean - 1 averages mean: runMean 3 gives runs of 1 to 5.
    std::uniform_int_distribution<int> runLength(1, 2 * runMean - 1);
    std::uniform_int_distribution<int> gapLength(1, 2 * gapMean - 1);
    std::bernoulli_distribution repeat(repeatShare);
    std::bernoulli_distribution startFilled(0.5);
    for (int r = 1; r <= picture.rows; ++r) {
        // Row 1 is never copied. A copied row draws no run or gap lengths, which shifts every
        // later draw.
        if (r > 1 && repeat(random)) {
            picture.cells[r] = picture.cells[r - 1];
            continue;
        }
        bool filled = startFilled(random);
        int c = 1;
        while (c <= picture.columns) {
            const int length = filled ? runLength(random) : gapLength(random);
            // The c check cuts the last run or gap at the right edge, so rows end wherever the
            // picture does.
            for (int i = 0; i < length && c <= picture.columns; ++i, ++c)
                picture.cells[r][c] = filled ? 2 : 1;
            filled = !filled;
        }
    }
    return picture;
}

void RecordingHost::CellDecided(int, int, int16_t)
{
    ++decided;
    log.push_back("cell");
}

void RecordingHost::ProcessEvents()
{
    log.push_back("events");
    ++eventsSeen;
    // 0 disables the stop. The equality fires at exactly that call, and stop then stays true.
    if (stopAtEvents != 0 && eventsSeen == stopAtEvents)
        stop = true;
}

void RecordingHost::CycleFinished(int)
{
    log.push_back("cycle");
    ++cyclesSeen;
    // Counts every finished cycle, so with the default 200 an unsolvable puzzle stops after its
    // 200th cycle.
    if (stopAfterCycles != 0 && cyclesSeen >= stopAfterCycles)
        stop = true;
}

int RecordingHost::Count(const std::string& word) const
{
    // Only entries equal to the whole word are counted.
    return static_cast<int>(std::count(log.begin(), log.end(), word));
}

} // namespace velin::testing
