#pragma once
// Changing as few cells of a picture as it takes to make its clues tell it
// apart: for line logic alone (the generator's easier difficulties, and what
// the game's own solver can finish), for the analysis' exactly-one-picture
// verdict (images, and the harder difficulties), and steering the number of
// sweeps line logic takes into a range. Changes are made where they show
// least: at cells line logic leaves open or where two pictures differ, and
// to the colour most of the cell's neighbours have. A mirror image stays
// one: its cells change in pairs.
#include "generator/Picture.h"
#include "generator/SeededRandom.h"
#include "solver/search/Analysis.h"

#include <functional>

namespace velin::generator {

struct RepairLimits {
    int maxChanges = 40;    // cells changed at most (a pair counts two)
    bool symmetric = false; // change mirror pairs together
};

// Changes open cells, one (or one pair) at a time, each time the one that
// leaves line logic the fewest open cells, until line logic decides the
// whole picture. False when it could not within the limits. `changed`
// counts the cells changed, whatever the outcome.
bool RepairForLines(Picture& picture, const RepairLimits& limits, int& changed);

// Moves the sweeps of complete line logic into lo..hi by changing cells on
// the edges of shapes, keeping only the changes after which line logic
// still decides every cell and the sweeps come no farther from the range.
// The picture must be decided by line logic on entry. False when the range
// was not reached within the limits and `tries` changes tried.
bool SteerSweeps(Picture& picture, SeededRandom& random, int lo, int hi, int tries, const RepairLimits& limits,
                 int& changed);

// Changes, all at once, every cell whose eight neighbours hold at least
// `margin` more of the other colour than of its own: lone dots and pinholes
// (margin 6), then ragged corners (4), then every cell the majority outvotes
// (2). Returns the cells changed. For an image whose clues are too open for
// the analysis: grain, not shapes, is what makes them so.
int Smooth(Picture& picture, int margin);

struct UniqueRepair {
    search::Analysis analysis; // the last analysis made
    bool unique = false;
};

// Changes a cell where the picture and another picture of its clues differ
// and asks the analysis again, until the picture is the only one. One cell a
// time: a changed clue often rules out more than the one patch of
// differences it was meant for, so mending every patch at once would change
// more cells than it takes. Stops on a verdict other than unique or multiple,
// past the limits, or when `stop` says so (it is asked before each analysis).
// `analysed` is the picture's analysis as it stands, when it was made already.
UniqueRepair RepairForUniqueness(Picture& picture, const RepairLimits& limits, const search::AnalysisOptions& options,
                                 int& changed, const std::function<bool()>& stop = {},
                                 const search::Analysis* analysed = nullptr);

} // namespace velin::generator
