#pragma once
// A picture drawn in colour (the images of Noto Color Emoji) made into flat
// shapes of cells. A line drawing made small keeps only what its lines
// enclose, and its hatching and shading turn into blobs; a board reads
// better when the picture's parts are solid: a tomato a filled disc, a
// die's pips dots, a face's eyes ovals.
//
// The colour picture is cut into its regions of one colour (a gradient
// stays one region, an edge's blur joins the region beside it). Each region
// is ink or paper:
//  - a region against the outside by the style: by its lightness (dark
//    parts ink, pale parts paper inside an outline), or ink whatever its
//    colour (the thing a solid silhouette);
//  - a region inside another keeps that one's tone, unless its lightness
//    stands out from it: then it takes the other tone and is a feature (an
//    eye, a pip, a highlight, a window).
// Where two regions of one tone meet and their colours differ, a line of
// the other tone one cell wide parts them, drawn inside the larger one so
// that the smaller part keeps its size: an outline round a pale thing, a
// gap between a face and its hair.
//
// The board is drawn cell by cell rather than by reducing pixels, so that
// a line is one cell wide and whole whatever the grid's phase: each cell
// of the silhouette takes the region that covers most of it, a feature
// takes the cells it covers a good share of (one too small for any, the
// cell it covers most), and a feature's cell that would touch a line or
// another part of its own tone is given up while the feature keeps a cell,
// so that an eye does not melt into the outline.
//
// Integers only past the colour picture, so the same picture gives the same
// cells on every machine.
#include "generator/library/Rendering.h"

#include <cstdint>
#include <vector>

namespace velin::library {

// A picture in colour: width x height pixels, each 0xAARRGGBB (not
// premultiplied), row by row.
struct ColourPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The lightness under which a region is dark (0 black to 255 white).
inline constexpr int kDarkBelow = 128;
// A region whose lightness differs from the region round it by this much
// takes the other tone.
inline constexpr int kFeatureContrast = 80;

struct FlatStyle {
    FlatTone tone = FlatTone::Lightness;
    int thickening = 0;    // hundredths of a cell the thing and its features grow by, so that thin parts stay whole
    int objectShare = 50;  // percent of a cell the thing covers for the cell to be in its silhouette
    int featureShare = 30; // percent of a cell a feature covers to take the cell
};

class FlatDrawing {
public:
    // The picture's regions, fitted into side x side pixels keeping its
    // proportions and centred. A picture with nothing opaque gives none.
    FlatDrawing(const ColourPicture& picture, int side);

    // Regions found (the outside not counted).
    int RegionCount() const { return int(regions_.size()) - 1; }
    // The regions of a tone that are features (the outside's are not).
    int FeatureCount(FlatTone tone) const;

    // The drawing in pixels as a board of cells x cells (a blank cell of
    // margin all round) shows it, its lines a cell wide: what the gate
    // measures a board against, and a picture to look at.
    Drawing For(int cells, FlatTone tone) const;

    // The board drawn cell by cell in one style, measured by the gate:
    //  - the silhouette at least kLeastSilhouetteLikeness % like the
    //    drawing's (intersection over union);
    //  - the features of a cell or more kept apart from their surroundings
    //    (a piece of their tone all their own), but for one in three of
    //    those kept (the teeth in a grin, which touch the face round the
    //    mouth);
    //  - no part lost whole: the thing's pixels more than a quarter of a
    //    cell from the cells drawn, joined, cover no more than a cell;
    //  - the drawing's openings of two cells or more that show are closed;
    //  - no more filled pieces than the drawing has of a quarter of a cell
    //    or more, and no stray cell that is not a feature;
    //  - between kLeastFilledPercent and kMostFilledPercent of the cells
    //    filled.
    Rendering Render(int cells, const FlatStyle& style) const;

    // Every style tried at cells x cells, the best first (passing, then the
    // features and openings shown), each set of cells once.
    std::vector<Rendering> Renderings(int cells) const;

private:
    struct Region {
        int64_t area = 0; // pixels of the drawing
        uint32_t colour = 0;
        int lightness = 0;
        int parent = -1;  // the region round it (the one it borders most of those nearer the outside)
        bool ink[2] = {}; // its tone, per FlatTone
        int left = 0, top = 0, right = -1, bottom = -1; // its box in the drawing
        int thickness = 0;                              // pixels across at its widest
    };
    struct Coverage;
    Coverage CoverageFor(int cells, int thickening) const;
    // Per cell, the pixels within `radius` pixels of a region.
    std::vector<int64_t> Grown(int region, int cells, int64_t radius) const;
    Rendering RenderWith(const Coverage& coverage, const Renderer& reference, const FlatStyle& style) const;
    bool Ink(int region, FlatTone tone) const { return regions_[size_t(region)].ink[int(tone)]; }
    bool IsFeature(int region, FlatTone tone) const;
    // Whether a line parts two regions that meet, and which it is drawn in.
    bool NeedsLine(int a, int b, FlatTone tone) const;
    int DrawnIn(int a, int b) const;
    // Whether a region is thick enough on a board of cells x cells for a
    // line inside it (its outline is drawn whatever its width).
    bool HasRoom(int region, int cells) const;

    int side_ = 0;
    std::vector<Region> regions_; // [0] is the outside: paper, larger than any
    std::vector<int> regionOf_;   // per pixel of the drawing
    // Per tone, per pixel, the squared distance to where an outline or a
    // line inside the thing starts in its region (kFar where none does).
    static constexpr int kOutline = 0;
    static constexpr int kInner = 1;
    std::vector<uint32_t> toLine_[2][2];
};

} // namespace velin::library
