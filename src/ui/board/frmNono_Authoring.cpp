// The board form's authoring commands: registering a new question from typed
// clues (JobMode::Append), test-solved on the board once it is written. Making one
// from a drawing is frmNono_Make.cpp.
#include "media/SoundPlayer.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "session/AuthoringJob.h"
#include "session/QuestionCopies.h"
#include "ui/authoring/frmEntry.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace velin {

void frmNono::MenuQuestionEntry_Click()
{
    if (session_.PopupShown) {
        // Chosen from the popup menu: run once the menu has closed.
        session_.PopupShown = false;
        PendingCommand = PopupCommand::QuestionEntry;
        tmrPopup.start();
        return;
    }
    // A registration cancelled later puts the loaded question's values back.
    const QuestionCopies copies = QuestionCopies::KeepAndClear(session_.question);

    ResetPlay();
    session_.DefaultSolveMode = session_.SolveMode;
    session_.KeepInput();

    EndMsgForm().SetHeading(QStringLiteral("終　　了"));
    session_.SolveMode = SolveMode::Pc;
    session_.InputSwitch = false;

    Sounds().PlayEvent(SoundFunction);
    AuthoringJob::RegisterTyped(session_.JobMode);
    Platform::dialogs().ShowModal(&EntryForm(settings_, session_, sizes_));
    UnloadEntryForm();

    if (session_.JobMode != JobMode::Play) {
        // The test solve: Start runs the solver on the question just written.
        surface.FillStyle = Surface::FillTransparent;
        const bool loaded = LoadQuestion();
        surface.FillStyle = Surface::FillSolid;
        surface.FillColor = QBColor(2);
        if (!loaded) {
            // The reader has said why; a test solve would run on the board
            // shown before and end in the registration's success message.
            // The job ends as a cancelled one.
            cmdStart->setEnabled(false);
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

} // namespace velin
