// The authoring commands that are not the drawing job: a typed question
// (JobMode::Append), test-solved on the board once it is written; the
// generator's form, its first puzzle opened for a person as the hint list
// opens one (and so the next library picture of 次の絵), or an image's picture on the drawing board of "問題を作成"
// with the cells the generator changed shown in orange, registered from there with "登 録"; and the popup menu's
// command run once the menu has closed. The drawing job is AuthoringCommands_Drawing.cpp.
#include "ui/authoring/AuthoringCommands.h"

#include "authoring/DrawingPicture.h"
#include "media/SoundPlayer.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "platform/Twips.h"
#include "puzzle/BoardModel.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"
#include "puzzle/QuestionWriter.h"
#include "session/AuthoringJob.h"
#include "session/QuestionCopies.h"
#include "ui/authoring/frmEntry.h"
#include "ui/authoring/frmGenerate.h"
#include "ui/files/FileCommands.h"
#include "ui/files/frmFileSel.h"

#include <QRandomGenerator>
#include <utility>

namespace velin {

bool AuthoringCommands::WaitForPopup(PopupCommand command)
{
    if (!session_.PopupShown)
        return false;
    session_.PopupShown = false;
    PendingCommand = command;
    board_.RunAfterPopup();
    return true;
}

void AuthoringCommands::RunPendingCommand()
{
    const std::optional<PopupCommand> command = std::exchange(PendingCommand, std::nullopt);
    if (!command)
        return;
    switch (*command) {
    case PopupCommand::QuestionEntry:
        QuestionEntry();
        break;
    case PopupCommand::QuestionMake:
        QuestionMake();
        break;
    case PopupCommand::QuestionGenerate:
        QuestionGenerate();
        break;
    case PopupCommand::NextPicture:
        NextPicture();
        break;
    }
}

void AuthoringCommands::QuestionEntry()
{
    if (WaitForPopup(PopupCommand::QuestionEntry))
        return;
    // A registration cancelled later puts the loaded question's values back.
    const QuestionCopies copies = QuestionCopies::KeepAndClear(session_.question);

    board_.EndPlay();
    session_.DefaultSolveMode = session_.SolveMode;
    session_.KeepInput();

    board_.SetEndHeading(QStringLiteral("終　　了"));
    session_.SolveMode = SolveMode::Pc;
    session_.InputSwitch = false;

    Sounds().PlayEvent(SoundFunction);
    AuthoringJob::RegisterTyped(session_.JobMode);
    Platform::dialogs().ShowModal(&EntryForm(settings_, session_, sizes_));
    UnloadEntryForm();

    if (session_.JobMode != JobMode::Play) {
        // The test solve: Start runs the solver on the question just written.
        Surface& surface = board_.SurfaceToDraw();
        surface.FillStyle = Surface::FillTransparent;
        const bool loaded = board_.LoadBoardQuestion();
        surface.FillStyle = Surface::FillSolid;
        surface.FillColor = QBColor(2);
        if (!loaded) {
            // The reader has said why; a test solve would run on the board
            // shown before and end in the registration's success message.
            // The job ends as a cancelled one.
            board_.EnableStart(false);
            AuthoringJob::End(session_.JobMode);
        }
    }
    if (session_.JobMode == JobMode::Play) {
        session_.SolveMode = session_.DefaultSolveMode;
        session_.GiveInputBack();
        FileSelForm(settings_, session_, sizes_).SelectMode(session_.SolveMode);
    }
    copies.PutBackUnlessRegistered(session_);
}

void AuthoringCommands::QuestionGenerate()
{
    if (board_.SolverBusy())
        return;
    if (WaitForPopup(PopupCommand::QuestionGenerate))
        return;
    Sounds().PlayEvent(SoundFunction);
    frmGenerate form(settings_, settings_.QuestionFolder);
    Twips::CentreOn(&form, board_.OwnerWindow());
    Platform::dialogs().ShowModal(&form);
    const frmGenerate::Made made = form.Result();
    if (made.drawing) {
        OpenImageDrawing(*made.drawing);
        return;
    }
    if (made.written.isEmpty())
        return;
    OpenWrittenForPerson(made.written.first());
}

void AuthoringCommands::OpenWrittenForPerson(const QString& path)
{
    // The new files belong to every list of the folder.
    QuestionFilesWritten(session_);

    // For a person, as the hint list opens a puzzle: whatever was in
    // progress ends here.
    board_.EndPlay();
    session_.SolveMode = SolveMode::Man;
    session_.DefaultSolveMode = SolveMode::Man;
    FileSelForm(settings_, session_, sizes_).SelectMode(SolveMode::Man);
    session_.question.QuestionPath = path;
    files_.LoadQuestionForStart();
}

void AuthoringCommands::NextPicture()
{
    // Never over a play, a solver run or a drawing: the menu item is
    // disabled then, and its key with it.
    if (board_.SolverBusy() || session_.InputLive() || DrawingJob())
        return;
    if (WaitForPopup(PopupCommand::NextPicture))
        return;
    Sounds().PlayEvent(SoundFunction);
    const auto startAgain = [](const QString& question) {
        return Platform::dialogs().MsgBox(question, Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                                          frmGenerate::Title()) == Dialogs::Answer::Yes;
    };
    const library::NextPicture::Outcome made = nextPicture_.Make(
        generator::GenerateChoices::From(settings_.Extra), Paths::AddDirSep(settings_.QuestionFolder),
        library::GivenPictures::PathFor(settings_.HomeFolder), FileNames::PlayHistoryPath(settings_.HomeFolder),
        QRandomGenerator::system()->generate64(), startAgain);
    if (!made.message.isEmpty()) {
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(made.message, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                                   made.writeFailed ? QuestionWriter::WriteFailedTitle() : frmGenerate::Title());
    }
    if (made.status == library::NextPicture::Outcome::Status::Written)
        OpenWrittenForPerson(made.path);
}

void AuthoringCommands::OpenImageDrawing(const ImageDrawing& drawing)
{
    // The drawing job of "問題を作成", its registration form answered by the
    // generator: the file and texts it registers with and the size.
    board_.EndPlay();
    const SolveMode defaultSolveMode = session_.DefaultSolveMode;
    board_.SetEndHeading(QStringLiteral("終　　了"));
    session_.SolveMode = SolveMode::Pc;
    session_.InputSwitch = false;
    AuthoringJob::DrawImage(session_.JobMode);
    session_.question.QuestionPath = drawing.path;
    session_.question.QuestionTitle = drawing.question.Title;
    session_.question.AnswerName = drawing.question.Answer;
    session_.question.CommentText = drawing.question.Comment;
    session_.question.Difficulty = static_cast<int16_t>(drawing.question.Difficulty);
    session_.question.DifficultyMark = QuestionFile::DifficultyMarkOf(drawing.question.Difficulty);
    session_.question.RowCount = static_cast<int16_t>(drawing.picture.rows);
    session_.question.ColumnCount = static_cast<int16_t>(drawing.picture.columns);

    PrepareDrawingBoard();
    session_.DefaultSolveMode = defaultSolveMode;
    session_.KeepInput();
    OpenDrawingBoard();
    for (const CellInput::CellMark& mark :
         DrawingPicture::PutOnBoard(drawing.picture, drawing.original, board_.Layout().Grid(), board_.BoardPuzzle()))
        board_.DrawCellMark(mark);
    board_.SurfaceToDraw().Refresh();

    // Every cell is decided: the picture may be registered as it is, or
    // touched up first; "登 録" is offered whenever every cell is decided.
    session_.PlayInput = PlayInputState::Live;
    board_.SetStartRole(StartRole::Register);
    board_.OfferStart(true);
}

} // namespace velin
