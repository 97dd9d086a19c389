/*
 * Draws and drives the aids beside a person's play. It turns what KeyboardPlay, MistakeCheck,
 * ClueGreying, BoardZoom and the session's history decide into controls on the canvas, drawing on
 * the board's Surface and the Edit menu's state. Every reach into the board form goes through the
 * Board interface in board_, and every play state through the shared PlaySession. BuildControls
 * must run before anything else, since the other methods use canvas_ and the controls it creates.
 * The board's life events and each change of cells end in ShowCursor, and most of them in
 * ShowEditMenu, so the cursor and the menu follow whether input is live.
 */
#include "ui/board/PlayAids.h"

#include "media/SoundPlayer.h"
#include "platform/BoardCanvas.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "platform/Twips.h"
#include "play/CellInput.h"
#include "ui/board/BoardPainter.h"
#include "ui/options/SettingsCommands.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <algorithm>

namespace velin {

namespace {

// The cells the mistake check found, while they blink.
constexpr int32_t kMistakeRed = 0x0000E0;
// The blink: 250 ms on, 250 ms off, for three seconds.
constexpr int kBlinkTicks = MistakeCheck::kBlinkMilliseconds / 250;

} // namespace

PlayAids::PlayAids(Settings& settings, PlaySession& session, Board& board)
    : settings_(settings), session_(session), board_(board)
{}

// Every control is created hidden, so nothing shows until a play or a setting asks for it; the two
// timers are wired to this object's methods.
void PlayAids::BuildControls(BoardCanvas* canvas)
{
    canvas_ = canvas;
    // Both cross lines are filled frames of one colour; being transparent for mouse events, they
    // let clicks over them reach the canvas beneath.
    for (QFrame** line : {&linMarkX_, &linMarkY_}) {
        *line = new QFrame(canvas);
        (*line)->setAutoFillBackground(true);
        QPalette pal = (*line)->palette();
        pal.setColor(QPalette::Window, QColor(255, 96, 96));
        (*line)->setPalette(pal);
        (*line)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*line)->hide();
    }

    // The cell cursor is a 2-pixel outline that ShowCursor sizes around the keyboard's cell; it
    // too lets the mouse through.
    shpCursor_ = new QFrame(canvas);
    shpCursor_->setObjectName(QStringLiteral("shpCursor"));
    shpCursor_->setFrameShape(QFrame::Box);
    shpCursor_->setLineWidth(2);
    QPalette cursorColours = shpCursor_->palette();
    cursorColours.setColor(QPalette::WindowText, QColor(0, 0, 192));
    shpCursor_->setPalette(cursorColours);
    shpCursor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpCursor_->hide();
    lblMistakes_ = new QLabel(canvas);
    lblMistakes_->setObjectName(QStringLiteral("lblMistakes"));
    lblMistakes_->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
    QPalette mistakeColours = lblMistakes_->palette();
    mistakeColours.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblMistakes_->setPalette(mistakeColours);
    lblMistakes_->hide();
    // Each resize restarts this single-shot timer, so dragging the window edge lays the board out
    // only once, 150 ms after the last resize.
    zoomLater_.setSingleShot(true);
    zoomLater_.setInterval(150);
    QObject::connect(&zoomLater_, &QTimer::timeout, [this] { ZoomToWindow(); });
    // The blink timer starts only in CheckMistakes, and BlinkTick stops it after kBlinkTicks
    // ticks.
    tmrBlink_.setInterval(250);
    QObject::connect(&tmrBlink_, &QTimer::timeout, [this] { BlinkTick(); });
}

// ---- the edit menu ---------------------------------------------------------

void PlayAids::ShowEditMenu()
{
    // A person's own play or drawing only: never under a solver run.
    const bool play = InputLive() && !session_.SolverRunning();
    // Undo and redo also need the history to hold a step that way; the mistake check also needs
    // the play job, never a drawing.
    board_.EnableEditCommands(play && session_.History.CanUndo(), play && session_.History.CanRedo(),
                              play && session_.JobMode == JobMode::Play);
}

void PlayAids::Undo()
{
    // The menu state is the only gate: nothing runs that the last ShowEditMenu disabled.
    if (!board_.EditCommandEnabled(EditCommand::Undo))
        return;
    // The history restores cells and memo marks and returns the cells it changed, which StepTaken
    // draws again.
    const bool complete = StepTaken(session_.History.Undo(board_.BoardPuzzle(), session_.Memos));
    // The cell that completed a drawing taken back: not to be registered yet.
    if (board_.DrawingOnBoard())
        board_.DrawingChanged(complete);
}

void PlayAids::Redo()
{
    if (!board_.EditCommandEnabled(EditCommand::Redo))
        return;
    // Done again, the step that completed the board completes it again.
    const bool complete = StepTaken(session_.History.Redo(board_.BoardPuzzle(), session_.Memos));
    // On a drawing the job handles its own completion; on a play board only a redo that decides
    // every cell runs the answer check.
    if (board_.DrawingOnBoard())
        board_.DrawingChanged(complete);
    else if (complete)
        board_.CheckAnswer();
}

bool PlayAids::StepTaken(const std::vector<std::pair<int, int>>& cells)
{
    // Each changed cell is erased and drawn again, and the surface is refreshed once for all of
    // them.
    for (const auto& [r, c] : cells)
        board_.DrawCellAfresh(r, c, true);
    board_.SurfaceToDraw().Refresh();
    CellsChanged();
    // Completion is judged on the whole board after the step, not just on the changed cells.
    return CellInput::Complete(board_.BoardPuzzle(), session_.question.RowCount, session_.question.ColumnCount);
}

void PlayAids::CellsChanged()
{
    DrawClueGreying(false);
    if (keyboard_.Visible())
        ShowCursor();
    ShowEditMenu();
}

void PlayAids::NewQuestion()
{
    // The mistake check forgets the previous question before the board itself is cleared.
    mistakes_.NewQuestion();
    NewBoard();
}

void PlayAids::NewBoard()
{
    session_.History.Clear();
    session_.Memos.Clear();
    // The blink stops and forgets its cells, so no later tick paints red on the new board.
    tmrBlink_.stop();
    blinkCells_.clear();
    lblMistakes_->hide();
    // The keyboard takes the new grid before ShowCursor, so the cursor is never measured against
    // the old layout.
    keyboard_.SetGrid(board_.Layout().Grid());
    keyboard_.Hide();
    ShowCursor();
    // Emptied records make DrawClueGreying(true) paint every line met now grey, and leave every
    // other line as it stands.
    rowGreyDrawn_ = {};
    columnGreyDrawn_ = {};
    DrawClueGreying(true);
    ShowEditMenu();
}

void PlayAids::PlayStarted()
{
    // The cursor starts at row 1, column 1 only when the KeyboardCursor setting is on; otherwise
    // ShowCursor keeps it hidden.
    if (settings_.Extra.KeyboardCursor())
        keyboard_.ShowAt(1, 1);
    ShowCursor();
    ShowEditMenu();
}

void PlayAids::PlayReset()
{
    // The blink timer stops and the count goes, and the hidden keyboard makes ShowCursor hide the
    // frame.
    tmrBlink_.stop();
    lblMistakes_->hide();
    keyboard_.Hide();
    ShowCursor();
    ShowEditMenu();
}

void PlayAids::PlayStopped()
{
    ShowCursor();
    ShowEditMenu();
}

void PlayAids::PlayEnded()
{
    // The cursor goes first; EndBlink then draws any blinking cells as their state says.
    keyboard_.Hide();
    ShowCursor();
    EndBlink();
}

// ---- the keyboard ----------------------------------------------------------

void PlayAids::ApplyKeyboard(const KeyboardPlay::Outcome& outcome)
{
    // The events are replayed in order through the board's own mouse handlers, so a key stands for
    // a button just as a click would.
    for (const KeyboardPlay::MouseEvent& event : outcome.Events) {
        if (event.Down)
            board_.PressAt(event.Button, event.Shift, event.X, event.Y);
        else
            board_.ReleaseAt(event.Button, event.Shift, event.X, event.Y);
    }
    // The frame is drawn again when the cursor moved or when a pressed key may have changed its
    // cell.
    if (outcome.CursorChanged || !outcome.Events.empty())
        ShowCursor();
}

bool PlayAids::KeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // With input not live no key is handled, and false lets the caller treat it some other way.
    if (!InputLive())
        return false;
    const Surface& surface = board_.SurfaceToDraw();
    std::optional<QPointF> pointer;
    // The pointer counts only inside the canvas, turned from pixels into twips: at (100, 40) with
    // 15 twips per pixel it is (1500, 600).
    const QPoint at = canvas_->mapFromGlobal(QCursor::pos());
    if (canvas_->rect().contains(at))
        pointer = QPointF(at.x() * surface.TwipsPerPixelX(), at.y() * surface.TwipsPerPixelY());
    const KeyboardPlay::Outcome outcome =
        keyboard_.KeyDown(key, modifiers, autoRepeat, pointer, board_.BoardPuzzle(), session_.Memos);
    ApplyKeyboard(outcome);
    return outcome.Handled;
}

bool PlayAids::KeyUp(int key, bool autoRepeat)
{
    // A key of 0 has nothing to release and is never handled.
    if (key == 0)
        return false;
    // The keyboard hears of the release even after the play ended, so its held key is cleared;
    // only the replayed presses are skipped.
    const KeyboardPlay::Outcome outcome = keyboard_.KeyUp(key, autoRepeat);
    // A key let go after the play ended presses nothing more.
    if (InputLive())
        ApplyKeyboard(outcome);
    return outcome.Handled;
}

void PlayAids::MousePlays()
{
    // Only a visible cursor is taken away; ShowCursor then hides the frame and tells assistive
    // technology nothing new.
    if (keyboard_.Visible()) {
        keyboard_.Hide();
        ShowCursor();
    }
}

void PlayAids::ShowCursor()
{
    // The frame shows only while the keyboard's cursor is visible and input is live; otherwise it
    // is hidden and nothing else is updated.
    const bool shown = keyboard_.Visible() && InputLive();
    if (!shown) {
        shpCursor_->hide();
        return;
    }
    const FrameBox box = keyboard_.Frame();
    // The frame stands on the grid lines around the cell, two pixels wide.
    const Surface& surface = board_.SurfaceToDraw();
    const double px = surface.TwipsPerPixelX();
    const double py = surface.TwipsPerPixelY();
    // A box from 300 to 540 twips at 15 twips per pixel puts the frame at 285, 285 wide: one pixel
    // before the box and two past it, so the 2-pixel outline covers the grid lines.
    Twips::PlaceControl(shpCursor_, box.X1 - px, box.Y1 - py, box.X2 - box.X1 + 3 * px, box.Y2 - box.Y1 + 3 * py);
    shpCursor_->show();
    shpCursor_->raise();
    // The cross lines follow the cursor as they follow the pointer.
    if (!linMarkX_->isHidden())
        PlaceCrossLines(keyboard_.CentreX(), keyboard_.CentreY());

    const BoardModel& model = board_.BoardPuzzle();
    const int r = keyboard_.Row();
    const int c = keyboard_.Column();
    // The canvas carries the cell's name and description, and both change events are sent, so a
    // screen reader follows the cursor from cell to cell.
    canvas_->setAccessibleName(CellAccessibleName(r, c, model.Board[r][c], session_.Memos.At(r, c)));
    canvas_->setAccessibleDescription(CellAccessibleDescription(model, r, c));
    QAccessibleEvent nameChanged(canvas_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent descriptionChanged(canvas_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionChanged);
}

// ---- the cross lines -------------------------------------------------------

void PlayAids::ShowCrossLines(bool visible)
{
    // Shown, they cross where the pointer is now: left at their first
    // geometry they made a solid block over the top-left cells, or stood
    // where the pointer was long ago, until the pointer moved.
    const Surface& surface = board_.SurfaceToDraw();
    if (visible) {
        const QPoint at = canvas_->mapFromGlobal(QCursor::pos());
        PlaceCrossLines(at.x() * surface.TwipsPerPixelX(), at.y() * surface.TwipsPerPixelY());
    }
    linMarkX_->setVisible(visible);
    linMarkY_->setVisible(visible);
    // Shown lines start at the pointer, not where they were last left.
    if (visible) {
        const QPoint at = canvas_->mapFromGlobal(QCursor::pos());
        PointerMoved(at.x() * Platform::screen().TwipsPerPixelX(), at.y() * Platform::screen().TwipsPerPixelY());
    }
}

void PlayAids::PlaceCrossLines(double x, double y)
{
    // The horizontal line spans the canvas's inner width at y and the vertical one its inner
    // height at x, each one pixel thick.
    Twips::PlaceControl(linMarkX_, 0, y, Twips::InnerWidth(canvas_), Platform::screen().TwipsPerPixelY());
    Twips::PlaceControl(linMarkY_, x, 0, Platform::screen().TwipsPerPixelX(), Twips::InnerHeight(canvas_));
}

void PlayAids::PointerMoved(double x, double y)
{
    // Under a solver run, or with the lines hidden, pointer movement is ignored.
    if (session_.SolveMode != SolveMode::Man || linMarkX_->isHidden())
        return;
    PlaceCrossLines(x, y);
}

bool PlayAids::CrossLinesShown() const
{
    return !linMarkX_->isHidden();
}

// ---- clue greying ----------------------------------------------------------

bool PlayAids::GreyingShown() const
{
    // Only on a person's board whose clues are printed: a solver run and a
    // drawing have no use for it.
    return settings_.Extra.ClueGreying() && session_.SolveMode == SolveMode::Man && session_.JobMode == JobMode::Play &&
           session_.QuestionShown && board_.Layout().CellSize > 0;
}

// Index 0 turns the greying on, any other index off; the menus mirror it, every line is drawn
// again, and the setting is saved.
void PlayAids::ClueGreyOnOff(int index)
{
    Sounds().PlayEvent(SoundFunction);
    settings_.Extra.SetOn(ExtraSettings::kClueGreying, index == 0);
    board_.MirrorSettingsInMenus();
    DrawClueGreying(true);
    WriteExtraSettings(settings_);
}

void PlayAids::DrawClueGreying(bool all)
{
    const BoardLayout& layout = board_.Layout();
    // There are no clues to draw in private job mode, before the layout has a cell size, or before
    // the question is shown.
    if (session_.JobMode == JobMode::Private || layout.CellSize <= 0 || !session_.QuestionShown)
        return;
    const BoardModel& model = board_.BoardPuzzle();
    Surface& surface = board_.SurfaceToDraw();
    BoardPainter painter(surface);
    const bool shown = GreyingShown();
    // Clamping keeps the loops inside the grey records, whose entries run from 1 to kMaxLine.
    const int rows = std::clamp<int>(session_.question.RowCount, 0, kMaxLine);
    const int columns = std::clamp<int>(session_.question.ColumnCount, 0, kMaxLine);
    const double fontSize = surface.FontSize;
    bool drawn = false;
    for (int r = 1; r <= rows; ++r) {
        // With greying off every line counts nothing met, so a line drawn grey before is drawn
        // plain again.
        const ClueGreying::Met met = shown ? ClueGreying::MetInRow(model, r, columns) : ClueGreying::Met();
        // A partial redraw skips every line whose met numbers are drawn already.
        if (!all && met == rowGreyDrawn_[r])
            continue;
        // A full redraw still skips a line neither met now nor drawn grey before.
        if (all && met.none() && rowGreyDrawn_[r].none())
            continue;
        painter.DrawRowClue(layout, r, session_.question.RowClueText[r], met);
        rowGreyDrawn_[r] = met;
        drawn = true;
    }
    for (int c = 1; c <= columns; ++c) {
        const ClueGreying::Met met = shown ? ClueGreying::MetInColumn(model, c, rows) : ClueGreying::Met();
        if (!all && met == columnGreyDrawn_[c])
            continue;
        if (all && met.none() && columnGreyDrawn_[c].none())
            continue;
        painter.DrawColumnClue(board_.DrawnColumnClues(), c, met);
        columnGreyDrawn_[c] = met;
        drawn = true;
    }
    // The painter may change the font size; it is restored so text drawn later on the surface
    // keeps its size.
    surface.FontSize = fontSize;
    // The surface is refreshed once, and only when some line was painted.
    if (drawn)
        surface.Refresh();
}

// ---- the mistake check -----------------------------------------------------

void PlayAids::CheckMistakes()
{
    if (!board_.EditCommandEnabled(EditCommand::Mistake))
        return;
    Sounds().PlayEvent(SoundFunction);
    // The wait cursor covers only the check itself and is restored before anything is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MistakeCheck::Result result =
        mistakes_.Run(board_.BoardPuzzle(), session_.question.RowCount, session_.question.ColumnCount);
    QApplication::restoreOverrideCursor();
    // The help costs time on the clock, as if that much more had been played.
    session_.CarriedSeconds = std::min(session_.CarriedSeconds + result.PenaltySeconds, PlayClock::kMaxSeconds);
    board_.ShowClock();

    // The count below the clock, as long as the cells blink.
    const GridGeometry grid = board_.Layout().Grid();
    lblMistakes_->setText(result.Message);
    lblMistakes_->adjustSize();
    // Beside the clock, whose font the surface still has.
    Twips::MoveControl(lblMistakes_, grid.ClockX() + board_.SurfaceToDraw().TextWidth(QStringLiteral("00:00:00　")),
                       grid.ClockY());
    lblMistakes_->show();
    lblMistakes_->raise();
    lblMistakes_->setAccessibleName(result.Message);
    QAccessibleEvent shown(lblMistakes_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&shown);

    // Cells that blinked before are put back first.
    for (const auto& [r, c] : blinkCells_)
        board_.DrawCellAfresh(r, c, true);
    // Counting starts at tick 0, and the first tick runs at once, so the red shows without waiting
    // 250 ms.
    blinkCells_ = result.Cells;
    blinkTicks_ = 0;
    tmrBlink_.start();
    BlinkTick();
}

void PlayAids::BlinkTick()
{
    // Even ticks below kBlinkTicks are red, the rest plain. With a 3000 ms blink kBlinkTicks is
    // 12: ticks 0 to 10 alternate, tick 12 draws plain, the counter reaches 13 and the blink ends
    // with every cell as its state says.
    const bool on = blinkTicks_ % 2 == 0 && blinkTicks_ < kBlinkTicks;
    const GridGeometry grid = board_.Layout().Grid();
    Surface& surface = board_.SurfaceToDraw();
    // The red box is inset 10 twips from the cell's edges: a 240-twip cell gives half 110, a box
    // 220 twips wide.
    const double half = grid.CellSize / 2.0 - 10;
    for (const auto& [r, c] : blinkCells_) {
        surface.FillBox(grid.CellCentreX(c) - half, grid.CellCentreY(r) - half, grid.CellCentreX(c) + half,
                        grid.CellCentreY(r) + half, on ? kMistakeRed : surface.BackColor);
        // Off, the box is filled with the background and the cell drawn over it again.
        if (!on)
            board_.DrawCellAfresh(r, c, true);
    }
    surface.Refresh();
    if (++blinkTicks_ > kBlinkTicks) {
        tmrBlink_.stop();
        blinkCells_.clear();
        lblMistakes_->hide();
    }
}

void PlayAids::EndBlink()
{
    if (!tmrBlink_.isActive())
        return;
    // Jumping to kBlinkMilliseconds, no less than kBlinkTicks, makes this tick draw the cells
    // plain and stop the timer.
    blinkTicks_ = MistakeCheck::kBlinkMilliseconds;
    BlinkTick();
}

// ---- the zoom --------------------------------------------------------------

bool PlayAids::Wheel(int delta, Qt::KeyboardModifiers modifiers)
{
    // Only Ctrl with the wheel zooms, one step per event whatever the delta's size.
    if (!modifiers.testFlag(Qt::ControlModifier) || delta == 0)
        return false;
    ZoomStep(delta > 0 ? 1 : -1);
    return true;
}

void PlayAids::ZoomStep(int steps)
{
    // A zoom needs the fitting made at load, a shown question and no solver running.
    if (!session_.QuestionShown || !fitting_.Fitted() || session_.SolverRunning())
        return;
    // A maximised window holds the board it has room for; a normal one
    // grows with it, up to the screen.
    const QWidget* window = canvas_->window();
    const bool maximised = window->isMaximized() || window->isFullScreen();
    const Screen& screen = Platform::screen();
    const double roomWidth = maximised ? Twips::InnerWidth(canvas_) : screen.WidthTwips();
    const double roomHeight =
        maximised ? Twips::InnerHeight(canvas_) : screen.HeightTwips() - fitting_.Input.FrameExtra;
    // Stepped moves from the current cell size within the room, never below the fitted cell.
    ZoomTo(fitting_.Stepped(board_.Layout().CellSize, steps, roomWidth, roomHeight));
}

void PlayAids::ZoomTo(int cell)
{
    // A non-positive or unchanged cell does nothing, so no layout or redraw is spent.
    if (cell <= 0 || cell == board_.Layout().CellSize || !session_.QuestionShown || session_.SolverRunning())
        return;
    // The fresh layout wipes the surface, so RedrawKeptPlay must follow at once.
    board_.LayOutAtCell(cell);
    RedrawKeptPlay();
}

void PlayAids::RedrawKeptPlay()
{
    const BoardModel& model = board_.BoardPuzzle();
    const int rows = std::clamp<int>(session_.question.RowCount, 0, kMaxLine);
    const int columns = std::clamp<int>(session_.question.ColumnCount, 0, kMaxLine);
    // Only decided cells and cells with a memo mark are drawn, without erasing, since the layout
    // has just cleared the surface.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            if (model.Board[r][c] != kUndecided || session_.Memos.At(r, c) != Memo::None)
                board_.DrawCellAfresh(r, c, false);
    board_.RedrawAnswer();
    // Emptied records make every line met now be drawn grey again on the new layout.
    rowGreyDrawn_ = {};
    columnGreyDrawn_ = {};
    DrawClueGreying(true);
    // The clock was wiped with the rest: it is printed again where it now stands.
    board_.RedrawClock();
    board_.SurfaceToDraw().Refresh();
    // The keyboard takes the new grid before ShowCursor places the frame.
    keyboard_.SetGrid(board_.Layout().Grid());
    ShowCursor();
    // Visible cross lines are placed again at the pointer, spanning the new size.
    if (!linMarkX_->isHidden())
        ShowCrossLines(true);
}

void PlayAids::ZoomToWindow()
{
    // The board's own resizing, a hidden question, a missing fitting, a solver run and a minimised
    // window all leave the layout as it is.
    if (board_.LayingOut() || !session_.QuestionShown || !fitting_.Fitted() || session_.SolverRunning() ||
        canvas_->window()->isMinimized())
        return;
    // LargestIn gives the largest cell the canvas now holds.
    ZoomTo(fitting_.LargestIn(Twips::InnerWidth(canvas_), Twips::InnerHeight(canvas_)));
}

void PlayAids::WindowResized()
{
    // The cross lines reach across the whole board, also once it has been
    // made larger (maximised) and before the pointer moves again.
    if (linMarkX_ && linMarkY_)
        PlaceCrossLines(Twips::ControlLeft(linMarkY_), Twips::ControlTop(linMarkX_));
    // A window made larger or smaller by the person lays the board out again
    // once the resizing has settled.
    if (!board_.LayingOut() && session_.QuestionShown && session_.SolveMode == SolveMode::Man &&
        session_.JobMode == JobMode::Play)
        zoomLater_.start();
}

} // namespace velin
