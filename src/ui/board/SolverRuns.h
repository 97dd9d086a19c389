#pragma once
// The solver's runs on the board: Pc solves the loaded question; Check
// solves a numbered range of question files one after the other and stops at
// the first whose solution disagrees with its clues (or cannot be read); the
// end message after either. The board is the solver's host: it draws every
// decided cell, keeps the clock and lets the window's events run so that
// Stop stays live. A run works on the run's settings, play session and
// layout values and reaches the board through the doors of
// SolverRuns::Board, which the board form implements.
#include "play/BoardLayout.h"
#include "play/LayoutValues.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QString>

class QRect;

namespace velin {

class BoardModel;
class Surface;

class SolverRuns {
public:
    // What a solver run needs of the board.
    class Board {
    public:
        // Where the loaded question's cells are drawn.
        virtual GridGeometry BoardGrid() const = 0;
        virtual Surface& SurfaceToDraw() = 0;
        virtual BoardModel& BoardPuzzle() = 0;
        // These pixels of the board painted again.
        virtual void RepaintPixels(const QRect& area) = 0;
        // The play clock as it stands now.
        virtual void ShowClock() = 0;
        // The solved picture's answer, over the difficulty.
        virtual void DrawAnswer() = 0;
        // The game in progress ended, the board ready for another question.
        virtual void EndPlay() = 0;
        // Loads the session's question while the run owns the board: the
        // batch's next file. False when it could not be read (its message
        // has been shown and the board keeps its picture).
        virtual bool LoadBatchQuestion() = 0;
        virtual void ShowStart(bool visible) = 0;
        virtual bool Minimised() const = 0;
        virtual void PointerOntoMenuBar() = 0;
        // The board as a normal window in front, also after a minimise
        // during the run's last moments, before its end message.
        virtual void BringToFront() = 0;
        // The commands a run must not be interrupted by, disabled for it
        // (BoardMenus::ForSolverRun).
        virtual void LockMenusForRun(bool running) = 0;

    protected:
        ~Board() = default;
    };

    SolverRuns(Settings& settings, PlaySession& session, LayoutValues& sizes, Board& board)
        : settings_(settings), session_(session), sizes_(sizes), board_(board)
    {}

    // The solver on the loaded board, drawing its marks. With
    // `endWhenStalled` a rows-and-columns cycle that decides nothing ends the
    // run, and true is returned.
    bool Solve(bool endWhenStalled = false);
    // The computer's solve of the loaded question (SolveMode::Pc), also the
    // test solve of a registration.
    void RunPc();
    // The batch check (SolveMode::Check) from the session's CheckFileNo to
    // CheckLastNo.
    void RunCheck();

private:
    // The end message after a run; an error text (starting "エ") replaces
    // the heading and names the file.
    void ShowEndMessage(QString result, const QString& errorText, const QString& startText, const QString& endText);

    Settings& settings_;
    PlaySession& session_;
    LayoutValues& sizes_;
    Board& board_;
};

} // namespace velin
