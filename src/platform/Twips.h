#pragma once
// Positions and sizes of windows and controls in twips, the unit the game's
// layout is written in, converted through the screen's twips per pixel.
#include <QMargins>

class QLabel;
class QWidget;

namespace velin::Twips {

// A window's outer bounds (frame included), in screen twips.
double Left(const QWidget* window);
double Top(const QWidget* window);
double Width(const QWidget* window);
double Height(const QWidget* window);
// Moves and sizes a window so that its outer bounds are as given, as far as
// the screen allows: a window is kept on the screen, whatever its place
// would be (KeepOnScreen).
void MoveWindow(QWidget* window, double left, double top, double width, double height);
// Moves a window to the middle of its owner (nothing without an owner),
// kept on the screen as MoveWindow keeps it.
void CentreOn(QWidget* window, const QWidget* owner);
// Moves a window the least distance that puts its frame wholly on the
// screen's free area (or its top left corner there, when it is larger).
void KeepOnScreen(QWidget* window);
// The frame the window system puts around a window, in pixels. A window that
// has not been shown yet has none so far; it will get the frame the windows
// already on the screen have, so that one is taken.
QMargins FrameMargins(const QWidget* window);

// A control's bounds inside its parent, in twips.
double ControlLeft(const QWidget* control);
double ControlTop(const QWidget* control);
double ControlWidth(const QWidget* control);
double ControlHeight(const QWidget* control);
void PlaceControl(QWidget* control, double left, double top, double width, double height);
void MoveControl(QWidget* control, double left, double top);

// The inner (client) size of a widget, in twips.
double InnerWidth(const QWidget* widget);
double InnerHeight(const QWidget* widget);
// How much taller a window is than the client area its controls are placed
// in: the caption and the frame, and for a form with a menu bar the bar too
// (`client` is then the widget under the bar; by default the window itself).
// The pointer guidance adds it to a control's top to reach the control on
// the screen.
double CaptionHeight(const QWidget* window, const QWidget* client = nullptr);

// Shrinks a word-wrapped label's font, a quarter point at a time, until its
// whole text fits the label's box. The layout was drawn for fonts whose lines
// sit closer than those of the fonts this platform substitutes, so a text
// sized for its box there can spill over here and be cut off.
void FitLabelFont(QLabel* label);

int ToPixelsX(double twips);
int ToPixelsY(double twips);

} // namespace velin::Twips
