// What a person's play gained beside the board: undo and redo of the
// person's steps, play from the keyboard with a cell cursor, clue numbers
// that turn grey as their runs are placed, the mistake check, and a board
// that grows with its window. The logic of each is a plain class of
// board/; this file draws what they decide and keeps the menus in step.
#include "media/SoundPlayer.h"
#include "platform/BoardCanvas.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "play/BoardZoom.h"
#include "ui/board/BoardPainter.h"
#include "ui/board/frmNono.h"
#include "ui/options/SettingsCommands.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

namespace velin {

namespace {

// The cells the mistake check found, while they blink.
constexpr int32_t kMistakeRed = 0x0000E0;
// The blink: 250 ms on, 250 ms off, for three seconds.
constexpr int kBlinkTicks = MistakeCheck::kBlinkMilliseconds / 250;

} // namespace

// ---- the edit menu ---------------------------------------------------------

void frmNono::ShowEditMenu()
{
    // A person's own play or drawing only: never under a solver run.
    const bool play = InputLive() && !session_.SolverRunning();
    MenuEditUndo->setEnabled(play && session_.History.CanUndo());
    MenuEditRedo->setEnabled(play && session_.History.CanRedo());
    MenuEditMistake->setEnabled(play && session_.JobMode == JobMode::Play);
}

void frmNono::DrawCellAfresh(int row, int column, bool erase)
{
    for (const CellInput::CellMark& mark : CellMarksOf(layout.Grid(), row, column, model.Board[row][column],
                                                       session_.Memos.At(row, column), surface.BackColor))
        if (erase || mark.Kind != CellInput::MarkKind::Erase)
            DrawMark(mark);
}

void frmNono::MenuEditUndo_Click()
{
    if (!MenuEditUndo->isEnabled())
        return;
    const auto cells = session_.History.Undo(model, session_.Memos);
    for (const auto& [r, c] : cells)
        DrawCellAfresh(r, c);
    surface.Refresh();
    CellsChanged();
    // The cell that completed a drawing taken back: not to be registered yet.
    if (authoring_.DrawingJob())
        authoring_.DrawingInput(CellInput::Complete(model, session_.question.RowCount, session_.question.ColumnCount));
}

void frmNono::MenuEditRedo_Click()
{
    if (!MenuEditRedo->isEnabled())
        return;
    const auto cells = session_.History.Redo(model, session_.Memos);
    for (const auto& [r, c] : cells)
        DrawCellAfresh(r, c);
    surface.Refresh();
    CellsChanged();
    // Done again, the step that completed the board completes it again.
    const bool complete = CellInput::Complete(model, session_.question.RowCount, session_.question.ColumnCount);
    if (authoring_.DrawingJob())
        authoring_.DrawingInput(complete);
    else if (complete)
        AnswerCheck();
}

void frmNono::CellsChanged()
{
    DrawClueGreying(false);
    if (Keyboard.Visible())
        ShowCursor();
    ShowEditMenu();
}

void frmNono::NewBoard()
{
    session_.History.Clear();
    session_.Memos.Clear();
    tmrBlink.stop();
    blinkCells_.clear();
    lblMistakes->hide();
    Keyboard.SetGrid(layout.Grid());
    Keyboard.Hide();
    ShowCursor();
    rowGreyDrawn_ = {};
    columnGreyDrawn_ = {};
    DrawClueGreying(true);
    ShowEditMenu();
}

// ---- the keyboard ----------------------------------------------------------

void frmNono::ApplyKeyboard(const KeyboardPlay::Outcome& outcome)
{
    for (const KeyboardPlay::MouseEvent& event : outcome.Events) {
        if (event.Down)
            Form_MouseDown(event.Button, event.Shift, event.X, event.Y);
        else
            Form_MouseUp(event.Button, event.Shift, event.X, event.Y);
    }
    if (outcome.CursorChanged || !outcome.Events.empty())
        ShowCursor();
}

bool frmNono::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (!InputLive())
        return false;
    std::optional<QPointF> pointer;
    const QPoint at = canvas->mapFromGlobal(QCursor::pos());
    if (canvas->rect().contains(at))
        pointer = QPointF(at.x() * surface.TwipsPerPixelX(), at.y() * surface.TwipsPerPixelY());
    const KeyboardPlay::Outcome outcome = Keyboard.KeyDown(key, modifiers, autoRepeat, pointer, model, session_.Memos);
    ApplyKeyboard(outcome);
    return outcome.Handled;
}

bool frmNono::Form_KeyUp(int key, bool autoRepeat)
{
    if (key == 0)
        return false;
    const KeyboardPlay::Outcome outcome = Keyboard.KeyUp(key, autoRepeat);
    // A key let go after the play ended presses nothing more.
    if (InputLive())
        ApplyKeyboard(outcome);
    return outcome.Handled;
}

void frmNono::ShowCursor()
{
    const bool shown = Keyboard.Visible() && InputLive();
    if (!shown) {
        shpCursor->hide();
        return;
    }
    const FrameBox box = Keyboard.Frame();
    // The frame stands on the grid lines around the cell, two pixels wide.
    const double px = surface.TwipsPerPixelX();
    const double py = surface.TwipsPerPixelY();
    Twips::PlaceControl(shpCursor, box.X1 - px, box.Y1 - py, box.X2 - box.X1 + 3 * px, box.Y2 - box.Y1 + 3 * py);
    shpCursor->show();
    shpCursor->raise();
    // The cross lines follow the cursor as they follow the pointer.
    if (!linMarkX->isHidden())
        PlaceCrossLines(Keyboard.CentreX(), Keyboard.CentreY());

    const int r = Keyboard.Row();
    const int c = Keyboard.Column();
    canvas->setAccessibleName(CellAccessibleName(r, c, model.Board[r][c], session_.Memos.At(r, c)));
    canvas->setAccessibleDescription(CellAccessibleDescription(model, r, c));
    QAccessibleEvent nameChanged(canvas, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent descriptionChanged(canvas, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionChanged);
}

// ---- clue greying ----------------------------------------------------------

bool frmNono::GreyingShown() const
{
    // Only on a person's board whose clues are printed: a solver run and a
    // drawing have no use for it.
    return settings_.Extra.ClueGreying() && session_.SolveMode == SolveMode::Man && session_.JobMode == JobMode::Play &&
           session_.QuestionShown && layout.CellSize > 0;
}

void frmNono::ClueGrey_On_Off_Click(int index)
{
    Sounds().PlayEvent(SoundFunction);
    settings_.Extra.SetOn(ExtraSettings::kClueGreying, index == 0);
    ShowSettingsInMenus();
    DrawClueGreying(true);
    WriteExtraSettings(settings_);
}

void frmNono::DrawRowClue(int row, const ClueGreying::Met& met)
{
    BoardPainter(surface).DrawRowClue(layout, row, session_.question.RowClueText[row], met);
}

void frmNono::DrawColumnClue(int column, const ClueGreying::Met& met)
{
    BoardPainter(surface).DrawColumnClue(columnClueLayout, column, met);
}

void frmNono::DrawClueGreying(bool all)
{
    if (session_.JobMode == JobMode::Private || layout.CellSize <= 0 || !session_.QuestionShown)
        return;
    const bool shown = GreyingShown();
    const int rows = std::clamp<int>(session_.question.RowCount, 0, kMaxLine);
    const int columns = std::clamp<int>(session_.question.ColumnCount, 0, kMaxLine);
    const double fontSize = surface.FontSize;
    bool drawn = false;
    for (int r = 1; r <= rows; ++r) {
        const ClueGreying::Met met = shown ? ClueGreying::MetInRow(model, r, columns) : ClueGreying::Met();
        if (!all && met == rowGreyDrawn_[r])
            continue;
        if (all && met.none() && rowGreyDrawn_[r].none())
            continue;
        DrawRowClue(r, met);
        rowGreyDrawn_[r] = met;
        drawn = true;
    }
    for (int c = 1; c <= columns; ++c) {
        const ClueGreying::Met met = shown ? ClueGreying::MetInColumn(model, c, rows) : ClueGreying::Met();
        if (!all && met == columnGreyDrawn_[c])
            continue;
        if (all && met.none() && columnGreyDrawn_[c].none())
            continue;
        DrawColumnClue(c, met);
        columnGreyDrawn_[c] = met;
        drawn = true;
    }
    surface.FontSize = fontSize;
    if (drawn)
        surface.Refresh();
}

// ---- the mistake check -----------------------------------------------------

void frmNono::MenuEditMistake_Click()
{
    if (!MenuEditMistake->isEnabled())
        return;
    Sounds().PlayEvent(SoundFunction);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MistakeCheck::Result result = Mistakes.Run(model, session_.question.RowCount, session_.question.ColumnCount);
    QApplication::restoreOverrideCursor();
    // The help costs time on the clock, as if that much more had been played.
    session_.CarriedSeconds = std::min(session_.CarriedSeconds + result.PenaltySeconds, PlayClock::kMaxSeconds);
    ShowPlayTime();

    // The count below the clock, as long as the cells blink.
    const GridGeometry grid = layout.Grid();
    lblMistakes->setText(result.Message);
    lblMistakes->adjustSize();
    // Beside the clock, whose font the surface still has.
    Twips::MoveControl(lblMistakes, grid.ClockX() + surface.TextWidth(QStringLiteral("00:00:00　")), grid.ClockY());
    lblMistakes->show();
    lblMistakes->raise();
    lblMistakes->setAccessibleName(result.Message);
    QAccessibleEvent shown(lblMistakes, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&shown);

    // Cells that blinked before are put back first.
    for (const auto& [r, c] : blinkCells_)
        DrawCellAfresh(r, c);
    blinkCells_ = result.Cells;
    blinkTicks_ = 0;
    tmrBlink.start();
    tmrBlink_Timer();
}

void frmNono::tmrBlink_Timer()
{
    const bool on = blinkTicks_ % 2 == 0 && blinkTicks_ < kBlinkTicks;
    const GridGeometry grid = layout.Grid();
    const double half = grid.CellSize / 2.0 - 10;
    for (const auto& [r, c] : blinkCells_) {
        surface.FillBox(grid.CellCentreX(c) - half, grid.CellCentreY(r) - half, grid.CellCentreX(c) + half,
                        grid.CellCentreY(r) + half, on ? kMistakeRed : surface.BackColor);
        if (!on)
            DrawCellAfresh(r, c);
    }
    surface.Refresh();
    if (++blinkTicks_ > kBlinkTicks) {
        tmrBlink.stop();
        blinkCells_.clear();
        lblMistakes->hide();
    }
}

// ---- the zoom --------------------------------------------------------------

bool frmNono::Form_Wheel(int delta, Qt::KeyboardModifiers modifiers)
{
    if (!modifiers.testFlag(Qt::ControlModifier) || delta == 0)
        return false;
    ZoomStep(delta > 0 ? 1 : -1);
    return true;
}

void frmNono::ZoomStep(int steps)
{
    if (!session_.QuestionShown || FittedCellSize <= 0 || session_.SolverRunning())
        return;
    const LayoutInput& input = FittedInput;
    // A maximised window holds the board it has room for; a normal one
    // grows with it, up to the screen.
    const int maxCell = isMaximized() || isFullScreen()
                            ? BoardZoom::LargestFitting(input, FittedInfoWidth, ScaleWidth(), ScaleHeight(),
                                                        FittedCellSize, BoardZoom::MaxCell(input))
                            : BoardZoom::LargestFitting(input, FittedInfoWidth, Platform::screen().WidthTwips(),
                                                        Platform::screen().HeightTwips() - input.FrameExtra,
                                                        FittedCellSize, BoardZoom::MaxCell(input));
    int cell = layout.CellSize;
    for (int i = 0; i < std::abs(steps); ++i)
        cell = steps > 0 ? BoardZoom::StepUp(cell, FittedCellSize, maxCell)
                         : BoardZoom::StepDown(cell, FittedCellSize, maxCell);
    ZoomTo(cell);
}

void frmNono::ZoomTo(int cell)
{
    if (cell <= 0 || cell == layout.CellSize || !session_.QuestionShown || session_.SolverRunning())
        return;
    DrawQuestion(cell);
    RedrawKeptPlay();
}

void frmNono::RedrawKeptPlay()
{
    const int rows = std::clamp<int>(session_.question.RowCount, 0, kMaxLine);
    const int columns = std::clamp<int>(session_.question.ColumnCount, 0, kMaxLine);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            if (model.Board[r][c] != kUndecided || session_.Memos.At(r, c) != Memo::None)
                DrawCellAfresh(r, c, false);
    if (answerShown_)
        ShowAnswer();
    rowGreyDrawn_ = {};
    columnGreyDrawn_ = {};
    DrawClueGreying(true);
    // The clock was wiped with the rest: it is printed again where it now stands.
    if (tmrTimer.isActive()) {
        ShowPlayTime();
    } else if (session_.Clock.ElapsedSeconds > 0) {
        PlayClock::Display display;
        display.Show = true;
        display.Text = PlayClock::Text(session_.Clock.ElapsedSeconds);
        PrintClock(display);
    }
    surface.Refresh();
    Keyboard.SetGrid(layout.Grid());
    ShowCursor();
    if (!linMarkX->isHidden())
        ShowCrossLines(true);
}

void frmNono::ZoomToWindow()
{
    if (drawingQuestion_ || !session_.QuestionShown || FittedCellSize <= 0 || session_.SolverRunning() || isMinimized())
        return;
    const LayoutInput& input = FittedInput;
    const int cell = BoardZoom::LargestFitting(input, FittedInfoWidth, ScaleWidth(), ScaleHeight(), FittedCellSize,
                                               BoardZoom::MaxCell(input));
    ZoomTo(cell);
}

} // namespace velin
