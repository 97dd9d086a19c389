/*
 * Runs the two ways of opening a question: the file selection form, whose choice becomes the
 * session's QuestionPath, and the hint list, whose pick is loaded at once through
 * LoadQuestionForStart. Both return untouched while the board reports a solver run. Both call
 * EndPlay before the new question is loaded, then have the board load it and, where the session
 * marks it ready, offer Start. The board is reached only through the Board interface, and the
 * settings, session and layout values are shared by reference with the form.
 */
#include "ui/files/FileCommands.h"

#include "platform/Colors.h"
#include "platform/Surface.h"
#include "puzzle/FileNames.h"
#include "ui/files/frmFileSel.h"
#include "ui/files/frmHintList.h"

namespace velin {

void FileCommands::OpenQuestion()
{
    // Returning before EndPlay leaves a running solver's board and game as they are.
    if (board_.SolverBusy())
        return;
    board_.EndPlay();
    // Input stays off while the picker is up and is turned back on below only for the Man and
    // Check modes.
    session_.InputSwitch = false;
    board_.EnableFormPrint();

    frmFileSel& fileSel = FileSelForm(settings_, session_, sizes_);
    // The form opens in the question folder kept in settings, which the form's OK stores back.
    fileSel.PrepareForOpen(settings_.QuestionFolder);

    // The form's OK raises CheckCount once per pick of a Check range, first file and then last. A
    // later call with a count above 1 therefore skips the form and loads the range already picked.
    const bool check = session_.SolveMode == SolveMode::Check;
    if (!check || session_.CheckCount <= 1) {
        // The path is cleared first so that a form closed without a choice leaves no earlier
        // question path in the session.
        session_.question.QuestionPath.clear();
        // The form is shown modally and gives a value only when a file or the suspended puzzle was
        // chosen. The check flag turns on its first-file captions.
        if (const std::optional<QString> chosen = fileSel.ShowToOpen(check, board_.OwnerWindow()))
            TakeChosenQuestion(*chosen, fileSel.SuspendedPuzzleChosen());
        // Cancelling the form in Check mode resets CheckCount to 0 (CmdCancel_Click), so nothing
        // is loaded.
        if (session_.SolveMode == SolveMode::Check && session_.CheckCount <= 0)
            return;
    }

    board_.TakeChosenColor();
    board_.LoadBoardQuestion();
    Surface& surface = board_.SurfaceToDraw();
    surface.FillStyle = Surface::FillSolid;
    // Afterwards the surface is left with the solid QBColor(2) fill, the same state
    // LoadQuestionForStart and Restore leave.
    surface.FillColor = QBColor(2);
    if (session_.SolveMode == SolveMode::Man || session_.SolveMode == SolveMode::Check)
        session_.InputSwitch = true;
    // A question file picked in the form sets QuestionState in TakeChosenQuestion, and a
    // suspended-puzzle pick does not. Start is offered, without being shown, only in the first
    // case or when the flag was already set.
    if (session_.question.QuestionState)
        board_.OfferStart(false);
}

void FileCommands::OpenFromHintList()
{
    if (board_.SolverBusy())
        return;
    // The hint list gives a path only for a pick; otherwise the board is left as it is.
    const std::optional<QString> path = HintListForm(settings_, session_).ShowToOpen(board_.OwnerWindow());
    if (!path)
        return;
    // A person's pick is ready to start at once.
    if (session_.SolveMode == SolveMode::Man)
        session_.question.QuestionState = true;

    // A game in progress ends here: its clock, its input and the seconds
    // carried over from a restored puzzle must not pass on to the new question.
    const SolveMode solveMode = session_.SolveMode;
    // The mode and the ready flag are read before EndPlay. The mode is put back right after it;
    // the flag is put back only once the load has worked.
    const bool state = session_.question.QuestionState;
    board_.EndPlay();
    session_.SolveMode = solveMode;
    session_.question.QuestionPath = *path;

    // In Check mode the single picked file is the whole range: its first, current and last numbers
    // are all the number read before its extension.
    if (session_.SolveMode == SolveMode::Check) {
        const int number = FileNames::NumberBeforeExtension(session_.question.QuestionPath);
        session_.CheckFirstNo = static_cast<int16_t>(number);
        session_.CheckFileNo = static_cast<int16_t>(number);
        session_.CheckLastNo = static_cast<int16_t>(number);
    }
    // LoadQuestionForStart sets QuestionState to true for the load, and on success the saved flag
    // replaces it. A Pc-mode pick whose flag was off therefore stays not ready.
    if (LoadQuestionForStart())
        session_.question.QuestionState = state;
}

void FileCommands::TakeChosenQuestion(const QString& path, bool suspendedPuzzle)
{
    session_.question.QuestionPath = path;
    // A question file is ready to start; the backup is read by the restore.
    if (!suspendedPuzzle)
        session_.question.QuestionState = true;
}

bool FileCommands::LoadQuestionForStart()
{
    // While the question loads, the surface draws with the form colour and a transparent fill. It
    // then returns to the solid QBColor(2) fill whether or not the load worked.
    Surface& surface = board_.SurfaceToDraw();
    surface.FillColor = settings_.FormColor;
    surface.FillStyle = Surface::FillTransparent;
    // The question is marked ready before the board loads it.
    session_.question.QuestionState = true;
    const bool loaded = board_.LoadBoardQuestion();
    if (session_.SolveMode == SolveMode::Man || session_.SolveMode == SolveMode::Check)
        session_.InputSwitch = true;
    // Start is offered, and shown, only for a question that loaded.
    if (loaded)
        board_.OfferStart(true);
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);
    return loaded;
}

} // namespace velin
