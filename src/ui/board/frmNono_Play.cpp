// The board form's play control: reset, start and stop, the person's cell
// input with the answer check, and the play clock.
#include "media/SoundPlayer.h"
#include "platform/BoardCanvas.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "play/CellInput.h"
#include "puzzle/ErrorCheck.h"
#include "session/AuthoringJob.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace velin {

void frmNono::ResetPlay()
{
    tmrTimer.stop();
    tmrPopup.stop();
    PopupShown = false;
    SkipNextClick = false;
    sizes_.CellSize = sizes_.BaseCellSize;
    session_.question.QuestionState = false;
    StopRequest = false;
    AuthoringJob::End(session_.JobMode);
    PlayInput = PlayInputState::Waiting;
    MenuStop->setEnabled(false);
    MenuQuestionEntry->setEnabled(true);
    MenuQuestionMake->setEnabled(true);
    MenuQuestionGenerate->setEnabled(true);
    ShowCrossLines(false);
    session_.CheckPickStep = 0;
    session_.CheckCount = 0;
    surface.FillStyle = Surface::FillTransparent;
    surface.FillColor = QBColor(15);
    cmdStart->setEnabled(false);
    SetStartRole(StartRole::Start);
    cmdStart->setVisible(true);
    EndMsgForm().ResetLayout();
    session_.SolveMode = session_.DefaultSolveMode;
    if (frmFileSel* fileSel = FileSelFormIfLoaded())
        fileSel->WithdrawSuspendedPuzzle();
    session_.CarriedSeconds = 0;
    BlankForm = false;
    tmrBlink.stop();
    lblMistakes->hide();
    Keyboard.Hide();
    ShowCursor();
    ShowEditMenu();
    // What the board shows after a reset is no longer sure to be the puzzle
    // of the question values (an authoring job edits them); the next load
    // says so again.
    QuestionShown = false;
}

bool frmNono::InputLive() const
{
    return PlayInput == PlayInputState::Live && session_.question.QuestionState && session_.InputSwitch &&
           session_.SolveMode == SolveMode::Man;
}

void frmNono::cmdStart_Click()
{
    // A load inside a batch shows Start again; pressed then, it would start
    // a second solver inside the first, which Stop could no longer end.
    if (solverRunning_)
        return;
    cmdStart->hide();
    StopRequest = false;
    MenuStop->setEnabled(true);
    Sounds().PlayEvent(SoundStart);
    if (session_.SolveMode == SolveMode::Man) {
        if (settings_.LineMarkMode)
            ShowCrossLines(true);
        MenuEditCopy_Click();
        PlayInput = PlayInputState::Live;
        if (session_.JobMode == JobMode::Play)
            tmrTimer.start();
        Clock.Start(static_cast<int32_t>(Platform::clock().SecondsOfDay()));
        // The keys play on the board from the start.
        canvas->setFocus();
        if (settings_.Extra.KeyboardCursor())
            Keyboard.ShowAt(1, 1);
        ShowCursor();
        ShowEditMenu();
        if (DrawingJob() && startRole_ == StartRole::Register)
            RegisterDrawing();
        return;
    }
    const bool pc = session_.SolveMode == SolveMode::Pc;
    if (!pc && session_.SolveMode != SolveMode::Check)
        return;
    solverRunning_ = true;
    struct RunEnds {
        bool& running;
        ~RunEnds() { running = false; }
    } runEnds{solverRunning_};
    if (pc)
        RunPc();
    else
        RunCheck();
    // The solver disabled the form print for its run; the puzzle it leaves
    // on the board prints (a stopped run has reset the board instead).
    if (QuestionShown)
        MenuFilePrintForm->setEnabled(true);
}

void frmNono::SetStartRole(StartRole role)
{
    startRole_ = role;
    switch (role) {
    case StartRole::Start:
        cmdStart->setText(QStringLiteral("開 始"));
        break;
    case StartRole::Draw:
        cmdStart->setText(QStringLiteral("処 理"));
        break;
    case StartRole::Register:
        cmdStart->setText(QStringLiteral("登 録"));
        break;
    }
}

void frmNono::MenuStop_Click()
{
    Sounds().PlayEvent(SoundStop);
    // While a reference picture is being solved, the author says what the
    // stop means for the picture.
    if (session_.JobMode == JobMode::ReferenceOk && ReferenceStopQuestion()) {
        ShowCrossLines(false);
        return;
    }
    if (session_.SolveMode == SolveMode::Pc || session_.SolveMode == SolveMode::Check) {
        StopRequest = true;
    } else if (session_.SolveMode == SolveMode::Man) {
        tmrTimer.stop();
        PlayInput = PlayInputState::Stopped;
    }
    ShowCrossLines(false);
    ShowCursor();
    ShowEditMenu();
}

void frmNono::Form_MouseDown(int button, int shift, double x, double y)
{
    (void)shift;
    CellInput::Press(InputLive(), button, x, y, DownX, DownY);
}

void frmNono::Form_MouseMove(int button, int shift, double x, double y)
{
    (void)button;
    (void)shift;
    if (session_.SolveMode != SolveMode::Man || linMarkX->isHidden())
        return;
    PlaceCrossLines(x, y);
}

void frmNono::Form_MouseUp(int button, int shift, double x, double y)
{
    CellInput::Release release;
    release.InputLive = InputLive();
    release.Button = button;
    release.Shift = shift;
    release.X = x;
    release.Y = y;
    release.DownX = DownX;
    release.DownY = DownY;
    release.Grid = layout.Grid();
    release.BackColor = surface.BackColor;
    const CellInput::ReleaseResult result = CellInput::Released(release, PopupShown, SkipNextClick, model);
    if (result.Action == CellInput::ReleaseAction::OpenPopup) {
        menuFile->popup(QCursor::pos());
        return;
    }
    if (result.Action != CellInput::ReleaseAction::Cells)
        return;

    HideDifferingCells();
    for (const CellInput::CellMark& mark : result.Marks)
        DrawMark(mark);
    surface.Refresh();
    // One step of the history, whether it came from the mouse or the keys.
    History.Record(result, Memos);
    CellsChanged();
    // A drawing is not checked against clues: it makes them.
    if (DrawingJob()) {
        DrawingInput(result.Complete);
        return;
    }
    if (result.Complete)
        AnswerCheck();
}

void frmNono::DrawMark(const CellInput::CellMark& mark)
{
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = mark.Color;
    sizes_.MarkRadius = mark.Radius;
    if (mark.Square)
        surface.FillBox(mark.CentreX - mark.Radius, mark.CentreY - mark.Radius, mark.CentreX + mark.Radius,
                        mark.CentreY + mark.Radius, mark.Color);
    else
        surface.Circle(mark.CentreX, mark.CentreY, mark.Radius, mark.Color);
}

void frmNono::AnswerCheck()
{
    // The time the play took, to the second, for the personal best.
    ShowPlayTime();
    const int32_t playedSeconds = Clock.ElapsedSeconds;
    tmrTimer.stop();
    // A finished board is not taken back, nor played from the keys.
    History.Close();
    Keyboard.Hide();
    ShowCursor();
    if (tmrBlink.isActive()) {
        blinkTicks_ = MistakeCheck::kBlinkMilliseconds;
        tmrBlink_Timer();
    }
    ShowAnswer();
    session_.question.QuestionState = false;
    QString result = QStringLiteral("正 　 解");
    session_.WrongAnswer = false;
    int sound = SoundCorrect;
    const ErrorCheckResult check = ErrorCheck(model, session_.question.RowCount, session_.question.ColumnCount);
    WrongRow = check.WrongRow;
    WrongColumn = check.WrongColumn;
    if (!check.Correct()) {
        result = QStringLiteral("不 正 解");
        session_.WrongAnswer = true;
        sound = SoundUnCorrect;
    }
    session_.CarriedSeconds = 0;
    ShowCrossLines(false);
    ShowEditMenu();
    if (check.Correct())
        RecordCleared(session_.question.QuestionPath);

    frmEndMsg& end = EndMsgForm();
    end.PlaceOnBoard();
    if (!check.Correct()) {
        end.OfferRetry();
        model.ClearCells(session_.question.RowCount, session_.question.ColumnCount);
    }
    end.ShowBest();
    if (check.Correct() && session_.JobMode == JobMode::Play)
        RecordBest(playedSeconds);
    cmdStart->setVisible(true);
    end.SetHeading(result);
    Sounds().PlayEvent(sound);
    end.PointToEnd();
    Platform::dialogs().ShowModal(&end);

    if (session_.WrongAnswer) {
        surface.FillColor = surface.BackColor;
        LoadQuestion();
        PlayInput = PlayInputState::Waiting;
        end.WithdrawRetry();
        session_.question.QuestionState = true;
    } else if (session_.ResumeSolveMode) {
        session_.SolveMode = *session_.ResumeSolveMode;
    }
}

void frmNono::ReadyForRetry()
{
    cmdStart->setEnabled(true);
    tmrTimer.stop();
    PointToStart();
}

void frmNono::tmrTimer_Timer()
{
    PrintClock(Clock.Tick(static_cast<int32_t>(Platform::clock().SecondsOfDay()), session_.CarriedSeconds,
                          session_.SolveMode, session_.JobMode, isMinimized()));
}

void frmNono::ShowPlayTime()
{
    PrintClock(Clock.ShowPlayTime(static_cast<int32_t>(Platform::clock().SecondsOfDay()), session_.CarriedSeconds,
                                  session_.SolveMode, session_.JobMode, isMinimized()));
}

void frmNono::PrintClock(const PlayClock::Display& display)
{
    if (!display.Show)
        return;
    const GridGeometry grid = layout.Grid();
    const int32_t fore = surface.ForeColor;
    if (!display.Erase.isEmpty()) {
        surface.ForeColor = surface.BackColor;
        surface.Print(grid.ClockX(), grid.ClockY(), display.Erase);
    }
    surface.ForeColor = kClockBlue;
    surface.Print(grid.ClockX(), grid.ClockY(), display.Text);
    surface.ForeColor = fore;
    const double h = surface.TextHeight(display.Text);
    const double w = surface.TextWidth(display.Text.size() >= display.Erase.size() ? display.Text : display.Erase);
    RefreshArea(grid.ClockX(), grid.ClockY(), w, h);
}

void frmNono::RefreshArea(double x, double y, double width, double height)
{
    canvas->update(PixelRect(x, y, width, height));
}

} // namespace velin
