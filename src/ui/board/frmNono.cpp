#include "ui/board/frmNono.h"

#include "media/SoundPlayer.h"
#include "platform/BoardCanvas.h"
#include "platform/FormInstance.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "platform/WindowFront.h"
#include "ui/board/frmEndMsg.h"
#include "ui/help/Help.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

namespace velin {

frmNono& NonoForm(Settings& settings, PlaySession& session, LayoutValues& sizes)
{
    return FormInstance<frmNono>::Get(settings, session, sizes);
}

frmNono& NonoForm()
{
    return FormInstance<frmNono>::Loaded();
}

frmNono* NonoFormIfLoaded()
{
    return FormInstance<frmNono>::IfLoaded();
}

void UnloadNonoForm()
{
    FormInstance<frmNono>::Unload();
}

frmNono::frmNono(Settings& settings, PlaySession& session, LayoutValues& sizes, QWidget* parent)
    : QMainWindow(parent), settings_(settings), session_(session), sizes_(sizes),
      surface(Platform::screen().TwipsPerPixelX(), Platform::screen().TwipsPerPixelY())
{
    setObjectName(QStringLiteral("frmNono"));
    setWindowTitle(QStringLiteral("イラスト・パズル『べ り ん』"));
    BuildMenus();
    BuildControls();

    tmrTimer.setInterval(1000);
    tmrPopup.setInterval(100);
    connect(&tmrTimer, &QTimer::timeout, this, [this] { tmrTimer_Timer(); });
    connect(&tmrPopup, &QTimer::timeout, this, [this] { tmrPopup_Timer(); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    connect(MenuStop, &QAction::triggered, this, [this] { MenuStop_Click(); });

    surface.BackColor = settings_.FormColor;
    surface.FontName = QStringLiteral("ＭＳ ゴシック");
    surface.EnsureSize(Platform::screen().WidthTwips(), Platform::screen().HeightTwips());
    surface.Clear();
    surface.onRefresh = [this] { canvas->update(); };
    connect(&Sounds(), &SoundPlayer::BgmMenuChanged, this, [this] { ShowBgmMenu(); });
    ShowBgmMenu();
    ShowSettingsInMenus();

    // The designed size of the idle board; NonoForm_Ini adapts it to the screen.
    Twips::MoveWindow(this, 0, 0, 5000, 3900);
    ResetPlay();
}

frmNono::~frmNono()
{
    FormInstance<frmNono>::Forget(this);
}

void frmNono::BuildMenus()
{
    QMenuBar* bar = menuBar();
    const auto item = [this](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };

    menuFile = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    // The click that closes the File menu's popup must not paint a cell.
    // Qt hands that click on to the window beneath on some platforms and not
    // on others; with the hand-on switched off it never reaches the board,
    // so the flag that would skip it is cleared as the menu closes (left
    // set, it swallowed the person's next real click).
    menuFile->setAttribute(Qt::WA_NoMouseReplay);
    connect(menuFile, &QMenu::aboutToHide, this, [this] { session_.SkipNextClick = false; });
    MenuFileOpen = item(menuFile, "MenuFileOpen", "問題を開く(&O)...");
    MenuFileHintList = item(menuFile, "MenuFileHintList", "問題のヒントリスト表示(&L)");
    menuFile->addSeparator();
    MenuQuestionEntry = item(menuFile, "MenuQuestionEntry", "問題の追加登録(&E)");
    MenuQuestionMake = item(menuFile, "MenuQuestionMake", "問題を作成(&M)");
    MenuQuestionGenerate = item(menuFile, "MenuQuestionGenerate", "問題を自動作成(&G)...");
    menuFile->addSeparator();
    MenuFileHalt = item(menuFile, "MenuFileHalt", "パズルの中断保存(&H)");
    MenuFileRestor = item(menuFile, "MenuFileRestor", "中断パズルの復元(&R)");
    menuFile->addSeparator();
    MenuFilePrint = item(menuFile, "MenuFilePrint", "表示画面印刷(&P)");
    MenuFilePrintForm = item(menuFile, "MenuFilePrintForm", "表示フォーム印刷(&F)");
    MenuFileWhiteForm = item(menuFile, "MenuFileWhiteForm", "升目枠フォーム印刷(&W)");
    menuFile->addSeparator();
    MenuStop = item(menuFile, "MenuStop", "処理の中止(&S)");
    menuFile->addSeparator();
    MenuFileExit = item(menuFile, "MenuFileExit", "終了(&X)");

    menuEdit = bar->addMenu(QStringLiteral("編集(&E)"));
    MenuEditCopy = item(menuEdit, "MenuEditCopy", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&C)");
    menuEdit->addSeparator();
    MenuEditUndo = item(menuEdit, "MenuEditUndo", "元に戻す(&U)");
    MenuEditRedo = item(menuEdit, "MenuEditRedo", "やり直し(&R)");
    menuEdit->addSeparator();
    MenuEditMistake = item(menuEdit, "MenuEditMistake", "間違いチェック(&K)");
    // The zoom has keys only (Ctrl+plus, Ctrl+minus, and Ctrl with the wheel).
    MenuZoomIn = new QAction(this);
    MenuZoomOut = new QAction(this);
    addAction(MenuZoomIn);
    addAction(MenuZoomOut);

    menuView = bar->addMenu(QStringLiteral("表示(&V)"));
    mnuViewWebBrowser = item(menuView, "mnuViewWebBrowser", "WWW ﾌﾞﾗｳｻﾞ(&W)");
    menuView->addSeparator();
    mnuViewComment = item(menuView, "mnuViewComment", "問題への「一言」(&C)");
    mnuViewDifficulty = item(menuView, "mnuViewDifficulty", "難易度(&D)");
    menuView->addSeparator();
    menuCrossLine = menuView->addMenu(QStringLiteral("ｸﾛｽ･ﾗｲﾝ On/Off(&L)"));
    MarkOn_Off[0] = item(menuCrossLine, "MarkOn_Off0", "有り(&O)");
    MarkOn_Off[1] = item(menuCrossLine, "MarkOn_Off1", "無し(&F)");

    menuOption = bar->addMenu(QStringLiteral("変更(&C)"));
    MenuOptionSound = item(menuOption, "MenuOptionSound", "ｻｳﾝﾄﾞﾌｧｲﾙ変更(&F)");
    MenuOptionSoundChange = item(menuOption, "MenuOptionSoundChange", "ｻｳﾝﾄﾞOn/Off(&C)");
    menuBgm = menuOption->addMenu(QStringLiteral("BGMのＯn/Ｏff(&B)"));
    BGM_On_Off[0] = item(menuBgm, "BGM_On_Off0", "Ｏn(&O)");
    BGM_On_Off[1] = item(menuBgm, "BGM_On_Off1", "Ｏff(&F)");
    menuOption->addSeparator();
    MenuOptionColor = item(menuOption, "MenuOptionColor", "背景色変更(&S)");
    MenuLineStyle = item(menuOption, "MenuLineStyle", "升目線種変更(&L)");
    menuOption->addSeparator();
    menuEndMessage = menuOption->addMenu(QStringLiteral("終了ﾒｯｾｰｼﾞ表示(&M)"));
    On_Off[0] = item(menuEndMessage, "On_Off0", "On(&O)");
    On_Off[1] = item(menuEndMessage, "On_Off1", "Off(&F)");
    menuClueGrey = menuOption->addMenu(QStringLiteral("数字の完成表示 On/Off(&G)"));
    ClueGrey_On_Off[0] = item(menuClueGrey, "ClueGrey_On_Off0", "On(&O)");
    ClueGrey_On_Off[1] = item(menuClueGrey, "ClueGrey_On_Off1", "Off(&F)");

    menuHelp = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    MenuHelp_velin = item(menuHelp, "MenuHelp_velin", "べりんﾍﾙﾌﾟ(&M)");
    MenuHelp_Ver = item(menuHelp, "MenuHelp_Ver", "ﾊﾞｰｼﾞｮﾝ情報(&A)");

    for (auto* pair : {&MarkOn_Off, &BGM_On_Off, &On_Off, &ClueGrey_On_Off})
        for (QAction* a : *pair)
            a->setCheckable(true);

    connect(MenuFileOpen, &QAction::triggered, this, [this] { MenuFileOpen_Click(); });
    connect(MenuFileHintList, &QAction::triggered, this, [this] { MenuFileHintList_Click(); });
    connect(MenuFileHalt, &QAction::triggered, this, [this] { MenuFileHalt_Click(); });
    connect(MenuFileRestor, &QAction::triggered, this, [this] { MenuFileRestor_Click(); });
    connect(mnuViewComment, &QAction::triggered, this, [this] { mnuViewComment_Click(); });
    connect(mnuViewDifficulty, &QAction::triggered, this, [this] { mnuViewDifficulty_Click(); });
    MenuQuestionEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(MenuQuestionEntry, &QAction::triggered, this, [this] { MenuQuestionEntry_Click(); });
    MenuQuestionMake->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(MenuQuestionMake, &QAction::triggered, this, [this] { MenuQuestionMake_Click(); });
    MenuQuestionGenerate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(MenuQuestionGenerate, &QAction::triggered, this, [this] { MenuQuestionGenerate_Click(); });
    connect(MenuFileExit, &QAction::triggered, this, [this] { MenuFileExit_Click(); });
    connect(MenuEditCopy, &QAction::triggered, this, [this] { MenuEditCopy_Click(); });
    connect(MenuLineStyle, &QAction::triggered, this, [this] { MenuLineStyle_Click(); });
    connect(MenuHelp_Ver, &QAction::triggered, this, [this] { MenuHelp_Ver_Click(); });
    connect(MenuHelp_velin, &QAction::triggered, this, [this] { MenuHelp_velin_Click(); });
    connect(MenuOptionSound, &QAction::triggered, this, [this] { MenuOptionSound_Click(); });
    connect(MenuOptionSoundChange, &QAction::triggered, this, [this] { MenuOptionSoundChange_Click(); });
    connect(MenuOptionColor, &QAction::triggered, this, [this] { MenuOptionColor_Click(); });
    connect(mnuViewWebBrowser, &QAction::triggered, this, [this] { mnuViewWebBrowser_Click(); });
    MenuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuFilePrintForm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuFileWhiteForm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(MenuFilePrint, &QAction::triggered, this, [this] { MenuFilePrint_Click(); });
    connect(MenuFilePrintForm, &QAction::triggered, this, [this] { MenuFilePrintForm_Click(); });
    connect(MenuFileWhiteForm, &QAction::triggered, this, [this] { MenuFileWhiteForm_Click(); });
    // From the keyboard too: a solver that cycles on a puzzle needing a guess
    // runs until it is stopped.
    MenuStop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuEditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    MenuEditMistake->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    MenuZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Semicolon)});
    MenuZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(MenuEditUndo, &QAction::triggered, this, [this] { MenuEditUndo_Click(); });
    connect(MenuEditRedo, &QAction::triggered, this, [this] { MenuEditRedo_Click(); });
    connect(MenuEditMistake, &QAction::triggered, this, [this] { MenuEditMistake_Click(); });
    connect(MenuZoomIn, &QAction::triggered, this, [this] { aids_.ZoomStep(1); });
    connect(MenuZoomOut, &QAction::triggered, this, [this] { aids_.ZoomStep(-1); });
    for (int i = 0; i < 2; ++i) {
        connect(ClueGrey_On_Off[i], &QAction::triggered, this, [this, i] { ClueGrey_On_Off_Click(i); });
        connect(MarkOn_Off[i], &QAction::triggered, this, [this, i] { MarkOn_Off_Click(i); });
        connect(On_Off[i], &QAction::triggered, this, [this, i] { On_Off_Click(i); });
        connect(BGM_On_Off[i], &QAction::triggered, this, [this, i] { BGM_On_Off_Click(i); });
    }
}

void frmNono::BuildControls()
{
    canvas = new BoardCanvas(surface, this);
    canvas->setObjectName(QStringLiteral("canvas"));
    setCentralWidget(canvas);
    canvas->onResize = [this] { Form_Resize(); };
    canvas->onMouseDown = [this](int b, int s, double x, double y) {
        // A click hides the keyboard's cursor: the mouse plays again.
        aids_.MousePlays();
        Form_MouseDown(b, s, x, y);
    };
    canvas->onKeyDown = [this](QKeyEvent* e) { return aids_.KeyDown(e->key(), e->modifiers(), e->isAutoRepeat()); };
    canvas->onKeyUp = [this](QKeyEvent* e) { return aids_.KeyUp(e->key(), e->isAutoRepeat()); };
    canvas->onWheel = [this](QWheelEvent* e) { return aids_.Wheel(e->angleDelta().y(), e->modifiers()); };
    canvas->onFocusOut = [this] { aids_.FocusLost(); };
    canvas->onMouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
    canvas->onMouseUp = [this](int b, int s, double x, double y) { Form_MouseUp(b, s, x, y); };

    MenuLine = new QFrame(canvas);
    MenuLine->setFrameShape(QFrame::HLine);
    MenuLine->setFrameShadow(QFrame::Sunken);

    idle_.Build(canvas, this);

    cmdStart = new QPushButton(QStringLiteral("開 始"), canvas);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));

    aids_.BuildControls(canvas);
    canvas->setAccessibleName(QStringLiteral("盤面"));

    // The designed place of Start on the idle board.
    Twips::PlaceControl(cmdStart, 3000, 1800, 1120, 430);
    PlaceIdleControls();
}

void frmNono::PlaceIdleControls()
{
    idle_.Place(sizes_);
}

void frmNono::NonoForm_Ini()
{
    const Screen& screen = Platform::screen();
    const IdleBoardLayout idle = IdleBoardLayout::For(screen.TwipsPerPixelX(), screen.HeightTwips());
    if (idle.Resized) {
        Twips::MoveWindow(this, FormLeft(), FormTop(), idle.FormWidth, idle.FormHeight);
        idle_.PlaceComment(idle);
        const TwipsBox start = idle.StartButton;
        Twips::PlaceControl(cmdStart, start.Left, start.Top, start.Width, start.Height);
    }
    PlaceIdleControls();

    // When the menu bar wraps onto a second line the client area shrinks.
    if (const double wrap = MenuWrapHeight({menuOption, menuHelp}); wrap > 0)
        Twips::MoveWindow(this, FormLeft(), FormTop(), FormWidth(),
                          FormHeight() + wrap * IdleBoardLayout::kMenuWrapGrowth);

    // The idle board waits in the middle of the screen.
    const TwipsBox centred =
        IdleBoardLayout::Centred(screen.WidthTwips(), screen.HeightTwips(), FormWidth(), FormHeight());
    Twips::MoveWindow(this, centred.Left, centred.Top, centred.Width, centred.Height);

    QFont font = cmdStart->font();
    font.setPointSizeF(font.pointSizeF() * sizes_.ButtonFontScale);
    cmdStart->setFont(font);
    update();
    minFormWidth_ = FormWidth();
}

void frmNono::Form_Resize()
{
    if (MenuLine)
        Twips::PlaceControl(MenuLine, 0, 0, ScaleWidth(), 2 * Platform::screen().TwipsPerPixelY());
    aids_.WindowResized();
}

double frmNono::FormLeft() const
{
    return Twips::Left(this);
}
double frmNono::FormTop() const
{
    return Twips::Top(this);
}
double frmNono::FormWidth() const
{
    return Twips::Width(this);
}
double frmNono::FormHeight() const
{
    return Twips::Height(this);
}
double frmNono::ScaleWidth() const
{
    return Twips::InnerWidth(canvas);
}
double frmNono::ScaleHeight() const
{
    return Twips::InnerHeight(canvas);
}

void frmNono::MenuEditCopy_Click()
{
    const QImage picture = surface.Picture(canvas->width(), canvas->height());
    QGuiApplication::clipboard()->setImage(picture);
}

void frmNono::MenuHelp_Ver_Click()
{
    Help::ShowAbout(settings_.VersionBanner, this);
}

void frmNono::MenuHelp_velin_Click()
{
    Help::ShowManual(this);
}

void frmNono::mnuViewWebBrowser_Click()
{
    Help::ShowWebBrowser(this);
}

bool frmNono::MinimisedOrMaximised()
{
    // Only the window system's own events: a person's click must not run a
    // command in the middle of a load or at the end of a run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return isMinimized() || isMaximized();
}

void frmNono::ShowInFront()
{
    // Normal is not enough: the end message belongs in front of the person,
    // on a board that takes the keyboard, not behind another program.
    WindowFront::Bring(this, kShowInFrontWaitMs);
}

void frmNono::PointToMenuBar()
{
    Platform::screen().MovePointerOnto(this, [this] {
        return QPointF(FormLeft() + Twips::ControlWidth(cmdStart) / 3,
                       FormTop() + Twips::CaptionHeight(this, canvas) * 2 / 3);
    });
}

void frmNono::PointToStart()
{
    Platform::screen().MovePointerOnto(this, [this] {
        return QPointF(Twips::ControlLeft(cmdStart) + FormLeft() + Twips::ControlWidth(cmdStart) / 2,
                       Twips::CaptionHeight(this, canvas) + FormTop() + Twips::ControlTop(cmdStart) +
                           Twips::ControlHeight(cmdStart) / 3);
    });
}

void frmNono::MenuFileExit_Click()
{
    Sounds().ExitSounds();
    Platform::EndProgram(0);
}

bool frmNono::eventFilter(QObject* watched, QEvent* event)
{
    // The right button released on the idle board's picture or instruction
    // label opens the File menu as a popup.
    if (event->type() == QEvent::MouseButtonRelease && (watched == idle_.Picture() || watched == idle_.Comment())) {
        const int button = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton ? 2 : 1;
        if (watched == idle_.Picture())
            imgSnake_MouseUp(button);
        else
            lblComent_MouseUp(button);
        return button == 2;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmNono::closeEvent(QCloseEvent* event)
{
    event->ignore();
    MenuFileExit_Click();
}

void frmNono::ShowSettingsInMenus()
{
    MarkOn_Off[0]->setChecked(settings_.LineMarkMode);
    MarkOn_Off[1]->setChecked(!settings_.LineMarkMode);
    On_Off[0]->setChecked(settings_.EndMessageDisplay);
    On_Off[1]->setChecked(!settings_.EndMessageDisplay);
    ClueGrey_On_Off[0]->setChecked(settings_.Extra.ClueGreying());
    ClueGrey_On_Off[1]->setChecked(!settings_.Extra.ClueGreying());
}

void frmNono::ShowBgmMenu()
{
    const SoundPlayer& sounds = Sounds();
    BGM_On_Off[0]->setChecked(sounds.BgmOnChecked());
    BGM_On_Off[1]->setChecked(!sounds.BgmOnChecked());
    menuBgm->setEnabled(sounds.BgmMenuEnabled());
}

void frmNono::EnableFormPrint()
{
    MenuFilePrintForm->setEnabled(true);
}

void frmNono::TakeChosenColor()
{
    if (options_.TakeColorChange())
        surface.BackColor = settings_.FormColor;
}

void frmNono::OfferStart(bool show)
{
    cmdStart->setEnabled(true);
    if (show)
        cmdStart->setVisible(true);
    cmdStart->setFocus();
    PointToStart();
}

bool frmNono::EditCommandEnabled(PlayAids::EditCommand command) const
{
    switch (command) {
    case PlayAids::EditCommand::Undo:
        return MenuEditUndo->isEnabled();
    case PlayAids::EditCommand::Redo:
        return MenuEditRedo->isEnabled();
    case PlayAids::EditCommand::Mistake:
        return MenuEditMistake->isEnabled();
    }
    return false;
}

void frmNono::EnableEditCommands(bool undo, bool redo, bool mistake)
{
    MenuEditUndo->setEnabled(undo);
    MenuEditRedo->setEnabled(redo);
    MenuEditMistake->setEnabled(mistake);
}

void frmNono::CellsRestored()
{
    DrawClueGreying(true);
    ShowEditMenu();
}

void frmNono::PlayResumed()
{
    tmrTimer.start();
    cmdStart->setEnabled(false);
    cmdStart->setVisible(true);
}

QWidget* frmNono::LaidOutClientArea()
{
    if (QLayout* frame = QMainWindow::layout())
        frame->activate();
    return canvas;
}

void frmNono::LayOutKeepingPlay()
{
    DrawQuestion(layout.CellSize);
    aids_.RedrawKeptPlay();
}

QRect frmNono::OnScreen(double x, double y, double width, double height) const
{
    const QRect cells = PixelRect(x, y, width, height);
    return QRect(canvas->mapToGlobal(cells.topLeft()), cells.size());
}

void frmNono::ShowStart(bool visible)
{
    cmdStart->setVisible(visible);
}

void frmNono::EnableStart(bool enabled)
{
    cmdStart->setEnabled(enabled);
}

bool frmNono::StartOffered() const
{
    return cmdStart->isEnabled() && !cmdStart->isHidden();
}

void frmNono::EnableStop()
{
    MenuStop->setEnabled(true);
}

void frmNono::SetEndHeading(const QString& heading)
{
    EndMsgForm().SetHeading(heading);
}

void frmNono::ShowEndComment(const QString& comment)
{
    frmEndMsg& end = EndMsgForm();
    end.SetComment(comment);
    end.PlaceOnBoard();
    Sounds().PlayEvent(SoundStart);
    end.PointToEnd();
    Platform::dialogs().ShowModal(&end);
}

} // namespace velin
