// The uniqueness analysis of the tools: the bit-mask line logic against
// every placement of a clue, the verdicts against a count of every picture
// of small boards, and the pictures it prints against the clues.
#include "QtPrinters.h"
#include "solver/search/Analysis.h"
#include "solver/search/Difficulty.h"
#include "solver/search/LineBits.h"

#include <QSet>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace velin::search;

std::vector<int> RunsOf(uint64_t cells, int length)
{
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && (cells >> i & 1)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

LineClue ClueOf(const std::vector<int>& runs)
{
    LineClue clue;
    for (int n : runs)
        clue.length[clue.count++] = static_cast<uint8_t>(n);
    return clue;
}

// Every cell that all fillings of the line agreeing with the decided cells
// give the same value, by trying all 2^length fillings.
bool BruteForceLine(const std::vector<int>& runs, int length, uint64_t& filled, uint64_t& blank)
{
    uint64_t canFill = 0;
    uint64_t canBlank = 0;
    bool any = false;
    const uint64_t all = LineMask(length);
    for (uint64_t cells = 0; cells <= all; ++cells) {
        if ((cells & blank) || (filled & ~cells) || RunsOf(cells, length) != runs)
            continue;
        any = true;
        canFill |= cells;
        canBlank |= all & ~cells;
    }
    if (!any)
        return false;
    filled |= all & ~canBlank;
    blank |= all & ~canFill;
    return true;
}

TEST(LineBits, AgreesWithEveryPlacementOnRandomLines)
{
    std::mt19937 random(14);
    for (int trial = 0; trial < 4000; ++trial) {
        const int length = 1 + static_cast<int>(random() % 12);
        // The clue of a random picture, or of a random other line (often
        // impossible with the decided cells), and random decided cells.
        const uint64_t picture = random() & LineMask(length);
        const std::vector<int> runs = RunsOf(trial % 3 ? picture : random() & LineMask(length), length);
        const uint64_t decided = random() & random() & LineMask(length);
        uint64_t filled = picture & decided;
        uint64_t blank = ~picture & decided;
        uint64_t expectedFilled = filled;
        uint64_t expectedBlank = blank;
        const bool possible = BruteForceLine(runs, length, expectedFilled, expectedBlank);
        ASSERT_EQ(SolveLineBits(ClueOf(runs), length, filled, blank), possible) << "trial " << trial;
        if (possible) {
            ASSERT_EQ(filled, expectedFilled) << "trial " << trial;
            ASSERT_EQ(blank, expectedBlank) << "trial " << trial;
        }
    }
}

TEST(LineBits, SixtyCellLines)
{
    // The widest line: one run filling it, and runs of one with one gap each.
    uint64_t filled = 0;
    uint64_t blank = 0;
    LineClue whole = ClueOf({60});
    ASSERT_TRUE(SolveLineBits(whole, 60, filled, blank));
    EXPECT_EQ(filled, LineMask(60));
    std::vector<int> ones(30, 1);
    filled = 0;
    blank = 0;
    ASSERT_TRUE(SolveLineBits(ClueOf(ones), 59, filled, blank));
    EXPECT_EQ(filled, 0x5555555555555555ULL & LineMask(59));
    EXPECT_FALSE(SolveLineBits(ClueOf(ones), 58, filled = 0, blank = 0));
}

uint64_t Mirror(uint64_t cells, int length)
{
    uint64_t mirrored = 0;
    for (int i = 0; i < length; ++i)
        mirrored |= (cells >> i & 1) << (length - 1 - i);
    return mirrored;
}

PuzzleClues CluesOfPicture(const std::vector<uint64_t>& rows, int columns)
{
    PuzzleClues puzzle;
    puzzle.rows = static_cast<int>(rows.size());
    puzzle.columns = columns;
    for (uint64_t row : rows)
        puzzle.rowClues.push_back(RunsOf(row, columns));
    for (int c = 0; c < columns; ++c) {
        uint64_t column = 0;
        for (int r = 0; r < puzzle.rows; ++r)
            column |= (rows[r] >> c & 1) << r;
        puzzle.columnClues.push_back(RunsOf(column, puzzle.rows));
    }
    return puzzle;
}

// The number of pictures that fit, counted by trying every filling of the
// rows that agrees with the row clues, up to 2.
int CountPictures(const PuzzleClues& puzzle)
{
    std::vector<std::vector<uint64_t>> choices(puzzle.rows);
    for (int r = 0; r < puzzle.rows; ++r)
        for (uint64_t cells = 0; cells <= LineMask(puzzle.columns); ++cells)
            if (RunsOf(cells, puzzle.columns) == puzzle.rowClues[r])
                choices[r].push_back(cells);
    int found = 0;
    std::vector<uint64_t> rows(puzzle.rows);
    const auto walk = [&](auto&& self, int r) -> void {
        if (found >= 2)
            return;
        if (r == puzzle.rows) {
            found += CluesOfPicture(rows, puzzle.columns).columnClues == puzzle.columnClues;
            return;
        }
        for (uint64_t cells : choices[r]) {
            rows[r] = cells;
            self(self, r + 1);
        }
    };
    walk(walk, 0);
    return found;
}

TEST(Analysis, VerdictsAgreeWithCountingEveryPicture)
{
    // Random small boards, from pictures (one or several fit) and from
    // clues of two different pictures (often none fits), under every
    // branching choice: the verdict must be the count, every picture must
    // keep every clue, and two pictures must differ.
    std::mt19937 random(2026);
    const Branching choices[] = {Branching::MostDecidedLearnt, Branching::MostDecided, Branching::Balanced,
                                 Branching::FirstCell};
    int seen[3] = {};
    for (int trial = 0; trial < 300; ++trial) {
        const int rows = 3 + static_cast<int>(random() % 3);
        const int columns = 3 + static_cast<int>(random() % 3);
        std::vector<uint64_t> picture(rows);
        for (uint64_t& row : picture)
            row = random() & LineMask(columns);
        PuzzleClues puzzle = CluesOfPicture(picture, columns);
        if (trial % 4 == 0) {
            for (uint64_t& row : picture)
                row = random() & LineMask(columns);
            puzzle.columnClues = CluesOfPicture(picture, columns).columnClues;
        }
        const int count = CountPictures(puzzle);
        ++seen[count];
        AnalysisOptions options;
        // Shifted every four trials, so that each choice meets both kinds of clue.
        options.branching = choices[(trial + trial / 4) % 4];
        options.probing = trial % 5 != 0;
        options.interleave = trial % 7 == 0;
        options.dive = trial % 3 != 0;
        // The dive with a large share, as on a sparse board.
        if (trial % 3 == 1)
            options.diveWeight = 4;
        // Half the dense boards guided by the beliefs from the start.
        options.beliefsAfter = trial % 2 ? 0 : -1;
        const Analysis analysis = Analyse(puzzle, options);
        const Verdict expected = count == 0 ? Verdict::None : count == 1 ? Verdict::Unique : Verdict::Multiple;
        ASSERT_EQ(analysis.verdict, expected) << "trial " << trial;
        ASSERT_EQ(static_cast<int>(analysis.solutions.size()), count) << "trial " << trial;
        for (const QStringList& solution : analysis.solutions)
            EXPECT_TRUE(SatisfiesClues(puzzle, solution)) << "trial " << trial;
        if (count == 2) {
            EXPECT_NE(analysis.solutions[0], analysis.solutions[1]);
        }
    }
    // The table covered all three verdicts.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST(Analysis, AgreesWithAPlainSearchOnLargerBoards)
{
    // Boards too large to count every picture: the plain depth-first search
    // (line logic only, first undecided cell) against the default, which
    // keeps probes while their lines are unchanged, branches into kept
    // boards, shares the line table between identical and mirrored lines
    // and dives in turn with the search. Narrow boards and repeated,
    // mirrored rows give many lines that share; sparse, dense and half
    // filled pictures give every verdict.
    std::mt19937 random(23);
    int seen[3] = {};
    for (int trial = 0; trial < 120; ++trial) {
        const int rows = 6 + static_cast<int>(random() % 7);
        const int columns = 6 + static_cast<int>(random() % 7);
        const int density = static_cast<int>(random() % 3); // a quarter, a half, three quarters
        std::vector<uint64_t> picture(rows);
        for (uint64_t& row : picture) {
            uint64_t cells = random() & LineMask(columns);
            if (density == 0)
                cells &= random();
            else if (density == 2)
                cells |= random() & LineMask(columns);
            row = cells;
        }
        for (int r = 1; r < rows; r += 3)
            picture[r] = random() % 2 ? picture[r - 1] : Mirror(picture[r - 1], columns);
        PuzzleClues puzzle = CluesOfPicture(picture, columns);
        if (trial % 5 == 0) {
            std::swap(puzzle.columnClues[0], puzzle.columnClues[columns - 1]);
            puzzle.columnClues[1] = CluesOfPicture({random() & LineMask(rows)}, rows).rowClues[0];
        }
        AnalysisOptions plain;
        plain.probing = false;
        plain.branching = Branching::FirstCell;
        plain.budgetMs = 60000;
        AnalysisOptions usual;
        usual.budgetMs = 60000;
        // The search alone too, since the dive would otherwise find what a
        // fault of the search misses.
        AnalysisOptions searchOnly = usual;
        searchOnly.dive = false;
        // And the dive with a large share, as on a sparse board.
        AnalysisOptions heavyDive = usual;
        heavyDive.diveWeight = 4;
        const Analysis expected = Analyse(puzzle, plain);
        const Analysis analysis = Analyse(puzzle, usual);
        ASSERT_NE(expected.verdict, Verdict::Unknown) << "trial " << trial;
        ASSERT_EQ(analysis.verdict, expected.verdict) << "trial " << trial;
        ASSERT_EQ(Analyse(puzzle, searchOnly).verdict, expected.verdict) << "trial " << trial;
        ASSERT_EQ(Analyse(puzzle, heavyDive).verdict, expected.verdict) << "trial " << trial;
        ++seen[static_cast<int>(analysis.verdict)];
        if (analysis.verdict == Verdict::Unique) {
            EXPECT_EQ(analysis.solutions, expected.solutions) << "trial " << trial;
        }
        for (const QStringList& solution : analysis.solutions)
            EXPECT_TRUE(SatisfiesClues(puzzle, solution)) << "trial " << trial;
        if (analysis.verdict == Verdict::Multiple) {
            ASSERT_EQ(analysis.solutions.size(), 2u);
            EXPECT_NE(analysis.solutions[0], analysis.solutions[1]) << "trial " << trial;
        }
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

// Gives one column of the puzzle the clue of a random other column, so that
// the puzzle often has no picture.
void GiveAColumnAnotherClue(PuzzleClues& puzzle, std::mt19937& random)
{
    const int column = static_cast<int>(random() % static_cast<unsigned>(puzzle.columns));
    puzzle.columnClues[column] = CluesOfPicture({random() & LineMask(puzzle.rows)}, puzzle.rows).rowClues[0];
}

// The analysis gave the verdict of the one expected, the same picture when
// it is unique, and only pictures that keep the clues.
void ExpectTheSameAnswer(const Analysis& analysis, const Analysis& expected, const PuzzleClues& puzzle,
                         const std::string& trial)
{
    EXPECT_EQ(analysis.verdict, expected.verdict) << trial;
    if (analysis.verdict == Verdict::Unique && expected.verdict == Verdict::Unique) {
        EXPECT_EQ(analysis.solutions, expected.solutions) << trial;
    }
    for (const QStringList& solution : analysis.solutions)
        EXPECT_TRUE(SatisfiesClues(puzzle, solution)) << trial;
}

TEST(Analysis, AHeavyDiveAgreesWithTheSearchAlone)
{
    // The dive with four times its usual share, on sparse boards where it
    // meets dead ends: it jumps back past the boards that probing proves
    // dead and, before its first picture, starts again with its cells in
    // another order; and on half-filled boards, where it probes every node
    // after its first dead end and goes back a level at a time. Whatever it
    // finds or misses, the verdict must be the search's own, and every
    // picture must keep the clues. A fourth of the boards get one column's
    // clue from another picture, so that many have none and the dive goes
    // back and starts again until the search proves it.
    std::mt19937 random(2312);
    int seen[3] = {};
    for (int trial = 0; trial < 150; ++trial) {
        // Half-filled boards of 20 to 22 a side: on smaller ones probing the
        // root leaves the dive nothing to do.
        const bool halfFilled = trial % 3 == 2;
        const int rows = (halfFilled ? 20 : 8) + static_cast<int>(random() % 3);
        const int columns = (halfFilled ? 20 : 8) + static_cast<int>(random() % 3);
        std::vector<uint64_t> picture(rows);
        for (uint64_t& row : picture)
            row = random() & (halfFilled ? ~uint64_t{0} : random()) & LineMask(columns);
        PuzzleClues puzzle = CluesOfPicture(picture, columns);
        if (trial % 4 == 0)
            GiveAColumnAnotherClue(puzzle, random);
        AnalysisOptions searchOnly;
        searchOnly.budgetMs = 60000;
        searchOnly.dive = false;
        AnalysisOptions heavyDive;
        heavyDive.budgetMs = 60000;
        heavyDive.diveWeight = 4;
        const Analysis expected = Analyse(puzzle, searchOnly);
        ASSERT_NE(expected.verdict, Verdict::Unknown) << "trial " << trial;
        ++seen[static_cast<int>(expected.verdict)];
        ExpectTheSameAnswer(Analyse(puzzle, heavyDive), expected, puzzle, "trial " + std::to_string(trial));
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST(Analysis, TheGuidedSearchAgreesWithTheSearchAlone)
{
    // Dense boards, guided by the beliefs from the start and starting again
    // guided after some work: the verdict must be the unguided search's, a
    // unique picture the same one, and every picture must keep the clues.
    // With probing the boards of 22 to 26 a side branch a little; with line
    // logic alone those of 18 to 22 branch more. A fourth of the boards get one
    // column's clue from another picture, so that some have none: the
    // guided search must still go through every branch.
    std::mt19937 random(1213);
    int seen[3] = {};
    for (int trial = 0; trial < 80; ++trial) {
        const bool probing = trial % 2 == 0;
        const int rows = (probing ? 22 : 18) + static_cast<int>(random() % 5);
        const int columns = (probing ? 22 : 18) + static_cast<int>(random() % 5);
        std::vector<uint64_t> picture(rows);
        for (uint64_t& row : picture)
            row = (random() | (trial % 4 == 1 ? random() & random() : 0)) & LineMask(columns); // 50 or 62 % filled
        PuzzleClues puzzle = CluesOfPicture(picture, columns);
        if (trial % 4 == 0)
            GiveAColumnAnotherClue(puzzle, random);
        AnalysisOptions alone;
        alone.budgetMs = 60000;
        alone.probing = probing;
        alone.dive = false;
        alone.beliefsAfter = -1;
        const Analysis expected = Analyse(puzzle, alone);
        ASSERT_NE(expected.verdict, Verdict::Unknown) << "trial " << trial;
        ++seen[static_cast<int>(expected.verdict)];
        for (const long after : {0L, 300L}) {
            AnalysisOptions guided = alone;
            guided.beliefsAfter = after;
            ExpectTheSameAnswer(Analyse(puzzle, guided), expected, puzzle,
                                "trial " + std::to_string(trial) + " after " + std::to_string(after));
        }
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

PuzzleClues Clues(int rows, int columns, std::vector<std::vector<int>> rowClues,
                  std::vector<std::vector<int>> columnClues)
{
    return {rows, columns, std::move(rowClues), std::move(columnClues)};
}

TEST(Analysis, HandMadePuzzles)
{
    // Two diagonals fit 1, 1 | 1, 1.
    Analysis two = Analyse(Clues(2, 2, {{1}, {1}}, {{1}, {1}}));
    EXPECT_EQ(two.verdict, Verdict::Multiple);
    ASSERT_EQ(two.solutions.size(), 2u);
    EXPECT_EQ(QSet<QString>({two.solutions[0].join(u'/'), two.solutions[1].join(u'/')}),
              QSet<QString>({QStringLiteral("#./.#"), QStringLiteral(".#/#.")}));
    EXPECT_EQ(DifficultyOf(two), 7);

    // The rows want two cells, the columns four: no picture.
    const Analysis none = Analyse(Clues(2, 2, {{1}, {1}}, {{2}, {2}}));
    EXPECT_EQ(none.verdict, Verdict::None);
    EXPECT_TRUE(none.solutions.empty());
    // A clue longer than its line, and a 0 among the numbers: no picture.
    EXPECT_EQ(Analyse(Clues(2, 2, {{3}, {}}, {{1}, {1}})).verdict, Verdict::None);
    EXPECT_EQ(Analyse(Clues(2, 2, {{1, 0}, {}}, {{1}, {}})).verdict, Verdict::None);

    // A plus sign: line logic alone, in one sweep.
    const Analysis plus = Analyse(Clues(3, 3, {{1}, {3}, {1}}, {{1}, {3}, {1}}));
    EXPECT_EQ(plus.verdict, Verdict::Unique);
    EXPECT_TRUE(plus.solvedByLines);
    EXPECT_EQ(plus.nodes, 0);
    EXPECT_EQ(plus.solutions, (std::vector<QStringList>{{".#.", "###", ".#."}}));
    EXPECT_EQ(DifficultyOf(plus), 1);
}

TEST(Analysis, ABudgetSpentIsUnknown)
{
    // A random 30 x 30 picture needs far more than the few tries made
    // before the first look at the clock.
    std::mt19937 random(30);
    std::vector<uint64_t> picture(30);
    for (uint64_t& row : picture)
        row = random() & LineMask(30);
    AnalysisOptions options;
    options.budgetMs = 0;
    const Analysis analysis = Analyse(CluesOfPicture(picture, 30), options);
    EXPECT_EQ(analysis.verdict, Verdict::Unknown);
    EXPECT_EQ(DifficultyOf(analysis), 7);
}

TEST(Analysis, TheBudgetIsTheAnalysingThreadsProcessorTime)
{
    // The caller's first answer to "stop?" waits 300 ms, as the analysing
    // thread waits its turn on a loaded machine: wall-clock time passes, its
    // own processor time does not. The budget does not run out in that wait;
    // the ceiling of a window does, and a stop ends the analysis at once.
    struct Case {
        int budgetMs;
        int ceilingMs;
        bool stop;
        Verdict verdict;
    };
    const Case cases[] = {
        {100, 0, false, Verdict::Multiple},
        {100, 150, false, Verdict::Unknown},
        {60000, 0, true, Verdict::Unknown},
    };
    for (const Case& c : cases) {
        AnalysisOptions options;
        options.budgetMs = c.budgetMs;
        options.ceilingMs = c.ceilingMs;
        int asked = 0;
        options.stop = [&] {
            if (asked++ == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return c.stop;
        };
        // Two pictures, found by the search: line logic decides nothing.
        const Analysis analysis = Analyse(Clues(2, 2, {{1}, {1}}, {{1}, {1}}), options);
        EXPECT_GT(asked, 0);
        EXPECT_EQ(analysis.verdict, c.verdict) << c.budgetMs << " " << c.ceilingMs << " " << c.stop;
    }
}

TEST(Difficulty, FromTheWorkMeasured)
{
    // {line sweeps, by lines, without search, verdict} -> difficulty
    struct Case {
        int sweeps;
        bool byLines;
        bool withoutSearch;
        Verdict verdict;
        int difficulty;
    };
    const Case cases[] = {
        {1, true, true, Verdict::Unique, 1},
        {kSweepLimits[0], true, true, Verdict::Unique, 1},
        {kSweepLimits[0] + 1, true, true, Verdict::Unique, 2},
        {kSweepLimits[3], true, true, Verdict::Unique, 4},
        {kSweepLimits[3] + 1, true, true, Verdict::Unique, 5},
        {4, false, true, Verdict::Unique, 6},
        {4, false, false, Verdict::Unique, 7},
        {4, false, false, Verdict::Multiple, 7},
    };
    for (const Case& c : cases) {
        Analysis analysis;
        analysis.lineCycles = c.sweeps;
        analysis.solvedByLines = c.byLines;
        analysis.solvedWithoutSearch = c.withoutSearch;
        analysis.verdict = c.verdict;
        EXPECT_EQ(DifficultyOf(analysis), c.difficulty) << c.sweeps << ' ' << c.byLines << ' ' << c.withoutSearch;
    }
}

} // namespace

TEST(Analysis, ProvenCellsAreTheSameInEveryPicture)
{
    // Columns 1 and 2 hold a diagonal either way; columns 3 to 5 are proven.
    const PuzzleClues puzzle = Clues(2, 5, {{1, 1}, {1, 1}}, {{1}, {1}, {}, {2}, {}});
    for (const bool finish : {false, true}) {
        AnalysisOptions options;
        options.finishRootProbing = finish;
        const Analysis analysis = Analyse(puzzle, options);
        EXPECT_EQ(analysis.verdict, Verdict::Multiple);
        EXPECT_EQ(analysis.proven, (QStringList{"??.#.", "??.#."})) << finish;
    }
    // Unique: the picture; none: nothing.
    EXPECT_EQ(Analyse(Clues(3, 3, {{1}, {3}, {1}}, {{1}, {3}, {1}})).proven, (QStringList{".#.", "###", ".#."}));
    EXPECT_TRUE(Analyse(Clues(2, 2, {{1}, {1}}, {{2}, {2}})).proven.isEmpty());
}
