#include "ui/help/Help.h"

#include "media/SoundPlayer.h"
#include "platform/DialogWindow.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "settings/SettingsRecord.h"
#include "ui/help/frmAbout.h"
#include "ui/help/frmBrowser.h"
#include "ui/help/frmHelp.h"

#include <QApplication>
#include <QDesktopServices>

namespace velin::Help {

namespace {

UrlOpener& Opener()
{
    static UrlOpener opener;
    return opener;
}

// Keeps a window on the screen and no larger than it: the manual and the
// browser are made larger than a 640 x 480 screen, which would leave their
// buttons out of reach.
void FitOnScreen(QWidget* window)
{
    if (!DialogWindow::IsFixedSize(window)) {
        const QRectF free = Platform::screen().AvailableTwips();
        const QMargins frame = Twips::FrameMargins(window);
        const QSize room(Twips::ToPixelsX(free.width()) - frame.left() - frame.right(),
                         Twips::ToPixelsY(free.height()) - frame.top() - frame.bottom());
        window->resize(window->size().boundedTo(room));
    }
    Twips::KeepOnScreen(window);
}

// Places a window in the middle of its owner, on the screen.
void CentreOn(QWidget* window, const QWidget* owner)
{
    FitOnScreen(window);
    if (owner) {
        const QRect frame = owner->frameGeometry();
        window->move(frame.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    Twips::KeepOnScreen(window);
}

void ShowWindow(QWidget* window, const QWidget* owner)
{
    // Called from a modal form (the registration form's Help menu), the
    // window would be blocked by it: it becomes a window of that form, which
    // the modality lets through.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && window->parentWidget() != modal) {
        window->setParent(modal, Qt::Window);
        owner = modal;
    }
    if (!window->isVisible())
        CentreOn(window, owner);
    window->show();
    // Its frame is known now.
    FitOnScreen(window);
    window->raise();
    window->activateWindow();
}

} // namespace

QUrl HomePage()
{
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

void ShowAbout(const QString& versionBanner, QWidget* owner)
{
    frmAbout box(versionBanner, owner);
    CentreOn(&box, owner);
    QApplication::beep();
    box.PointToOk();
    Platform::dialogs().ShowModal(&box);
}

void ShowManual(QWidget* owner)
{
    frmHelp& help = HelpForm();
    help.Navigate(HomePage());
    ShowWindow(&help, owner);
}

void ShowWebBrowser(QWidget* owner)
{
    frmBrowser& browser = BrowserForm();
    browser.Navigate(HomePage());
    ShowWindow(&browser, owner);
}

void SetUrlOpener(UrlOpener opener)
{
    Opener() = std::move(opener);
}

bool OpenExternal(const QUrl& url)
{
    const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        // A desktop without a browser (or mail program) takes the address
        // and shows nothing: the player is told, with the address.
        const QString program = url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
                                    ? QStringLiteral("メールソフト")
                                    : QStringLiteral("ブラウザ");
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(
            QStringLiteral("[%1]を開く%2が見つかりません。\n%2をインストールするか、既定の%2を設定して下さい。")
                .arg(url.toDisplayString(), program),
            Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("WWW ﾌﾞﾗｳｻﾞ"));
    }
    return opened;
}

bool IsExternal(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto") ||
           scheme == QLatin1String("ftp");
}

} // namespace velin::Help
