#pragma once
// Random pictures that look drawn rather than like noise: a smooth random
// field (values on a coarse lattice, blended between its points, with a
// finer layer of half the weight for detail) cut at the level that fills the
// share of cells asked for, then cleared of specks. Shapes come out as
// rounded blobs and bands, with holes, the way a picture is drawn in
// strokes; the coarser the lattice, the larger the shapes.
#include "generator/Picture.h"
#include "generator/SeededRandom.h"

namespace velin::generator {

struct ShapeStyle {
    int spacing = 6;        // cells between the points of the coarse lattice (2 or more)
    int fillPercent = 52;   // share of cells filled by the cut
    bool symmetric = false; // the right half is the left half's mirror image
};

Picture DrawShapes(SeededRandom& random, int rows, int columns, const ShapeStyle& style);

// Clears filled groups of fewer than `least` cells (sides touching) and fills
// blank groups as small that do not reach the edge. Mirror images stay mirror
// images.
void ClearSpecks(Picture& picture, int least);

} // namespace velin::generator
