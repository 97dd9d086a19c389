// The File menu's open commands: the file selection form configured for a
// question file and the play mode, or the hint list; then the chosen question
// on the board.
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "puzzle/FileNames.h"
#include "session/Shared.h"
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
    Shared.InputSwitch = false;
    MenuFilePrintForm->setEnabled(true);

    frmFileSel& fileSel = FileSelForm();
    fileSel.PrepareForOpen(Shared.QuestionFolder);

    const bool check = Shared.SolveMode == SolveMode::Check;
    if (!check || Shared.CheckCount <= 1) {
        Shared.QuestionPath.clear();
        fileSel.ConfigureForOpen(check, this);
        Platform::dialogs().ShowModal(&fileSel);
        if (Shared.SolveMode == SolveMode::Check && Shared.CheckCount <= 0)
            return;
    }

    if (ColorChangePending) {
        surface.BackColor = Shared.FormColor;
        ColorChangePending = false;
    }
    LoadQuestion();
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);
    if (Shared.SolveMode == SolveMode::Man || Shared.SolveMode == SolveMode::Check)
        Shared.InputSwitch = true;
    if (Shared.QuestionState) {
        cmdStart->setEnabled(true);
        cmdStart->setFocus();
        PointToStart();
    }
}

void frmNono::MenuFileHintList_Click()
{
    if (SolverRunning())
        return;
    if (!HintListForm().ShowToOpen(this))
        return;

    // A game in progress ends here: its clock, its input and the seconds
    // carried over from a restored puzzle must not pass on to the new question.
    const SolveMode solveMode = Shared.SolveMode;
    const bool state = Shared.QuestionState;
    const QString path = Shared.QuestionPath;
    ResetPlay();
    Shared.SolveMode = solveMode;
    Shared.QuestionPath = path;

    if (Shared.SolveMode == SolveMode::Check) {
        const int number = FileNames::NumberBeforeExtension(Shared.QuestionPath);
        Shared.CheckFirstNo = static_cast<int16_t>(number);
        Shared.CheckFileNo = static_cast<int16_t>(number);
        Shared.CheckLastNo = static_cast<int16_t>(number);
    }
    if (LoadQuestionForStart())
        Shared.QuestionState = state;
}

bool frmNono::LoadQuestionForStart()
{
    surface.FillColor = Shared.FormColor;
    surface.FillStyle = Surface::FillTransparent;
    Shared.QuestionState = true;
    const bool loaded = LoadQuestion();
    if (Shared.SolveMode == SolveMode::Man || Shared.SolveMode == SolveMode::Check)
        Shared.InputSwitch = true;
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
