/*
 * Implements the board's main window: the menus, a BoardCanvas that paints an off-screen Surface
 * sized to the whole screen, the idle board with its Start button, and a one-second play timer.
 * Menu actions are connected through tables to member handlers, while View commands, zoom steps
 * and keyboard, wheel and focus events go to the view_ and aids_ helpers. Places and sizes are
 * kept in twips through Twips and turned into pixels only at the widgets. Many small methods let
 * other parts of the board reach its controls: loading a batch question, repainting pixels,
 * showing or enabling Start, enabling edit commands and filling the end message.
 */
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
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

namespace velin {

// The first call passes the run's settings, session and layout values; the overload without
// arguments is for use once the form exists.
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

// The surface is given the screen's twips per pixel so it can draw in twips.
frmNono::frmNono(Settings& settings, PlaySession& session, LayoutValues& sizes, QWidget* parent)
    : QMainWindow(parent), settings_(settings), session_(session), sizes_(sizes),
      surface(Platform::screen().TwipsPerPixelX(), Platform::screen().TwipsPerPixelY())
{
    setObjectName(QStringLiteral("frmNono"));
    setWindowTitle(QStringLiteral("イラスト・パズル『べ り ん』"));
    ConnectMenus();
    BuildControls();

    // The play timer ticks once a second into tmrTimer_Timer.
    tmrTimer.setInterval(1000);
    connect(&tmrTimer, &QTimer::timeout, this, [this] { tmrTimer_Timer(); });
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStart_Click(); });

    surface.BackColor = settings_.FormColor;
    surface.FontName = QStringLiteral("ＭＳ ゴシック");
    // The surface covers the whole screen in twips, so any window size up to full screen has a
    // drawing area behind it.
    surface.EnsureSize(Platform::screen().WidthTwips(), Platform::screen().HeightTwips());
    surface.Clear();
    // Each refresh the surface asks for repaints the canvas.
    surface.onRefresh = [this] { canvas->update(); };
    menus_.ShowSettings(settings_);

    // The designed size of the idle board; NonoForm_Ini adapts it to the screen.
    Twips::MoveWindow(this, 0, 0, 5000, 3900);
    // ResetPlay runs last, once menus, controls and surface exist.
    ResetPlay();
}

frmNono::~frmNono()
{
    FormInstance<frmNono>::Forget(this);
}

void frmNono::ConnectMenus()
{
    BoardMenus& m = menus_;
    // Each pair binds one action to a handler without arguments; a new plain menu command needs
    // only a pair here.
    const std::pair<QAction*, void (frmNono::*)()> commands[] = {
        {m.MenuFileOpen, &frmNono::MenuFileOpen_Click},
        {m.MenuFileHintList, &frmNono::MenuFileHintList_Click},
        {m.MenuQuestionEntry, &frmNono::MenuQuestionEntry_Click},
        {m.MenuQuestionMake, &frmNono::MenuQuestionMake_Click},
        {m.MenuQuestionGenerate, &frmNono::MenuQuestionGenerate_Click},
        {m.MenuNextPicture, &frmNono::MenuNextPicture_Click},
        {m.MenuFileHalt, &frmNono::MenuFileHalt_Click},
        {m.MenuFileRestor, &frmNono::MenuFileRestor_Click},
        {m.MenuFilePrint, &frmNono::MenuFilePrint_Click},
        {m.MenuFilePrintForm, &frmNono::MenuFilePrintForm_Click},
        {m.MenuFileWhiteForm, &frmNono::MenuFileWhiteForm_Click},
        {m.MenuStop, &frmNono::MenuStop_Click},
        {m.MenuFileExit, &frmNono::MenuFileExit_Click},
        {m.MenuEditCopy, &frmNono::MenuEditCopy_Click},
        {m.MenuEditUndo, &frmNono::MenuEditUndo_Click},
        {m.MenuEditRedo, &frmNono::MenuEditRedo_Click},
        {m.MenuEditMistake, &frmNono::MenuEditMistake_Click},
        {m.MenuOptionSound, &frmNono::MenuOptionSound_Click},
        {m.MenuOptionSoundChange, &frmNono::MenuOptionSoundChange_Click},
        {m.MenuOptionColor, &frmNono::MenuOptionColor_Click},
        {m.MenuLineStyle, &frmNono::MenuLineStyle_Click},
        {m.MenuHelp_velin, &frmNono::MenuHelp_velin_Click},
        {m.MenuHelp_Ver, &frmNono::MenuHelp_Ver_Click},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, command);
    connect(m.mnuViewWebBrowser, &QAction::triggered, this, [this] { view_.WebBrowser(); });
    connect(m.mnuViewComment, &QAction::triggered, this, [this] { view_.Comment(); });
    connect(m.mnuViewDifficulty, &QAction::triggered, this, [this] { view_.Difficulty(); });
    connect(m.MenuZoomIn, &QAction::triggered, this, [this] { aids_.ZoomStep(1); });
    connect(m.MenuZoomOut, &QAction::triggered, this, [this] { aids_.ZoomStep(-1); });
    // Each switch is a pair of actions; the index 0 or 1 is captured and passed on, so the first
    // ClueGrey_On_Off action calls ClueGrey_On_Off_Click(0) and the second calls it with 1.
    const std::pair<std::array<QAction*, 2>*, void (frmNono::*)(int)> switches[] = {
        {&m.ClueGrey_On_Off, &frmNono::ClueGrey_On_Off_Click},
        {&m.MarkOn_Off, &frmNono::MarkOn_Off_Click},
        {&m.On_Off, &frmNono::On_Off_Click},
        {&m.BGM_On_Off, &frmNono::BGM_On_Off_Click},
    };
    for (const auto& [pair, command] : switches)
        for (int i = 0; i < 2; ++i)
            connect((*pair)[i], &QAction::triggered, this, [this, i, command = command] { (this->*command)(i); });
    // When a menu popup closes, the authoring helper runs the command it was holding.
    m.onPopupClosed = [this] { authoring_.RunPendingCommand(); };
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
    // Key, wheel and focus events go to the play aids; their return tells the canvas whether the
    // event was taken.
    canvas->onKeyDown = [this](QKeyEvent* e) { return aids_.KeyDown(e->key(), e->modifiers(), e->isAutoRepeat()); };
    canvas->onKeyUp = [this](QKeyEvent* e) { return aids_.KeyUp(e->key(), e->isAutoRepeat()); };
    canvas->onWheel = [this](QWheelEvent* e) { return aids_.Wheel(e->angleDelta().y(), e->modifiers()); };
    canvas->onFocusOut = [this] { aids_.FocusLost(); };
    canvas->onMouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
    canvas->onMouseUp = [this](int b, int s, double x, double y) { Form_MouseUp(b, s, x, y); };

    // The line under the menu bar belongs to the canvas, so it is stretched on each resize.
    menus_.MakeLineUnderBar(canvas);

    idle_.Build(canvas, this);

    // Start is a child of the canvas, so its twip places are measured from the board's client
    // area.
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
    // IdleBoardLayout picks sizes from the pixel size and screen height; only when it reports
    // Resized are the window, the instruction and Start moved.
    const IdleBoardLayout idle = IdleBoardLayout::For(screen.TwipsPerPixelX(), screen.HeightTwips());
    if (idle.Resized) {
        Twips::MoveWindow(this, FormLeft(), FormTop(), idle.FormWidth, idle.FormHeight);
        idle_.PlaceComment(idle);
        const TwipsBox start = idle.StartButton;
        Twips::PlaceControl(cmdStart, start.Left, start.Top, start.Width, start.Height);
    }
    // The idle controls are placed in either case, following the form's size as it now stands.
    PlaceIdleControls();

    // When the menu bar wraps onto a second line the client area shrinks.
    if (const double wrap = menus_.WrapHeight({menus_.menuOption, menus_.menuHelp}); wrap > 0)
        Twips::MoveWindow(this, FormLeft(), FormTop(), FormWidth(),
                          FormHeight() + wrap * IdleBoardLayout::kMenuWrapGrowth);

    // The idle board waits in the middle of the screen.
    const TwipsBox centred =
        IdleBoardLayout::Centred(screen.WidthTwips(), screen.HeightTwips(), FormWidth(), FormHeight());
    Twips::MoveWindow(this, centred.Left, centred.Top, centred.Width, centred.Height);

    QFont font = cmdStart->font();
    // Start's font is scaled from its current size by the layout's ButtonFontScale.
    font.setPointSizeF(font.pointSizeF() * sizes_.ButtonFontScale);
    cmdStart->setFont(font);
    update();
    // The width of the idle board after its adaptation and centring is kept as minFormWidth_.
    minFormWidth_ = FormWidth();
}

void frmNono::Form_Resize()
{
    // On every resize the line under the menu bar is stretched to the canvas's inner width and the
    // play aids are told.
    menus_.StretchLineUnderBar(ScaleWidth());
    aids_.WindowResized();
}

double frmNono::FormLeft() const
{
    // Form place and size are the window's in twips; ScaleWidth and ScaleHeight are the canvas's
    // inner size.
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
    // Only the part of the surface the canvas shows goes to the clipboard as an image.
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

bool frmNono::MinimisedOrMaximised()
{
    // Only the window system's own events: a person's click must not run a
    // command in the middle of a load or at the end of a run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read after the window system's events have run, so the state is current.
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
        // The menu bar point: a third of Start's width in from the form's left, and two thirds of
        // the height Twips::CaptionHeight gives for the form above the canvas.
        return QPointF(FormLeft() + Twips::ControlWidth(cmdStart) / 3,
                       FormTop() + Twips::CaptionHeight(this, canvas) * 2 / 3);
    });
}

void frmNono::PointToStart()
{
    Platform::screen().MovePointerOnto(this, [this] {
        // Start's horizontal middle and a third of its height down, converted from client twips to
        // screen twips by the form's place and caption height.
        return QPointF(Twips::ControlLeft(cmdStart) + FormLeft() + Twips::ControlWidth(cmdStart) / 2,
                       Twips::CaptionHeight(this, canvas) + FormTop() + Twips::ControlTop(cmdStart) +
                           Twips::ControlHeight(cmdStart) / 3);
    });
}

void frmNono::MenuFileExit_Click()
{
    Sounds().ExitSounds();
    // Sounds are stopped before the program ends.
    Platform::EndProgram(0);
}

bool frmNono::eventFilter(QObject* watched, QEvent* event)
{
    // The right button released on the idle board's picture or instruction
    // label opens the File menu as a popup.
    if (event->type() == QEvent::MouseButtonRelease && (watched == idle_.Picture() || watched == idle_.Comment())) {
        // The right button counts as 2, any other as 1; only a right release is consumed, so a
        // left release still reaches the label.
        const int button = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton ? 2 : 1;
        menus_.IdleBoardMouseUp(button);
        return button == 2;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmNono::closeEvent(QCloseEvent* event)
{
    // Closing the window from its frame is handled as File Exit, which ends the program itself.
    event->ignore();
    MenuFileExit_Click();
}

void frmNono::EnableFormPrint()
{
    menus_.MenuFilePrintForm->setEnabled(true);
}

void frmNono::TakeChosenColor()
{
    // The background follows the settings only when the options helper reports a colour change.
    if (options_.TakeColorChange())
        surface.BackColor = settings_.FormColor;
}

void frmNono::OfferStart(bool show)
{
    // Start is enabled and focused in every case; show decides whether it is also made visible,
    // and the pointer moves onto it.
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
        return menus_.MenuEditUndo->isEnabled();
    case PlayAids::EditCommand::Redo:
        return menus_.MenuEditRedo->isEnabled();
    case PlayAids::EditCommand::Mistake:
        return menus_.MenuEditMistake->isEnabled();
    }
    // A value outside the three commands counts as disabled.
    return false;
}

void frmNono::EnableEditCommands(bool undo, bool redo, bool mistake)
{
    menus_.MenuEditUndo->setEnabled(undo);
    menus_.MenuEditRedo->setEnabled(redo);
    menus_.MenuEditMistake->setEnabled(mistake);
}

void frmNono::CellsRestored()
{
    // After restored cells the clue greying is redrawn and the edit menu shown again.
    DrawClueGreying(true);
    ShowEditMenu();
}

void frmNono::PlayResumed()
{
    // The clock runs again; Start stays visible but disabled while play goes on.
    tmrTimer.start();
    cmdStart->setEnabled(false);
    cmdStart->setVisible(true);
}

QWidget* frmNono::LaidOutClientArea()
{
    // The layout is activated first so the canvas has its final geometry when callers measure it.
    if (QLayout* frame = QMainWindow::layout())
        frame->activate();
    return canvas;
}

void frmNono::RepaintPixels(const QRect& area)
{
    canvas->update(area);
}

bool frmNono::LoadBatchQuestion()
{
    // The load is marked as part of a batch before LoadQuestion runs.
    batchLoading_ = true;
    return LoadQuestion();
}

void frmNono::LayOutKeepingPlay()
{
    // The question is redrawn at the current cell size, then the play kept from before is drawn
    // over it.
    DrawQuestion(layout.CellSize);
    aids_.RedrawKeptPlay();
}

QRect frmNono::OnScreen(double x, double y, double width, double height) const
{
    // Board twips become canvas pixels, then global screen coordinates of the same size.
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
    // isHidden, not isVisible: a Start not hidden counts as offered even while the window itself
    // is not on screen.
    return cmdStart->isEnabled() && !cmdStart->isHidden();
}

void frmNono::EnableStop()
{
    menus_.MenuStop->setEnabled(true);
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
    // The start sound plays before the pointer moves and the message is shown modally.
    Sounds().PlayEvent(SoundStart);
    end.PointToEnd();
    Platform::dialogs().ShowModal(&end);
}

} // namespace velin
