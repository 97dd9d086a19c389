/*
 * Picks the puzzle one picture offers at one side from its ranked renderings: each candidate
 * rendering's cells are made unique by changing at most a few cells, its difficulty is measured,
 * and the first whose difficulty falls in the steered range wins, else the first usable one.
 * ChooseFlatElseLines runs the same choice on flat renderings and draws line renderings only when
 * the flat ones yield no offer.
 */
#include "generator/library/OfferChoice.h"

#include "generator/library/KeepShapeRepair.h"
#include "solver/search/Difficulty.h"

#include <algorithm>

namespace velin::library {

int MostChanges(int side)
{
    // Side 60 allows 3600 / 50 = 72 changes; side 15 gives 225 / 50 = 4, and the floor of 4 holds
    // for smaller products.
    return std::max(4, side * side / 50);
}

int Detail(const Measure& m)
{
    return m.openingsShown + m.featuresShown;
}

Choice Choose(const std::vector<Rendering>& renderings, int side, Range steer, const search::AnalysisOptions& options)
{
    Choice choice;
    if (renderings.empty())
        return choice;
    const Measure& m = renderings.front().measure;
    for (size_t i = 0; i < renderings.size() && i < kChoices; ++i) {
        const Rendering& rendering = renderings[i];
        // The list is ranked, so the first rendering that fails, shows less detail than the front
        // or differs in flat tone ends the candidates.
        if (i > 0 && (!rendering.measure.passes || Detail(rendering.measure) < Detail(m) ||
                      rendering.flatTone != renderings.front().flatTone))
            break;
        generator::Picture picture = rendering.picture;
        const ShapeRepair repair = MakeUniqueKeepingShape(picture, MostChanges(side), options);
        if (!repair.unique)
            continue;
        const int difficulty = search::DifficultyOf(repair.analysis);
        // Above 6 the repaired puzzle needs search; `why` records that so an empty choice says so.
        if (difficulty > 6) {
            choice.why = QStringLiteral("search");
            continue;
        }
        Offer offer;
        offer.side = side;
        offer.difficulty = difficulty;
        offer.changed = int(repair.changed.size());
        offer.picture = picture;
        const bool steered = steer.Holds(difficulty);
        // The first usable offer is kept as a fallback and only a steered one replaces it.
        if (!choice.offer || steered) {
            choice.offer = std::move(offer);
            choice.flatTone = rendering.flatTone;
        }
        if (steered)
            break;
    }
    return choice;
}

Choice ChooseFlatElseLines(const std::vector<Rendering>& flat, const std::function<std::vector<Rendering>()>& lines,
                           int side, Range steer, const search::AnalysisOptions& options)
{
    Choice choice = Choose(flat, side, steer, options);
    if (choice.offer)
        return choice;
    // `lines` is called only here, so line drawings are made only when no flat shape gave an
    // offer.
    const std::vector<Rendering> drawn = lines();
    if (drawn.empty() || !drawn.front().measure.passes)
        return choice;
    Choice other = Choose(drawn, side, steer, options);
    // With neither giving an offer, the flat choice's `why` is returned.
    return other.offer ? other : choice;
}

} // namespace velin::library
