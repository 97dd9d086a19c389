// The board form's information display: the View menu's comment and
// difficulty messages in the information window, the right-click popup on
// the idle board, and the popup timer that runs an authoring command once the
// popup menu has closed.
#include "play/InfoText.h"
#include "ui/board/dlgInformation.h"
#include "ui/board/frmNono.h"

#include <QCursor>
#include <QMenu>

namespace velin {

void frmNono::InfBox(const QString& message, const QString& title)
{
    InformationForm().ShowMessage(message, title, FormLeft(), FormTop(), FormWidth(), FormHeight());
}

void frmNono::mnuViewComment_Click()
{
    InfBox(InfoText::CommentText(session_.question.CommentText, session_.question.DifficultyMark,
                                 session_.question.QuestionPath));
}

void frmNono::mnuViewDifficulty_Click()
{
    InfBox(InfoText::DifficultyText(session_.question.DifficultyMark, session_.question.QuestionPath),
           QStringLiteral("難易度情報"));
}

void frmNono::lblComent_MouseUp(int button)
{
    if (button != 2)
        return;
    session_.PopupShown = true;
    menuFile->popup(QCursor::pos());
}

void frmNono::imgSnake_MouseUp(int button)
{
    lblComent_MouseUp(button);
}

void frmNono::tmrPopup_Timer()
{
    session_.PopupShown = false;
    tmrPopup.stop();
    authoring_.RunPendingCommand();
}

} // namespace velin
