/*
 * Tests which clue numbers count as met, and so can be greyed, for a line of filled, blank and
 * undecided cells. Met reads each case as text: the clue becomes the count-first array that
 * MetNumbers takes, and the result becomes one 0 or 1 per clue number. The table cases show the
 * rules. If the line's runs are exactly the clue, every number is met. Otherwise runs are matched
 * from each edge and stop at the first undecided cell. The last test reaches the same check
 * through a BoardModel's rows and columns.
 */
#include "board/ClueGreying.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

using namespace velin;

namespace {

// A clue and a line written as '#' filled, '.' blank, '?' undecided; the
// numbers met as a string of 0 and 1, one per clue number.
QString Met(std::vector<int> numbers, const char* line)
{
    // Slot 0 holds how many numbers the clue has, and the numbers follow from slot 1. {3, 1}
    // becomes 2, 3, 1.
    std::array<int16_t, kMaxLine + 1> clue{};
    clue[0] = static_cast<int16_t>(numbers.size());
    for (size_t k = 0; k < numbers.size(); ++k)
        clue[k + 1] = static_cast<int16_t>(numbers[k]);
    std::vector<int16_t> cells;
    for (const char* p = line; *p; ++p)
        cells.push_back(*p == '#' ? kFilled : *p == '.' ? kBlank : kUndecided);
    const ClueGreying::Met met = ClueGreying::MetNumbers(clue, cells);
    QString bits;
    // Bit k answers for clue number k, the same indexing as the clue array, so bit 0 is never
    // read.
    for (size_t k = 1; k <= numbers.size(); ++k)
        bits += met.test(k) ? u'1' : u'0';
    return bits;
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
        {{3, 1, 2}, "###.??##?.##", "101", "each end stops at its first undecided cell"},
        {{3, 1}, "##.??????", "00", "a closed run of the wrong length greys nothing"},
        {{1}, "#.#", "0", "more runs than numbers: something is wrong"},
        {{2, 2}, "##.##.##", "00", "an excess run"},
        {{0}, "....", "1", "clue 0 while nothing is filled"},
        {{0}, "..#.", "0", "clue 0 with a filled cell"},
        {{2}, "????", "0", "nothing decided"},
    };
    // The failure message names the line and the case's reason, so one broken rule is easy to spot
    // among the cases.
    for (const Case& c : cases)
        EXPECT_EQ(Met(c.clue, c.line), QString::fromLatin1(c.met)) << c.line << ": " << c.why;
}

TEST(ClueGreying, RowsAndColumnsOfTheModel)
{
    // Rows and columns are addressed from 1 here. Only the cells set below are given values.
    BoardModel model;
    model.RowClues[2] = {2, 1, 1};
    model.ColumnClues[3] = {1, 2};
    model.Board[2][1] = kFilled;
    model.Board[2][2] = kBlank;
    model.Board[1][3] = kBlank;
    model.Board[2][3] = kFilled;
    model.Board[3][3] = kFilled;
    model.Board[4][3] = kBlank;
    // Row 2 reads filled, blank, filled from column 1: one run of 1 for each of the two numbers,
    // so both are met.
    EXPECT_EQ(ClueGreying::MetInRow(model, 2, 4).count(), 2u); // the runs are the clue
    model.Board[2][3] = kUndecided;
    // With column 3 undecided, only the first run is closed on both sides (the edge, and the blank
    // at column 2), so just bit 1 is set.
    EXPECT_EQ(ClueGreying::MetInRow(model, 2, 4).count(), 1u); // the first 1, closed by (2, 2)
    EXPECT_TRUE(ClueGreying::MetInRow(model, 2, 4).test(1));
    model.Board[2][3] = kFilled;
    // Column 3 reads blank, filled, filled, blank, a closed run of 2. The clue {1, 2} holds that
    // single number, so bit 1 is met.
    EXPECT_TRUE(ClueGreying::MetInColumn(model, 3, 4).test(1));
}
