/*
 * Bit-mask work on a Picture, one uint64_t per row with bit c for column c, and its conversion to
 * clues and to rows of text. Columns are gathered bit by bit from the rows. RunsOf reads runs with
 * bit counts.
 */
#include "generator/Picture.h"

#include <bit>

namespace velin::generator {

uint64_t Picture::Column(int c) const
{
    uint64_t column = 0;
    for (int r = 0; r < rows; ++r)
        column |= ((cells[size_t(r)] >> c) & 1) << r;
    return column;
}

int Picture::FilledCount() const
{
    int count = 0;
    for (uint64_t row : cells)
        count += std::popcount(row);
    return count;
}

int Picture::EmptyLines() const
{
    int empty = 0;
    uint64_t used = 0;
    for (uint64_t row : cells) {
        empty += row == 0;
        used |= row;
    }
    // Rows are counted empty one by one; a column is empty when no row has its bit, so with 5
    // columns and 3 bits set in used, 2 are empty.
    return empty + columns - std::popcount(used);
}

int Picture::Differences(const Picture& other) const
{
    int count = 0;
    // Only rows that both pictures have are compared.
    for (int r = 0; r < rows && r < other.rows; ++r)
        count += std::popcount(cells[size_t(r)] ^ other.cells[size_t(r)]);
    return count;
}

bool Picture::IsMirrorImage() const
{
    // Column c is compared with columns - 1 - c; the middle column of an odd width is never
    // compared.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns / 2; ++c)
            if (At(r, c) != At(r, columns - 1 - c))
                return false;
    return true;
}

std::vector<int> RunsOf(uint64_t line)
{
    std::vector<int> runs;
    while (line) {
        // For 0b1110110: start 1, length 2, bits below 3 cleared; then start 4, length 3; runs {2,
        // 3}.
        const int start = std::countr_zero(line);
        const int length = std::countr_one(line >> start);
        runs.push_back(length);
        // A shift by 64 is undefined, so a run that reaches bit 63 ends the loop directly.
        line = start + length >= 64 ? 0 : line & ~((uint64_t{1} << (start + length)) - 1);
    }
    return runs;
}

search::PuzzleClues CluesOf(const Picture& picture)
{
    search::PuzzleClues clues;
    clues.rows = picture.rows;
    clues.columns = picture.columns;
    for (int r = 0; r < picture.rows; ++r)
        clues.rowClues.push_back(RunsOf(picture.cells[size_t(r)]));
    for (int c = 0; c < picture.columns; ++c)
        clues.columnClues.push_back(RunsOf(picture.Column(c)));
    return clues;
}

QStringList TextRows(const Picture& picture)
{
    QStringList rows;
    for (int r = 0; r < picture.rows; ++r) {
        QString row(picture.columns, u'.');
        for (int c = 0; c < picture.columns; ++c)
            if (picture.At(r, c))
                row[c] = u'#';
        rows << row;
    }
    return rows;
}

Picture FromTextRows(const QStringList& rows)
{
    // Bounds are checked before any mask is made: more than kMaxCells rows or columns gives the
    // empty picture.
    if (rows.isEmpty() || rows.size() > kMaxCells || rows.first().isEmpty() || rows.first().size() > kMaxCells)
        return {};
    Picture picture(int(rows.size()), int(rows.first().size()));
    for (int r = 0; r < picture.rows; ++r) {
        const QString& row = rows.at(r);
        if (row.size() != picture.columns)
            return {};
        for (int c = 0; c < picture.columns; ++c) {
            if (row.at(c) != u'#' && row.at(c) != u'.')
                return {};
            picture.Set(r, c, row.at(c) == u'#');
        }
    }
    return picture;
}

} // namespace velin::generator
