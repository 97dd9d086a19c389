#pragma once
// The check both registrations make before they write a question file: the
// analysis under the wait cursor (never longer than its budget), then the
// box of its verdict through the message-box seam. The caller shows the
// cells where a second picture differs before asking, on its own picture.
#include "authoring/ClueCheck.h"

#include <QRect>

namespace velin::CheckBeforeWriting {

ClueCheck::Outcome AnalyseTyped(const QStringList& rowClues, const QStringList& columnClues);
ClueCheck::Outcome AnalyseDrawing(const BoardModel& model, int rows, int columns);

// Shows the verdict's box, if it has one, beside `picture` (the picture
// whose red cells it speaks of, in the screen's pixels) or, where the screen
// has room, beside the whole `window` that shows it. True when the file may
// be written: no box, or Yes to the question.
bool Ask(const ClueCheck::Outcome& outcome, const QRect& picture = QRect(), const QRect& window = QRect());

} // namespace velin::CheckBeforeWriting
