// The make-from-a-drawing job: the registration form in its compact layout,
// optionally an existing picture as the starting drawing (a question file
// solved on the board, or the suspended puzzle), then the board as a drawing
// grid whose Start button registers the picture as a new question once every
// cell is decided.
#include "ui/authoring/AuthoringCommands.h"

#include "authoring/DrawingClues.h"
#include "media/SoundPlayer.h"
#include "platform/AnsiText.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "puzzle/BoardModel.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"
#include "puzzle/QuestionWriter.h"
#include "session/AuthoringJob.h"
#include "session/QuestionCopies.h"
#include "ui/authoring/CheckBeforeWriting.h"
#include "ui/authoring/frmEntry.h"
#include "ui/files/FileCommands.h"
#include "ui/files/frmFileSel.h"

namespace velin {

namespace {

const QString kReferenceTitle = QStringLiteral("イラスト参照");

void HideResumeButton()
{
    if (frmFileSel* fileSel = FileSelFormIfLoaded())
        fileSel->WithdrawSuspendedPuzzle();
}

} // namespace

void AuthoringCommands::QuestionMake()
{
    if (board_.SolverBusy())
        return;
    // Chosen from the popup menu: run once the menu has closed. Asked before
    // the play state is reset, which would forget where the command came from.
    if (WaitForPopup(PopupCommand::QuestionMake)) {
        HideResumeButton();
        return;
    }

    const QuestionCopies copies = QuestionCopies::KeepAndClear(session_.question);
    board_.EndPlay();
    const SolveMode defaultSolveMode = session_.DefaultSolveMode;
    session_.KeepInput();
    board_.SetEndHeading(QStringLiteral("終　　了"));
    session_.SolveMode = SolveMode::Pc;
    session_.InputSwitch = false;

    OfferSuspendedPuzzle();
    RunDrawingJob(defaultSolveMode);

    HideResumeButton();
    copies.PutBackUnlessRegistered(session_);
}

void AuthoringCommands::OfferSuspendedPuzzle()
{
    const bool available = AnsiReader(Paths::Resolve(FileNames::HaltDataPath(settings_.HomeFolder))).IsOpen();
    FileSelForm(settings_, session_, sizes_).OfferSuspendedPuzzle(available);
}

void AuthoringCommands::RunDrawingJob(SolveMode defaultSolveMode)
{
    for (;;) {
        // The registration form in its compact layout. It refuses what a
        // drawing could not be registered with (Registration::CheckEntry)
        // and stays open until the values are right.
        AuthoringJob::RegisterDrawn(session_.JobMode);
        Sounds().PlayEvent(SoundFunction);
        Platform::dialogs().ShowModal(&EntryForm(settings_, session_, sizes_));
        UnloadEntryForm();

        if (session_.JobMode == JobMode::Private) {
            PrepareDrawingBoard();
            session_.DefaultSolveMode = defaultSolveMode;
            session_.KeepInput();
            session_.PlayInput = PlayInputState::Waiting;
            OpenDrawingBoard();
            return;
        }
        if (session_.JobMode != JobMode::Reference)
            return;
        if (ReferenceLoop())
            return;
        // The first picker was cancelled: back to the registration form.
    }
}

void AuthoringCommands::ShowReferenceForm()
{
    // The form comes back with the picture's texts, its sizes locked.
    frmEntry& entry = EntryForm(settings_, session_, sizes_);
    entry.ShowReferenceTexts();
    ReferenceStopAnswer.reset();
    Platform::dialogs().ShowModal(&entry);
    UnloadEntryForm();
}

bool AuthoringCommands::ReferenceLoop()
{
    board_.EnableStop();
    FileSelForm(settings_, session_, sizes_).ClearHint();
    for (;;) {
        if (session_.JobMode == JobMode::Reference) {
            board_.ShowStart(false);
            const bool chosen = ChooseReference();
            board_.ShowStart(true);
            if (!chosen)
                return false;
            ShowReferenceForm();
        } else if (session_.JobMode == JobMode::Private) {
            // The reference picture is the starting drawing.
            board_.SetStartRole(StartRole::Draw);
            board_.ShowStart(true);
            session_.PlayInput = PlayInputState::Waiting;
            OpenDrawingBoard();
            board_.EnableStart(true);
            return true;
        } else if (session_.JobMode == JobMode::ReferenceOk) {
            OpenDrawingBoard();
            board_.EnableStart(true);
            return true;
        } else {
            return true;
        }
    }
}

bool AuthoringCommands::ChooseReference()
{
    frmFileSel& fileSel = FileSelForm(settings_, session_, sizes_);
    Surface& surface = board_.SurfaceToDraw();
    for (;;) {
        surface.FillStyle = Surface::FillTransparent;
        const JobMode jobBefore = session_.JobMode;
        if (const std::optional<QString> chosen =
                fileSel.ShowForReference(settings_.QuestionFolder, board_.OwnerWindow()))
            files_.TakeChosenQuestion(*chosen, fileSel.SuspendedPuzzleChosen());

        bool restored = false;
        if (session_.JobMode == JobMode::ReferenceCancel) {
            // A later picker cancelled: the picture on the board stands.
            AuthoringJob::PictureOnBoard(session_.JobMode);
            return true;
        }
        if (session_.JobMode != JobMode::ReferenceOk)
            return false;
        if (fileSel.SuspendedPuzzleChosen()) {
            // A backup that cannot be restored has said why; pick again.
            if (!board_.RestoreBackup()) {
                AuthoringJob::PictureRefused(session_.JobMode, jobBefore);
                continue;
            }
            session_.CarriedSeconds = 0;
            restored = true;
        } else {
            // A file that cannot be read has said why. Solving whatever the
            // board still holds would offer a picture that is not the one
            // chosen, so the picker comes back instead.
            if (!board_.LoadBoardQuestion()) {
                AuthoringJob::PictureRefused(session_.JobMode, jobBefore);
                continue;
            }
            fileSel.ReferenceShown();
            surface.FillStyle = Surface::FillSolid;
            surface.FillColor = QBColor(2);
            board_.ShowStart(false);
            ReferenceSolve();
            board_.ShowStart(true);
        }

        Dialogs::Answer answer = Dialogs::Answer::No;
        if (ReferenceStopAnswer == Dialogs::Answer::Yes || ReferenceStopAnswer == Dialogs::Answer::No) {
            answer = *ReferenceStopAnswer;
            ReferenceStopAnswer.reset();
            session_.StopRequest = false;
        } else {
            // Asked beside the board, or at least beside the picture it asks
            // about.
            answer = Platform::dialogs().MsgBox(QStringLiteral("参照イラストは現在の表示で宜しいですか！"),
                                                Dialogs::Buttons::YesNo, Dialogs::Icon::Exclamation, kReferenceTitle,
                                                BoxBesidePicture());
            if (restored && answer != Dialogs::Answer::Yes)
                session_.InputSwitch = false;
        }
        AuthoringJob::PictureOnBoard(session_.JobMode);
        if (answer == Dialogs::Answer::Yes)
            return true;
    }
}

void AuthoringCommands::ReferenceSolve()
{
    session_.StopRequest = false;
    ReferenceStopAnswer.reset();
    session_.SetSolverRunning(true);
    board_.SolveOnBoard();
    session_.SetSolverRunning(false);
}

bool AuthoringCommands::ReferenceStopQuestion()
{
    const Dialogs::Answer answer = Platform::dialogs().MsgBox(
        QStringLiteral("参照イラストは現在の中途表示を使用しますか！"), Dialogs::Buttons::YesNoCancel,
        Dialogs::Icon::Exclamation, kReferenceTitle, BoxBesidePicture());
    switch (answer) {
    case Dialogs::Answer::Yes:
        ReferenceStopAnswer = answer;
        session_.StopRequest = true;
        return true;
    case Dialogs::Answer::No:
        ReferenceStopAnswer = answer;
        // The picker comes back only once the solver has stopped, whatever
        // the solve mode a restore left behind.
        if (session_.SolverRunning()) {
            session_.StopRequest = true;
            return true;
        }
        return false;
    default:
        ReferenceStopAnswer = answer;
        return true;
    }
}

void AuthoringCommands::PrepareDrawingBoard()
{
    board_.SetStartRole(StartRole::Draw);
    // An empty grid of the registered size: no file is read, and the clue
    // areas are sized for no clue at all.
    for (int line = 0; line <= kMaxLine; ++line) {
        session_.question.RowRuns[static_cast<size_t>(line)].clear();
        session_.question.ColumnRuns[static_cast<size_t>(line)].clear();
        session_.question.RowClueText[static_cast<size_t>(line)].clear();
        session_.question.ColumnClueText[static_cast<size_t>(line)].clear();
    }
    board_.SurfaceToDraw().FillStyle = Surface::FillTransparent;
    board_.LoadBoardQuestion();
}

void AuthoringCommands::OpenDrawingBoard()
{
    session_.SolveMode = SolveMode::Man;
    session_.question.QuestionState = true;
    session_.InputSwitch = true;
    Surface& surface = board_.SurfaceToDraw();
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);
}

void AuthoringCommands::DrawingInput(bool complete)
{
    if (!complete) {
        if (session_.StartRole == StartRole::Register)
            board_.EnableStart(false);
        return;
    }
    if (board_.StartOffered())
        return;
    board_.EnableStart(true);
    board_.SetStartRole(StartRole::Register);
    board_.ShowStart(true);
}

void AuthoringCommands::RegisterDrawing()
{
    board_.EnableStart(false);
    board_.StopClock();
    if (settings_.LineMarkMode)
        board_.ShowPointerLines(false);

    // The drawing is one picture of its clues; whether it is the only one
    // the author hears before the file is written.
    const BoardModel& model = board_.BoardPuzzle();
    const ClueCheck::Outcome outcome =
        CheckBeforeWriting::AnalyseDrawing(model, session_.question.RowCount, session_.question.ColumnCount);
    ShowMeasuredDifficulty(ClueCheck::ShownDifficulty(outcome));
    std::vector<std::pair<int, int>> differing;
    for (const ClueCheck::Cell& cell : outcome.differing)
        differing.emplace_back(cell.row, cell.column);
    ShowDifferingCells(differing);
    if (!CheckBeforeWriting::Ask(outcome, PictureOnScreen(), board_.WindowFrame())) {
        // No: the drawing and the job stay as they were, "登 録" with them.
        board_.EnableStart(true);
        board_.ShowStart(true);
        return;
    }
    HideDifferingCells();

    const QuestionText question = DrawingClues::Question(
        model, session_.question.RowCount, session_.question.ColumnCount, session_.question.QuestionTitle,
        session_.question.AnswerName, session_.question.CommentText, session_.question.Difficulty);
    if (!QuestionWriter::Write(session_.question.QuestionPath, question,
                               FileNames::PlayHistoryPath(settings_.HomeFolder))) {
        // Nothing was written (an earlier file stays whole); the drawing and
        // the job stay as they were, so "登 録" can be pressed again once
        // the cause is put right.
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(QuestionWriter::WriteFailedText(session_.question.QuestionPath),
                                   Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                                   QuestionWriter::WriteFailedTitle());
        board_.EnableStart(true);
        board_.ShowStart(true);
        return;
    }
    QuestionFilesWritten(session_);
    ShowRegisteredClues(question);
    ShowMeasuredDifficulty(ClueCheck::ShownDifficulty(outcome));

    board_.ShowEndComment(QStringLiteral("問題の新規登録処理が全て終了しました。"));

    // Start stays disabled until an input completes the board again; the
    // job goes on, and registers the same file once more.
    board_.ShowStart(true);
    session_.SolveMode = session_.DefaultSolveMode;
    session_.GiveInputBack();
    FileSelForm(settings_, session_, sizes_).SelectMode(session_.SolveMode);
}

void AuthoringCommands::ShowRegisteredClues(const QuestionText& question)
{
    // The clues drawn before were a reference picture's, or none at all.
    // They are what the file just written reads back as.
    const QuestionData registered = QuestionFile::FromRuns(question.RowClues, question.ColumnClues);
    for (int r = 1; r <= session_.question.RowCount && r <= registered.RowCount; ++r) {
        session_.question.RowRuns[size_t(r)] = registered.RowRuns[size_t(r)];
        session_.question.RowClueText[size_t(r)] = registered.RowClueText[size_t(r)];
    }
    for (int c = 1; c <= session_.question.ColumnCount && c <= registered.ColumnCount; ++c) {
        session_.question.ColumnRuns[size_t(c)] = registered.ColumnRuns[size_t(c)];
        session_.question.ColumnClueText[size_t(c)] = registered.ColumnClueText[size_t(c)];
    }
    // Laid out as a zoom to the same cell size is: the drawing stays.
    board_.LayOutKeepingPlay();
}

Dialogs::BoxOptions AuthoringCommands::BoxBesidePicture() const
{
    Dialogs::BoxOptions beside;
    beside.keepClear = PictureOnScreen();
    beside.keepClearWindow = board_.WindowFrame();
    return beside;
}

QRect AuthoringCommands::PictureOnScreen() const
{
    const GridGeometry grid = board_.Layout().Grid();
    return board_.OnScreen(grid.GridLeft, grid.GridTop, grid.GridRight() - grid.GridLeft,
                           grid.GridBottom() - grid.GridTop);
}

void AuthoringCommands::ShowDifferingCells(const std::vector<std::pair<int, int>>& cells)
{
    HideDifferingCells();
    DifferingCells = cells;
    const GridGeometry grid = board_.Layout().Grid();
    const BoardModel& model = board_.BoardPuzzle();
    // A red square on the cell, inside the green disc of a filled cell and
    // over the small disc of a blank one.
    const double half = grid.FilledRadius() * 0.6;
    for (const auto& [r, c] : DifferingCells)
        board_.DrawCellMark({r, c, model.Board[r][c], model.Board[r][c], CellInput::MarkKind::Memo, true, kMemoRed,
                             half, grid.CellCentreX(c), grid.CellCentreY(r)});
    board_.SurfaceToDraw().Refresh();
}

void AuthoringCommands::HideDifferingCells()
{
    if (DifferingCells.empty())
        return;
    // Each cell drawn again as it stands, its memo mark included.
    for (const auto& [r, c] : DifferingCells)
        board_.RedrawCell(r, c);
    DifferingCells.clear();
    board_.SurfaceToDraw().Refresh();
}

void AuthoringCommands::BoardCleared()
{
    DifferingCells.clear();
    measuredShown_.clear();
}

void AuthoringCommands::ShowMeasuredDifficulty(int difficulty)
{
    // Beside the author's stars, in the status face.
    Surface& surface = board_.SurfaceToDraw();
    const BoardLayout& layout = board_.Layout();
    surface.FontBold = false;
    surface.FontSize = sizes_.TitleFontSize;
    const double x = layout.X1 + surface.TextWidth(session_.question.DifficultyMark + QStringLiteral("　"));
    surface.FontSize = sizes_.StatusFontSize;
    const int32_t fore = surface.ForeColor;
    if (!measuredShown_.isEmpty()) {
        surface.ForeColor = surface.BackColor;
        surface.Print(x, layout.Y1, measuredShown_);
    }
    measuredShown_ = ClueCheck::MeasuredText(difficulty);
    surface.ForeColor = kStarBlue;
    surface.Print(x, layout.Y1, measuredShown_);
    surface.ForeColor = fore;
    surface.Refresh();
}

} // namespace velin
