#include "board/ClueGreying.h"

#include <algorithm>
#include <vector>

namespace velin::ClueGreying {

namespace {

struct EndPass {
    int met = 0;         // numbers met from this end
    bool excess = false; // a run was reached after the last number
};

// Walks the line from one end (step +1 from the first cell, -1 from the
// last), meeting numbers from that end while every run is reached without
// an undecided cell and closed by a blank or the edge. number(i) is the i-th
// number counted from that end, 0-based.
template <typename Number> EndPass Walk(std::span<const int16_t> cells, int step, int count, Number number)
{
    EndPass pass;
    const int length = static_cast<int>(cells.size());
    int i = step > 0 ? 0 : length - 1;
    const auto inside = [&](int at) { return at >= 0 && at < length; };
    for (;;) {
        while (inside(i) && cells[i] == kBlank)
            i += step;
        if (!inside(i) || cells[i] != kFilled)
            return pass; // the edge, or an undecided cell
        if (pass.met == count) {
            pass.excess = true;
            return pass;
        }
        int run = 0;
        while (inside(i) && cells[i] == kFilled) {
            ++run;
            i += step;
        }
        if (inside(i) && cells[i] != kBlank)
            return pass; // the run may still grow
        if (run != number(pass.met))
            return pass;
        ++pass.met;
    }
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

    const EndPass left = Walk(cells, 1, count, [&](int i) { return clue[1 + i]; });
    const EndPass right = Walk(cells, -1, count, [&](int i) { return clue[count - i]; });
    if (left.excess || right.excess || left.met + right.met > count)
        return met;
    for (int k = 1; k <= left.met; ++k)
        met.set(k);
    for (int k = count - right.met + 1; k <= count; ++k)
        met.set(k);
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
