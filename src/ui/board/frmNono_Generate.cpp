// The board form's generator command: the form "問題の自動作成", then the
// first puzzle it wrote opened for a person, as the hint list opens one, or
// an image's picture on the drawing board of "問題を作成" with the cells the
// generator changed shown in orange, registered from there with "登 録".
#include "authoring/DrawingPicture.h"
#include "media/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "puzzle/QuestionFile.h"
#include "session/AuthoringJob.h"
#include "session/Shared.h"
#include "ui/authoring/frmGenerate.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"

#include <QAction>
#include <QPushButton>

namespace velin {

void frmNono::MenuQuestionGenerate_Click()
{
    if (SolverRunning())
        return;
    if (PopupShown) {
        // Chosen from the popup menu: run once the menu has closed.
        PopupShown = false;
        PendingCommand = PopupCommand::QuestionGenerate;
        tmrPopup.start();
        return;
    }
    Sounds().PlayEvent(SoundFunction);
    frmGenerate form(Shared.QuestionFolder);
    Twips::CentreOn(&form, this);
    Platform::dialogs().ShowModal(&form);
    const frmGenerate::Made made = form.Result();
    if (made.drawing) {
        OpenImageDrawing(*made.drawing);
        return;
    }
    if (made.written.isEmpty())
        return;

    // The new files belong to every list of the folder.
    QuestionFilesWritten();

    // The first one for a person, as the hint list opens a puzzle: whatever
    // was in progress ends here.
    ResetPlay();
    Shared.SolveMode = SolveMode::Man;
    Shared.DefaultSolveMode = SolveMode::Man;
    FileSelForm().SelectMode(SolveMode::Man);
    Shared.QuestionPath = made.written.first();
    LoadQuestionForStart();
}

void frmNono::OpenImageDrawing(const ImageDrawing& drawing)
{
    // The drawing job of "問題を作成", its registration form answered by the
    // generator: the file and texts it registers with and the size.
    ResetPlay();
    const SolveMode defaultSolveMode = Shared.DefaultSolveMode;
    EndMsgForm().SetHeading(QStringLiteral("終　　了"));
    Shared.SolveMode = SolveMode::Pc;
    Shared.InputSwitch = false;
    AuthoringJob::DrawImage(Shared.JobMode);
    Shared.QuestionPath = drawing.path;
    Shared.QuestionTitle = drawing.question.Title;
    Shared.AnswerName = drawing.question.Answer;
    Shared.CommentText = drawing.question.Comment;
    Shared.Difficulty = static_cast<int16_t>(drawing.question.Difficulty);
    Shared.DifficultyMark = QuestionFile::DifficultyMarkOf(drawing.question.Difficulty);
    Shared.RowCount = static_cast<int16_t>(drawing.picture.rows);
    Shared.ColumnCount = static_cast<int16_t>(drawing.picture.columns);

    PrepareDrawingBoard();
    Shared.DefaultSolveMode = defaultSolveMode;
    SavedInputSwitch = Shared.InputSwitch;
    SavedPlayInput = PlayInput;
    OpenDrawingBoard();
    for (const CellInput::CellMark& mark :
         DrawingPicture::PutOnBoard(drawing.picture, drawing.original, layout.Grid(), model))
        DrawMark(mark);
    surface.Refresh();

    // Every cell is decided: the picture may be registered as it is, or
    // touched up first; "登 録" is offered whenever every cell is decided.
    PlayInput = PlayInputState::Live;
    SetStartRole(StartRole::Register);
    cmdStart->setEnabled(true);
    cmdStart->setVisible(true);
    cmdStart->setFocus();
    PointToStart();
}

} // namespace velin
