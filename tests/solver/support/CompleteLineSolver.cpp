/*
 * Converts lines between text ('#' filled, '.' blank, any other character undecided) and integer
 * cell codes (2 filled, 1 blank, 0 undecided), derives a finished line's clues, and checks a line
 * with art::SolveLine. SolveLineCompletely turns codes into art::Cell values, lets art::SolveLine
 * decide what it can, and turns the result back into codes.
 */
#include "CompleteLineSolver.h"

#include "LineLogic.h"

namespace velin::testing {

namespace {
constexpr int kBlankCode = 1;
constexpr int kFilledCode = 2;
} // namespace

LineVerdict SolveLineCompletely(const std::vector<int>& cells, const std::vector<int>& cluesIn)
{
    // The complete line solver that also vouches for the default puzzles,
    // written apart from the game's rules.
    art::Clue clues;
    // Clues of zero or less are dropped, so {0}, the form RunsOf gives an empty line, reaches
    // art::SolveLine as an empty clue list.
    for (int clue : cluesIn)
        if (clue > 0)
            clues.push_back(clue);
    std::vector<art::Cell> line;
    line.reserve(cells.size());
    for (int code : cells)
        line.push_back(code == kFilledCode  ? art::Cell::Filled
                       : code == kBlankCode ? art::Cell::Blank
                                            : art::Cell::Unknown);
    LineVerdict verdict;
    verdict.forced.assign(cells.size(), 0);
    // art::SolveLine decides cells in place in line, and its result says whether the clues and
    // cells can agree at all.
    verdict.consistent = art::SolveLine(clues, line);
    // On a contradiction forced stays all zeros; the cells art::SolveLine may have touched are not
    // read.
    if (!verdict.consistent)
        return verdict;
    for (size_t p = 0; p < line.size(); ++p)
        verdict.forced[p] = line[p] == art::Cell::Filled ? kFilledCode : line[p] == art::Cell::Blank ? kBlankCode : 0;
    return verdict;
}

std::vector<int> RunsOf(const std::vector<int>& cells)
{
    std::vector<int> runs;
    int length = 0;
    for (int code : cells) {
        if (code == kFilledCode) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    // A run that reaches the last cell has no blank after it, so it is flushed here.
    if (length > 0)
        runs.push_back(length);
    // A line with no filled cell yields {0}, not an empty list: "#.##" gives {1, 2}, while "..."
    // gives {0}.
    if (runs.empty())
        runs.push_back(0);
    return runs;
}

std::string LineText(const std::vector<int>& cells)
{
    std::string text;
    for (int code : cells)
        text += code == kFilledCode ? '#' : code == kBlankCode ? '.' : '?';
    return text;
}

std::string ClueText(const std::vector<int>& clues)
{
    std::string text;
    for (int clue : clues) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(clue);
    }
    return text;
}

std::vector<int> ParseLine(const std::string& text)
{
    std::vector<int> cells;
    for (char ch : text)
        cells.push_back(ch == '#' ? kFilledCode : ch == '.' ? kBlankCode : 0);
    return cells;
}

} // namespace velin::testing
