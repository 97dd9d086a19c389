/*
 * Builds the about box as a dialog-flagged widget: a scaled picture, the game's name in a larger
 * bold font, the version banner passed in, and the licence read from a compiled-in resource into a
 * read-only text box. OK only hides the box, and closing it by its frame is routed to the same
 * hide, so the caller's modal loop ends either way. PointToOk lays the box out first and then asks
 * the screen to move the pointer onto OK, with the position given in twips.
 */
#include "ui/help/frmAbout.h"

#include "platform/DialogWindow.h"
#include "platform/Platform.h"
#include "platform/Screen.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velin {

namespace {

// An unreadable resource gives an empty licence box rather than an error; the text is taken as
// UTF-8.
QString LicenseText()
{
    QFile file(QStringLiteral(":/help/LICENSE"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

frmAbout::frmAbout(const QString& versionBanner, QWidget* owner) : QWidget(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));

    imgIcon = new QLabel(this);
    imgIcon->setPixmap(
        QPixmap(QStringLiteral(":/opening/snake.png")).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgIcon->setFixedSize(64, 64);
    lblName = new QLabel(QStringLiteral("イラスト・パズル『べ り ん』"), this);
    QFont big = lblName->font();
    big.setPointSizeF(14);
    big.setBold(true);
    lblName->setFont(big);
    lblVersion = new QLabel(versionBanner, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblLicense = new QLabel(QStringLiteral("ライセンス(&L):"), this);
    txtLicense = new QPlainTextEdit(LicenseText(), this);
    txtLicense->setObjectName(QStringLiteral("txtLicense"));
    txtLicense->setReadOnly(true);
    txtLicense->setFont(QFont(QStringLiteral("IPAGothic"), 8));
    // With the label as buddy, its Alt+L mnemonic moves the focus into the licence text.
    lblLicense->setBuddy(txtLicense);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // As the default button, OK is pressed by Enter wherever the focus is in the box.
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });

    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(lblName);
    names->addWidget(lblVersion);
    head->addWidget(imgIcon);
    head->addSpacing(12);
    head->addLayout(names, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addSpacing(6);
    layout->addWidget(lblLicense);
    layout->addWidget(txtLicense, 1);
    layout->addLayout(buttons);
    resize(560, 420);
    cmdOk->setFocus();
    DialogWindow::UseDialogKeys(this, cmdOk);
}

void frmAbout::cmdOk_Click()
{
    hide();
}

void frmAbout::PointToOk()
{
    // The layout places OK only once the box has its size. Before the box is
    // on the screen it has no frame, so its caption bar is not counted yet:
    // the pointer moves again once the box is shown in its frame.
    layout()->activate();
    // The position is handed over as a function, not a point, so it can be worked out again once
    // the box has its frame. Pixels are scaled to twips on each axis: a centre at (400, 300) with
    // 15 twips per pixel gives (6000, 4500).
    Platform::screen().MovePointerOnto(this, [this] {
        const QPoint centre = cmdOk->mapToGlobal(cmdOk->rect().center());
        const Screen& screen = Platform::screen();
        return QPointF(centre.x() * screen.TwipsPerPixelX(), centre.y() * screen.TwipsPerPixelY());
    });
}

void frmAbout::closeEvent(QCloseEvent* event)
{
    // The close is refused and the box hidden instead, so a frame close and OK end the box the
    // same way.
    event->ignore();
    cmdOk_Click();
}

} // namespace velin
