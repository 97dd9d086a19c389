#include "play/ClueGreying.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velin::ClueGreying {

namespace {

// The ways the clue's runs can be laid over the line as it stands, counted
// from both ends: Before[i][j] when cells 0..i-1 can hold exactly runs
// 1..j, After[i][j] when cells i..n-1 can hold exactly runs j..count (every
// filled cell inside a run, no blank cell in one, runs at least a cell
// apart). The line agrees with its clue when Before[n][count].
struct Layings {
    std::array<std::array<bool, kMaxLine + 2>, kMaxLine + 1> Before{};
    std::array<std::array<bool, kMaxLine + 2>, kMaxLine + 1> After{};
};

Layings Lay(const std::array<int16_t, kMaxLine + 1>& clue, int count, std::span<const int16_t> cells)
{
    const int n = static_cast<int>(cells.size());
    // blanks[i]: the blank cells among 0..i-1, so a stretch without a blank
    // is seen at once.
    std::array<int, kMaxLine + 1> blanks{};
    for (int i = 0; i < n; ++i)
        blanks[i + 1] = blanks[i] + (cells[i] == kBlank ? 1 : 0);
    const auto noBlank = [&](int from, int to) { return blanks[to] == blanks[from]; };
    // The fewest cells that hold runs 1..j, and runs j..count. A laying of
    // the first j runs in cells 0..i-1 with no room left for the others
    // leads to no laying of the whole line, nor does anything built on it:
    // those are never looked at, which leaves a few numbers to try per cell.
    std::array<int, kMaxLine + 2> first{};
    std::array<int, kMaxLine + 2> last{};
    for (int j = 1; j <= count; ++j)
        first[j] = first[j - 1] + clue[j] + (j > 1 ? 1 : 0);
    for (int j = count; j >= 1; --j)
        last[j] = last[j + 1] + clue[j] + (j < count ? 1 : 0);

    Layings lay;
    lay.Before[0][0] = true;
    int fewest = 0;
    int most = 0;
    for (int i = 1; i <= n; ++i) {
        while (most < count && first[most + 1] <= i)
            ++most;
        while (fewest < count && last[fewest + 1] > n - i)
            ++fewest;
        for (int j = fewest; j <= most; ++j) {
            // Cell i-1 outside every run, or the last cell of run j.
            bool can = cells[i - 1] != kFilled && lay.Before[i - 1][j];
            if (!can && j >= 1) {
                const int start = i - clue[j];
                if (start >= 0 && noBlank(start, i))
                    can = start == 0 ? j == 1 : cells[start - 1] != kFilled && lay.Before[start - 1][j - 1];
            }
            lay.Before[i][j] = can;
        }
    }
    lay.After[n][count + 1] = true;
    fewest = count + 1;
    most = count + 1;
    for (int i = n - 1; i >= 0; --i) {
        while (fewest > 1 && last[fewest - 1] <= n - i)
            --fewest;
        while (most > 1 && first[most - 1] > i)
            --most;
        for (int j = most; j >= fewest; --j) {
            // Cell i outside every run, or the first cell of run j.
            bool can = cells[i] != kFilled && lay.After[i + 1][j];
            if (!can && j <= count) {
                const int end = i + clue[j];
                if (end <= n && noBlank(i, end))
                    can = end == n ? j == count : cells[end] != kFilled && lay.After[end + 1][j + 1];
            }
            lay.After[i][j] = can;
        }
    }
    return lay;
}

} // namespace

Met MetNumbers(const std::array<int16_t, kMaxLine + 1>& clue, std::span<const int16_t> cells)
{
    Met met;
    const int count = std::clamp<int>(clue[0], 0, kMaxLine);
    if (cells.size() > kMaxLine)
        cells = cells.first(kMaxLine);
    const bool anyFilled = std::find(cells.begin(), cells.end(), kFilled) != cells.end();
    if (count == 1 && clue[1] == 0) {
        if (!anyFilled)
            met.set(1);
        return met;
    }
    if (count == 0)
        return met;
    // A zero among several numbers leaves the line without a picture.
    for (int k = 1; k <= count; ++k)
        if (clue[k] <= 0)
            return met;

    // The filled runs, separated by anything else: when they are the clue,
    // every number is met.
    std::vector<int> runs;
    int run = 0;
    for (const int16_t cell : cells) {
        if (cell == kFilled) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.push_back(run);
    if (static_cast<int>(runs.size()) == count &&
        std::equal(runs.begin(), runs.end(), clue.begin() + 1, [](int r, int16_t n) { return r == n; })) {
        for (int k = 1; k <= count; ++k)
            met.set(k);
        return met;
    }

    const int n = static_cast<int>(cells.size());
    const Layings lay = Lay(clue, count, cells);
    if (!lay.Before[n][count])
        return met;
    // Each run closed on both sides is one of the clue's runs in every
    // laying; it meets number k when k is the only one it can be.
    for (int a = 0; a < n;) {
        if (cells[a] != kFilled) {
            ++a;
            continue;
        }
        int b = a;
        while (b < n && cells[b] == kFilled)
            ++b;
        const bool closed = (a == 0 || cells[a - 1] == kBlank) && (b == n || cells[b] == kBlank);
        if (closed) {
            int only = 0;
            int candidates = 0;
            for (int k = 1; k <= count && candidates < 2; ++k) {
                if (clue[k] == b - a && lay.Before[a][k - 1] && lay.After[b][k + 1]) {
                    only = k;
                    ++candidates;
                }
            }
            if (candidates == 1)
                met.set(only);
        }
        a = b;
    }
    return met;
}

Met MetInRow(const BoardModel& model, int row, int columnCount)
{
    const int columns = std::clamp(columnCount, 0, kMaxLine);
    return MetNumbers(model.RowClues[row], std::span<const int16_t>(model.Board[row].data() + 1, columns));
}

Met MetInColumn(const BoardModel& model, int column, int rowCount)
{
    const int rows = std::clamp(rowCount, 0, kMaxLine);
    std::array<int16_t, kMaxLine> cells{};
    for (int r = 1; r <= rows; ++r)
        cells[r - 1] = model.Board[r][column];
    return MetNumbers(model.ColumnClues[column], std::span<const int16_t>(cells.data(), rows));
}

} // namespace velin::ClueGreying
