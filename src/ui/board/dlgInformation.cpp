/*
 * Implements the information window, a single shared form with an icon, a plain-text label and an
 * OK button. ShowMessage breaks the message into lines, PrintLines measures them into a text size
 * in twips, InfoText::LayoutOf turns picture, text, button and owner geometry into the window's
 * size and every control's place, and the window is then shown modally. OK and the frame's close
 * button only hide it, so the same form serves the next message.
 */
#include "ui/board/dlgInformation.h"

#include "platform/DialogWindow.h"
#include "platform/Dialogs.h"
#include "platform/FormInstance.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "play/InfoText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace velin {

dlgInformation& InformationForm()
{
    return FormInstance<dlgInformation>::Get();
}

dlgInformation* InformationFormIfLoaded()
{
    return FormInstance<dlgInformation>::IfLoaded();
}

void UnloadInformationForm()
{
    FormInstance<dlgInformation>::Unload();
}

dlgInformation::dlgInformation(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("dlgInformation"));
    setWindowTitle(QStringLiteral("インフォメーション"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 11));

    picInformation = new QLabel(this);
    picInformation->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    // Plain text, so a message is shown exactly as written and never read as markup.
    lblText->setTextFormat(Qt::PlainText);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    DialogWindow::UseDialogKeys(this, cmdOk);
    // ShowMessage gives the window the size of its text.
    DialogWindow::FixSize(this);
}

dlgInformation::~dlgInformation()
{
    // The destroyed window is removed from FormInstance's record.
    FormInstance<dlgInformation>::Forget(this);
}

void dlgInformation::PrintLines(const QStringList& lines)
{
    lines_ = lines;
    lblText->setText(lines.join(u'\n'));
    const QFontMetrics metrics(lblText->font());
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const Screen& screen = Platform::screen();
    // Two pixels of slack, then twips: a 200-pixel widest line at 15 twips per pixel gives (200 +
    // 2) * 15 = 3030 twips.
    textWidth_ = (width + 2) * screen.TwipsPerPixelX();
    // An empty list still counts as one line, so the text area never gets zero height; three lines
    // of 16-pixel spacing at 15 twips per pixel give (48 + 2) * 15 = 750 twips.
    textHeight_ = (metrics.lineSpacing() * std::max<qsizetype>(1, lines.size()) + 2) * screen.TwipsPerPixelY();
}

void dlgInformation::ShowMessage(const QString& message, const QString& title, double ownerLeft, double ownerTop,
                                 double ownerWidth, double ownerHeight)
{
    PrintLines(InfoText::BreakLines(message));

    InfoText::LayoutInput in;
    const QSize picture = picInformation->sizeHint();
    in.PictureWidth = picture.width() * Platform::screen().TwipsPerPixelX();
    in.PictureHeight = picture.height() * Platform::screen().TwipsPerPixelY();
    in.TextWidth = TextWidth();
    in.TextHeight = TextHeight();
    // The same 1000 twips is used when the button is placed below, so the layout and the button
    // agree.
    in.OkWidth = 1000;
    in.OwnerLeft = ownerLeft;
    in.OwnerTop = ownerTop;
    in.OwnerWidth = ownerWidth;
    in.OwnerHeight = ownerHeight;
    const InfoText::Layout out = InfoText::LayoutOf(in);

    // LayoutOf works in twips; the widget needs pixels.
    setFixedSize(Twips::ToPixelsX(out.Width), Twips::ToPixelsY(out.Height));
    move(Twips::ToPixelsX(out.Left), Twips::ToPixelsY(out.Top));
    Twips::PlaceControl(picInformation, out.PictureLeft, out.ContentTop, in.PictureWidth, in.PictureHeight);
    Twips::PlaceControl(lblText, out.TextLeft, out.ContentTop, in.TextWidth, in.TextHeight);
    Twips::PlaceControl(cmdOk, out.OkLeft, out.OkTop, in.OkWidth, 360);

    // The caption is saved and put back after the modal show, so a title given for one message
    // does not stay for a later message shown with an empty title.
    const QString caption = windowTitle();
    if (!title.isEmpty())
        setWindowTitle(title);
    cmdOk->setFocus();
    Platform::dialogs().ShowModal(this);
    setWindowTitle(caption);
}

void dlgInformation::cmdOk_Click()
{
    hide();
}

void dlgInformation::closeEvent(QCloseEvent* event)
{
    // Closing is refused and handled as OK, which only hides the window and keeps the shared form
    // alive.
    event->ignore();
    cmdOk_Click();
}

} // namespace velin
