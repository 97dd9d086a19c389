#pragma once
// The puzzle generator: new puzzles with exactly one picture at the
// difficulty asked for, from random drawn pictures or from an image's cells.
// Every puzzle it gives was proven to have one picture by the analysis, and
// measured by the rule that gives imported puzzles their difficulty (sweeps
// of line logic; 6 needs probing; 7 needs search); one asked for at 1 to 5 is
// also finished by the game's own solver. The same request and seed give the
// same puzzle on every machine: the work is bounded by counts, and the clock
// can only make a request fail, never change what it makes.
#include "generator/Picture.h"
#include "solver/search/Analysis.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace velin::generator {

inline constexpr int kSmallestSide = 5;
inline constexpr int kLargestSide = kMaxCells;
inline constexpr int kEasiest = 1;
inline constexpr int kHardest = 7;

// Library is a picture of the picture library (generator/library), given
// whole by library::GiveNext: Generate never draws it.
enum class Kind { Shapes, Symmetric, Image, Library };

struct Request {
    int rows = 20;
    int columns = 20;
    int difficulty = 3;
    Kind kind = Kind::Shapes; // Shapes or Symmetric; images go through MakeUnique
    uint64_t seed = 0;
};

struct Outcome {
    bool made = false;
    bool stopped = false; // the caller's stop came first
    Picture picture;
    int difficulty = 0;   // as measured
    int changedCells = 0; // cells changed from the picture first drawn or read
    int attempts = 0;     // pictures drawn
    qint64 micros = 0;
    search::Analysis analysis;
};

// Asked between pictures and before each analysis; true ends the work.
using Stop = std::function<bool()>;

// A puzzle for the request, or made == false when none of the pictures it
// may draw (a fixed number for the size and difficulty) reached the
// difficulty, or when `stop` said so.
Outcome Generate(const Request& request, const Stop& stop = {});

// The picture made into a puzzle with exactly one picture by changing as few
// cells as it takes; the difficulty is what it measures.
Outcome MakeUnique(const Picture& picture, const Stop& stop = {});

// Whether a request for a size and difficulty can be met, as measured with
// the generator's own budget (velin-bench-generate --reach): the easier
// difficulties need enough sweeps of line logic, which small grids cannot
// take, and 7 needs a second picture hidden deep, which small grids do not
// hide. What counts is rows + columns (the pictures' shapes are drawn to
// their mean side). Never: no picture of the measured sizes of that sum or
// less reached it. Sometimes: some did; from some sum on every one did,
// except on narrow grids (the shorter side half the longer or less), which
// reach 3 to 7 only now and then.
enum class Reach { Always, Sometimes, Never };
Reach ReachOf(int rows, int columns, int difficulty, Kind kind);
// The least rows + columns at which the difficulty is ever reached.
int LeastSideSum(int difficulty, Kind kind);

// The share of filled cells a generated picture may have. Most are well
// within; only pictures that need search come near the least, since a
// picture with fewer filled cells hides a second picture deeper.
inline constexpr int kLeastFilledPercent = 38;
inline constexpr int kMostFilledPercent = 65;

// Whether a picture may be written as a generated puzzle: between 38 and 65 %
// of its cells filled and at most two rows or columns empty.
bool LooksDrawn(const Picture& picture);

// The words for a kind in the game's texts: "形", "左右対称", "画像ファイル".
QString KindName(Kind kind);

} // namespace velin::generator
