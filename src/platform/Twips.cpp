/*
 * Converts between the game's twips and Qt's pixels for windows and controls, using the twips per
 * pixel of the current screen, read again on every call. Window functions work on the outer
 * bounds, frame included, while control functions work on geometry inside the parent. MoveWindow
 * removes the frame the window already has from the requested size and sizes the client area. It
 * then keeps the window on the free screen area through KeepOnScreen, which measures the frame
 * with FrameMargins. Conversions to pixels round to the nearest whole pixel.
 */
#include "platform/Twips.h"

#include "platform/DialogWindow.h"
#include "platform/Platform.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace velin::Twips {

namespace {
double tppX()
{
    return Platform::screen().TwipsPerPixelX();
}
double tppY()
{
    return Platform::screen().TwipsPerPixelY();
}
} // namespace

// std::lround rounds halves away from zero: at 15 twips per pixel, 22.5 twips is 1.5 pixels and
// becomes 2.
int ToPixelsX(double twips)
{
    return static_cast<int>(std::lround(twips / tppX()));
}
int ToPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / tppY()));
}

double Left(const QWidget* window)
{
    return window->frameGeometry().x() * tppX();
}
double Top(const QWidget* window)
{
    return window->frameGeometry().y() * tppY();
}
double Width(const QWidget* window)
{
    return window->frameGeometry().width() * tppX();
}
double Height(const QWidget* window)
{
    return window->frameGeometry().height() * tppY();
}

void MoveWindow(QWidget* window, double left, double top, double width, double height)
{
    // The frame is what the window system adds around the client area; it is
    // known only once the window has been shown, and zero before that.
    const int frameW = window->frameGeometry().width() - window->geometry().width();
    const int frameH = window->frameGeometry().height() - window->geometry().height();
    window->move(ToPixelsX(left), ToPixelsY(top));
    // The frame is taken off the outer size to get the client size, with at least one pixel kept.
    // For example, 1500 twips at 15 per pixel is 100 pixels, and a frame 8 pixels wide leaves a
    // client area 92 pixels wide.
    const QSize inner(std::max(1, ToPixelsX(width) - frameW), std::max(1, ToPixelsY(height) - frameH));
    // A window the user may not resize keeps the size the game gives it.
    if (DialogWindow::IsFixedSize(window))
        window->setFixedSize(inner);
    else
        window->resize(inner);
    if (window->isWindow())
        KeepOnScreen(window);
}

void CentreOn(QWidget* window, const QWidget* owner)
{
    if (!owner)
        return;
    // The window's left is the owner's left plus half the difference in widths. An owner at 1500
    // that is 6000 wide, with a window 3000 wide, puts the window at 3000.
    MoveWindow(window, Left(owner) + (Width(owner) - Width(window)) / 2,
               Top(owner) + (Height(owner) - Height(window)) / 2, Width(window), Height(window));
}

namespace {
QMargins OwnFrame(const QWidget* window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
} // namespace

QMargins FrameMargins(const QWidget* window)
{
    const QMargins own = OwnFrame(window);
    // A window that has been created keeps its own frame even when that frame is zero. Only a
    // window not yet created borrows a frame from another window.
    if (!own.isNull() || window->testAttribute(Qt::WA_WState_Created))
        return own;
    // The first other visible top-level window that has a frame lends its margins.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && !OwnFrame(other).isNull())
            return OwnFrame(other);
    }
    return {};
}

void KeepOnScreen(QWidget* window)
{
    const QRectF free = Platform::screen().AvailableTwips();
    const int areaLeft = ToPixelsX(free.left());
    const int areaTop = ToPixelsY(free.top());
    const int areaRight = ToPixelsX(free.left() + free.width());
    const int areaBottom = ToPixelsY(free.top() + free.height());
    // pos() is the frame's corner, also before the window has a frame.
    const QRect outer(window->pos(), window->size().grownBy(FrameMargins(window)));
    // The min keeps the right edge inside the area, then the max keeps the left edge inside. When
    // the window is wider than the area, the max wins and the window sits at the area's left edge.
    // For example, with an area from 0 to 1000 and a window 300 wide at 900, min(900, 700) gives
    // 700.
    const int left = std::max(areaLeft, std::min(outer.left(), areaRight - outer.width()));
    const int top = std::max(areaTop, std::min(outer.top(), areaBottom - outer.height()));
    if (left != outer.left() || top != outer.top())
        window->move(left, top);
}

double ControlLeft(const QWidget* control)
{
    return control->x() * tppX();
}
double ControlTop(const QWidget* control)
{
    return control->y() * tppY();
}
double ControlWidth(const QWidget* control)
{
    return control->width() * tppX();
}
double ControlHeight(const QWidget* control)
{
    return control->height() * tppY();
}

void PlaceControl(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(ToPixelsX(left), ToPixelsY(top), std::max(1, ToPixelsX(width)),
                         std::max(1, ToPixelsY(height)));
}

void MoveControl(QWidget* control, double left, double top)
{
    control->move(ToPixelsX(left), ToPixelsY(top));
}

double InnerWidth(const QWidget* widget)
{
    return widget->width() * tppX();
}
double InnerHeight(const QWidget* widget)
{
    return widget->height() * tppY();
}

double CaptionHeight(const QWidget* window, const QWidget* client)
{
    // Without a client, the window's own inner height is subtracted, which leaves the caption and
    // the frame.
    return Height(window) - InnerHeight(client ? client : window);
}

void FitLabelFont(QLabel* label)
{
    constexpr double kSmallest = 6;
    QFont font = label->font();
    const QRect box = label->contentsRect();
    const int flags = Qt::TextWordWrap | static_cast<int>(label->alignment());
    // The text is measured word-wrapped with the label's alignment inside its contents rectangle.
    // Shrinking stops at 6 points even when the text still overflows.
    while (font.pointSizeF() > kSmallest && !box.contains(QFontMetrics(font).boundingRect(box, flags, label->text()))) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label->setFont(font);
}

} // namespace velin::Twips
