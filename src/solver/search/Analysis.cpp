#include "solver/search/Analysis.h"

#include "platform/ProcessorTime.h"
#include "solver/search/LineBits.h"

#include <QElapsedTimer>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace velin::search {

namespace {

constexpr int kMax = kMaxLineCells;

// The board as four sets of masks, so that a row and a column are each one
// word: bit c of rowFilled[r] and bit r of columnFilled[c] are the same cell.
struct Grid {
    uint64_t rowFilled[kMax];
    uint64_t rowBlank[kMax];
    uint64_t columnFilled[kMax];
    uint64_t columnBlank[kMax];

    void Set(int row, int column, bool filled)
    {
        if (filled) {
            rowFilled[row] |= uint64_t{1} << column;
            columnFilled[column] |= uint64_t{1} << row;
        } else {
            rowBlank[row] |= uint64_t{1} << column;
            columnBlank[column] |= uint64_t{1} << row;
        }
    }
};

// One level of the depth-first search: the board at that level and, once it
// has branched, the cell and the value still to be tried, with the board of
// that value's probe when the probing kept it.
// Left uninitialised when made: a search makes one per undecided cell, and
// each field is set before it is read (pending as the level is entered).
struct Frame {
    Grid grid;
    Grid other;
    int row;
    int column;
    bool firstFilled;
    bool pending;
    bool haveOther;
};

enum class NodeResult { Contradiction, Solved, Open };

// Set bits of a word, inline: without a processor-specific build flag the
// compiler makes std::popcount a library call, which showed in the profile
// of the probing (it counts what every try decided).
inline int CountBits(uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return static_cast<int>((x * 0x0101010101010101) >> 56);
}

// The first `cells` bits of a line in the other order (cells from 1 to 60).
inline uint64_t Mirror(uint64_t x, int cells)
{
    x = (x >> 1 & 0x5555555555555555) | (x & 0x5555555555555555) << 1;
    x = (x >> 2 & 0x3333333333333333) | (x & 0x3333333333333333) << 2;
    x = (x >> 4 & 0x0f0f0f0f0f0f0f0f) | (x & 0x0f0f0f0f0f0f0f0f) << 4;
    return __builtin_bswap64(x) >> (64 - cells);
}

bool SameClue(const LineClue& a, const LineClue& b, bool backwards)
{
    if (a.count != b.count)
        return false;
    for (int k = 0; k < a.count; ++k)
        if (a.length[k] != b.length[backwards ? b.count - 1 - k : k])
            return false;
    return true;
}

// What a successful try of probing decided, kept while the lines it
// read are unchanged: line logic on a line depends on nothing but the
// line, so the same lines in the same states propagate the same cells,
// whatever else the board holds. Two per cell: blank, filled.
struct ProbeRecord {
    // When it was made (a tick of clock_); 0: not made or failed.
    uint64_t made = 0;
    // The lines its propagation read.
    uint64_t rows = 0;
    uint64_t columns = 0;
    // How many cells it decided.
    int gained = 0;
};

// The base-2 logarithm of a positive number, to about 0.01: the exponent
// and a parabola through the mantissa. The leanings are only compared with
// each other, and the library's logarithm took a tenth of their time.
inline float Log2(float x)
{
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const float mantissa = std::bit_cast<float>((bits & 0x007fffff) | 0x3f800000); // 1 to 2
    const int exponent = static_cast<int>(bits >> 23) - 127;
    return static_cast<float>(exponent) + (-0.34484843f * mantissa + 2.02466578f) * mantissa - 0.67487759f;
}

// How strongly each cell of a line leans to filled: the base-2 log of the odds that
// a placement of the clue agreeing with the decided cells fills it (counted
// over every such placement, forwards and backwards as in the line logic,
// but in numbers instead of bits). Positive leans to filled; a decided cell
// gets a large value of its own sign. False when no placement agrees.
// Weighted, with `prior` (log2 odds of filled for each cell, as the
// crossing lines tell it), each placement counts as the product of the odds
// of the open cells it fills instead of once. (Unweighted, the weights are
// left out at compile time: the dive's leanings are half the time of a
// sparse board.)
template <bool kWeighted>
bool LineLeanings(const LineClue& clue, int cells, uint64_t filled, uint64_t blank, float* logit,
                  const float* prior = nullptr)
{
    const int k = clue.count;
    const int n = cells + 1; // the closing blank included
    // used[j]: the cells runs 0..j-1 take with their blanks at least. Run j
    // starts between used[j] and n - (used[k] - used[j]); so do the
    // positions below, which are only worked out there.
    int used[kMaxClueNumbers + 1];
    used[0] = 0;
    for (int j = 0; j < k; ++j)
        used[j + 1] = used[j] + clue.length[j] + 1;
    const int slack = n - used[k];
    if (slack < 0)
        return false;
    // forward[j][p]: the placements of runs 0..j-1 in the first p cells,
    // each run followed by a blank; backward[j][p]: of runs j.. from cell p.
    // Both for p from used[j] to used[j] + slack.
    double forward[kMaxClueNumbers + 1][kMaxLineCells + 2];
    double backward[kMaxClueNumbers + 1][kMaxLineCells + 2];
    const uint64_t mayBlank = ~filled & LineMask(cells + 1);
    // fillable[i]: how many cells from i on may all be filled.
    int fillable[kMaxLineCells + 2];
    fillable[cells] = fillable[cells + 1] = 0;
    for (int i = cells - 1; i >= 0; --i)
        fillable[i] = (blank >> i & 1) ? 0 : fillable[i + 1] + 1;
    // odds[i]: the product of the odds of the open cells before cell i; a
    // run from `start` weighs odds[start + length] / odds[start].
    double odds[kMaxLineCells + 2];
    if constexpr (kWeighted) {
        odds[0] = 1;
        for (int i = 0; i < cells; ++i) {
            const bool open = !((filled | blank) >> i & 1);
            odds[i + 1] = open ? odds[i] * std::exp2(static_cast<double>(prior[i])) : odds[i];
        }
    }
    const auto run = [&odds](int start, int length) {
        if constexpr (kWeighted)
            return odds[start + length] / odds[start];
        return 1.0;
    };
    forward[0][0] = 1;
    for (int p = 1; p <= slack; ++p)
        forward[0][p] = (mayBlank >> (p - 1) & 1) ? forward[0][p - 1] : 0;
    for (int j = 1; j <= k; ++j) {
        const int length = clue.length[j - 1];
        const int low = used[j];
        // p = low: run j - 1 ends right there, after the least room.
        forward[j][low] = (mayBlank >> (low - 1) & 1) && fillable[low - 1 - length] >= length
                              ? forward[j - 1][low - 1 - length] * run(low - 1 - length, length)
                              : 0;
        for (int p = low + 1; p <= low + slack; ++p) {
            double ways = 0;
            if (mayBlank >> (p - 1) & 1) {
                ways = forward[j][p - 1];
                const int start = p - 1 - length;
                if (fillable[start] >= length)
                    ways += forward[j - 1][start] * run(start, length);
            }
            forward[j][p] = ways;
        }
    }
    const double total = forward[k][n];
    if (!(total > 0))
        return false;
    // Backwards, and with it the placements that fill each cell, summed run
    // by run through the differences at the ends of each run: run j from p
    // is the placements of the runs before it up to p times those of run j
    // there and the runs after it.
    double change[kMaxLineCells + 2] = {};
    backward[k][n] = 1;
    for (int p = n - 1; p >= used[k]; --p)
        backward[k][p] = (mayBlank >> p & 1) ? backward[k][p + 1] : 0;
    for (int j = k - 1; j >= 0; --j) {
        const int length = clue.length[j];
        const int low = used[j];
        for (int p = low + slack; p >= low; --p) {
            double ways = p < low + slack && (mayBlank >> p & 1) ? backward[j][p + 1] : 0;
            if (fillable[p] >= length && (mayBlank >> (p + length) & 1)) {
                const double placed = backward[j + 1][p + length + 1] * run(p, length);
                ways += placed;
                const double through = forward[j][p] * placed;
                change[p] += through;
                change[p + length] -= through;
            }
            backward[j][p] = ways;
        }
    }
    double ways = 0;
    const double least = total * 1e-6;
    for (int i = 0; i < cells; ++i) {
        ways += change[i];
        logit[i] =
            Log2(static_cast<float>(std::max(ways, least))) - Log2(static_cast<float>(std::max(total - ways, least)));
    }
    return true;
}

struct Strategy {
    Branching branching = Branching::MostDecidedLearnt;
    FirstValue firstValue = FirstValue::Poorer;
};

// A depth-first search in progress: one frame per level, allocated before it
// starts (one level per undecided cell at most), so that it never allocates.
struct SearchState {
    Strategy strategy;
    std::unique_ptr<Frame[]> frames;
    int levels = 0;
    int top = 0;

    // Makes the frames and enters the first level; its board is the
    // caller's to fill. The pages of the levels never reached are never
    // touched.
    void Start(int count)
    {
        frames.reset(new Frame[static_cast<size_t>(count)]);
        levels = count;
        top = 0;
        frames[0].pending = false;
    }
};

class Analyser {
public:
    Analyser(const PuzzleClues& puzzle, const AnalysisOptions& options) : options_(options)
    {
        rows_ = puzzle.rows;
        columns_ = puzzle.columns;
        rowMask_ = LineMask(rows_);
        columnMask_ = LineMask(columns_);
        valid_ = rows_ >= 1 && columns_ >= 1 && rows_ <= kMax && columns_ <= kMax &&
                 static_cast<int>(puzzle.rowClues.size()) == rows_ &&
                 static_cast<int>(puzzle.columnClues.size()) == columns_;
        if (!valid_)
            return;
        for (int r = 0; r < rows_ && valid_; ++r)
            valid_ = Convert(puzzle.rowClues[r], columns_, rowClues_[r]);
        for (int c = 0; c < columns_ && valid_; ++c)
            valid_ = Convert(puzzle.columnClues[c], rows_, columnClues_[c]);
        if (valid_)
            ShareLineTable();
    }

    Analysis Run()
    {
        timer_.start();
        startNanoseconds_ = ProcessorTime::ThreadNanoseconds();
        Analysis result;
        result.verdict = Solve(result);
        result.nodes = nodes_;
        result.probes = probes_;
        for (int i = 0; i < solutionCount_; ++i)
            result.solutions.push_back(Picture(solutions_[i]));
        if (result.verdict != Verdict::None && haveProven_)
            result.proven = Proven(provenGrid_);
        result.micros = timer_.nsecsElapsed() / 1000;
        return result;
    }

private:
    static bool Convert(const std::vector<int>& numbers, int cells, LineClue& clue)
    {
        int need = -1;
        clue.count = 0;
        for (int n : numbers) {
            if (n < 1 || n > cells || clue.count == kMaxClueNumbers)
                return false;
            need += n + 1;
            clue.length[clue.count++] = static_cast<uint8_t>(n);
        }
        return need <= cells;
    }

    Verdict Solve(Analysis& result)
    {
        if (!valid_)
            return Verdict::None;
        Grid& root = rootGrid_;
        std::memset(&root, 0, sizeof root);
        if (!SweepLines(root, result.lineCycles))
            return Verdict::None;
        Copy(provenGrid_, root);
        haveProven_ = true;
        if (Complete(root)) {
            result.solvedByLines = true;
            result.solvedWithoutSearch = true;
            Record(root);
            return Verdict::Unique;
        }
        // The cache of line results is allocated here, and the search's
        // frames (one level per undecided cell at most) as it starts, so that
        // the probing and the search themselves allocate nothing but the
        // larger table of a long analysis (see LargeLineCacheSize).
        lineCache_.assign(kLineCacheSize, LineCacheEntry{});
        records_.assign(size_t{2} * kMax * rows_, ProbeRecord{});
        commonTaken_.assign(size_t{kMax} * rows_, 0);
        Copy(seen_, root);
        const bool exhausted = Search(root);
        if (timedOut_)
            return Verdict::Unknown;
        if (solutionCount_ >= 2)
            return Verdict::Multiple;
        if (!exhausted)
            return Verdict::Unknown;
        result.solvedWithoutSearch = nodes_ == 0 && solutionCount_ == 1;
        return solutionCount_ == 1 ? Verdict::Unique : Verdict::None;
    }

    // Line logic in sweeps, all rows then all columns, as a person (and the
    // game's solver) works; counts the sweeps that decided something.
    bool SweepLines(Grid& grid, int& cycles)
    {
        uint64_t dirtyRows = rowMask_;
        uint64_t dirtyColumns = columnMask_;
        cycles = 0;
        while (dirtyRows | dirtyColumns) {
            uint64_t nextRows = 0;
            uint64_t nextColumns = 0;
            bool changed = false;
            for (uint64_t d = dirtyRows; d; d &= d - 1) {
                const int r = std::countr_zero(d);
                uint64_t changedCells = 0;
                if (!SolveRow(grid, r, changedCells))
                    return false;
                nextColumns |= changedCells;
                changed |= changedCells != 0;
            }
            dirtyColumns |= nextColumns;
            for (uint64_t d = dirtyColumns; d; d &= d - 1) {
                const int c = std::countr_zero(d);
                uint64_t changedCells = 0;
                if (!SolveColumn(grid, c, changedCells))
                    return false;
                nextRows |= changedCells;
                changed |= changedCells != 0;
            }
            if (!changed)
                break;
            ++cycles;
            dirtyRows = nextRows;
            dirtyColumns = 0;
        }
        return true;
    }

    // Gives each line its share of the table of line results: lines of the
    // same length with the same clue share one, and so do lines whose clues
    // read the other way round, the one's states mirrored into the other's.
    // A clue that reads the same both ways keeps a state and its mirror
    // image together.
    void ShareLineTable()
    {
        int kinds = 0;
        for (int line = 0; line < 2 * kMax; ++line) {
            const bool isRow = line < kMax;
            if ((isRow && line >= rows_) || (!isRow && line - kMax >= columns_))
                continue;
            LineKind& kind = kinds_[line];
            kind.own = kind.clue = isRow ? &rowClues_[line] : &columnClues_[line - kMax];
            kind.cells = isRow ? columns_ : rows_;
            kind.symmetric = SameClue(*kind.clue, *kind.clue, true);
            kind.mirrored = false;
            kind.id = -1;
            for (int other = 0; other < line && kind.id < 0; ++other) {
                const LineKind& owner = kinds_[other];
                if (owner.id < 0 || owner.mirrored || owner.cells != kind.cells)
                    continue;
                if (SameClue(*kind.clue, *owner.clue, false) || SameClue(*kind.clue, *owner.clue, true)) {
                    kind.mirrored = !SameClue(*kind.clue, *owner.clue, false);
                    kind.clue = owner.clue;
                    kind.id = owner.id;
                }
            }
            if (kind.id < 0)
                kind.id = kinds++;
        }
    }

    // Line logic through the table of line results, once the probing has
    // made one. The tries of probing and the nodes of the search meet the
    // same line states again and again: about two lines in three are found
    // in the table on the slowest puzzles, which halved their time. The
    // sweeps from the empty board rarely meet a line twice, so they solve
    // directly. `line` is the row, or kMax + the column.
    bool SolveLine(int line, uint64_t& filled, uint64_t& blank)
    {
        const LineKind& kind = kinds_[line];
        if (lineCache_.empty())
            return SolveLineBits(*kind.own, kind.cells, filled, blank);
        uint64_t inFilled = filled;
        uint64_t inBlank = blank;
        bool mirror = kind.mirrored;
        if (mirror || kind.symmetric) {
            const uint64_t mirroredFilled = Mirror(filled, kind.cells);
            const uint64_t mirroredBlank = Mirror(blank, kind.cells);
            if (kind.symmetric)
                mirror = mirroredFilled < filled || (mirroredFilled == filled && mirroredBlank < blank);
            if (mirror) {
                inFilled = mirroredFilled;
                inBlank = mirroredBlank;
            }
        }
        // A line has at most 60 cells: the share's number goes in the top
        // four bits of each word of the key.
        const uint64_t keyFilled = inFilled | uint64_t(kind.id & 15) << 60;
        const uint64_t keyBlank = inBlank | uint64_t(kind.id >> 4) << 60;
        uint64_t hash = keyFilled * 0x9e3779b97f4a7c15 ^ keyBlank * 0xc2b2ae3d27d4eb4f;
        hash ^= hash >> 29;
        LineCacheEntry& entry = lineCache_[hash & (lineCache_.size() - 1)];
        if (entry.keyFilled == keyFilled && entry.keyBlank == keyBlank) {
            if (entry.filled & entry.blank)
                return false;
            inFilled = entry.filled;
            inBlank = entry.blank;
        } else {
            entry.keyFilled = keyFilled;
            entry.keyBlank = keyBlank;
            if (!SolveLineBits(*kind.clue, kind.cells, inFilled, inBlank)) {
                entry.filled = entry.blank = ~uint64_t{0};
                return false;
            }
            entry.filled = inFilled;
            entry.blank = inBlank;
        }
        filled = mirror ? Mirror(inFilled, kind.cells) : inFilled;
        blank = mirror ? Mirror(inBlank, kind.cells) : inBlank;
        return true;
    }

    bool SolveRow(Grid& grid, int r, uint64_t& changedCells)
    {
        uint64_t filled = grid.rowFilled[r];
        uint64_t blank = grid.rowBlank[r];
        if (!SolveLine(r, filled, blank)) {
            ++learning_[r];
            return false;
        }
        const uint64_t newFilled = filled & ~grid.rowFilled[r];
        const uint64_t newBlank = blank & ~grid.rowBlank[r];
        changedCells = newFilled | newBlank;
        if (!changedCells)
            return true;
        newlyDecided_ += CountBits(changedCells);
        grid.rowFilled[r] = filled;
        grid.rowBlank[r] = blank;
        const uint64_t bit = uint64_t{1} << r;
        for (uint64_t m = newFilled; m; m &= m - 1)
            grid.columnFilled[std::countr_zero(m)] |= bit;
        for (uint64_t m = newBlank; m; m &= m - 1)
            grid.columnBlank[std::countr_zero(m)] |= bit;
        return true;
    }

    bool SolveColumn(Grid& grid, int c, uint64_t& changedCells)
    {
        uint64_t filled = grid.columnFilled[c];
        uint64_t blank = grid.columnBlank[c];
        if (!SolveLine(kMax + c, filled, blank)) {
            ++learning_[kMax + c];
            return false;
        }
        const uint64_t newFilled = filled & ~grid.columnFilled[c];
        const uint64_t newBlank = blank & ~grid.columnBlank[c];
        changedCells = newFilled | newBlank;
        if (!changedCells)
            return true;
        newlyDecided_ += CountBits(changedCells);
        grid.columnFilled[c] = filled;
        grid.columnBlank[c] = blank;
        const uint64_t bit = uint64_t{1} << c;
        for (uint64_t m = newFilled; m; m &= m - 1)
            grid.rowFilled[std::countr_zero(m)] |= bit;
        for (uint64_t m = newBlank; m; m &= m - 1)
            grid.rowBlank[std::countr_zero(m)] |= bit;
        return true;
    }

    // Line logic from the given dirty lines until nothing changes; false on
    // a contradiction.
    bool Propagate(Grid& grid, uint64_t dirtyRows, uint64_t dirtyColumns)
    {
        while (dirtyRows | dirtyColumns) {
            readRows_ |= dirtyRows;
            for (; dirtyRows; dirtyRows &= dirtyRows - 1) {
                uint64_t changedCells = 0;
                if (!SolveRow(grid, std::countr_zero(dirtyRows), changedCells))
                    return false;
                dirtyColumns |= changedCells;
            }
            readColumns_ |= dirtyColumns;
            for (; dirtyColumns; dirtyColumns &= dirtyColumns - 1) {
                uint64_t changedCells = 0;
                if (!SolveColumn(grid, std::countr_zero(dirtyColumns), changedCells))
                    return false;
                dirtyRows |= changedCells;
            }
        }
        return true;
    }

    bool Try(Grid& grid, int row, int column, bool filled)
    {
        grid.Set(row, column, filled);
        return Propagate(grid, uint64_t{1} << row, uint64_t{1} << column);
    }

    int Decided(const Grid& grid) const
    {
        int n = 0;
        for (int r = 0; r < rows_; ++r)
            n += CountBits(grid.rowFilled[r] | grid.rowBlank[r]);
        return n;
    }

    // Copies the lines of this puzzle only: a grid holds room for 60 x 60,
    // and a probe copies one for every try.
    void Copy(Grid& to, const Grid& from) const
    {
        const size_t rowBytes = sizeof(uint64_t) * rows_;
        const size_t columnBytes = sizeof(uint64_t) * columns_;
        std::memcpy(to.rowFilled, from.rowFilled, rowBytes);
        std::memcpy(to.rowBlank, from.rowBlank, rowBytes);
        std::memcpy(to.columnFilled, from.columnFilled, columnBytes);
        std::memcpy(to.columnBlank, from.columnBlank, columnBytes);
    }

    bool Complete(const Grid& grid) const
    {
        for (int r = 0; r < rows_; ++r)
            if ((grid.rowFilled[r] | grid.rowBlank[r]) != columnMask_)
                return false;
        return true;
    }

    // Looks at the clocks (and asks the caller) every 16th time, the first
    // time included, so that even a short analysis is asked once.
    bool OutOfTime()
    {
        if ((ticks_++ & 15) == 0 && !timedOut_)
            timedOut_ = TimeIsUp();
        return timedOut_;
    }

    bool TimeIsUp()
    {
        if (options_.stop && options_.stop())
            return true;
        const qint64 wall = timer_.nsecsElapsed();
        if (options_.ceilingMs > 0 && wall >= qint64{options_.ceilingMs} * 1000000)
            return true;
        // The thread's processor time is a system call here, ten times the
        // cost of the wall clock, and the clocks are looked at every few
        // microseconds of work. It cannot grow faster than the wall clock,
        // so it is read only once the wall time since it was last read could
        // have spent the budget: on an idle machine only at the end.
        const qint64 budget = qint64{options_.budgetMs} * 1000000;
        if (processorSpent_ + (wall - wallAtReading_) < budget)
            return false;
        wallAtReading_ = wall;
        processorSpent_ = ProcessorTime::ThreadNanoseconds() - startNanoseconds_;
        return processorSpent_ >= budget;
    }

    // Keeps a complete, consistent board as a picture unless it is one
    // already kept; two different pictures end the search.
    void Record(const Grid& grid)
    {
        for (int i = 0; i < solutionCount_; ++i)
            if (std::memcmp(solutions_[i], grid.rowFilled, sizeof(uint64_t) * rows_) == 0)
                return;
        if (solutionCount_ < 2)
            std::memcpy(solutions_[solutionCount_++], grid.rowFilled, sizeof(uint64_t) * rows_);
    }

    bool Stop() const { return timedOut_ || solutionCount_ >= 2; }

    // Probes and chooses the branching cell. `grid` is propagated on entry.
    NodeResult Evaluate(Frame& frame)
    {
        Grid& grid = frame.grid;
        boardsKept_ = false;
        if (Complete(grid)) {
            Record(grid);
            return NodeResult::Solved;
        }
        if (OutOfTime())
            return NodeResult::Open;
        if (options_.probing)
            return Probe(frame); // which also chooses the branching cell
        for (int r = 0; r < rows_; ++r) {
            const uint64_t open = columnMask_ & ~(grid.rowFilled[r] | grid.rowBlank[r]);
            if (open) {
                frame.row = r;
                frame.column = std::countr_zero(open);
                frame.firstFilled = FirstValueAt(r, frame.column, true);
                return NodeResult::Open;
            }
        }
        return NodeResult::Solved; // unreachable: the grid was not complete
    }

    // Tries every undecided cell both ways until a whole round proves
    // nothing. A try that fails fixes the other value; what both tries of a
    // cell decide alike is fixed too; a try that completes the board is a
    // picture. A try is skipped when an earlier successful try of this round
    // already decided that cell the same way: line logic only ever adds to
    // what it is given, so that try cannot fail either. A try is not made
    // again while none of the lines its propagation read has changed: it
    // would decide the same cells (see ProbeRecord).
    NodeResult Probe(Frame& frame)
    {
        if (probes_ >= kLargeLineCacheAfter && lineCache_.size() < LargeLineCacheSize())
            lineCache_.assign(LargeLineCacheSize(), LineCacheEntry{});
        Grid& grid = frame.grid;
        Sync(grid);
        trialStale_[0] = trialStale_[1] = true;
        bool changed = true;
        while (changed) {
            changed = false;
            ClearSkips();
            long bestScore = std::numeric_limits<long>::min();
            boardsKept_ = false;
            int open = rows_ * columns_ - Decided(grid);
            for (int r = 0; r < rows_; ++r) {
                for (uint64_t cells = columnMask_ & ~(grid.rowFilled[r] | grid.rowBlank[r]); cells;
                     cells &= cells - 1) {
                    const int c = std::countr_zero(cells);
                    const uint64_t bit = uint64_t{1} << c;
                    if ((grid.rowFilled[r] | grid.rowBlank[r]) & bit)
                        continue; // decided earlier in this round
                    const int cell = r * kMax + c;
                    int gained[2] = {0, 0}; // blank, filled
                    bool known[2] = {false, false};
                    bool fresh[2] = {false, false};
                    bool failed = false;
                    for (int value = 1; value >= 0 && !failed; --value) {
                        ProbeRecord& record = records_[2 * cell + value];
                        if (Holds(record)) {
                            gained[value] = record.gained;
                            known[value] = true;
                            continue;
                        }
                        const uint64_t* skip = value ? skipFilled_ : skipBlank_;
                        if (skip[r] & bit)
                            continue;
                        if (OutOfTime())
                            return NodeResult::Open;
                        if (!TryFresh(grid, value, r, c, record)) {
                            if (!Try(grid, r, c, value == 0))
                                return NodeResult::Contradiction;
                            failed = true;
                            break;
                        }
                        known[value] = fresh[value] = true;
                        gained[value] = record.gained;
                        if (record.gained == open) {
                            Record(trials_[value]);
                            if (Stop() && !(probingRoot_ && !timedOut_))
                                return NodeResult::Open;
                        }
                        const Grid& trial = trials_[value];
                        for (uint64_t m = record.rows; m; m &= m - 1) {
                            const int rr = std::countr_zero(m);
                            skipFilled_[rr] |= trial.rowFilled[rr] & ~grid.rowFilled[rr];
                            skipBlank_[rr] |= trial.rowBlank[rr] & ~grid.rowBlank[rr];
                        }
                    }
                    if (!failed && known[0] && known[1] && options_.intersect && !commonTaken_[cell]) {
                        // Both boards are needed: a try known from its record is made again.
                        for (int value = 0; value < 2; ++value)
                            if (!fresh[value])
                                TryFresh(grid, value, r, c, records_[2 * cell + value]);
                        failed = TakeCommon(grid, records_[2 * cell].rows & records_[2 * cell + 1].rows);
                        commonTaken_[cell] = !failed;
                        fresh[0] = fresh[1] = true;
                    }
                    if (failed) {
                        Sync(grid);
                        trialStale_[0] = trialStale_[1] = true;
                        if (Complete(grid)) {
                            Record(grid);
                            return NodeResult::Solved;
                        }
                        changed = true;
                        ClearSkips();
                        open = rows_ * columns_ - Decided(grid);
                        continue;
                    }
                    const long score = Score(gained[0], gained[1], r, c);
                    if (score > bestScore) {
                        bestScore = score;
                        frame.row = r;
                        frame.column = c;
                        frame.firstFilled = FirstValueAt(r, c, gained[1] >= gained[0]);
                        // The branch goes straight into the boards of the
                        // tries when both were made in this round.
                        boardsKept_ = fresh[0] && fresh[1];
                        if (boardsKept_) {
                            Copy(keptBoards_[0], trials_[0]);
                            Copy(keptBoards_[1], trials_[1]);
                        }
                        if (strategy_->branching == Branching::FirstCell)
                            bestScore = std::numeric_limits<long>::max(); // the first cell stays
                    }
                }
            }
        }
        return NodeResult::Open;
    }

    // One try of probing on the trial board of `value` (0: blank), noted in
    // its record; false when it fails. The trial board is `grid` with the
    // lines of its last try put back, or copied whole after a change of
    // `grid` or a failed try, so that a try costs what its propagation
    // touches rather than the size of the board.
    bool TryFresh(const Grid& grid, int value, int row, int column, ProbeRecord& record)
    {
        ++probes_;
        Grid& trial = trials_[value];
        if (trialStale_[value]) {
            Copy(trial, grid);
            trialStale_[value] = false;
        } else {
            for (uint64_t m = trialRows_[value]; m; m &= m - 1) {
                const int r = std::countr_zero(m);
                trial.rowFilled[r] = grid.rowFilled[r];
                trial.rowBlank[r] = grid.rowBlank[r];
            }
            for (uint64_t m = trialColumns_[value]; m; m &= m - 1) {
                const int c = std::countr_zero(m);
                trial.columnFilled[c] = grid.columnFilled[c];
                trial.columnBlank[c] = grid.columnBlank[c];
            }
        }
        readRows_ = readColumns_ = 0;
        newlyDecided_ = 0;
        record.made = 0;
        commonTaken_[row * kMax + column] = false;
        if (!Try(trial, row, column, value == 1)) {
            trialStale_[value] = true;
            return false;
        }
        trialRows_[value] = readRows_;
        trialColumns_[value] = readColumns_;
        record.made = ++clock_;
        record.rows = readRows_;
        record.columns = readColumns_;
        record.gained = 1 + newlyDecided_;
        return true;
    }

    // True when the record's try would decide the same cells again: no line
    // it read has changed since it was made.
    bool Holds(const ProbeRecord& record) const
    {
        if (record.made == 0)
            return false;
        for (uint64_t m = record.rows; m; m &= m - 1)
            if (lineChanged_[std::countr_zero(m)] > record.made)
                return false;
        for (uint64_t m = record.columns; m; m &= m - 1)
            if (lineChanged_[kMax + std::countr_zero(m)] > record.made)
                return false;
        return true;
    }

    // Notes which lines of the board being probed differ from the board the
    // records were last compared with (the search moves between boards, and
    // probing fixes cells), so that the records that read them lapse.
    void Sync(const Grid& grid)
    {
        const uint64_t now = ++clock_;
        for (int r = 0; r < rows_; ++r) {
            if (grid.rowFilled[r] != seen_.rowFilled[r] || grid.rowBlank[r] != seen_.rowBlank[r]) {
                lineChanged_[r] = now;
                seen_.rowFilled[r] = grid.rowFilled[r];
                seen_.rowBlank[r] = grid.rowBlank[r];
            }
        }
        for (int c = 0; c < columns_; ++c) {
            if (grid.columnFilled[c] != seen_.columnFilled[c] || grid.columnBlank[c] != seen_.columnBlank[c]) {
                lineChanged_[kMax + c] = now;
                seen_.columnFilled[c] = grid.columnFilled[c];
                seen_.columnBlank[c] = grid.columnBlank[c];
            }
        }
    }

    // How much the branching choice wants the cell at `row`, `column` whose
    // two tries decided `blank` and `filled` more cells; higher is better.
    long Score(int blank, int filled, int row, int column) const
    {
        const long product = long{blank + 1} * (filled + 1);
        switch (strategy_->branching) {
        case Branching::MostDecided:
            return product;
        case Branching::MostDecidedLearnt: {
            // The product is below 2^24 and the weight is capped at 2^36
            // (only a budget of hours could reach it), so the score stays
            // within 64 bits.
            const int64_t weight = 1 + contradictions_[row] + contradictions_[kMax + column];
            return product * std::min<int64_t>(weight, int64_t{1} << 36);
        }
        case Branching::LeastDecided:
            return -product;
        case Branching::Balanced:
            return -long{std::abs(blank - filled)} * 4096 - product;
        case Branching::LargestMinimum:
            return long{std::min(blank, filled)} * 4096 + product;
        case Branching::FirstCell:
            break;
        }
        return 0;
    }

    void ClearSkips()
    {
        std::memset(skipFilled_, 0, sizeof(uint64_t) * rows_);
        std::memset(skipBlank_, 0, sizeof(uint64_t) * rows_);
    }

    // Fixes in `grid` the cells that both tries of a cell decided alike
    // (both read `rows`); true when there were any. Both tries are consistent supersets of
    // `grid`, so the propagation cannot fail.
    bool TakeCommon(Grid& grid, uint64_t rows)
    {
        uint64_t dirtyRows = 0;
        uint64_t dirtyColumns = 0;
        for (; rows; rows &= rows - 1) {
            const int r = std::countr_zero(rows);
            const uint64_t filled = trials_[0].rowFilled[r] & trials_[1].rowFilled[r] & ~grid.rowFilled[r];
            const uint64_t blank = trials_[0].rowBlank[r] & trials_[1].rowBlank[r] & ~grid.rowBlank[r];
            if (!(filled | blank))
                continue;
            dirtyRows |= uint64_t{1} << r;
            dirtyColumns |= filled | blank;
            for (uint64_t m = filled; m; m &= m - 1)
                grid.Set(r, std::countr_zero(m), true);
            for (uint64_t m = blank; m; m &= m - 1)
                grid.Set(r, std::countr_zero(m), false);
        }
        if (!dirtyRows)
            return false;
        Propagate(grid, dirtyRows, dirtyColumns);
        return true;
    }

    // The value to try first at a branch. Once a picture is known, the value
    // that differs from it leads to a second picture soonest; before that,
    // the choice measured best.
    bool FirstValueAt(int row, int column, bool richerFilled) const
    {
        if (solutionCount_ > 0)
            return !(solutions_[0][row] & (uint64_t{1} << column));
        switch (strategy_->firstValue) {
        case FirstValue::Filled:
            return true;
        case FirstValue::Richer:
            return richerFilled;
        case FirstValue::Poorer:
            break;
        }
        return !richerFilled;
    }

    // One node of a depth-first search: evaluates the node on top and
    // moves to the next one. True once the search is exhausted.
    bool Step(SearchState& search)
    {
        Frame* frames = search.frames.get();
        const NodeResult result = Evaluate(frames[search.top]);
        if (Stop())
            return false;
        if (result == NodeResult::Open && guided_ && solutionCount_ == 0)
            Guide(frames[search.top]);
        if (result == NodeResult::Open) {
            // Each level decides the undecided cell it branches on, so the
            // frames allocated before the search always suffice; should that
            // ever fail, the verdict is "unknown" rather than a write past them.
            if (search.top + 1 >= search.levels) {
                timedOut_ = true;
                return false;
            }
            Frame& parent = frames[search.top];
            parent.pending = true;
            Frame& child = frames[++search.top];
            child.pending = false;
            ++nodes_;
            parent.haveOther = boardsKept_;
            if (boardsKept_) {
                // The probing kept both boards of the branching cell: both
                // are consistent (a failed try would have fixed the cell).
                Copy(child.grid, keptBoards_[parent.firstFilled ? 1 : 0]);
                Copy(parent.other, keptBoards_[parent.firstFilled ? 0 : 1]);
                boardsKept_ = false;
                return false;
            }
            Copy(child.grid, parent.grid);
            if (Try(child.grid, parent.row, parent.column, parent.firstFilled))
                return false;
        }
        // The node on top is finished: go back to the nearest level with a
        // value still to try, and try it in that level's own frame.
        for (;;) {
            if (search.top == 0)
                return true;
            Frame& parent = frames[--search.top];
            if (!parent.pending)
                continue;
            parent.pending = false;
            ++nodes_;
            if (parent.haveOther) {
                Copy(parent.grid, parent.other);
                return false;
            }
            if (Try(parent.grid, parent.row, parent.column, !parent.firstFilled))
                return false;
        }
    }

    // The search from the probed root, or two searches node by node in turn,
    // until one is exhausted or the analysis must stop; true when one was
    // exhausted. Two branching choices side by side cost twice the better
    // one at most.
    bool Search(const Grid& root)
    {
        const int levels = rows_ * columns_ - Decided(root) + 2;
        searches_[0].strategy = {options_.branching, options_.firstValue};
        searches_[1].strategy = {options_.alongside, options_.firstValue};
        const int count = options_.probing && options_.interleave ? 2 : 1;
        for (int i = 0; i < count; ++i)
            searches_[i].Start(levels);
        Copy(searches_[0].frames[0].grid, root);
        strategy_ = &searches_[0].strategy;
        // The first step probes the root. Whatever it left there is proven:
        // a branch that failed at once fixes the other value, which is proven too.
        probingRoot_ = options_.finishRootProbing;
        const bool exhausted = Step(searches_[0]);
        probingRoot_ = false;
        Copy(provenGrid_, searches_[0].frames[0].grid);
        if (exhausted)
            return true;
        if (Stop())
            return false;
        // The second search starts from the root as the first one's probing
        // left it, so the root is probed to the end only once; so does the dive.
        if (count == 2)
            Copy(searches_[1].frames[0].grid, searches_[0].frames[0].grid);
        const bool dive = options_.probing && options_.dive;
        if (dive) {
            dive_.Start(levels);
            Copy(dive_.frames[0].grid, searches_[0].frames[0].grid);
            Copy(diveRoot_, dive_.frames[0].grid);
            for (auto& row : shake_)
                std::fill(std::begin(row), std::end(row), 1.0f);
        }
        // The dive and the search take turns, the search for as much work
        // (probes and branches) as both its turns before, the first worth a
        // round of probing over the open cells, so that the puzzles the dive
        // settles quickly cost little and the others a bounded share more
        // than the search alone would. The dive's share grows with the
        // fourth power of the open part of the probed board (a board that
        // line logic and probing decided much of is the search's) and with
        // how little a try of probing decides there (see DiveWeight). A turn
        // of the dive that runs over its share is paid for in the next.
        const long open = rows_ * columns_ - Decided(searches_[0].frames[0].grid);
        const double openPart = static_cast<double>(open) / (rows_ * columns_);
        // On boards half filled or more the dive probes (see dense_)
        // and takes at most the search's own share: with four times it, the
        // noisy 54 x 54 board of the benchmark that it settles in 1.1 s
        // took 2.9 s, and with a tenth 4 s. And at least a quarter of it,
        // even where tries decide much: on the random 30 x 30 boards its
        // other way of choosing found the second picture of the slowest
        // (148 ms) in a quarter of the time, and the set took 7 % fewer
        // probes (with half the share: 15 % more).
        dense_ = FilledPart() >= kDenseFill;
        const double weight = options_.diveWeight >= 0 ? options_.diveWeight
                              : dense_                 ? std::clamp(DiveWeight(), kLeastProbingDive, 1.0)
                                                       : DiveWeight();
        const double diveShare = openPart * openPart * openPart * openPart * weight;
        long turnWork = std::max<long>(1, open);
        long diveCredit = 0;
        bool diveOver = false;
        for (int turn = count == 2 ? 1 : 0; !Stop(); turnWork *= 2) {
            if (dive && diveShare > 0) {
                // An eighth once a picture is known: on a sparse board the
                // second comes a node or two after the first, and a board
                // where it does not may have no other, which only the search
                // can prove. (Halving the share with each new start of the
                // dive as well cost the sparse boards a third more work.)
                const double part = solutionCount_ > 0 ? 0.125 : 1.0;
                diveCredit += std::max<long>(1, static_cast<long>(static_cast<double>(turnWork) * diveShare * part));
                learning_ = diveContradictions_;
                while (diveCredit > 0 && !Stop() && !diveOver) {
                    const long before = Work();
                    diveOver = DiveStep();
                    diveCredit -= Work() - before;
                }
                learning_ = contradictions_;
            }
            for (const long end = Work() + turnWork; Work() < end && !Stop(); turn = (turn + 1) % count) {
                if (!guided_ && dense_ && count == 1 && solutionCount_ == 0 && options_.beliefsAfter >= 0 &&
                    Work() >= options_.beliefsAfter)
                    StartGuided(searches_[0]);
                strategy_ = &searches_[turn].strategy;
                if (Step(searches_[turn]))
                    return true;
            }
        }
        return false;
    }

    // The dive's weight from the tries of probing on the root: how many
    // cells a try decided on average, itself included. Where a try decides
    // hardly more than its cell (sparse boards: about 1.5), probing learns
    // little for the round over every open cell that each node of the
    // search costs, while a node of the dive costs one propagation: the
    // dive gets four times the share. Where tries decide a few cells more
    // (random boards half filled: 2.5 and more), the search finds pictures
    // sooner and the dive only slows it down: none.
    double DiveWeight() const
    {
        double gained = 0;
        long tries = 0;
        for (const ProbeRecord& record : records_) {
            if (record.made) {
                gained += record.gained;
                ++tries;
            }
        }
        if (tries == 0)
            return 1;
        const double mean = gained / tries;
        return 4 * std::clamp((kNoDiveGain - mean) / (kNoDiveGain - kFullDiveGain), 0.0, 1.0);
    }
    // The part of the board the clues fill (the row clues' sum over the cells).
    double FilledPart() const
    {
        long filled = 0;
        for (int r = 0; r < rows_; ++r)
            for (int j = 0; j < rowClues_[r].count; ++j)
                filled += rowClues_[r].length[j];
        return static_cast<double>(filled) / (rows_ * columns_);
    }
    static constexpr double kDenseFill = 0.45;
    static constexpr double kLeastProbingDive = 0.25;
    static constexpr double kFullDiveGain = 2.0;
    static constexpr double kNoDiveGain = 2.5;

    long Work() const { return probes_ + nodes_; }

    // Belief propagation between the lines, for the search on a dense board
    // that the probing does not settle. There probing leaves nearly every
    // cell open, the first picture is what takes the time, and the search
    // branches on a cell that decides much, with the value whose try decided
    // less: a guess. A wrong guess near the top costs a search of its whole
    // subtree (on the noisy 51 x 59 board of the benchmark the second
    // choice was wrong and took 5 s to refute). The lines' own leanings
    // (see Lean) count each line's placements alone; here each line weighs
    // its placements by what the crossing lines tell of their cells, and
    // tells each cell in turn what its placements say without that cell's
    // own crossing line, back and forth. On the two slowest noisy boards of
    // the benchmark, empty, the beliefs after 12 sweeps had 93 and 97 % of
    // the cells of a picture right (99 % after 25 on the second) and their
    // surest thousand cells all right, where the leanings had 71 % right
    // and 85 and 88 % of their surest thousand; on the two hardest of 300
    // other noisy boards, 81 and 87 %. On a sparse board, which has many
    // pictures, they were no better than the leanings (71 %), and the dive
    // already finds its pictures.

    // Restarts the search from the probed root, now guided (see Guide).
    // The work before is lost, at most beliefsAfter: the early choices of
    // the unguided search are the ones that would stay wrong.
    void StartGuided(SearchState& search)
    {
        guided_ = true;
        if (search.top == 0)
            return;
        search.top = 0;
        search.frames[0].pending = false;
        Copy(search.frames[0].grid, provenGrid_);
    }

    // At a node of the guided search before its first picture: brings the
    // beliefs up to the node's board (kSweepsAtStart sweeps the first time,
    // then one: each node changes the board a little, and the messages
    // carry over), then branches on the surest open cell when it is at
    // least kSure, else on the cell probing chose, and tries the value the
    // beliefs favour first.
    void Guide(Frame& frame)
    {
        for (int sweep = swept_ ? 1 : kSweepsAtStart; sweep > 0; --sweep)
            BeliefSweep(frame.grid);
        swept_ = true;
        float surest = kSure;
        for (int r = 0; r < rows_; ++r) {
            for (uint64_t open = columnMask_ & ~(frame.grid.rowFilled[r] | frame.grid.rowBlank[r]); open;
                 open &= open - 1) {
                const int c = std::countr_zero(open);
                const float belief = rowMessage_[r][c] + columnMessage_[r][c];
                if (std::abs(belief) > surest) {
                    surest = std::abs(belief);
                    frame.row = r;
                    frame.column = c;
                    boardsKept_ = false; // they are the tries of probing's cell
                }
            }
        }
        frame.firstFilled = rowMessage_[frame.row][frame.column] + columnMessage_[frame.row][frame.column] > 0;
    }

    // One sweep: every row from the columns' messages, then every column
    // from the rows' new ones, each message half old and half new (without
    // damping the messages of a dense board swing between sweeps).
    void BeliefSweep(const Grid& grid)
    {
        float prior[kMax];
        float marginal[kMax];
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c)
                prior[c] = columnMessage_[r][c];
            if (!LineLeanings<true>(rowClues_[r], columns_, grid.rowFilled[r], grid.rowBlank[r], marginal, prior))
                continue; // a contradiction, which the search finds itself
            for (int c = 0; c < columns_; ++c)
                rowMessage_[r][c] = Damped(rowMessage_[r][c], marginal[c] - prior[c]);
        }
        for (int c = 0; c < columns_; ++c) {
            for (int r = 0; r < rows_; ++r)
                prior[r] = rowMessage_[r][c];
            if (!LineLeanings<true>(columnClues_[c], rows_, grid.columnFilled[c], grid.columnBlank[c], marginal, prior))
                continue;
            for (int r = 0; r < rows_; ++r)
                columnMessage_[r][c] = Damped(columnMessage_[r][c], marginal[r] - prior[r]);
        }
    }
    // Messages are kept within 2^-8 to 2^8 in odds, so that a line's
    // weights stay far within a double and no cell is ever taken as certain.
    static float Damped(float old, float now)
    {
        return 0.5f * old + 0.5f * std::clamp(now, -kMostMessage, kMostMessage);
    }
    static constexpr float kMostMessage = 8;
    // Measured on the noisy set and on the 24 slowest of 450 other noisy
    // and sparse boards: with two sweeps per node as many boards were
    // settled, but other ones, and on the two slowest of the set any
    // threshold from 4 to 14 (odds of 16 to 16,000) did the same.
    static constexpr int kSweepsAtStart = 20;
    static constexpr float kSure = 6;

    // Brings the leanings of every line up to the board's state, and with
    // them each cell's leaning and each row's most leaning open cell.
    void Lean(const Grid& grid)
    {
        uint64_t changedRows = 0;
        uint64_t changedColumns = 0;
        for (int r = 0; r < rows_; ++r) {
            Leaning& leaning = leanings_[r];
            if (leaning.filled != grid.rowFilled[r] || leaning.blank != grid.rowBlank[r]) {
                leaning.filled = grid.rowFilled[r];
                leaning.blank = grid.rowBlank[r];
                LineLeanings<false>(rowClues_[r], columns_, leaning.filled, leaning.blank, leaning.logit);
                changedRows |= uint64_t{1} << r;
            }
        }
        for (int c = 0; c < columns_; ++c) {
            Leaning& leaning = leanings_[kMax + c];
            if (leaning.filled != grid.columnFilled[c] || leaning.blank != grid.columnBlank[c]) {
                leaning.filled = grid.columnFilled[c];
                leaning.blank = grid.columnBlank[c];
                LineLeanings<false>(columnClues_[c], rows_, leaning.filled, leaning.blank, leaning.logit);
                changedColumns |= uint64_t{1} << c;
            }
        }
        // A changed column changes one cell of every row: that row's best
        // stays unless the cell overtakes it or was it.
        uint64_t recount = changedRows;
        for (uint64_t m = changedColumns; m; m &= m - 1) {
            const int c = std::countr_zero(m);
            const float* columnLogit = leanings_[kMax + c].logit;
            for (int r = 0; r < rows_; ++r) {
                const float lean = (leanings_[r].logit[c] + columnLogit[r]) * shake_[r][c];
                cellLean_[r][c] = lean;
                if (recount >> r & 1)
                    continue;
                if (rowBestColumn_[r] == c)
                    recount |= uint64_t{1} << r;
                else if (std::abs(lean) > rowBest_[r] && !((grid.rowFilled[r] | grid.rowBlank[r]) >> c & 1))
                    rowBest_[r] = std::abs(lean), rowBestColumn_[r] = c;
            }
        }
        for (uint64_t m = changedRows; m; m &= m - 1) {
            const int r = std::countr_zero(m);
            const float* rowLogit = leanings_[r].logit;
            for (int c = 0; c < columns_; ++c)
                cellLean_[r][c] = (rowLogit[c] + leanings_[kMax + c].logit[r]) * shake_[r][c];
        }
        for (uint64_t m = recount; m; m &= m - 1) {
            const int r = std::countr_zero(m);
            rowBest_[r] = -1;
            rowBestColumn_[r] = -1;
            for (uint64_t open = columnMask_ & ~(grid.rowFilled[r] | grid.rowBlank[r]); open; open &= open - 1) {
                const int c = std::countr_zero(open);
                if (std::abs(cellLean_[r][c]) > rowBest_[r]) {
                    rowBest_[r] = std::abs(cellLean_[r][c]);
                    rowBestColumn_[r] = c;
                }
            }
        }
    }

    // The undecided cell whose row and column together lean most strongly
    // one way, and that way (after Lean; the board is not complete).
    void Likeliest(int& row, int& column, bool& filled) const
    {
        float best = -1;
        for (int r = 0; r < rows_; ++r) {
            if (rowBest_[r] > best) {
                best = rowBest_[r];
                row = r;
            }
        }
        column = rowBestColumn_[row];
        filled = cellLean_[row][column] > 0;
    }

    // One node of the dive: a depth-first search for pictures rather than
    // for a proof, which takes at each node the cell whose lines lean most
    // strongly one way, and that way first, with line logic alone. Sparse
    // and noisy boards, where line logic and probing decide little, have
    // many pictures; a guess that follows the clues' own odds rarely goes
    // wrong there, and a node costs a propagation instead of a round of
    // probing. A guess that does go wrong is mostly found out hundreds of
    // levels further down, when line logic at last meets a cell that takes
    // neither value; the boards between were already without a picture, and
    // going back one level at a time would search them all. So from a dead
    // end the dive goes straight back to the deepest board that probing does
    // not prove dead (see DiveJump), and after a number of such jumps
    // without a picture it starts again from the top with the order of its
    // cells shaken (see DiveRestart). It only finds pictures:
    // "unique" and "none" are the search's to prove. True when a run has
    // gone through all its branches: the dive has nothing more to find.
    bool DiveStep()
    {
        if (OutOfTime())
            return false;
        if (solutionCount_ == 0 && jumpsSinceRestart_ >= restartAfter_)
            DiveRestart();
        Frame* frames = dive_.frames.get();
        Frame& frame = frames[dive_.top];
        if (Complete(frame.grid)) {
            Record(frame.grid);
            return DiveBack();
        }
        int row = 0;
        int column = 0;
        bool filled = true;
        // On a board half filled or more, from the first dead end on, every
        // node is probed and a dead one goes back a level (see dense_).
        if (dense_ && diveProbes_) {
            const NodeResult result = Probe(frame);
            if (Stop())
                return false;
            if (result != NodeResult::Open)
                return DiveBack();
        }
        Lean(frame.grid);
        Likeliest(row, column, filled);
        if (dive_.top + 1 >= dive_.levels) {
            timedOut_ = true; // cannot happen: each level decides a cell
            return false;
        }
        ++nodes_;
        Frame& child = frames[dive_.top + 1];
        Copy(child.grid, frame.grid);
        if (Try(child.grid, row, column, filled)) {
            frame.row = row;
            frame.column = column;
            frame.firstFilled = filled;
            frame.pending = true;
            child.pending = false;
            ++dive_.top;
            return false;
        }
        // The other value is forced; the node stays.
        if (Try(frame.grid, row, column, !filled))
            return false;
        if (dense_) {
            diveProbes_ = true;
            return DiveBack();
        }
        return DiveJump(dive_.top);
    }

    // Goes back from a picture to the nearest level with a value still to
    // try, and tries it. True when there is none.
    bool DiveBack()
    {
        Frame* frames = dive_.frames.get();
        for (;;) {
            if (dive_.top == 0)
                return true;
            Frame& parent = frames[--dive_.top];
            if (!parent.pending)
                continue;
            parent.pending = false;
            ++nodes_;
            liveLevel_ = std::min(liveLevel_, dive_.top - 1);
            if (Try(parent.grid, parent.row, parent.column, !parent.firstFilled))
                return false;
        }
    }

    // From the board of level `dead`, which has no picture, to the other
    // value of the branch above the shallowest board that probing proves
    // dead, found by halving between it and the deepest board probing found
    // alive (liveLevel_). Probing proves more on a board with more cells
    // decided, and every board below a level holds that level's cells, so
    // the boards it proves dead form the lower part of the path. Every
    // frame below the top has its branch's other value still to try (a
    // level is only left downwards by a branch), and those below the dead
    // board lead to boards holding its cells: none has a picture. The dive
    // probes only here: probing its board every 64 levels as well, to find
    // dead boards sooner, cost the sparse set a third more work. True when
    // there is no level to go back to.
    bool DiveJump(int dead)
    {
        Frame* frames = dive_.frames.get();
        for (;;) {
            int low = std::min(liveLevel_ + 1, dead);
            int high = dead;
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (ProvedDead(frames[middle].grid)) {
                    high = middle;
                } else {
                    low = middle + 1;
                    liveLevel_ = middle;
                }
                if (Stop())
                    return false;
            }
            ++jumpsSinceRestart_;
            if (low == 0)
                return true;
            const int level = low - 1;
            dive_.top = level;
            Frame& parent = frames[level];
            parent.pending = false;
            ++nodes_;
            liveLevel_ = std::min(liveLevel_, level - 1);
            if (Try(parent.grid, parent.row, parent.column, !parent.firstFilled))
                return false;
            dead = level;
        }
    }

    // Probes a copy of the board; true when probing finds it without a
    // picture. Otherwise the board keeps what probing fixed.
    bool ProvedDead(Grid& grid)
    {
        Copy(checkFrame_.grid, grid);
        const NodeResult result = Probe(checkFrame_);
        if (result == NodeResult::Contradiction)
            return true;
        if (result == NodeResult::Open && !Stop())
            Copy(grid, checkFrame_.grid);
        return false;
    }

    // Starts the dive again from the probed root, its order of cells shaken:
    // each cell's leaning is scaled by a factor of its own between 1/2 and
    // 3/2, drawn anew for each run (which keeps the value it leans to). A
    // wrong guess near the top costs a run everything below it; runs that
    // guess differently and each get half as many jumps again as the last
    // find a picture where one run would go on searching a subtree without
    // one. Only before the first picture: after it the dive stays in the
    // part of the tree where pictures are.
    void DiveRestart()
    {
        jumpsSinceRestart_ = 0;
        restartAfter_ += restartAfter_ / 2;
        dive_.top = 0;
        dive_.frames[0].pending = false;
        Copy(dive_.frames[0].grid, diveRoot_);
        liveLevel_ = -1;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                shuffle_ = shuffle_ * 6364136223846793005u + 1442695040888963407u;
                shake_[r][c] = 0.5f + static_cast<float>(shuffle_ >> 40) / float(1 << 24);
            }
        }
        // Every line's leanings are worked out anew with the new factors.
        for (Leaning& leaning : leanings_)
            leaning.filled = leaning.blank = ~uint64_t{0};
    }

    QStringList Proven(const Grid& grid) const
    {
        QStringList rows;
        for (int r = 0; r < rows_; ++r) {
            QString line(columns_, u'?');
            for (int c = 0; c < columns_; ++c)
                if (grid.rowFilled[r] & (uint64_t{1} << c))
                    line[c] = u'#';
                else if (grid.rowBlank[r] & (uint64_t{1} << c))
                    line[c] = u'.';
            rows << line;
        }
        return rows;
    }

    QStringList Picture(const uint64_t* rows) const
    {
        QStringList picture;
        for (int r = 0; r < rows_; ++r) {
            QString line(columns_, u'.');
            for (int c = 0; c < columns_; ++c)
                if (rows[r] & (uint64_t{1} << c))
                    line[c] = u'#';
            picture << line;
        }
        return picture;
    }

    // A result of line logic, in a table indexed by a hash of the key (a
    // newer result replaces an older one in its slot): the decided cells
    // before, with the line's number, and after; after is all ones when the
    // line had no placement. The empty entry has all ones as its key, which
    // no line state has.
    struct LineCacheEntry {
        uint64_t keyFilled = ~uint64_t{0};
        uint64_t keyBlank = ~uint64_t{0};
        uint64_t filled = 0;
        uint64_t blank = 0;
    };
    static constexpr size_t kLineCacheSize = size_t{1} << 14;
    // Once an analysis has made this many probes, the table is made anew
    // with sixteen entries per cell, as a power of two (up to 32 x 32 the
    // size it had; 2 MB at 60 x 60): a round of probing meets about four
    // line states per cell (two tries, a row and a column each), and a
    // table that holds several rounds keeps the states that a branch leaves
    // alone. On the slowest noisy 54 x 54 board of the benchmark 2^16
    // entries found 52 % of the lines in the table instead of 45 %, and the
    // slowest noisy and sparse boards took 0 to 9 % less processor time.
    // Making the large table at the start cost the generator's 60 x 60
    // puzzles a tenth more (most of their analyses are over in a few
    // thousand probes); after 50,000 probes (some 40 ms) it is a small part.
    static constexpr long kLargeLineCacheAfter = 50000;
    size_t LargeLineCacheSize() const
    {
        const size_t wanted = size_t{16} * rows_ * columns_;
        size_t size = kLineCacheSize;
        while (size < wanted)
            size *= 2;
        return size;
    }
    std::vector<LineCacheEntry> lineCache_;

    // Which share of the table of line results each line uses (the rows,
    // then kMax + the columns), and the clue that share is solved with.
    struct LineKind {
        const LineClue* own = nullptr;
        const LineClue* clue = nullptr;
        int cells = 0;
        int id = -1;
        // The line's clue is the share's read backwards.
        bool mirrored = false;
        // The clue reads the same both ways.
        bool symmetric = false;
    };
    LineKind kinds_[2 * kMax];

    std::vector<ProbeRecord> records_;
    // The cell's two tries, as recorded, have had their common cells taken.
    std::vector<uint8_t> commonTaken_;
    // When each line (the rows, then kMax + the columns) last changed, and
    // the board those changes were seen against.
    uint64_t lineChanged_[2 * kMax] = {};
    Grid seen_;
    uint64_t clock_ = 0;
    // The lines the current propagation has read, and how many cells it
    // has decided.
    uint64_t readRows_ = 0;
    uint64_t readColumns_ = 0;
    int newlyDecided_ = 0;
    // The lines of each trial board that differ from the board probed, or
    // stale: the trial must be copied whole.
    uint64_t trialRows_[2] = {};
    uint64_t trialColumns_[2] = {};
    bool trialStale_[2] = {true, true};
    // The boards of the tries of the branching cell, when kept.
    Grid keptBoards_[2];
    bool boardsKept_ = false;

    // How often line logic found each line (the rows, then kMax + the
    // columns) without a placement, in probing and in the search alike:
    // what MostDecidedLearnt learns from.
    int64_t contradictions_[2 * kMax] = {};
    // Where the contradictions are counted: the dive's own go apart, so that
    // the search branches as it would alone.
    int64_t diveContradictions_[2 * kMax] = {};
    int64_t* learning_ = contradictions_;

    AnalysisOptions options_;
    int rows_ = 0;
    int columns_ = 0;
    uint64_t rowMask_ = 0;
    uint64_t columnMask_ = 0;
    bool valid_ = false;
    LineClue rowClues_[kMax];
    LineClue columnClues_[kMax];
    Grid rootGrid_;
    // The root as line logic and probing left it (Analysis::proven).
    Grid provenGrid_;
    bool haveProven_ = false;
    // The first step is probing the root to the end (finishRootProbing).
    bool probingRoot_ = false;
    Grid trials_[2]; // the tries of one cell: blank, filled
    uint64_t skipFilled_[kMax] = {};
    uint64_t skipBlank_[kMax] = {};
    SearchState dive_;
    // The leanings of each line (the rows, then kMax + the columns), with
    // the state they were worked out for.
    struct Leaning {
        uint64_t filled = ~uint64_t{0};
        uint64_t blank = ~uint64_t{0};
        float logit[kMax] = {};
    };
    Leaning leanings_[2 * kMax];
    // The leaning of each cell (the sum of its row's and column's), and each
    // row's most leaning open cell (-1: none open).
    float cellLean_[kMax][kMax] = {};
    float rowBest_[kMax] = {};
    int rowBestColumn_[kMax] = {};
    // The deepest level of the dive whose board probing found alive (-1:
    // none); the boards above it are alive too.
    int liveLevel_ = -1;
    Frame checkFrame_;
    // Jumps since the dive last started, and how many make it start again
    // (measured on the sparse set: 5 did best, 3 and 10 cost half as much
    // again, 20 twice as much).
    long jumpsSinceRestart_ = 0;
    long restartAfter_ = 5;
    // The clues fill 45 % of the board or more (kDenseFill). There the dive,
    // from its first dead end on, probes every node and goes back one level
    // at a time, without jumps or new starts: a cell's leaning is near even,
    // the guesses go wrong often and line logic alone finds it out too late;
    // the jumps and new starts, which settled the sparse boards, left two
    // noisy ones of the benchmark (51 x 59 at 53 %, 54 x 54 at 50 %)
    // "unknown" after 3.5 s that probing at every node decides in 1.1 s and
    // 6 s. And there the search may be guided (see StartGuided).
    bool dense_ = false;
    // Belief propagation (see BeliefSweep): each line's message to each of
    // its cells, in log2 odds of filled; a cell's belief is the sum of its
    // row's and its column's.
    float rowMessage_[kMax][kMax] = {};
    float columnMessage_[kMax][kMax] = {};
    // The search is guided, and the beliefs have been swept.
    bool guided_ = false;
    bool swept_ = false;
    bool diveProbes_ = false;
    Grid diveRoot_;
    // Each cell's factor on its leaning, for the run of the dive, and the
    // state of the generator that draws them (fixed, so that an analysis
    // always takes the same course).
    float shake_[kMax][kMax];
    uint64_t shuffle_ = 20261213;
    // The two searches and the one being stepped.
    SearchState searches_[2];
    const Strategy* strategy_ = &searches_[0].strategy;
    uint64_t solutions_[2][kMax] = {};
    int solutionCount_ = 0;
    long nodes_ = 0;
    long probes_ = 0;
    unsigned ticks_ = 0;
    bool timedOut_ = false;
    QElapsedTimer timer_;
    qint64 startNanoseconds_ = 0;
    // The processor time spent when last read, and the wall clock then.
    qint64 processorSpent_ = 0;
    qint64 wallAtReading_ = 0;
};

} // namespace

QString VerdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Unique:
        return QStringLiteral("unique");
    case Verdict::Multiple:
        return QStringLiteral("multiple");
    case Verdict::None:
        return QStringLiteral("none");
    case Verdict::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

PuzzleClues CluesOf(const BoardModel& model, int rows, int columns)
{
    PuzzleClues puzzle;
    puzzle.rows = rows;
    puzzle.columns = columns;
    const auto line = [](const Grid61& clues, int index) {
        std::vector<int> numbers;
        const int count = clues[index][0];
        for (int k = 1; k <= count && k <= kMaxLine; ++k)
            numbers.push_back(clues[index][k]);
        if (numbers.size() == 1 && numbers[0] == 0)
            numbers.clear(); // "0": an empty line
        return numbers;
    };
    for (int r = 1; r <= rows && r <= kMaxLine; ++r)
        puzzle.rowClues.push_back(line(model.RowClues, r));
    for (int c = 1; c <= columns && c <= kMaxLine; ++c)
        puzzle.columnClues.push_back(line(model.ColumnClues, c));
    return puzzle;
}

Analysis Analyse(const PuzzleClues& puzzle, const AnalysisOptions& options)
{
    // Large (about 4 KB per search level) and used once: on the heap.
    auto analyser = std::make_unique<Analyser>(puzzle, options);
    return analyser->Run();
}

bool SatisfiesClues(const PuzzleClues& puzzle, const QStringList& picture)
{
    if (picture.size() != puzzle.rows || static_cast<int>(puzzle.rowClues.size()) != puzzle.rows ||
        static_cast<int>(puzzle.columnClues.size()) != puzzle.columns)
        return false;
    const auto runs = [](auto cellAt, int cells) {
        std::vector<int> found;
        int run = 0;
        for (int i = 0; i <= cells; ++i) {
            if (i < cells && cellAt(i)) {
                ++run;
            } else if (run > 0) {
                found.push_back(run);
                run = 0;
            }
        }
        return found;
    };
    for (int r = 0; r < puzzle.rows; ++r) {
        if (picture[r].size() != puzzle.columns)
            return false;
        if (runs([&](int c) { return picture[r][c] == u'#'; }, puzzle.columns) != puzzle.rowClues[r])
            return false;
    }
    for (int c = 0; c < puzzle.columns; ++c)
        if (runs([&](int r) { return picture[r][c] == u'#'; }, puzzle.rows) != puzzle.columnClues[c])
            return false;
    return true;
}

} // namespace velin::search
