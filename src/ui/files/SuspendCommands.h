#pragma once
// The File menu's 中断 and 復元: the puzzle in progress written to the backup,
// and a backup played on from where it was left. The play session decides
// what goes into the backup and whether a restore may run (the solver owns
// the board during its run); these commands read and write the file, ask the
// person and draw the cells back. They reach the board through the few doors
// of SuspendCommands::Board, which the board form implements.
#include "play/BoardLayout.h"
#include "play/LayoutValues.h"
#include "puzzle/BoardModel.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

namespace velin {

class Surface;

class SuspendCommands {
public:
    // What suspend and restore need of the board.
    class Board {
    public:
        virtual BoardModel& BoardPuzzle() = 0;
        virtual Surface& SurfaceToDraw() = 0;
        // Where the loaded question was drawn.
        virtual const BoardLayout& Layout() const = 0;
        // The play clock is ticking on the board.
        virtual bool ClockRunning() const = 0;
        // The game in progress ended, the board ready for another question.
        virtual void EndPlay() = 0;
        // Loads the session's question; false when its file could not be read.
        virtual bool LoadBoardQuestion() = 0;
        // The restored cells are on the board: the grey clue numbers and the
        // Edit menu follow them.
        virtual void CellsRestored() = 0;
        // The restored play goes on: the clock ticking, Start shown but not
        // to be pressed.
        virtual void PlayResumed() = 0;
        virtual void ShowPointerLines(bool visible) = 0;

    protected:
        ~Board() = default;
    };

    SuspendCommands(Settings& settings, PlaySession& session, LayoutValues& sizes, Board& board)
        : settings_(settings), session_(session), sizes_(sizes), board_(board)
    {}

    // 中断: the puzzle in progress into the backup; the play goes on.
    void Suspend();
    // 中断パズルの復元: asks the person, then RestoreSuspendedPuzzle.
    void AskAndRestore();
    // The restore once the person has agreed: the play goes on from the
    // backup, its clock running. A backup that cannot be restored leaves
    // the board as it is, play included.
    void RestoreSuspendedPuzzle();
    // Reads the backup onto the board; false, with the board unchanged,
    // when it could not.
    bool Restore();

private:
    Settings& settings_;
    PlaySession& session_;
    LayoutValues& sizes_;
    Board& board_;
};

} // namespace velin
