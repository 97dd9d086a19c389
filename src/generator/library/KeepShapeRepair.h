#pragma once
// Making a library picture's clues tell it apart by changing as few cells as
// it takes, and only cells whose change the picture does not show: a cell on
// the edge of a shape whose change keeps every piece whole and every opening
// open (a "simple" cell of digital topology, its 3 x 3 neighbourhood holding
// one piece of filled cells around it and one run of blank cells joined to
// it). So no shape is split, no eye or window is filled, no new dot or hole
// appears; an edge only moves by a cell. Where the other picture of the
// clues differs only in cells that would break a shape, the repair gives up:
// the picture is not offered at that size.
#include "generator/Picture.h"
#include "solver/search/Analysis.h"

#include <QPoint>
#include <vector>

namespace velin::library {

// Whether changing the cell keeps the pieces and openings of the picture as
// they are (outside the picture counts as blank).
bool ChangeKeepsShape(const generator::Picture& picture, int r, int c);

struct ShapeRepair {
    bool unique = false;
    search::Analysis analysis;   // the last analysis made
    std::vector<QPoint> changed; // the cells changed, x the column and y the row
};

// Changes one cell at a time where the picture and another picture of its
// clues differ (the one that keeps the shape and fits its neighbours best)
// until the analysis finds the picture the only one, at most `maxChanges`
// times.
ShapeRepair MakeUniqueKeepingShape(generator::Picture& picture, int maxChanges, const search::AnalysisOptions& options);

// Moves the sweeps of complete line logic up into lo..hi (a puzzle too easy
// for the range it should serve) by changing cells that keep the shape, one
// at a time, each time the one that adds most sweeps while line logic still
// decides every cell, at most `maxChanges`. The picture must be decided by
// line logic on entry. Returns the cells changed; the picture is as it was
// (and nothing is returned) when the range was not reached.
std::vector<QPoint> RaiseSweepsKeepingShape(generator::Picture& picture, int lo, int hi, int maxChanges);

} // namespace velin::library
