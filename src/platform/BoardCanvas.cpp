#include "platform/BoardCanvas.h"

#include "platform/Surface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace velin {

BoardCanvas::BoardCanvas(Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

int BoardCanvas::ShiftState(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

void BoardCanvas::paintEvent(QPaintEvent* event)
{
    // The surface is drawn at the pixel ratio of the screen the board is on
    // (it may have moved to another screen since the last paint).
    surface_.SetDevicePixelRatio(devicePixelRatioF());
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, Surface::ToQColor(surface_.BackColor));
    const double ratio = surface_.DevicePixelRatio();
    p.drawImage(QRectF(dirty), surface_.Image(),
                QRectF(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio, dirty.height() * ratio));
}

void BoardCanvas::Forward(const std::function<void(int, int, double, double)>& handler, QMouseEvent* event, int button)
{
    if (!handler)
        return;
    const QPointF pos = event->position();
    handler(button, ShiftState(event->modifiers()), pos.x() * surface_.TwipsPerPixelX(),
            pos.y() * surface_.TwipsPerPixelY());
}

namespace {
int buttonCode(Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        return 1;
    if (buttons & Qt::RightButton)
        return 2;
    if (buttons & Qt::MiddleButton)
        return 4;
    return 0;
}
} // namespace

void BoardCanvas::mousePressEvent(QMouseEvent* event)
{
    Forward(onMouseDown, event, buttonCode(event->button()));
}
void BoardCanvas::mouseMoveEvent(QMouseEvent* event)
{
    Forward(onMouseMove, event, buttonCode(event->buttons()));
}
void BoardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(onMouseUp, event, buttonCode(event->button()));
}

void BoardCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onResize)
        onResize();
}

void BoardCanvas::keyPressEvent(QKeyEvent* event)
{
    if (onKeyDown && onKeyDown(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void BoardCanvas::keyReleaseEvent(QKeyEvent* event)
{
    if (onKeyUp && onKeyUp(event))
        event->accept();
    else
        QWidget::keyReleaseEvent(event);
}

void BoardCanvas::wheelEvent(QWheelEvent* event)
{
    if (onWheel && onWheel(event))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

void BoardCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (onFocusOut)
        onFocusOut();
}

} // namespace velin
