#pragma once
// A library picture drawn into cells so that it still reads as the thing it
// shows. A line drawing reduced by plain thresholding falls apart into dots
// (a stroke a tenth of a cell wide covers no cell enough), so the drawing is
// made bolder first: every stroke is thickened by a share of a cell, what is
// enclosed yet too small to show as a blank cell is filled, and only then is
// each cell's share of ink cut at a threshold. Both the thickening and the
// threshold are chosen per picture and size: the rendering that passes the
// quality gate and keeps most of the drawing's openings wins.
//
// The gate is what decides whether a picture is offered at a size at all:
//  - the silhouette (the cells with every opening filled) covers at least
//    kLeastSilhouetteLikeness % of the drawing's own silhouette reduced to
//    the cells, counted as intersection over union;
//  - every stroke kept: at least kLeastInkKept % of the drawing's ink lies
//    in filled cells, and no stroke is lost whole: the ink lying in blank
//    cells, joined, never covers more than kMostLostStroke % of a cell;
//  - no broken outline: every opening of the drawing large enough to show
//    (two cells or more) is still closed on the board (its blank cells do
//    not leak to the outside);
//  - no broken stroke and no stray dot: the board has no more filled pieces
//    than the thickened drawing has pieces of a cell or more, and no piece
//    of a single cell unless the drawing has a piece that small;
//  - neither empty nor solid: between kLeastFilledPercent and
//    kMostFilledPercent of the cells filled.
//
// Plain arithmetic on integers, so the same drawing gives the same cells on
// every machine.
#include "generator/Picture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velin::library {

// A drawing: side x side pixels of ink coverage, 0 (paper) to 255 (ink),
// row by row; the thing drawn is fitted into the square keeping its
// proportions and centred.
struct Drawing {
    int side = 0;
    std::vector<uint8_t> ink;
    uint8_t At(int x, int y) const { return ink[size_t(y) * size_t(side) + size_t(x)]; }
};

inline constexpr int kLeastSilhouetteLikeness = 70;
inline constexpr int kLeastInkKept = 85;
inline constexpr int kMostLostStroke = 100;
inline constexpr int kLeastFilledPercent = 12;
inline constexpr int kMostFilledPercent = 80;

// What the gate measured of one rendering.
struct Measure {
    int silhouetteLikeness = 0; // percent, intersection over union
    int inkKept = 0;            // percent of the drawing's ink in filled cells
    int lostStroke = 0;         // the largest piece of ink in blank cells, in percent of a cell
    int openingsShown = 0;      // openings of the drawing closed on the board
    int openingsLeaking = 0;    // openings of two cells or more that leak out
    int boardPieces = 0;        // filled pieces of the board (corners join)
    int drawingPieces = 0;      // pieces of the thickened drawing of a cell or more
    int singleCells = 0;        // filled pieces of one cell the drawing does not have
    int filledPercent = 0;
    int featuresShown = 0; // of a flat drawing: its features kept apart on the board
    int featuresLost = 0;  // of a flat drawing: features of a cell or more not kept apart
    bool passes = false;
};

// How a flat drawing (FlatDrawing.h) gives its regions against the outside
// their tone.
enum class FlatTone {
    Lightness, // dark ones ink, pale ones paper in an outline
    Solid,     // every one ink: the thing a silhouette, its features cut out
};

struct Rendering {
    generator::Picture picture;
    Measure measure;
    int thickening = 0;               // in hundredths of a cell
    int threshold = 0;                // percent of a cell's area that makes it filled
    std::optional<FlatTone> flatTone; // of a flat drawing; none for a line drawing
    int featureShare = 0;             // of a flat drawing, the share of a cell a feature takes it at
};

// The drawing's pixels prepared once for every size: the distance of each
// pixel of paper to the nearest ink, which gives every thickening at once.
class Renderer {
public:
    explicit Renderer(const Drawing& drawing);

    // The best rendering at side x side cells (a blank cell of margin all
    // round); its measure says whether it passes the gate.
    Rendering Render(int side) const;

    // Every rendering tried at the side, different cells each, the best
    // first: those as good as the best (passing, as many openings shown)
    // are the choices a library picture may take.
    std::vector<Rendering> Renderings(int side) const;

    // The rendering with one thickening and threshold, measured.
    Rendering RenderWith(int side, int thickening, int threshold) const;

    // Cells made otherwise measured against the drawing as it is, its
    // pieces counted down to `leastPiece` pixels.
    Rendering Measured(int side, const generator::Picture& board, int64_t leastPiece) const;

private:
    // What the gate compares with at one size, the same for every try.
    struct SideParts {
        int cells = 0;
        generator::Picture silhouette;        // the drawing's, reduced
        std::vector<std::vector<int>> inside; // per opening, the cells it covers half of
        std::vector<int> inkPerCell;          // ink pixels in each cell
        int64_t ink = 0;
    };
    SideParts PartsFor(int cells) const;
    Rendering RenderWith(const SideParts& parts, int thickening, int threshold) const;
    // The gate's measures of rendering.picture, made of `thick` (the drawing
    // as thickened for it).
    void MeasureBoard(const SideParts& parts, const std::vector<uint8_t>& thick, int64_t leastPiece,
                      Rendering& rendering) const;

    int side_ = 0;
    std::vector<uint8_t> mask_;     // ink at half coverage or more
    std::vector<uint32_t> squared_; // squared distance of each pixel to ink
    std::vector<int> openingOf_;    // per pixel, the opening it lies in, or -1
    std::vector<int> openingSizes_; // pixels of each opening
};

// Renderings in the order a library picture takes them, the best first
// (passing, then the openings and features shown, the ink kept, the
// silhouette), each set of cells once.
std::vector<Rendering> Ranked(std::vector<Rendering> tried);

// The filled pieces of a picture, corners joining (8-connected): their sizes.
std::vector<int> FilledPieces(const generator::Picture& picture);

// Blank regions that do not reach the edge (4-connected, as blank cells
// must join to let the outside in): their sizes.
std::vector<int> Openings(const generator::Picture& picture);

// Near-duplicates among the sources (the same face with another mouth, a
// heart of another colour) are told apart by a coarse print of their
// drawings: kPrintSide x kPrintSide squares, each ink where ink covers half
// of it.
inline constexpr int kPrintSide = 24;
std::vector<bool> PrintOf(const Drawing& drawing);

// Two prints look alike when they differ in under 3 % of the squares and in
// under a fifth of the squares either of them inks. The second bound is for
// thin line drawings: they ink few squares, so that any two differ in few,
// while a few squares of so few are already another picture.
bool PrintsAlike(const std::vector<bool>& a, const std::vector<bool>& b);

} // namespace velin::library
