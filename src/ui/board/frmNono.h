#pragma once
// The board form, the game's main window: the menu bar with every command,
// the persistent drawing surface with the grid, the clues and the
// information block, the Start button; it shows the play of one question.
// Every member is defined in this folder, one file per concern:
//
//   frmNono.cpp            construction, the menus' commands connected,
//                          controls, idle layout (NonoForm_Ini), resizing,
//                          pointer guidance, Edit copy, Help, Exit
//   frmNono_Draw.cpp       loading a question, its layout applied to the
//                          window and drawn by BoardPainter, the answer,
//                          the batch file name
//   frmNono_Play.cpp       Start, Stop, reset, cell input, the answer check,
//                          再挑戦, the clock, as the play session decides them
//
// The menu bar is one object, BoardMenus (ui/board/BoardMenus): its menus
// and items, their check marks, the File menu as a popup. The commands that
// are not the board itself live in classes of their own, beside the forms
// they open, and the menu slots below forward to them in one line:
//
//   ui/board/SolverRuns        the solver runs (Pc, Check), their end message
//   ui/board/ViewCommands      View: web browser, comment, difficulty
//   ui/files/FileCommands      File: open a question, the hint list
//   ui/files/SuspendCommands   File: suspend, restore
//   ui/board/PlayAids          Edit: undo, redo, the mistake check; the
//                              keys and the cell cursor; the cross lines;
//                              Options: clue greying; the zoom
//   ui/board/PlayRecords       the clear record, the personal best
//   ui/board/IdleBoard         the opening picture and the instruction of the
//                              board before its first question
//   ui/print/PrintCommands     File: print, print form, blank form
//   ui/options/OptionsCommands Options: sound, sound files, colour, line
//                              style, BGM, cross lines, end message
//   ui/authoring/AuthoringCommands  File: register a typed question, make
//                              one from a drawing (the reference picture,
//                              the drawing board), the generator
//
// Each declares in a small Board interface the little it needs of the board;
// the board implements those privately and hands itself to them, so they
// never include this header (the board's doors are at the end of frmNono.cpp).
// The board's controls, surface, model and layout are private; the forms
// placed over it and the tests read them through the accessors below.
//
// The board works on the run's settings, play session and layout values,
// which the app makes and hands it; it hands them on to the forms it opens.
// The play state and what Start, Stop, a cell press, the end and suspend do
// to it are the session's (session/PlaySession.h); the board shows what the
// session decided and forwards the person's events to it.
#include "platform/Dialogs.h"
#include "platform/Surface.h"
#include "play/BoardLayout.h"
#include "play/CellInput.h"
#include "play/LayoutValues.h"
#include "puzzle/BoardModel.h"
#include "session/PlayClock.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"
#include "ui/authoring/AuthoringCommands.h"
#include "ui/board/BoardMenus.h"
#include "ui/board/IdleBoard.h"
#include "ui/board/PlayAids.h"
#include "ui/board/PlayRecords.h"
#include "ui/board/SolverRuns.h"
#include "ui/board/ViewCommands.h"
#include "ui/files/FileCommands.h"
#include "ui/files/SuspendCommands.h"
#include "ui/options/OptionsCommands.h"
#include "ui/print/PrintCommands.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QLabel;
class QWheelEvent;
class QPushButton;
class QFrame;

namespace velin {

class BoardCanvas;
struct BoardTexts;

class frmNono : public QMainWindow,
                private FileCommands::Board,
                private PrintCommands::Board,
                private OptionsCommands::Board,
                private AuthoringCommands::Board,
                private PlayAids::Board,
                private SuspendCommands::Board,
                private SolverRuns::Board {
    Q_OBJECT
    // First, so that everything built in the constructor may read them.
    Settings& settings_;
    PlaySession& session_;
    LayoutValues& sizes_;
    // The command families that are not the board itself, each in its
    // window family's folder, reaching the board through their Board doors.
    FileCommands files_{settings_, session_, sizes_, *this};
    PrintCommands printing_{settings_, session_, sizes_, *this};
    OptionsCommands options_{settings_, session_, sizes_, *this};
    AuthoringCommands authoring_{settings_, session_, sizes_, files_, *this};
    PlayAids aids_{settings_, session_, *this};
    SuspendCommands suspension_{settings_, session_, sizes_, *this};
    // The clear record and the personal best after a correct answer.
    PlayRecords records_{settings_, session_};
    SolverRuns solver_{settings_, session_, sizes_, *this};
    ViewCommands view_{session_, *this};
    // The menu bar, built with the window.
    BoardMenus menus_{*this, session_};

public:
    frmNono(Settings& settings, PlaySession& session, LayoutValues& sizes, QWidget* parent = nullptr);
    ~frmNono() override;

    // What the board works on, for the forms it opens and the end message.
    Settings& GameSettings() const { return settings_; }
    PlaySession& Session() const { return session_; }
    LayoutValues& Sizes() const { return sizes_; }
    FileCommands& Files() { return files_; }
    PrintCommands& Printing() { return printing_; }
    OptionsCommands& Options() { return options_; }
    AuthoringCommands& Authoring() { return authoring_; }
    SolverRuns& Solver() { return solver_; }
    ViewCommands& View() { return view_; }
    BoardMenus& Menus() { return menus_; }

    // The board's controls, its drawing and its puzzle, for the forms that
    // place themselves on it and for tests.
    BoardCanvas* Canvas() const { return canvas; }
    QPushButton* StartButton() const { return cmdStart; }
    // The opening picture and the instruction of the board before its
    // first question.
    const IdleBoard& Idle() const { return idle_; }
    const QTimer& ClockTimer() const { return tmrTimer; }
    Surface& DrawingSurface() { return surface; }
    BoardModel& Puzzle() { return model; }
    // Where the loaded question was drawn (for the command families too),
    // and its column clue numbers.
    const BoardLayout& Layout() const override { return layout; }
    const ColumnClueLayout& ColumnClues() const { return columnClueLayout; }

    // What the person's play gained beside the board (ui/board/PlayAids):
    // undo, redo and the mistake check, the keys and the cursor, the cross
    // lines, the grey clue numbers and the zoom.
    PlayAids& Aids() { return aids_; }
    void MenuEditUndo_Click() { aids_.Undo(); }
    void MenuEditRedo_Click() { aids_.Redo(); }
    void MenuEditMistake_Click() { aids_.CheckMistakes(); }
    void ClueGrey_On_Off_Click(int index) { aids_.ClueGreyOnOff(index); }

    // Loading and drawing (frmNono_Draw.cpp). LoadQuestion returns false
    // when the file could not be read (the board keeps its picture).
    bool LoadQuestion();
    void ShowAnswer();
    void ShowBatchFileName();

    // Play control (frmNono_Play.cpp): the session decides, the board shows
    // what it decided.
    void ResetPlay();
    void cmdStart_Click();
    void MenuStop_Click();
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void tmrTimer_Timer();
    void ShowPlayTime();
    // Every cell decided: the answer check and the end message.
    void AnswerCheck();
    // 再挑戦 chosen in the end message: Start is offered for the fresh board.
    void ReadyForRetry();
    // The session's InputLive and SolverRunning, for the board's commands.
    bool InputLive() const { return session_.InputLive(); }
    bool SolverRunning() const { return session_.SolverRunning(); }
    // Suspend and restore (ui/files/SuspendCommands).
    SuspendCommands& Suspension() { return suspension_; }
    void MenuFileHalt_Click() { suspension_.Suspend(); }
    void MenuFileRestor_Click() { suspension_.AskAndRestore(); }

    // The authoring commands (ui/authoring/AuthoringCommands).
    void MenuQuestionEntry_Click() { authoring_.QuestionEntry(); }
    void MenuQuestionMake_Click() { authoring_.QuestionMake(); }
    void MenuQuestionGenerate_Click() { authoring_.QuestionGenerate(); }
    void MenuNextPicture_Click() { authoring_.NextPicture(); }
    // 次の絵 is enabled while no play, solver run or drawing is on.
    void ShowNextPictureAllowed();

    // The File menu's open commands (ui/files/FileCommands).
    void MenuFileOpen_Click() { files_.OpenQuestion(); }
    void MenuFileHintList_Click() { files_.OpenFromHintList(); }

    // Sound and colour commands (ui/options/OptionsCommands).
    void MenuOptionSound_Click() { options_.SoundFiles(); }
    void MenuOptionSoundChange_Click() { options_.SoundSwitches(); }
    void MenuOptionColor_Click() { options_.BackgroundColor(); }
    // Printing (ui/print/PrintCommands).
    void MenuFilePrint_Click() { printing_.PrintScreen(); }
    void MenuFilePrintForm_Click() { printing_.PrintForm(); }
    void MenuFileWhiteForm_Click() { printing_.PrintBlankForm(); }

    // Board form events and commands.
    void MenuFileExit_Click();
    void MenuEditCopy_Click();
    void MarkOn_Off_Click(int index) { options_.CrossLines(index); }
    void On_Off_Click(int index) { options_.EndMessage(index); }
    void MenuLineStyle_Click() { options_.LineStyle(); }
    void BGM_On_Off_Click(int index) { options_.Bgm(index); }
    void MenuHelp_Ver_Click();
    void MenuHelp_velin_Click();
    // Pointer guidance: onto the menu bar, onto the middle of the Start button.
    void PointToMenuBar();
    void PointToStart();
    // The window state as the window manager has it now. A minimise that
    // arrived during the last lines of a solver run is still among the
    // pending events; read without them, the state is stale and the board
    // stayed minimised behind its end message.
    bool MinimisedOrMaximised();
    // Before an end message: the board as a normal window, raised above the
    // other windows and active, also after a minimise that the window
    // manager carried out during the run's last moments.
    void ShowInFront();
    // Stretches the separator under the menu bar to the inner width.
    void Form_Resize();
    // Places the opening picture and its texts relative to the Start button.
    void PlaceIdleControls();
    // The idle board's first size and layout for the screen class, in the
    // middle of the screen (the opening form runs it on the hidden board).
    void NonoForm_Ini();

    // A twips rectangle of the surface in the canvas's pixels, with a margin.
    QRect PixelRect(double x, double y, double width, double height) const
    {
        return surface.PixelRect(x, y, width, height);
    }
    // The form's bounds in twips (outer), and its inner size.
    double FormLeft() const;
    double FormTop() const;
    double FormWidth() const;
    double FormHeight() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The idle board's width fitted to the screen (NonoForm_Ini).
    double MinFormWidth() const { return minFormWidth_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The solver on the loaded board, with this form drawing its marks
    // (ui/board/SolverRuns).
    bool AutoSolve(bool endWhenStalled = false) { return solver_.Solve(endWhenStalled); }

private:
    // Controls.
    BoardCanvas* canvas = nullptr;
    QPushButton* cmdStart = nullptr;
    IdleBoard idle_;
    QTimer tmrTimer; // the play clock, 1000 ms

    Surface surface;
    BoardModel model;
    // Where the loaded question was drawn.
    BoardLayout layout;
    // Where its column clue numbers were printed.
    ColumnClueLayout columnClueLayout;

    // The board's doors for the open commands.
    QWidget* OwnerWindow() override { return this; }
    bool SolverBusy() const override { return SolverRunning(); }
    void EndPlay() override { ResetPlay(); }
    void EnableFormPrint() override;
    void TakeChosenColor() override;
    bool LoadBoardQuestion() override { return LoadQuestion(); }
    Surface& SurfaceToDraw() override { return surface; }
    void OfferStart(bool show) override;
    // The board's doors for the print commands.
    QWidget* LaidOutClientArea() override;
    const Surface& BoardSurface() const override { return surface; }
    BoardModel& BoardPuzzle() override { return model; }
    // The board's doors for the options.
    QPointF TopLeftTwips() const override { return {FormLeft(), FormTop()}; }
    void PointerOntoMenuBar() override { PointToMenuBar(); }
    int32_t BoardBackColor() const override { return surface.BackColor; }
    void ShowPointerLines(bool visible) override { ShowCrossLines(visible); }
    void MirrorSettingsInMenus() override { menus_.ShowSettings(settings_); }
    // The board's doors for the authoring commands.
    bool RestoreBackup() override { return suspension_.Restore(); }
    void SolveOnBoard() override { AutoSolve(); }
    void DrawCellMark(const CellInput::CellMark& mark) override { DrawMark(mark); }
    void RedrawCell(int row, int column) override { DrawCellAfresh(row, column); }
    void LayOutKeepingPlay() override;
    QRect OnScreen(double x, double y, double width, double height) const override;
    QRect WindowFrame() const override { return frameGeometry(); }
    void ShowStart(bool visible) override;
    void EnableStart(bool enabled) override;
    bool StartOffered() const override;
    void EnableStop() override;
    void StopClock() override { tmrTimer.stop(); }
    void RunAfterPopup() override { menus_.RunAfterPopup(); }
    void SetEndHeading(const QString& heading) override;
    void ShowEndComment(const QString& comment) override;
    // The board's doors for the play aids.
    const ColumnClueLayout& DrawnColumnClues() const override { return columnClueLayout; }
    bool EditCommandEnabled(PlayAids::EditCommand command) const override;
    void EnableEditCommands(bool undo, bool redo, bool mistake) override;
    void PressAt(int button, int shift, double x, double y) override { Form_MouseDown(button, shift, x, y); }
    void ReleaseAt(int button, int shift, double x, double y) override { Form_MouseUp(button, shift, x, y); }
    bool DrawingOnBoard() const override { return authoring_.DrawingJob(); }
    void DrawingChanged(bool complete) override { authoring_.DrawingInput(complete); }
    void CheckAnswer() override { AnswerCheck(); }
    void ShowClock() override { ShowPlayTime(); }
    void LayOutAtCell(int cell) override { DrawQuestion(cell); }
    void RedrawAnswer() override;
    void RedrawClock() override;
    bool LayingOut() const override { return drawingQuestion_; }
    // The board's doors for suspend and restore.
    bool ClockRunning() const override { return tmrTimer.isActive(); }
    void CellsRestored() override;
    void PlayResumed() override;
    // The cross lines, the cursor and the Edit menu (ui/board/PlayAids).
    void ShowCrossLines(bool visible) { aids_.ShowCrossLines(visible); }
    void ShowEditMenu() { aids_.ShowEditMenu(); }
    void DrawClueGreying(bool all) { aids_.DrawClueGreying(all); }
    // The idle board's width once fitted to the screen: a question's board
    // is never narrower.
    double minFormWidth_ = 0;
    static constexpr int kShowInFrontWaitMs = 2000;
    // The board's doors for the solver runs.
    GridGeometry BoardGrid() const override { return layout.Grid(); }
    void RepaintPixels(const QRect& area) override;
    void DrawAnswer() override { ShowAnswer(); }
    bool LoadBatchQuestion() override;
    bool Minimised() const override { return isMinimized(); }
    void BringToFront() override { ShowInFront(); }
    void LockMenusForRun(bool running) override { menus_.ForSolverRun(running); }

    // What Start does now (the session's StartRole), and its caption.
    void SetStartRole(StartRole role) override;
    // Lets the batch's own next load through; LoadQuestion clears it.
    bool batchLoading_ = false;

    void DrawMark(const CellInput::CellMark& mark);
    // The cell as its state and memo mark say; on a surface just cleared
    // (erase false) without the disc that first wipes out what was there.
    void DrawCellAfresh(int row, int column, bool erase = true) override;
    void PrintClock(const PlayClock::Display& display);
    void RefreshArea(double x, double y, double width, double height);
    // The loaded question laid out, the window fitted to it and the board
    // drawn; with `zoomCell` the board is laid out again at that cell size,
    // in the window as it is, for the zoom.
    void DrawQuestion(int zoomCell = 0);
    // A minimised or maximised window made normal, so that a load can fit it.
    void ShowNormalToFit();
    // The board wiped for a new layout (the opening picture gone with it).
    void ClearBoard(int32_t formColor);
    // What the layout is computed from: the run's values, the question, the
    // screen and the form as it stands.
    LayoutInput BoardLayoutInput();
    // What the painter prints besides positions.
    BoardTexts TextsToDraw() const;
    // The window and the Start button moved to the layout.
    void PlaceBoardWindow(bool zoom);
    // True while DrawQuestion runs: its own resizing is no person's.
    bool drawingQuestion_ = false;
    // The answer has been shown over the difficulty (a new layout shows it again).
    bool answerShown_ = false;
    // The menus' items connected to the board's commands.
    void ConnectMenus();
    void BuildControls();
};

// The one board form of the run: loaded with the run's objects, then the
// loaded one (only while it is loaded).
frmNono& NonoForm(Settings& settings, PlaySession& session, LayoutValues& sizes);
frmNono& NonoForm();
frmNono* NonoFormIfLoaded();
void UnloadNonoForm();

} // namespace velin
