#pragma once
// Bringing a window to the front: a normal window (not minimised or
// maximised), raised above the other windows and active. A window manager
// carries such requests out in its own time and Qt learns of the result
// later still, so the state is asked of the X server itself where there is
// one.
class QWidget;

namespace velin::WindowFront {

// True when `window` is on the screen (mapped and not minimised) and has the
// keyboard.
bool ShownAndActive(QWidget* window);

// Asks for `window` as a normal, raised, active window and waits, at most
// `waitMs` milliseconds, until the window system shows it so. Only the window
// system's own events run meanwhile. A window that is not visible is left
// alone.
void Bring(QWidget* window, int waitMs);

} // namespace velin::WindowFront
