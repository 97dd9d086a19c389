#pragma once
// The puzzle a library picture offers at one side, chosen among the ways it
// was drawn into cells (Rendering.h, FlatDrawing.h): a way is taken only when
// a few edge cells make its clues tell it apart (KeepShapeRepair.h), and of
// the ways as good as the best, the one whose puzzle falls in the range the
// library wants more of.
#include "generator/library/PictureLibrary.h"
#include "generator/library/Rendering.h"
#include "solver/search/Analysis.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace velin::library {

// Cells changed at most in a puzzle of side x side, for uniqueness and
// difficulty together.
int MostChanges(int side);

// What makes a rendering more than a blob: the openings it shows, and a
// flat drawing's features kept apart.
int Detail(const Measure& m);

// Renderings tried at most for a range, the best first.
inline constexpr size_t kChoices = 4;

struct Choice {
    std::optional<Offer> offer;
    std::optional<FlatTone> flatTone;        // of the rendering taken; none for a line drawing
    QString why = QStringLiteral("several"); // why there is no offer
};

// The puzzle of `renderings` (the best first): the renderings as good as the
// best (drawn alike) are a choice, the first whose puzzle falls in `steer`,
// else the best that is unique after its changes and needs no search.
Choice Choose(const std::vector<Rendering>& renderings, int side, Range steer, const search::AnalysisOptions& options);

// As Choose, of flat shapes; where none of them can be made unique, of the
// line drawings `lines` gives when the best of them passes the gate.
Choice ChooseFlatElseLines(const std::vector<Rendering>& flat, const std::function<std::vector<Rendering>()>& lines,
                           int side, Range steer, const search::AnalysisOptions& options);

} // namespace velin::library
