#pragma once
// The File menu's print commands: the window as shown, the loaded puzzle as a
// paper form, and blank grid forms of any size. They work on the run's
// settings, play session and layout values, and reach the board through the
// few doors of PrintCommands::Board, which the board form implements.
#include "play/LayoutValues.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

class QWidget;

namespace velin {

class BoardModel;
class Surface;

class PrintCommands {
public:
    // What printing needs of the board.
    class Board {
    public:
        // The client area as it is laid out now, also while the window has
        // not been shown; its visible children are printed with the surface.
        virtual QWidget* LaidOutClientArea() = 0;
        virtual const Surface& BoardSurface() const = 0;
        virtual BoardModel& BoardPuzzle() = 0;

    protected:
        ~Board() = default;
    };

    PrintCommands(Settings& settings, PlaySession& session, const LayoutValues& sizes, Board& board)
        : settings_(settings), session_(session), sizes_(sizes), board_(board)
    {}

    void PrintScreen();
    void PrintForm();
    // Asks for a grid size and prints a blank form of it; the loaded puzzle
    // stays as it was.
    void PrintBlankForm();

    // Set while a blank grid prints: no title and no clues.
    bool BlankForm = false;

private:
    Settings& settings_;
    PlaySession& session_;
    const LayoutValues& sizes_;
    Board& board_;
};

} // namespace velin
