#include "platform/DialogWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace velin::DialogWindow {

namespace {

// Sees the keys that the window's controls let through to the window, as a
// dialog's own key handling does: a list or a text box keeps the keys it
// uses and passes the rest up to its window.
class DialogKeys final : public QObject {
public:
    DialogKeys(QWidget* window, QPushButton* defaultButton)
        : QObject(window), window_(window), defaultButton_(defaultButton)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Escape) {
            window_->close();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat() && defaultButton_ &&
            defaultButton_->isEnabled() && defaultButton_->isVisible()) {
            defaultButton_->click();
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QPushButton> defaultButton_;
};

} // namespace

void UseDialogKeys(QWidget* window, QPushButton* defaultButton)
{
    new DialogKeys(window, defaultButton);
}

void FixSize(QWidget* window)
{
    const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(window->size());
}

bool IsFixedSize(const QWidget* window)
{
    return window->minimumSize() == window->maximumSize();
}

} // namespace velin::DialogWindow
