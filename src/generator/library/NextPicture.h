#pragma once
// "次の絵": the next library puzzle, made and written with the choices the
// person last made for "絵" in the form "問題の自動作成" (size, difficulty
// range, category; one puzzle, the form's family and first free number),
// so that the board can go from picture to picture without the form. The
// board only forwards: what is asked, what is said when nothing can be
// given and whether a used-up set starts again are decided here, in the
// form's own words.
#include "generator/GenerateChoices.h"
#include "generator/library/LibraryPick.h"
#include "generator/library/PictureLibrary.h"

#include <functional>

namespace velin::library {

// The set the remembered choices ask for, as the form opens with them: a
// side the library does not offer is the default side, a range other than
// the named ones the first named one, a category the library does not have
// every category.
PickRequest RememberedSet(const generator::GenerateChoices& choices, const PictureLibrary& library);

class NextPicture {
public:
    // The library is read from `libraryPath` when first needed, and again
    // after a failed read.
    explicit NextPicture(QString libraryPath) : libraryPath_(std::move(libraryPath)) {}

    // True when the library could be read (offered only then).
    bool Available();

    struct Outcome {
        enum class Status {
            Written,  // `path` is the new question file
            Refused,  // nothing written: `message` says why
            Declined, // the set was used up and the person kept it so
        };
        Status status = Status::Refused;
        QString path;
        // Why nothing was written, or a note beside the puzzle written (its
        // record could not be kept); empty when there is nothing to say.
        QString message;
        // The message is a write that failed (titled as the question
        // writer titles it), not the form's refusal.
        bool writeFailed = false;
    };

    // Makes one puzzle of the remembered set in `folder` (ending with the
    // separator), recorded in `recordPath`, its best kept out of the play
    // history at `historyPath`. A used-up set asks `startAgain` with the
    // form's question and starts again on true.
    Outcome Make(const generator::GenerateChoices& choices, const QString& folder, const QString& recordPath,
                 const QString& historyPath, uint64_t seed, const std::function<bool(const QString&)>& startAgain);

private:
    QString libraryPath_;
    PictureLibrary library_;
    bool loaded_ = false;
    QString error_;
};

} // namespace velin::library
