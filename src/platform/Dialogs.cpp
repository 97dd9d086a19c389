#include "platform/Dialogs.h"

#include "platform/BoxPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWidget>

namespace velin {

QString ProgramTitle()
{
    return QStringLiteral("べりん");
}

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ends a local event loop when the watched form is hidden or destroyed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* form, QEventLoop* loop) : loop_(loop) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)
            loop_->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop* loop_;
};

// A message box that, once it has its size, stands beside what it is about.
class PlacedBox final : public QMessageBox {
public:
    PlacedBox(Icon icon, const QString& title, const QString& text, const Dialogs::BoxOptions& options)
        : QMessageBox(icon, title, text), keepClear_(options.keepClear), window_(options.keepClearWindow)
    {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // The box has laid itself out here, and is not on the screen yet.
        QMessageBox::showEvent(event);
        if (keepClear_.isEmpty())
            return;
        const QScreen* screen = QGuiApplication::screenAt(keepClear_.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        // Until a window manager has framed the box its frame is its own
        // size; the caption it will add is taken as the style's title bar.
        QSize outer = frameGeometry().size();
        if (outer == size())
            outer.rheight() += style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // A window's position is its frame's corner.
        move(BoxPlacement::Beside(screen->availableGeometry(), {window_, keepClear_}, outer, 8));
    }

private:
    QRect keepClear_;
    QRect window_;
};

} // namespace

Dialogs::Answer QtDialogs::MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                                  const BoxOptions& options)
{
    // The game's texts break lines with CR, LF or CR LF alike.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    PlacedBox box(toQt(icon), title.isEmpty() ? ProgramTitle() : title, shown, options);
    // Japanese captions on the buttons, as the player's system would show them.
    const auto add = [&box](const char* caption, QMessageBox::ButtonRole role) {
        return box.addButton(QString::fromUtf8(caption), role);
    };
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* retry = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        ok = add("OK", QMessageBox::AcceptRole);
        break;
    case Buttons::OkCancel:
        ok = add("OK", QMessageBox::AcceptRole);
        cancel = add("キャンセル", QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
        yes = add("はい(&Y)", QMessageBox::YesRole);
        no = add("いいえ(&N)", QMessageBox::NoRole);
        break;
    case Buttons::YesNoCancel:
        yes = add("はい(&Y)", QMessageBox::YesRole);
        no = add("いいえ(&N)", QMessageBox::NoRole);
        cancel = add("キャンセル", QMessageBox::RejectRole);
        break;
    case Buttons::RetryCancel:
        retry = add("再試行(&R)", QMessageBox::AcceptRole);
        cancel = add("キャンセル", QMessageBox::RejectRole);
        break;
    }
    if (options.defaultButton) {
        const std::pair<Answer, QAbstractButton*> named[] = {
            {Answer::Ok, ok}, {Answer::Cancel, cancel}, {Answer::Yes, yes}, {Answer::No, no}, {Answer::Retry, retry}};
        for (const auto& [answer, button] : named)
            if (answer == *options.defaultButton && button)
                box.setDefaultButton(static_cast<QPushButton*>(button));
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return Answer::Yes;
    if (clicked && clicked == no)
        return Answer::No;
    if (clicked && clicked == retry)
        return Answer::Retry;
    if (clicked && clicked == cancel)
        return Answer::Cancel;
    if (clicked && clicked == ok)
        return Answer::Ok;
    // Closing a box without a Cancel button counts as its last button.
    if (buttons == Buttons::YesNo)
        return Answer::No;
    return Answer::Ok;
}

std::optional<QString> QtDialogs::InputBox(const QString& prompt, const QString& title, const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title.isEmpty() ? ProgramTitle() : title,
                                               prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtDialogs::ShowModal(QWidget* form)
{
    QPointer<QWidget> guard(form);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(form, &loop);
    form->show();
    form->raise();
    form->activateWindow();
    if (guard && guard->isVisible())
        loop.exec();
    if (guard)
        guard->setWindowModality(Qt::NonModal);
}

std::optional<QString> QtDialogs::OpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace velin
