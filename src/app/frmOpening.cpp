#include "app/frmOpening.h"

#include "media/SoundPlayer.h"
#include "platform/AtomicFile.h"
#include "platform/DialogWindow.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "puzzle/FileNames.h"
#include "ui/board/frmNono.h"
#include "ui/options/SettingsCommands.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace velin {

frmOpening::frmOpening(Settings& settings, PlaySession& session, LayoutValues& sizes, QWidget* parent)
    : QWidget(parent), settings_(settings), session_(session), sizes_(sizes)
{
    setObjectName(QStringLiteral("frmOpening"));
    setWindowTitle(QStringLiteral("イラスト・パズル『べ り ん』"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    lblTitle = new QLabel(QStringLiteral("イラスト・パズル\nべ り ん"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("ＭＳ 明朝"));
    titleFont.setPointSizeF(20);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    for (int n = 0; n < 25; ++n) {
        imgSnake[n] = new QLabel(this);
        imgSnake[n]->setScaledContents(true);
        // Every piece starts hidden; each tick of the animation shows one more.
        // Its picture is read after the first paint (LoadSnakePictures).
        imgSnake[n]->hide();
    }

    imgHelp = new QLabel(QStringLiteral("？"), this);
    imgHelp->setObjectName(QStringLiteral("imgHelp"));
    imgHelp->setAlignment(Qt::AlignCenter);
    imgHelp->setFrameShape(QFrame::Panel);
    imgHelp->setCursor(Qt::PointingHandCursor);
    imgHelp->installEventFilter(this);

    cmdStart = new QPushButton(QStringLiteral("開　始"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStop = new QPushButton(QStringLiteral("終　了"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });

    tmTimer.setInterval(1500);
    connect(&tmTimer, &QTimer::timeout, this, [this] { tmTimer_Timer(); });

    // The designed layout.
    Twips::MoveWindow(this, 0, 0, 4300, 3900);
    Twips::PlaceControl(lblTitle, 200, 150, 3900, 1250);
    Twips::PlaceControl(cmdStart, 2700, 1700, 1300, 480);
    Twips::PlaceControl(cmdStop, 2700, 2350, 1300, 480);
    Twips::PlaceControl(imgHelp, 3150, 3000, 400, 400);
    DialogWindow::FixSize(this);
}

void frmOpening::UseLargeLayout()
{
    Twips::MoveWindow(this, Twips::Left(this), Twips::Top(this), 6200, 4900);
    Twips::PlaceControl(lblTitle, 300, 150, 5600, 1150);
    Twips::PlaceControl(cmdStart, 3400, 1600, 1900, 600);
    Twips::PlaceControl(cmdStop, 3400, 2450, 1900, 600);
    Twips::PlaceControl(imgHelp, 4100, 3500, 500, 500);
}

QString frmOpening::Font_Affirmation()
{
    static const char* const families[] = {
        "ＤＦ勘亭流",         "江戸勘亭流",
        "ＥＧ勘亭流Ｈ",       "有澤行書",
        "魚石行書",           "ＦＡ 瑞筆行書Ｍ",
        "ＤＦ行書体",         "ＤＦ 行書体",
        "ＤＨＰ行書体",       "ＤＦＰPOP体",
        "ＤＦ ＰＯＰ体",      "ＤＦPOP体",
        "HG正楷書体－ＰＲＯ", "ＨＧ 正楷書体－ＰＲＯ",
        "ＦＡ ポップＢ",      "ＭＳ ゴシック",
    };
    for (const char* name : families) {
        const QString family = QString::fromUtf8(name);
        if (FontAccepted(family)) {
            // Drawn in the installed family that stands for it, named
            // directly: a name that is not installed sends the toolkit
            // through the system's fallback search before the first paint.
            const QString installed = InstalledFamily(family);
            QFont font = lblTitle->font();
            font.setFamily(installed.isEmpty() ? family : installed);
            lblTitle->setFont(font);
            return family;
        }
    }
    return {};
}

bool frmOpening::FilesCheck()
{
    for (const char* probe : {"kabQue000.dat", "velin000.dat", "nono000.dat"}) {
        const QString path = Paths::Resolve(OpeningFolder + QString::fromUtf8(probe));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            file.close();
            OpeningFolder = path;
            return true;
        }
    }
    Sounds().PlayEvent(SoundError);
    Platform::dialogs().MsgBox(QStringLiteral("　問題・解答ファイルが不明です！\nフォルダーを再確認して下さい。"),
                               Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                               QStringLiteral("問題・解答ファイル検索"));
    return false;
}

void frmOpening::Form_Load()
{
    cmdStart->setEnabled(false);
    cmdStop->setEnabled(false);
    Font_Affirmation();
    if (!ReadSettings(settings_))
        return; // the program has ended
    OpeningFolder = settings_.QuestionFolder;
    // A writer killed inside its rename leaves its temporary beside the file;
    // one that is never written again would keep it for good. One listing
    // of each folder the game writes into clears them.
    AtomicFile::ClearStaleTemporaries(Paths::Resolve(settings_.QuestionFolder), {QStringLiteral("*.dat")});
    AtomicFile::ClearStaleTemporaries(
        Paths::Resolve(Paths::ParentFolderOf(settings_.HomeFolder)),
        {FileNames::kHaltDataName, FileNames::kClearRecordName, FileNames::kPlayHistoryName});
    AtomicFile::ClearStaleTemporaries(
        settings_.WindowsFolder,
        {QStringLiteral("velin.ini"), QStringLiteral("nonogram.ini"), ExtraSettings::kFileName});
    cmdStart->setEnabled(true);
    cmdStop->setEnabled(true);
    FilesCheck();

    const bool large = Platform::screen().TwipsPerPixelX() < 15 && Platform::screen().HeightTwips() >= 7200;
    for (int n = 0; n < 25; ++n) {
        if (large)
            Twips::PlaceControl(imgSnake[n], 500 + 240 * (n % 5), 1430 + 240 * (n / 5), 280, 280);
        else
            Twips::PlaceControl(imgSnake[n], 560 + 300 * (n % 5), 1600 + 300 * (n / 5), 280, 280);
    }
    SnakeStep = 0;
    tmTimer.start();

    // The opening sound and the hidden board form follow the window's first
    // paint (AfterFirstPaint): starting the audio output loads the sound
    // system's plug-ins and the board form builds its whole layout, which
    // together held the first paint for about half of the game's start.
    loaded_ = true;
}

void frmOpening::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (loaded_ && !firstPaintSeen_) {
        firstPaintSeen_ = true;
        // Queued, so that it runs once this paint is on the screen.
        QTimer::singleShot(0, this, [this] { AfterFirstPaint(); });
    }
}

void frmOpening::AfterFirstPaint()
{
    if (!loaded_ || Unloaded || afterFirstPaintDone_)
        return;
    afterFirstPaintDone_ = true;
    if (Sounds().SwitchOn(SoundOpening))
        Sounds().PlayDirect(settings_.SoundFile[SoundOpening]);
    LoadSnakePictures();
    PrepareBoard();
}

void frmOpening::LoadSnakePictures()
{
    // Decoding the 25 pictures took about a twelfth of the start; none shows
    // before the animation's first tick, 1.5 s after the form loads.
    if (snakeLoaded_)
        return;
    snakeLoaded_ = true;
    for (int n = 0; n < 25; ++n)
        imgSnake[n]->setPixmap(QPixmap(QStringLiteral(":/opening/snake%1.png").arg(n, 2, 10, QLatin1Char('0'))));
}

void frmOpening::PrepareBoard()
{
    if (boardPrepared_)
        return;
    boardPrepared_ = true;
    NonoForm(settings_, session_, sizes_).NonoForm_Ini();
}

void frmOpening::tmTimer_Timer()
{
    LoadSnakePictures(); // already done unless the form was never painted
    if (SnakeStep == 25) {
        for (QLabel* piece : imgSnake)
            piece->hide();
        SnakeStep = 0;
        return;
    }
    imgSnake[SnakeOrder[SnakeStep]]->show();
    ++SnakeStep;
}

void frmOpening::cmdStart_Click()
{
    StartPressed = true;
    if (Sounds().SwitchOn(SoundOpening))
        Sounds().Send(QStringLiteral("close all"));
    Form_Unload();

    PrepareBoard(); // already done unless the start came before the first paint
    frmNono& board = NonoForm();
    board.PointToMenuBar();
    board.show();

    if (!Sounds().SwitchOn(SoundBGM)) {
        Sounds().SetBgmMenuEnabled(false);
        if (Sounds().SwitchOn(SoundStart))
            Sounds().PlayDirect(settings_.SoundFile[SoundStart]);
    } else {
        Sounds().tmrWait.start();
    }
}

void frmOpening::cmdStop_Click()
{
    Form_Unload();
}

void frmOpening::Form_Unload()
{
    if (Unloaded)
        return;
    Unloaded = true;
    tmTimer.stop();
    hide();
    if (StartPressed) {
        // The board has the same caption. A hidden window of this form left
        // in the window system is what a window list or a script finds first
        // by that caption, and mapped from there it stood over the board,
        // stale, long after the start. Its window is given back: nothing can
        // show the opening form again.
        destroy();
        return;
    }
    if (Sounds().SwitchOn(SoundOpening))
        Sounds().Send(QStringLiteral("close all"));
    if (Sounds().SwitchOn(SoundEnd))
        Sounds().PlayDirect(settings_.SoundFile[SoundEnd]);
    Platform::EndProgram(0);
}

void frmOpening::closeEvent(QCloseEvent* event)
{
    event->accept();
    Form_Unload();
}

bool frmOpening::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgHelp && event->type() == QEvent::MouseButtonRelease) {
        imgHelp_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmOpening::imgHelp_Click()
{
    PrepareBoard();
    NonoForm().MenuHelp_velin_Click();
}

} // namespace velin
