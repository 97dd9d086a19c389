/*
 * Runs the check made before a question file is written, for typed clues and for a drawn board
 * alike. Each Analyse function holds the wait cursor while ClueCheck works and returns its
 * outcome. Ask then turns the outcome's box, if there is one, into a message box placed clear of
 * the picture and its window, and tells the caller whether writing may go ahead.
 */
#include "ui/authoring/CheckBeforeWriting.h"

#include "platform/Dialogs.h"
#include "platform/Platform.h"

#include <QCursor>
#include <QGuiApplication>

namespace velin::CheckBeforeWriting {

namespace {

// The wait cursor while the analysis runs on the window's thread.
class WaitCursor {
public:
    // The cursor is set here and restored in the destructor, so it comes back however the analysis
    // returns, an exception included.
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ClueCheck::Outcome AnalyseTyped(const QStringList& rowClues, const QStringList& columnClues)
{
    const WaitCursor wait;
    return ClueCheck::OfTyped(rowClues, columnClues);
}

ClueCheck::Outcome AnalyseDrawing(const BoardModel& model, int rows, int columns)
{
    const WaitCursor wait;
    return ClueCheck::OfDrawing(model, rows, columns);
}

bool Ask(const ClueCheck::Outcome& outcome, const QRect& picture, const QRect& window)
{
    const std::optional<ClueCheck::Box> box = ClueCheck::BoxOf(outcome);
    // An outcome with no box has nothing to tell the author, so writing goes ahead.
    if (!box)
        return true;
    Dialogs::BoxOptions options;
    options.keepClear = picture;
    options.keepClearWindow = window;
    // A box that asks nothing only informs: it has an OK button alone, and the file is never
    // written after it.
    if (!box->question) {
        Platform::dialogs().MsgBox(box->text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, box->title, options);
        return false;
    }
    // A box marked defaultNo makes No the button Enter presses.
    if (box->defaultNo)
        options.defaultButton = Dialogs::Answer::No;
    return Platform::dialogs().MsgBox(box->text, Dialogs::Buttons::YesNo, Dialogs::Icon::Question, box->title,
                                      options) == Dialogs::Answer::Yes;
}

} // namespace velin::CheckBeforeWriting
