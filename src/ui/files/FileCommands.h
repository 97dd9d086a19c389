#pragma once
// The File menu's open commands: the file selection form configured for a
// question file and the play mode, or the hint list; then the chosen question
// on the board, with Start offered. They work on the run's settings, play
// session and layout values and reach the board through the few doors of
// FileCommands::Board, which the board form implements.
#include "play/LayoutValues.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QString>

class QWidget;

namespace velin {

class Surface;

class FileCommands {
public:
    // What the open commands need of the board.
    class Board {
    public:
        // The window the picker and the hint list are shown over.
        virtual QWidget* OwnerWindow() = 0;
        // True while a solver run is in progress: nothing is loaded under it.
        virtual bool SolverBusy() const = 0;
        // The game in progress ended, the board ready for another question.
        virtual void EndPlay() = 0;
        virtual void EnableFormPrint() = 0;
        // A background colour chosen since the last opening is taken now.
        virtual void TakeChosenColor() = 0;
        // Loads the session's question; false when its file could not be
        // read (the board keeps its picture).
        virtual bool LoadBoardQuestion() = 0;
        virtual Surface& SurfaceToDraw() = 0;
        // Start enabled, focused and the pointer on it (shown too with
        // `show`).
        virtual void OfferStart(bool show) = 0;

    protected:
        ~Board() = default;
    };

    FileCommands(Settings& settings, PlaySession& session, const LayoutValues& sizes, Board& board)
        : settings_(settings), session_(session), sizes_(sizes), board_(board)
    {}

    void OpenQuestion();
    void OpenFromHintList();
    // Loads QuestionPath for the mode set and, once loaded, offers Start with
    // the pointer on it: the hint list's pick and the generator's first puzzle.
    bool LoadQuestionForStart();
    // What the file picker chose becomes the session's question to load.
    void TakeChosenQuestion(const QString& path, bool suspendedPuzzle);

private:
    Settings& settings_;
    PlaySession& session_;
    const LayoutValues& sizes_;
    Board& board_;
};

} // namespace velin
