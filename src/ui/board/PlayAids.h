#pragma once
// What a person's play gained beside the board: undo and redo of the
// person's steps, play from the keyboard with a cell cursor, the cross lines
// that follow the pointer (and the cursor), clue numbers that turn grey as
// their runs are placed, the mistake check with its blink, and a board that
// grows with its window. The logic of each is a plain class of play/
// (MoveHistory, KeyboardPlay, ClueGreying, MistakeCheck, BoardZoom); this
// class holds their state on the board, owns the few controls they show,
// draws what they decide and keeps the Edit menu in step. It reaches the
// board form through PlayAids::Board, which the form implements.
#include "play/BoardLayout.h"
#include "play/BoardZoom.h"
#include "play/ClueGreying.h"
#include "play/KeyboardPlay.h"
#include "play/MistakeCheck.h"
#include "puzzle/BoardModel.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QTimer>
#include <Qt>
#include <array>
#include <utility>
#include <vector>

class QFrame;
class QLabel;

namespace velin {

class BoardCanvas;
class Surface;

class PlayAids {
public:
    // The Edit menu's commands that the play allows or not.
    enum class EditCommand { Undo, Redo, Mistake };

    // What the aids need of the board.
    class Board {
    public:
        virtual Surface& SurfaceToDraw() = 0;
        virtual BoardModel& BoardPuzzle() = 0;
        // Where the loaded question was drawn, and its column clue numbers.
        virtual const BoardLayout& Layout() const = 0;
        virtual const ColumnClueLayout& DrawnColumnClues() const = 0;
        // The Edit menu's state: a command runs only while it is enabled.
        virtual bool EditCommandEnabled(EditCommand command) const = 0;
        virtual void EnableEditCommands(bool undo, bool redo, bool mistake) = 0;
        // The cell as its state and memo mark say (erase false: on a surface
        // just cleared, without the disc that first wipes out the cell).
        virtual void DrawCellAfresh(int row, int column, bool erase) = 0;
        // The board's own mouse handlers, for the keys that stand for buttons.
        virtual void PressAt(int button, int shift, double x, double y) = 0;
        virtual void ReleaseAt(int button, int shift, double x, double y) = 0;
        // The drawing job is on the board, and what follows each input of it.
        virtual bool DrawingOnBoard() const = 0;
        virtual void DrawingChanged(bool complete) = 0;
        // Every cell decided by a redo: the answer check and the end message.
        virtual void CheckAnswer() = 0;
        // The clock as it stands now, printed again.
        virtual void ShowClock() = 0;
        virtual void MirrorSettingsInMenus() = 0;
        // The question laid out again at `cell` twips, in the window as it is.
        virtual void LayOutAtCell(int cell) = 0;
        // What a fresh layout wiped besides the cells: the revealed answer
        // and the clock, drawn again where they now stand.
        virtual void RedrawAnswer() = 0;
        virtual void RedrawClock() = 0;
        // True while the board lays a question out: its own resizing is no
        // person's.
        virtual bool LayingOut() const = 0;

    protected:
        ~Board() = default;
    };

    PlayAids(Settings& settings, PlaySession& session, Board& board);

    // The cursor, the cross lines and the mistake count on the board's
    // canvas, above what is already there; the timers.
    void BuildControls(BoardCanvas* canvas);

    // ---- Edit: undo, redo, the mistake check
    void Undo();
    void Redo();
    void CheckMistakes();
    // Enables undo, redo and the mistake check as the play allows them.
    void ShowEditMenu();
    // One tick of the mistakes' blink (250 ms).
    void BlinkTick();
    // The blink cut short where the play ends: the cells drawn as they are.
    void EndBlink();

    // ---- Options: the grey clue numbers
    void ClueGreyOnOff(int index);
    // Draws the numbers of the lines whose met numbers changed (every line
    // when `all`), grey when met and greying is on.
    void DrawClueGreying(bool all);

    // ---- the keys, the wheel and the cursor; true when the board took them
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    bool KeyUp(int key, bool autoRepeat);
    bool Wheel(int delta, Qt::KeyboardModifiers modifiers);
    // The focus left the board: the key held is let go.
    void FocusLost() { KeyUp(keyboard_.HeldKey(), false); }
    // A click: the cursor goes, the mouse plays again.
    void MousePlays();
    // The cursor's frame, the cross lines at it, and what assistive
    // technology is told.
    void ShowCursor();

    // ---- the cross lines following the pointer
    void ShowCrossLines(bool visible);
    // Puts the cross lines through the point (x, y) of the board, in twips.
    void PlaceCrossLines(double x, double y);
    // The pointer moved over the board: the lines follow it on a person's board.
    void PointerMoved(double x, double y);
    bool CrossLinesShown() const;

    // ---- the board's life
    // After cells changed by a person's step, an undo or a redo: the grey
    // numbers of the lines whose state changed, the cursor's description,
    // the edit menu.
    void CellsChanged();
    // A question was loaded: nothing of the play before can be undone,
    // checked or remembered (see NewBoard).
    void NewQuestion();
    // A question was loaded or restored: a fresh history, no memo marks,
    // no cursor, every line's grey numbers drawn afresh.
    void NewBoard();
    // Start: the keyboard's cursor at the first cell when the settings want it.
    void PlayStarted();
    // The play reset: no blink, no count, no cursor.
    void PlayReset();
    // The play stopped: the cursor as the input allows, the Edit menu in step.
    void PlayStopped();
    // Every cell decided: the cursor goes, a blink is cut short.
    void PlayEnded();

    // ---- the zoom
    // The fitting at a load measured from `input` and gave `layout`: every
    // zoom starts from it, and never goes below its cell.
    void Fitted(const LayoutInput& input, const BoardLayout& layout)
    {
        fitting_ = BoardZoom::Fitting::Of(input, layout);
    }
    int FittedCellSize() const { return fitting_.CellSize; }
    // Lays the board out again with a cell of `cell` twips, keeping the
    // window's size; redraws everything on it.
    void ZoomTo(int cell);
    void ZoomStep(int steps);
    // The window was resized or maximised by the person: the largest cell it holds.
    void ZoomToWindow();
    // After the question was laid out again: the play it kept drawn again
    // on the new layout (cells, answer, greying, clock, cursor, cross lines).
    void RedrawKeptPlay();

    // The window's size changed: the cross lines reach across it, and a
    // person's board is laid out again once the resizing has settled.
    void WindowResized();

    // For the board's records and for tests.
    const MistakeCheck& Mistakes() const { return mistakes_; }
    QFrame* CursorFrame() const { return shpCursor_; }
    QLabel* MistakesLabel() const { return lblMistakes_; }
    QFrame* CrossLineX() const { return linMarkX_; }
    QFrame* CrossLineY() const { return linMarkY_; }
    const QTimer& BlinkTimer() const { return tmrBlink_; }

private:
    void ApplyKeyboard(const KeyboardPlay::Outcome& outcome);
    // The cells an undo or a redo changed drawn again; true when every cell
    // of the board is now decided.
    bool StepTaken(const std::vector<std::pair<int, int>>& cells);
    bool GreyingShown() const;
    bool InputLive() const { return session_.InputLive(); }

    Settings& settings_;
    PlaySession& session_;
    Board& board_;
    BoardCanvas* canvas_ = nullptr;

    KeyboardPlay keyboard_;
    MistakeCheck mistakes_;
    QFrame* linMarkX_ = nullptr; // cross lines following the pointer
    QFrame* linMarkY_ = nullptr;
    QFrame* shpCursor_ = nullptr;   // the keyboard's cell cursor
    QLabel* lblMistakes_ = nullptr; // the mistake check's count
    QTimer tmrBlink_;               // the mistake check's blink, 250 ms
    QTimer zoomLater_;              // a resize laid out once it has settled
    std::vector<std::pair<int, int>> blinkCells_;
    int blinkTicks_ = 0;
    // The numbers met per line as they are drawn now.
    std::array<ClueGreying::Met, kMaxLine + 1> rowGreyDrawn_{};
    std::array<ClueGreying::Met, kMaxLine + 1> columnGreyDrawn_{};
    // What the fitting at the load measured from, and the cell it gave.
    BoardZoom::Fitting fitting_;
};

} // namespace velin
