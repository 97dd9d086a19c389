/*
 * Carries out the board's View menu commands: the help web page, and the loaded question's comment
 * or difficulty text, which InfoText builds from the play session and the information window shows
 * modally over the board.
 */
#include "ui/board/ViewCommands.h"

#include "platform/Twips.h"
#include "play/InfoText.h"
#include "ui/board/dlgInformation.h"
#include "ui/help/Help.h"

namespace velin {

void ViewCommands::WebBrowser()
{
    Help::ShowWebBrowser(&board_);
}

void ViewCommands::Comment()
{
    const QuestionValues& question = session_.question;
    InfBox(InfoText::CommentText(question.CommentText, question.DifficultyMark, question.QuestionPath));
}

void ViewCommands::Difficulty()
{
    InfBox(InfoText::DifficultyText(session_.question.DifficultyMark, session_.question.QuestionPath),
           QStringLiteral("難易度情報"));
}

void ViewCommands::InfBox(const QString& message, const QString& title)
{
    // Twips supplies the board's place and size in twips, the unit ShowMessage lays out and
    // centres in.
    InformationForm().ShowMessage(message, title, Twips::Left(&board_), Twips::Top(&board_), Twips::Width(&board_),
                                  Twips::Height(&board_));
}

} // namespace velin
