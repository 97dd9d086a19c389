#include "play/ClueGreying.h"

#include <QString>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace velin;

namespace {

// A clue and a line written as '#' filled, '.' blank, '?' undecided; the
// numbers met as a string of 0 and 1, one per clue number.
QString Met(std::vector<int> numbers, const char* line)
{
    std::array<int16_t, kMaxLine + 1> clue{};
    clue[0] = static_cast<int16_t>(numbers.size());
    for (size_t k = 0; k < numbers.size(); ++k)
        clue[k + 1] = static_cast<int16_t>(numbers[k]);
    std::vector<int16_t> cells;
    for (const char* p = line; *p; ++p)
        cells.push_back(*p == '#' ? kFilled : *p == '.' ? kBlank : kUndecided);
    const ClueGreying::Met met = ClueGreying::MetNumbers(clue, cells);
    QString bits;
    for (size_t k = 1; k <= numbers.size(); ++k)
        bits += met.test(k) ? u'1' : u'0';
    return bits;
}

// The runs of a decided line as [first, past-last) cell ranges.
std::vector<std::pair<int, int>> RunsOf(const std::vector<int16_t>& cells)
{
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] != kFilled)
            continue;
        int end = i;
        while (end < static_cast<int>(cells.size()) && cells[end] == kFilled)
            ++end;
        runs.emplace_back(i, end);
        i = end;
    }
    return runs;
}

} // namespace

TEST(ClueGreying, NumbersMetOnFixtureLines)
{
    struct Case {
        std::vector<int> clue;
        const char* line;
        const char* met;
        const char* why;
    } cases[] = {
        {{3, 1}, "###.#.....", "11", "the runs are the clue; the rest can only be blank"},
        {{3, 1}, "###?#?????", "11", "complete even with undecided cells left"},
        {{3, 1, 2}, "###.??????", "100", "the first run closed by a blank from the edge"},
        {{3, 1, 2}, ".###.?????", "100", "blanks before it do not matter"},
        {{3, 1, 2}, "?###.?????", "000", "an undecided cell before it: it may be longer"},
        {{3, 1, 2}, "###???????", "000", "not closed: it may grow"},
        {{3, 1, 2}, "??????..##", "001", "the last run closed by the edge"},
        {{3, 1, 2}, "###.#.??##", "111", "both ends, all met"},
        {{3, 2, 2}, "###.??#??.##", "101", "a run not closed is not placed yet"},
        {{3, 1}, "##.??????", "00", "a closed run of the wrong length greys nothing"},
        {{1}, "#.#", "0", "more runs than numbers: something is wrong"},
        {{2, 2}, "##.##.##", "00", "an excess run"},
        {{0}, "....", "1", "clue 0 while nothing is filled"},
        {{0}, "..#.", "0", "clue 0 with a filled cell"},
        {{2}, "????", "0", "nothing decided"},
        // Right at both ends, wrong in between: no way of laying the clue
        // agrees with the line, so nothing on it is sure.
        {{2, 2}, "##..#...##", "00", "complete but wrong"},
        {{2, 2}, "##.#.?????", "00", "a closed run no number has"},
        {{3, 1, 2}, "###.??##?.##", "000", "runs 2 and 3 cannot both cover the ##s"},
        // A closed run that only one number can be is that number, however
        // the undecided cells before it turn out.
        {{3, 1}, "?.###.??", "10", "only the 3 is three long"},
        {{1, 3, 1}, "????.###.???", "010", "only the 3 is three long"},
        {{1, 1}, "?.#.?", "00", "the first or the second 1"},
        {{2, 1, 2}, "????.##.????", "000", "the first 2 or, with the 2 and 1 before it, the last"},
        {{2, 1, 2}, "?..##.????", "100", "no room for a run before it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Met(c.clue, c.line), QString::fromLatin1(c.met)) << c.line << ": " << c.why;
}

TEST(ClueGreying, AMetNumberLiesOnTheSameFilledCellsInEveryWayTheLineCanEnd)
{
    // Random short lines, most cut from a picture whose runs are the clue,
    // some with a cell turned wrong. Every filling of the undecided cells
    // whose runs are the clue is tried: a met number's run is the same
    // stretch of cells the person filled in each of them, and a line that
    // no filling agrees with greys nothing.
    std::mt19937 random(30);
    for (int trial = 0; trial < 4000; ++trial) {
        const int length = 1 + static_cast<int>(random() % 10);
        std::vector<int16_t> picture(length);
        for (int16_t& cell : picture)
            cell = random() % 2 ? kFilled : kBlank;
        const std::vector<std::pair<int, int>> pictureRuns = RunsOf(picture);
        std::array<int16_t, kMaxLine + 1> clue{};
        clue[0] = static_cast<int16_t>(pictureRuns.size());
        for (size_t k = 0; k < pictureRuns.size(); ++k)
            clue[k + 1] = static_cast<int16_t>(pictureRuns[k].second - pictureRuns[k].first);
        if (pictureRuns.empty())
            continue; // clue "0": its own rule, in the table above
        std::vector<int16_t> line = picture;
        for (int16_t& cell : line)
            if (random() % 3 == 0)
                cell = kUndecided;
        if (random() % 4 == 0)
            line[random() % length] = random() % 2 ? kFilled : kBlank;

        std::vector<int> open;
        for (int i = 0; i < length; ++i)
            if (line[i] == kUndecided)
                open.push_back(i);
        std::vector<std::vector<std::pair<int, int>>> endings;
        for (uint32_t mask = 0; mask < (1u << open.size()); ++mask) {
            std::vector<int16_t> filled = line;
            for (size_t b = 0; b < open.size(); ++b)
                filled[open[b]] = (mask >> b) & 1 ? kFilled : kBlank;
            const auto runs = RunsOf(filled);
            if (runs.size() != pictureRuns.size())
                continue;
            bool same = true;
            for (size_t k = 0; k < runs.size(); ++k)
                same &= runs[k].second - runs[k].first == clue[k + 1];
            if (same)
                endings.push_back(runs);
        }

        const ClueGreying::Met met = ClueGreying::MetNumbers(clue, line);
        std::string shown;
        for (const int16_t cell : line)
            shown += cell == kFilled ? '#' : cell == kBlank ? '.' : '?';
        if (endings.empty()) {
            EXPECT_TRUE(met.none()) << shown << " agrees with no filling";
            continue;
        }
        for (int k = 1; k <= clue[0]; ++k) {
            if (!met.test(k))
                continue;
            const auto [from, to] = endings.front()[k - 1];
            for (const auto& runs : endings)
                EXPECT_EQ(runs[k - 1], std::make_pair(from, to)) << shown << ": number " << k << " moves";
            for (int i = from; i < to; ++i)
                EXPECT_EQ(line[i], kFilled) << shown << ": number " << k << " is not filled in";
        }
    }
}

TEST(ClueGreying, RowsAndColumnsOfTheModel)
{
    BoardModel model;
    model.RowClues[2] = {2, 1, 1};
    model.ColumnClues[3] = {1, 2};
    model.Board[2][1] = kFilled;
    model.Board[2][2] = kBlank;
    model.Board[1][3] = kBlank;
    model.Board[2][3] = kFilled;
    model.Board[3][3] = kFilled;
    model.Board[4][3] = kBlank;
    EXPECT_EQ(ClueGreying::MetInRow(model, 2, 4).count(), 2u); // the runs are the clue
    model.Board[2][3] = kUndecided;
    EXPECT_EQ(ClueGreying::MetInRow(model, 2, 4).count(), 1u); // the first 1, closed by (2, 2)
    EXPECT_TRUE(ClueGreying::MetInRow(model, 2, 4).test(1));
    model.Board[2][3] = kFilled;
    EXPECT_TRUE(ClueGreying::MetInColumn(model, 3, 4).test(1));
}
