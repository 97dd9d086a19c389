/*
 * Makes a single library puzzle from the form's remembered choices. The library is loaded on first
 * use. The set is rebuilt from the choices and checked with CheckSet, which may ask to start it
 * again. The puzzle is written under the first proposed free number through GiveNext. Each way of
 * not writing becomes the message the form would show, and Declined carries none.
 */
#include "generator/library/NextPicture.h"

#include "generator/GenerationRun.h"
#include "generator/SeededRandom.h"
#include "generator/library/GivenPictures.h"
#include "generator/library/LibraryRun.h"
#include "puzzle/FileNames.h"

#include <algorithm>

namespace velin::library {

PickRequest RememberedSet(const generator::GenerateChoices& choices, const PictureLibrary& library)
{
    PickRequest set;
    // A side that is not one of the library's sides falls back to the default choices' side.
    set.side = std::ranges::find(kSides, choices.pictureSide) != std::end(kSides)
                   ? choices.pictureSide
                   : generator::GenerateChoices{}.pictureSide;
    // The first named range is used unless both remembered bounds match a named one.
    set.range = kNamedRanges[0].range;
    for (const NamedRange& named : kNamedRanges)
        if (named.range.lo == choices.pictureLowest && named.range.hi == choices.pictureHighest)
            set.range = named.range;
    // A category the library does not list is dropped, which leaves every category.
    if (library.Categories().contains(choices.pictureCategory))
        set.category = choices.pictureCategory;
    return set;
}

bool NextPicture::Available()
{
    // loaded_ stays false after a failure, so each call tries again with a cleared error.
    if (!loaded_) {
        error_.clear();
        loaded_ = library_.Load(libraryPath_, error_);
    }
    return loaded_;
}

NextPicture::Outcome NextPicture::Make(const generator::GenerateChoices& choices, const QString& folder,
                                       const QString& recordPath, const QString& historyPath, uint64_t seed,
                                       const std::function<bool(const QString&)>& startAgain)
{
    Outcome outcome;
    if (!Available()) {
        outcome.message = LibraryUnreadableText(error_);
        return outcome;
    }
    const PickRequest set = RememberedSet(choices, library_);
    GivenPictures given;
    // given starts empty, and CheckSet fills it from recordPath.
    const SetCheck check = CheckSet(library_, given, recordPath, set, startAgain);
    if (check.status == SetCheck::Status::Declined) {
        outcome.status = Outcome::Status::Declined;
        return outcome;
    }
    if (check.status != SetCheck::Status::Ready) {
        outcome.message = check.refusal;
        return outcome;
    }
    // One puzzle under the family and number the form proposes.
    const QString prefix = generator::kGeneratedPrefix;
    // A negative proposal is raised to 0.
    const int first = std::max(0, generator::ProposedFirstNumber(folder, prefix));
    if (FileNames::FreeQuestionNumbers(folder, prefix, first) < 1) {
        outcome.message = generator::TooFewNumbersText(prefix, first, 0);
        return outcome;
    }
    generator::PuzzleWriter writer(folder, prefix, first, historyPath);
    generator::SeededRandom random(seed);
    // GiveNext reads the record again, so a gift by another window since CheckSet is seen.
    const Given made = GiveNext(library_, given, recordPath, set, writer, random);
    switch (made.status) {
    case Given::Status::Written:
        outcome.status = Outcome::Status::Written;
        outcome.path = made.path;
        // The puzzle counts as written even when the record could not be saved, and the message
        // says so.
        if (!made.recordSaved)
            outcome.message = RecordNotSavedText(recordPath);
        return outcome;
    case Given::Status::NothingLeft:
        // Another window gave the last one in between: said as the form
        // would say an empty run.
        {
            generator::GenerationRun::Result none;
            none.usedUp = true;
            outcome.message = generator::SummaryText(none, 1);
            return outcome;
        }
    case Given::Status::NoFreeNumber:
    case Given::Status::WriteFailed:
        break;
    }
    generator::GenerationRun::Result failed;
    // The same mapping as a run's failed write, so the form's text is the same.
    failed.failure = made.status == Given::Status::NoFreeNumber ? generator::PuzzleWriter::Status::NoFreeNumber
                                                                : generator::PuzzleWriter::Status::Failed;
    failed.failedPath = made.path;
    outcome.message = generator::WriteFailureText(failed, prefix);
    outcome.writeFailed = true;
    return outcome;
}

} // namespace velin::library
