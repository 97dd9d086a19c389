#include "platform/WindowFront.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#if defined(VELIN_HAVE_XCB) && QT_CONFIG(xcb)
#include <cstdlib>
#include <xcb/xcb.h>
#define VELIN_ASK_X11 1
#endif

namespace velin::WindowFront {

namespace {

#ifdef VELIN_ASK_X11
xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

void Request(QWidget* window)
{
    if (window->isMinimized() || window->isMaximized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

bool ShownAndActive(QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
#ifdef VELIN_ASK_X11
    // Qt hears of a minimise that the window manager made only when its
    // events have come in, and it lets a window that lost the keyboard stay
    // active for a while; the server knows now.
    if (xcb_connection_t* connection = X11Connection()) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const bool focused = focus && focus->focus == id;
        std::free(focus);
        return viewable && focused;
    }
#endif
    return !window->isMinimized() && window->isActiveWindow() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

void Bring(QWidget* window, int waitMs)
{
    // A minimise that has already happened is among the pending events.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!window || !window->isVisible())
        return;
    Request(window);
    // A minimise asked for just before the request may reach the window
    // manager only after it: the request is made once more when the window
    // turns out to have been minimised after all. The wait is bounded, for
    // a window manager that refuses to make a window active.
    QElapsedTimer waited;
    waited.start();
    bool minimised = window->isMinimized();
    for (;;) {
        if (ShownAndActive(window))
            return;
        if (waited.elapsed() >= waitMs)
            return;
        QThread::msleep(10);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (window->isMinimized() && !minimised)
            Request(window);
        minimised = window->isMinimized();
    }
}

} // namespace velin::WindowFront
