#pragma once
// The File menu's authoring commands and the drawing job they run on the
// board: registering a typed question (問題を登録), making one from a drawing
// (問題を作成: the registration form in its compact layout, a reference
// picture solved on the board or the suspended puzzle as the starting
// drawing, then the board as a drawing grid whose Start button registers the
// picture once every cell is decided), and the generator's form (問題を生成:
// its first puzzle opened for a person, or an image's picture put onto the
// drawing board). They work on the run's settings, play session and layout
// values, open questions through the open commands, and reach the board
// through the doors of AuthoringCommands::Board, which the board form
// implements.
#include "generator/library/NextPicture.h"
#include "platform/Dialogs.h"
#include "play/BoardLayout.h"
#include "play/CellInput.h"
#include "play/LayoutValues.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace velin {

class BoardModel;
class FileCommands;
class Surface;
struct ImageDrawing;
struct QuestionText;

// The File menu's authoring commands, as chosen from the popup menu:
// 問題を登録, 問題を作成, 問題を生成, 次の絵.
enum class PopupCommand { QuestionEntry, QuestionMake, QuestionGenerate, NextPicture };

class AuthoringCommands {
public:
    // What the authoring commands need of the board.
    class Board {
    public:
        // The window the forms and questions are shown over.
        virtual QWidget* OwnerWindow() = 0;
        // True while a solver run is in progress: no job starts under it.
        virtual bool SolverBusy() const = 0;
        // The game in progress ended, the board ready for another question.
        virtual void EndPlay() = 0;
        // Loads the session's question; false when its file could not be
        // read (the board keeps its picture).
        virtual bool LoadBoardQuestion() = 0;
        // Reads the suspended puzzle onto the board; false, the board
        // unchanged, when it could not.
        virtual bool RestoreBackup() = 0;
        // The game's solver on the loaded board, drawing as it goes.
        virtual void SolveOnBoard() = 0;
        virtual Surface& SurfaceToDraw() = 0;
        virtual BoardModel& BoardPuzzle() = 0;
        // Where the loaded question was drawn.
        virtual const BoardLayout& Layout() const = 0;
        virtual void DrawCellMark(const CellInput::CellMark& mark) = 0;
        // The cell drawn again as its state and memo mark say.
        virtual void RedrawCell(int row, int column) = 0;
        // The session's question laid out again at the same cell size, the
        // play on the board drawn again on it.
        virtual void LayOutKeepingPlay() = 0;
        // A twips rectangle of the board on the screen, in pixels; the
        // window's frame there.
        virtual QRect OnScreen(double x, double y, double width, double height) const = 0;
        virtual QRect WindowFrame() const = 0;
        // What Start does now, and its caption.
        virtual void SetStartRole(StartRole role) = 0;
        virtual void ShowStart(bool visible) = 0;
        virtual void EnableStart(bool enabled) = 0;
        // Start enabled and shown.
        virtual bool StartOffered() const = 0;
        // Start enabled, focused and the pointer on it (shown too with
        // `show`).
        virtual void OfferStart(bool show) = 0;
        virtual void EnableStop() = 0;
        virtual void StopClock() = 0;
        virtual void ShowPointerLines(bool visible) = 0;
        // Runs the pending command once the popup menu has closed.
        virtual void RunAfterPopup() = 0;
        // The end message's heading, and the end message with a comment,
        // placed on the board.
        virtual void SetEndHeading(const QString& heading) = 0;
        virtual void ShowEndComment(const QString& comment) = 0;

    protected:
        ~Board() = default;
    };

    AuthoringCommands(Settings& settings, PlaySession& session, const LayoutValues& sizes, FileCommands& files,
                      Board& board)
        : settings_(settings), session_(session), sizes_(sizes), files_(files), board_(board),
          nextPicture_(library::PictureLibrary::DefaultPath(QCoreApplication::applicationDirPath()))
    {}

    // The menu commands. Chosen from the popup menu, each waits for the menu
    // to close (PendingCommand, run by RunPendingCommand).
    void QuestionEntry();
    void QuestionMake();
    void QuestionGenerate();
    // "次の絵": the next library puzzle with the choices last made for "絵"
    // in the generator's form, opened for a person as the form's first
    // puzzle is; what the form would say when none can be given.
    // NextPictureOffered: the library can be read.
    void NextPicture();
    bool NextPictureOffered() { return nextPicture_.Available(); }
    std::optional<PopupCommand> PendingCommand;
    void RunPendingCommand();
    // An image's picture onto the drawing board, its changed cells shown, to
    // be registered from there.
    void OpenImageDrawing(const ImageDrawing& drawing);

    // The drawing board. PrepareDrawingBoard lays out an empty grid of the
    // registered size with Start captioned "処 理"; OpenDrawingBoard lets a
    // person's input draw on it. DrawingJob: the board is a drawing grid
    // (JobMode::Private). DrawingInput follows each input: "登 録" is offered
    // while every cell is decided. RegisterDrawing writes the question file
    // from the drawing.
    void PrepareDrawingBoard();
    void OpenDrawingBoard();
    bool DrawingJob() const { return session_.DrawingJob(); }
    void DrawingInput(bool complete);
    void RegisterDrawing();
    // The answer to the stop question of a reference solve, while one is
    // pending.
    std::optional<Dialogs::Answer> ReferenceStopAnswer;
    // Asks the stop question of a reference solve; true when the answer has
    // dealt with the stop, false when the ordinary stop follows.
    bool ReferenceStopQuestion();
    // Before the drawing is written it is analysed: the difficulty measured
    // goes beside the stars as "計測難易度 N", and the cells where a second
    // picture differs are marked red on the drawing until the next input or
    // until it is written.
    std::vector<std::pair<int, int>> DifferingCells;
    void ShowDifferingCells(const std::vector<std::pair<int, int>>& cells);
    void HideDifferingCells();
    void ShowMeasuredDifficulty(int difficulty);
    // The board was wiped: the marks of a drawing's check went with it.
    void BoardCleared();
    // The picture's cells on the screen, in pixels: a box that asks about
    // the picture stands beside it, or beside the whole board where the
    // screen has room (BoxBesidePicture).
    QRect PictureOnScreen() const;
    Dialogs::BoxOptions BoxBesidePicture() const;

private:
    // The drawing job's steps.
    void OfferSuspendedPuzzle();
    void RunDrawingJob(SolveMode defaultSolveMode);
    void ShowReferenceForm();
    bool ReferenceLoop();
    bool ChooseReference();
    void ReferenceSolve();
    // Once written, the board shows the question's own clues beside the
    // drawing, laid out again for them at the same cell size.
    void ShowRegisteredClues(const QuestionText& question);
    // Chosen from the popup menu: the command waits for it to close. True
    // when it was.
    bool WaitForPopup(PopupCommand command);
    // A puzzle just written opened for a person, whatever was in progress
    // ended.
    void OpenWrittenForPerson(const QString& path);

    Settings& settings_;
    PlaySession& session_;
    const LayoutValues& sizes_;
    FileCommands& files_;
    Board& board_;
    // The measured difficulty as printed, to be wiped before the next.
    QString measuredShown_;
    // The library installed beside the program, read once for 次の絵.
    library::NextPicture nextPicture_;
};

} // namespace velin
