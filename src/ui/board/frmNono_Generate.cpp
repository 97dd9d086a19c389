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
    if (session_.PopupShown) {
        // Chosen from the popup menu: run once the menu has closed.
        session_.PopupShown = false;
        PendingCommand = PopupCommand::QuestionGenerate;
        tmrPopup.start();
        return;
    }
    Sounds().PlayEvent(SoundFunction);
    frmGenerate form(settings_, settings_.QuestionFolder);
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
    QuestionFilesWritten(session_);

    // The first one for a person, as the hint list opens a puzzle: whatever
    // was in progress ends here.
    ResetPlay();
    session_.SolveMode = SolveMode::Man;
    session_.DefaultSolveMode = SolveMode::Man;
    FileSelForm(settings_, session_, sizes_).SelectMode(SolveMode::Man);
    session_.question.QuestionPath = made.written.first();
    files_.LoadQuestionForStart();
}

void frmNono::OpenImageDrawing(const ImageDrawing& drawing)
{
    // The drawing job of "問題を作成", its registration form answered by the
    // generator: the file and texts it registers with and the size.
    ResetPlay();
    const SolveMode defaultSolveMode = session_.DefaultSolveMode;
    EndMsgForm().SetHeading(QStringLiteral("終　　了"));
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
         DrawingPicture::PutOnBoard(drawing.picture, drawing.original, layout.Grid(), model))
        DrawMark(mark);
    surface.Refresh();

    // Every cell is decided: the picture may be registered as it is, or
    // touched up first; "登 録" is offered whenever every cell is decided.
    session_.PlayInput = PlayInputState::Live;
    SetStartRole(StartRole::Register);
    cmdStart->setEnabled(true);
    cmdStart->setVisible(true);
    cmdStart->setFocus();
    PointToStart();
}

} // namespace velin
