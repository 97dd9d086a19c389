// Pictures in colour made into flat shapes of cells: a face keeps its eyes
// apart from its outline in either tone, a part thinner than a cell stays
// whole, a part of another colour is parted from the rest by a line, and a
// picture with nothing in it gives no board.
#include "generator/library/FlatDrawing.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace velin::library;

constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kYellow = 0xfff7c22a;
constexpr uint32_t kBrown = 0xff432b0d;
constexpr uint32_t kRed = 0xfff32024;
constexpr uint32_t kGreen = 0xff2a8a2a;

ColourPicture Canvas()
{
    ColourPicture picture;
    picture.width = 200;
    picture.height = 200;
    picture.argb.assign(200 * 200, kClear);
    return picture;
}

// An ellipse centred at (x, y) with radii rx and ry.
void Ellipse(ColourPicture& picture, double x, double y, double rx, double ry, uint32_t colour)
{
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const double dx = (px + 0.5 - x) / rx;
            const double dy = (py + 0.5 - y) / ry;
            if (dx * dx + dy * dy <= 1)
                picture.argb[size_t(py * picture.width + px)] = colour;
        }
}

// A stroke `width` pixels wide from (x0, y0) to (x1, y1).
void Stroke(ColourPicture& picture, double x0, double y0, double x1, double y1, double width, uint32_t colour)
{
    const double length = std::hypot(x1 - x0, y1 - y0);
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const double t =
                std::clamp(((px + 0.5 - x0) * (x1 - x0) + (py + 0.5 - y0) * (y1 - y0)) / (length * length), 0.0, 1.0);
            if (std::hypot(px + 0.5 - (x0 + t * (x1 - x0)), py + 0.5 - (y0 + t * (y1 - y0))) <= width / 2)
                picture.argb[size_t(py * picture.width + px)] = colour;
        }
}

// A yellow face with dark eyes and a dark mouth, the eyes close to its edge.
ColourPicture Face()
{
    ColourPicture face = Canvas();
    Ellipse(face, 100, 100, 95, 95, kYellow);
    Ellipse(face, 55, 80, 9, 16, kBrown);
    Ellipse(face, 145, 80, 9, 16, kBrown);
    Ellipse(face, 100, 145, 40, 14, kBrown);
    return face;
}

TEST(FlatDrawing, AFaceKeepsItsEyesAndMouthApartInEitherTone)
{
    const FlatDrawing face(Face(), 300);
    for (const int side : {15, 20, 30}) {
        SCOPED_TRACE(side);
        // Pale, it is an outline with its eyes and mouth as dots inside.
        const Rendering outline = face.Render(side, {FlatTone::Lightness, 0, 50, 30});
        EXPECT_TRUE(outline.measure.passes);
        EXPECT_EQ(outline.measure.featuresShown, 3);
        EXPECT_EQ(FilledPieces(outline.picture).size(), 4u);
        EXPECT_EQ(Openings(outline.picture).size(), 1u);
        // Solid, it is a disc with its eyes and mouth cut out.
        const Rendering solid = face.Render(side, {FlatTone::Solid, 0, 50, 30});
        EXPECT_TRUE(solid.measure.passes);
        EXPECT_EQ(solid.measure.featuresShown, 3);
        EXPECT_EQ(FilledPieces(solid.picture).size(), 1u);
        EXPECT_EQ(Openings(solid.picture).size(), 3u);
        // Showing as much, the solid one goes first.
        EXPECT_EQ(face.Renderings(side).front().flatTone, FlatTone::Solid);
    }
}

TEST(FlatDrawing, APartThinnerThanACellStaysWholeWhenThickened)
{
    // A lollipop: a disc on a stick of its colour a quarter of a cell wide.
    ColourPicture lollipop = Canvas();
    Ellipse(lollipop, 100, 60, 55, 55, kRed);
    Stroke(lollipop, 100, 100, 100, 195, 3, kRed);
    const FlatDrawing flat(lollipop, 300);
    const Rendering bare = flat.Render(20, {FlatTone::Solid, 0, 50, 30});
    EXPECT_FALSE(bare.measure.passes); // the stick is lost, or falls apart into dots
    const Rendering thickened = flat.Render(20, {FlatTone::Solid, 40, 50, 30});
    EXPECT_TRUE(thickened.measure.passes);
    EXPECT_EQ(FilledPieces(thickened.picture).size(), 1u);
    EXPECT_TRUE(thickened.picture.At(18, 9) || thickened.picture.At(18, 10)); // the stick's end
    EXPECT_TRUE(flat.Renderings(20).front().measure.passes);
}

TEST(FlatDrawing, APartOfAnotherColourIsPartedByALineWhereThereIsRoom)
{
    // A red body with a green patch as dark as itself: one tone, parted by
    // a blank line drawn round the patch, inside the body.
    ColourPicture picture = Canvas();
    Ellipse(picture, 100, 100, 95, 95, kRed);
    Ellipse(picture, 100, 100, 40, 40, kGreen);
    const FlatDrawing flat(picture, 300);
    const Rendering solid = flat.Render(20, {FlatTone::Solid, 0, 50, 30});
    EXPECT_TRUE(solid.measure.passes);
    EXPECT_EQ(FilledPieces(solid.picture).size(), 2u); // the body and the patch
    EXPECT_EQ(Openings(solid.picture).size(), 1u);     // the line between them
    // Too small a body for a line (under three cells across) is not cut.
    ColourPicture small = Canvas();
    Ellipse(small, 100, 100, 95, 95, kClear);
    Ellipse(small, 100, 100, 14, 14, kRed);
    Ellipse(small, 100, 100, 6, 6, kGreen);
    Ellipse(small, 10, 10, 6, 6, kRed); // corners, so the body is small on the board
    Ellipse(small, 190, 190, 6, 6, kRed);
    const Rendering plain = FlatDrawing(small, 300).Render(20, {FlatTone::Solid, 0, 50, 30});
    EXPECT_TRUE(Openings(plain.picture).empty());
}

TEST(FlatDrawing, NothingToDrawGivesNoBoard)
{
    const FlatDrawing empty(Canvas(), 300);
    EXPECT_EQ(empty.RegionCount(), 0);
    for (const Rendering& rendering : empty.Renderings(20)) {
        EXPECT_FALSE(rendering.measure.passes);
        EXPECT_EQ(rendering.picture.FilledCount(), 0);
    }
    EXPECT_EQ(FlatDrawing(ColourPicture{}, 300).RegionCount(), 0);
}

} // namespace
