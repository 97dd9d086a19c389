// The File menu's open commands: the file selection form configured for a
// question file and the play mode, or the hint list; then the chosen question
// on the board.
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "puzzle/FileNames.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"
#include "ui/files/frmHintList.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velin {

void frmNono::MenuFileOpen_Click()
{
    if (SolverRunning())
        return;
    ResetPlay();
    session_.InputSwitch = false;
    MenuFilePrintForm->setEnabled(true);

    frmFileSel& fileSel = FileSelForm(settings_, session_, sizes_);
    fileSel.PrepareForOpen(settings_.QuestionFolder);

    const bool check = session_.SolveMode == SolveMode::Check;
    if (!check || session_.CheckCount <= 1) {
        session_.question.QuestionPath.clear();
        if (const std::optional<QString> chosen = fileSel.ShowToOpen(check, this))
            TakeChosenQuestion(*chosen, fileSel.SuspendedPuzzleChosen());
        if (session_.SolveMode == SolveMode::Check && session_.CheckCount <= 0)
            return;
    }

    if (ColorChangePending) {
        surface.BackColor = settings_.FormColor;
        ColorChangePending = false;
    }
    LoadQuestion();
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);
    if (session_.SolveMode == SolveMode::Man || session_.SolveMode == SolveMode::Check)
        session_.InputSwitch = true;
    if (session_.question.QuestionState) {
        cmdStart->setEnabled(true);
        cmdStart->setFocus();
        PointToStart();
    }
}

void frmNono::MenuFileHintList_Click()
{
    if (SolverRunning())
        return;
    const std::optional<QString> path = HintListForm(settings_, session_).ShowToOpen(this);
    if (!path)
        return;
    // A person's pick is ready to start at once.
    if (session_.SolveMode == SolveMode::Man)
        session_.question.QuestionState = true;

    // A game in progress ends here: its clock, its input and the seconds
    // carried over from a restored puzzle must not pass on to the new question.
    const SolveMode solveMode = session_.SolveMode;
    const bool state = session_.question.QuestionState;
    ResetPlay();
    session_.SolveMode = solveMode;
    session_.question.QuestionPath = *path;

    if (session_.SolveMode == SolveMode::Check) {
        const int number = FileNames::NumberBeforeExtension(session_.question.QuestionPath);
        session_.CheckFirstNo = static_cast<int16_t>(number);
        session_.CheckFileNo = static_cast<int16_t>(number);
        session_.CheckLastNo = static_cast<int16_t>(number);
    }
    if (LoadQuestionForStart())
        session_.question.QuestionState = state;
}

void frmNono::TakeChosenQuestion(const QString& path, bool suspendedPuzzle)
{
    session_.question.QuestionPath = path;
    // A question file is ready to start; the backup is read by the restore.
    if (!suspendedPuzzle)
        session_.question.QuestionState = true;
}

bool frmNono::LoadQuestionForStart()
{
    surface.FillColor = settings_.FormColor;
    surface.FillStyle = Surface::FillTransparent;
    session_.question.QuestionState = true;
    const bool loaded = LoadQuestion();
    if (session_.SolveMode == SolveMode::Man || session_.SolveMode == SolveMode::Check)
        session_.InputSwitch = true;
    if (loaded) {
        cmdStart->setEnabled(true);
        cmdStart->setVisible(true);
        cmdStart->setFocus();
        PointToStart();
    }
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);
    return loaded;
}

} // namespace velin
