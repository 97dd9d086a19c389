#pragma once
// A picture of the generator: rows x columns cells, filled or blank, held as
// one bit mask per row (bit c is column c, from 0), as the analysis holds
// its lines. Pictures are at most 60 x 60.
#include "solver/search/Analysis.h"

#include <QStringList>
#include <cstdint>
#include <vector>

namespace velin::generator {

inline constexpr int kMaxCells = 60;

struct Picture {
    int rows = 0;
    int columns = 0;
    std::vector<uint64_t> cells; // one mask per row

    Picture() = default;
    Picture(int rowCount, int columnCount) : rows(rowCount), columns(columnCount), cells(size_t(rowCount), 0) {}

    bool At(int r, int c) const { return (cells[size_t(r)] >> c) & 1; }
    void Set(int r, int c, bool filled)
    {
        const uint64_t bit = uint64_t{1} << c;
        cells[size_t(r)] = filled ? cells[size_t(r)] | bit : cells[size_t(r)] & ~bit;
    }
    void Flip(int r, int c) { cells[size_t(r)] ^= uint64_t{1} << c; }
    // Column c as a mask, bit r for row r.
    uint64_t Column(int c) const;
    int FilledCount() const;
    // Rows and columns without a filled cell.
    int EmptyLines() const;
    // Cells in which the two pictures (of one size) differ.
    int Differences(const Picture& other) const;
    bool IsMirrorImage() const;

    bool operator==(const Picture& other) const = default;
};

// The runs of filled cells of a line held as a mask.
std::vector<int> RunsOf(uint64_t line);

// The clues the picture gives, as the analysis takes them.
search::PuzzleClues CluesOf(const Picture& picture);

// Rows of '#' (filled) and '.' (blank), as the analysis gives its pictures.
QStringList TextRows(const Picture& picture);
// The picture of such rows; an empty picture when they are ragged or hold
// another character.
Picture FromTextRows(const QStringList& rows);

} // namespace velin::generator
