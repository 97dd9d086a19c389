#pragma once
// The program's entry procedure: fixes the layout values for the screen,
// shows the opening form and points at its start button.
#include "play/LayoutValues.h"

namespace velin {

class frmOpening;
struct PlaySession;
struct Settings;

// Runs the entry procedure on the run's objects, which the caller makes and
// keeps for the whole run: sets `sizes` for the screen, hands `settings` to
// the sound player and the opening form (which reads them from the file)
// and the three to the opening form, which loads the board with them.
// Returns the opening form it showed.
frmOpening* SubMain(Settings& settings, PlaySession& session, LayoutValues& sizes);

} // namespace velin
