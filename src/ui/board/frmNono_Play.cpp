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
#include "play/MemoMarks.h"
#include "puzzle/ErrorCheck.h"
#include "session/AuthoringJob.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace velin {

// Both timers stop first, so no clock tick or popup follows the reset; the session is then reset
// and the cell size goes back to its base size.
void frmNono::ResetPlay()
{
    tmrTimer.stop();
    menus_.tmrPopup.stop();
    session_.ResetPlay();
    sizes_.CellSize = sizes_.BaseCellSize;
    menus_.MenuStop->setEnabled(false);
    menus_.EnableAuthoring(true);
    ShowCrossLines(false);
    surface.FillStyle = Surface::FillTransparent;
    surface.FillColor = QBColor(15);
    // Start is shown with its Start caption but stays disabled; ReadyForRetry is what enables it
    // again.
    cmdStart->setEnabled(false);
    SetStartRole(StartRole::Start);
    cmdStart->setVisible(true);
    EndMsgForm().ResetLayout();
    // The suspended puzzle is withdrawn only when the file selection form is loaded; a null form
    // skips the step.
    if (frmFileSel* fileSel = FileSelFormIfLoaded())
        fileSel->WithdrawSuspendedPuzzle();
    printing_.BlankForm = false;
    aids_.PlayReset();
    // This runs last because it reads the session, solver and drawing state that the steps above
    // have just reset.
    ShowNextPictureAllowed();
}

// Next picture is enabled only when no solver runs, no input is live and no drawing job is active.
// The callers in this file call it again after changing any of these.
void frmNono::ShowNextPictureAllowed()
{
    menus_.MenuNextPicture->setEnabled(!session_.SolverRunning() && !session_.InputLive() && !authoring_.DrawingJob());
}

void frmNono::cmdStart_Click()
{
    // The start takes the current seconds of the day. Ignored changes nothing. Play and Register
    // open a person's input. RunPc runs the Pc solver, and any other outcome runs the Check batch.
    const StartOutcome outcome = session_.Start(static_cast<int32_t>(Platform::clock().SecondsOfDay()));
    if (outcome == StartOutcome::Ignored)
        return;
    cmdStart->hide();
    menus_.MenuStop->setEnabled(true);
    Sounds().PlayEvent(SoundStart);
    if (outcome == StartOutcome::Play || outcome == StartOutcome::Register) {
        if (settings_.LineMarkMode)
            ShowCrossLines(true);
        MenuEditCopy_Click();
        // Only a Play job has a running clock; registration input gets none.
        if (session_.JobMode == JobMode::Play)
            tmrTimer.start();
        // The keys play on the board from the start.
        canvas->setFocus();
        aids_.PlayStarted();
        ShowNextPictureAllowed();
        if (outcome == StartOutcome::Register)
            authoring_.RegisterDrawing();
        return;
    }
    {
        // The guard's destructor clears the running flag when the block ends, even if the run
        // throws. Next picture is therefore disabled during the run (the call just below) and
        // re-enabled by the call after the block.
        session_.SetSolverRunning(true);
        struct RunEnds {
            PlaySession& session;
            ~RunEnds() { session.SetSolverRunning(false); }
        } runEnds{session_};
        ShowNextPictureAllowed();
        if (outcome == StartOutcome::RunPc)
            solver_.RunPc();
        else
            solver_.RunCheck();
    }
    ShowNextPictureAllowed();
    // The solver disabled the form print for its run; the puzzle it leaves
    // on the board prints (a stopped run has reset the board instead).
    if (session_.QuestionShown)
        menus_.MenuFilePrintForm->setEnabled(true);
}

// The role is stored in the session, and each role gets its own caption on the Start button.
void frmNono::SetStartRole(StartRole role)
{
    session_.StartRole = role;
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
    if (session_.StopAsksReference() && authoring_.ReferenceStopQuestion()) {
        ShowCrossLines(false);
        return;
    }
    // Stop's result decides whether the play clock stops; false leaves the timer running.
    if (session_.Stop())
        tmrTimer.stop();
    ShowCrossLines(false);
    aids_.PlayStopped();
    ShowNextPictureAllowed();
}

void frmNono::Form_MouseDown(int button, int shift, double x, double y)
{
    (void)shift;
    // A press only passes the button and position to the session; shift is ignored.
    session_.Press(button, x, y);
}

void frmNono::Form_MouseMove(int button, int shift, double x, double y)
{
    (void)button;
    (void)shift;
    // Moves only feed the aids; no cell changes on a move.
    aids_.PointerMoved(x, y);
}

void frmNono::Form_MouseUp(int button, int shift, double x, double y)
{
    // The release carries the grid and back colour, so CellInput can work out the marks without
    // the form.
    CellInput::Release release;
    release.Button = button;
    release.Shift = shift;
    release.X = x;
    release.Y = y;
    release.Grid = layout.Grid();
    release.BackColor = surface.BackColor;
    const CellRelease outcome = session_.Release(release, model);
    if (outcome.Result.Action == CellInput::ReleaseAction::OpenPopup) {
        menus_.PopupFileMenu();
        return;
    }
    // Every other action ends here with nothing drawn.
    if (outcome.Result.Action != CellInput::ReleaseAction::Cells)
        return;

    // The hidden differing cells go before the new marks are drawn over the board.
    authoring_.HideDifferingCells();
    for (const CellInput::CellMark& mark : outcome.Result.Marks)
        DrawMark(mark);
    // One refresh after all the marks, not one per mark.
    surface.Refresh();
    aids_.CellsChanged();
    // A drawing job hands on whether the board is complete. Otherwise the session's CheckAnswer
    // flag starts the answer check.
    if (outcome.DrawingInput)
        authoring_.DrawingInput(outcome.Result.Complete);
    else if (outcome.CheckAnswer)
        AnswerCheck();
}

void frmNono::DrawMark(const CellInput::CellMark& mark)
{
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = mark.Color;
    sizes_.MarkRadius = mark.Radius;
    // A square fills a box of side 2×Radius around the centre, for example a centre of (300,300)
    // with radius 100 fills 200..400; any other mark is a circle.
    if (mark.Square)
        surface.FillBox(mark.CentreX - mark.Radius, mark.CentreY - mark.Radius, mark.CentreX + mark.Radius,
                        mark.CentreY + mark.Radius, mark.Color);
    else
        surface.Circle(mark.CentreX, mark.CentreY, mark.Radius, mark.Color);
}

// Erase marks are drawn only when erase is true, so a redraw over a background already clear can
// leave them out.
void frmNono::DrawCellAfresh(int row, int column, bool erase)
{
    for (const CellInput::CellMark& mark : CellMarksOf(layout.Grid(), row, column, model.Board[row][column],
                                                       session_.Memos.At(row, column), surface.BackColor))
        if (erase || mark.Kind != CellInput::MarkKind::Erase)
            DrawMark(mark);
}

void frmNono::AnswerCheck()
{
    // The time the play took, to the second, for the personal best.
    ShowPlayTime();
    tmrTimer.stop();
    const PlayEnd ended = session_.EndPlay(model, session_.Clock.ElapsedSeconds);
    aids_.PlayEnded();
    ShowAnswer();
    ShowCrossLines(false);
    ShowEditMenu();
    if (ended.Correct)
        records_.RecordCleared(session_.question.QuestionPath);

    ShowNextPictureAllowed();

    frmEndMsg& end = EndMsgForm();
    end.PlaceOnBoard();
    if (!ended.Correct) {
        end.OfferRetry();
        // The model's cells are cleared for the retry before the dialog opens.
        model.ClearCells(session_.question.RowCount, session_.question.ColumnCount);
    } else if (session_.JobMode == JobMode::Play && authoring_.NextPictureOffered()) {
        end.OfferNextPicture();
    }
    end.ShowBest();
    if (ended.RecordBest)
        records_.RecordBest(ended.PlayedSeconds, aids_.Mistakes().Helped());
    cmdStart->setVisible(true);
    end.SetHeading(ended.Correct ? QStringLiteral("正 　 解") : QStringLiteral("不 正 解"));
    Sounds().PlayEvent(ended.Correct ? SoundCorrect : SoundUnCorrect);
    end.PointToEnd();
    // ShowModal blocks until the end message closes; the steps below run after the person's
    // choice.
    Platform::dialogs().ShowModal(&end);

    if (session_.EndMessageClosed()) {
        surface.FillColor = surface.BackColor;
        LoadQuestion();
        session_.FreshBoardReady();
        end.WithdrawRetry();
    }
    // The next picture comes last, after any board reload above.
    if (end.TakeNextPictureChosen())
        authoring_.NextPicture();
}

void frmNono::ReadyForRetry()
{
    cmdStart->setEnabled(true);
    tmrTimer.stop();
    PointToStart();
}

void frmNono::tmrTimer_Timer()
{
    // The session returns what to print for the current second and minimised state; PrintClock
    // does nothing when Show is false.
    PrintClock(session_.TickClock(static_cast<int32_t>(Platform::clock().SecondsOfDay()), isMinimized()));
}

void frmNono::ShowPlayTime()
{
    PrintClock(session_.PlayTime(static_cast<int32_t>(Platform::clock().SecondsOfDay()), isMinimized()));
}

void frmNono::PrintClock(const PlayClock::Display& display)
{
    if (!display.Show)
        return;
    const GridGeometry grid = layout.Grid();
    const int32_t fore = surface.ForeColor;
    // The previous text is erased by printing it again in the back colour.
    if (!display.Erase.isEmpty()) {
        surface.ForeColor = surface.BackColor;
        surface.Print(grid.ClockX(), grid.ClockY(), display.Erase);
    }
    surface.ForeColor = kClockBlue;
    surface.Print(grid.ClockX(), grid.ClockY(), display.Text);
    surface.ForeColor = fore;
    const double h = surface.TextHeight(display.Text);
    // The repainted width is that of the longer text, so erased characters past a shorter new text
    // are repainted too.
    const double w = surface.TextWidth(display.Text.size() >= display.Erase.size() ? display.Text : display.Erase);
    RefreshArea(grid.ClockX(), grid.ClockY(), w, h);
}

void frmNono::RefreshArea(double x, double y, double width, double height)
{
    // PixelRect pads the area by one pixel before it and two after it.
    canvas->update(PixelRect(x, y, width, height));
}

} // namespace velin
