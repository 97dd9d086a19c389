// The board form's make-from-a-drawing job: the registration form in its
// compact layout, optionally an existing picture as the starting drawing (a
// question file solved on the board, or the suspended puzzle), then the board
// as a drawing grid whose Start button registers the picture as a new
// question once every cell is decided.
#include "authoring/DrawingClues.h"
#include "media/SoundPlayer.h"
#include "platform/AnsiText.h"
#include "platform/BoardCanvas.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"
#include "puzzle/QuestionWriter.h"
#include "session/AuthoringJob.h"
#include "session/QuestionCopies.h"
#include "ui/authoring/CheckBeforeWriting.h"
#include "ui/authoring/frmEntry.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace velin {

namespace {

const QString kReferenceTitle = QStringLiteral("イラスト参照");

void HideResumeButton()
{
    if (frmFileSel* fileSel = FileSelFormIfLoaded())
        fileSel->WithdrawSuspendedPuzzle();
}

} // namespace

void frmNono::MenuQuestionMake_Click()
{
    if (SolverRunning())
        return;
    // Chosen from the popup menu: run once the menu has closed. Asked before
    // the play state is reset, which would forget where the command came from.
    if (session_.PopupShown) {
        session_.PopupShown = false;
        PendingCommand = PopupCommand::QuestionMake;
        tmrPopup.start();
        HideResumeButton();
        return;
    }

    const QuestionCopies copies = QuestionCopies::KeepAndClear(session_.question);
    ResetPlay();
    const SolveMode defaultSolveMode = session_.DefaultSolveMode;
    session_.KeepInput();
    EndMsgForm().SetHeading(QStringLiteral("終　　了"));
    session_.SolveMode = SolveMode::Pc;
    session_.InputSwitch = false;

    OfferSuspendedPuzzle();
    RunDrawingJob(defaultSolveMode);

    HideResumeButton();
    copies.PutBackUnlessRegistered(session_);
}

void frmNono::OfferSuspendedPuzzle()
{
    const bool available = AnsiReader(Paths::Resolve(FileNames::HaltDataPath(settings_.HomeFolder))).IsOpen();
    FileSelForm(settings_, session_, sizes_).OfferSuspendedPuzzle(available);
}

void frmNono::RunDrawingJob(SolveMode defaultSolveMode)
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

void frmNono::ShowReferenceForm()
{
    // The form comes back with the picture's texts, its sizes locked.
    frmEntry& entry = EntryForm(settings_, session_, sizes_);
    entry.ShowReferenceTexts();
    ReferenceStopAnswer.reset();
    Platform::dialogs().ShowModal(&entry);
    UnloadEntryForm();
}

bool frmNono::ReferenceLoop()
{
    MenuStop->setEnabled(true);
    FileSelForm(settings_, session_, sizes_).ClearHint();
    for (;;) {
        if (session_.JobMode == JobMode::Reference) {
            cmdStart->hide();
            const bool chosen = ChooseReference();
            cmdStart->show();
            if (!chosen)
                return false;
            ShowReferenceForm();
        } else if (session_.JobMode == JobMode::Private) {
            // The reference picture is the starting drawing.
            SetStartRole(StartRole::Draw);
            cmdStart->show();
            session_.PlayInput = PlayInputState::Waiting;
            OpenDrawingBoard();
            cmdStart->setEnabled(true);
            return true;
        } else if (session_.JobMode == JobMode::ReferenceOk) {
            OpenDrawingBoard();
            cmdStart->setEnabled(true);
            return true;
        } else {
            return true;
        }
    }
}

bool frmNono::ChooseReference()
{
    frmFileSel& fileSel = FileSelForm(settings_, session_, sizes_);
    for (;;) {
        surface.FillStyle = Surface::FillTransparent;
        const JobMode jobBefore = session_.JobMode;
        if (const std::optional<QString> chosen = fileSel.ShowForReference(settings_.QuestionFolder, this))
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
            if (!Restor()) {
                AuthoringJob::PictureRefused(session_.JobMode, jobBefore);
                continue;
            }
            session_.CarriedSeconds = 0;
            restored = true;
        } else {
            // A file that cannot be read has said why. Solving whatever the
            // board still holds would offer a picture that is not the one
            // chosen, so the picker comes back instead.
            if (!LoadQuestion()) {
                AuthoringJob::PictureRefused(session_.JobMode, jobBefore);
                continue;
            }
            fileSel.ReferenceShown();
            surface.FillStyle = Surface::FillSolid;
            surface.FillColor = QBColor(2);
            cmdStart->hide();
            ReferenceSolve();
            cmdStart->show();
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

void frmNono::ReferenceSolve()
{
    session_.StopRequest = false;
    ReferenceStopAnswer.reset();
    session_.SetSolverRunning(true);
    AutoSolve();
    session_.SetSolverRunning(false);
}

bool frmNono::ReferenceStopQuestion()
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

void frmNono::PrepareDrawingBoard()
{
    SetStartRole(StartRole::Draw);
    // An empty grid of the registered size: no file is read, and the clue
    // areas are sized for no clue at all.
    for (int line = 0; line <= kMaxLine; ++line) {
        session_.question.RowRuns[static_cast<size_t>(line)].clear();
        session_.question.ColumnRuns[static_cast<size_t>(line)].clear();
        session_.question.RowClueText[static_cast<size_t>(line)].clear();
        session_.question.ColumnClueText[static_cast<size_t>(line)].clear();
    }
    surface.FillStyle = Surface::FillTransparent;
    LoadQuestion();
}

void frmNono::OpenDrawingBoard()
{
    session_.SolveMode = SolveMode::Man;
    session_.question.QuestionState = true;
    session_.InputSwitch = true;
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);
}

bool frmNono::DrawingJob() const
{
    return session_.DrawingJob();
}

void frmNono::DrawingInput(bool complete)
{
    if (!complete) {
        if (session_.StartRole == StartRole::Register)
            cmdStart->setEnabled(false);
        return;
    }
    if (cmdStart->isEnabled() && !cmdStart->isHidden())
        return;
    cmdStart->setEnabled(true);
    SetStartRole(StartRole::Register);
    cmdStart->setVisible(true);
}

void frmNono::RegisterDrawing()
{
    cmdStart->setEnabled(false);
    tmrTimer.stop();
    if (settings_.LineMarkMode)
        ShowCrossLines(false);

    // The drawing is one picture of its clues; whether it is the only one
    // the author hears before the file is written.
    const ClueCheck::Outcome outcome =
        CheckBeforeWriting::AnalyseDrawing(model, session_.question.RowCount, session_.question.ColumnCount);
    ShowMeasuredDifficulty(ClueCheck::ShownDifficulty(outcome));
    std::vector<std::pair<int, int>> differing;
    for (const ClueCheck::Cell& cell : outcome.differing)
        differing.emplace_back(cell.row, cell.column);
    ShowDifferingCells(differing);
    if (!CheckBeforeWriting::Ask(outcome, PictureOnScreen(), frameGeometry())) {
        // No: the drawing and the job stay as they were, "登 録" with them.
        cmdStart->setEnabled(true);
        cmdStart->setVisible(true);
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
        cmdStart->setEnabled(true);
        cmdStart->setVisible(true);
        return;
    }
    QuestionFilesWritten(session_);
    ShowRegisteredClues(question);
    ShowMeasuredDifficulty(ClueCheck::ShownDifficulty(outcome));

    frmEndMsg& end = EndMsgForm();
    end.SetComment(QStringLiteral("問題の新規登録処理が全て終了しました。"));
    end.PlaceOnBoard();
    Sounds().PlayEvent(SoundStart);
    end.PointToEnd();
    Platform::dialogs().ShowModal(&end);

    // Start stays disabled until an input completes the board again; the
    // job goes on, and registers the same file once more.
    cmdStart->setVisible(true);
    session_.SolveMode = session_.DefaultSolveMode;
    session_.GiveInputBack();
    FileSelForm(settings_, session_, sizes_).SelectMode(session_.SolveMode);
}

void frmNono::ShowRegisteredClues(const QuestionText& question)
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
    DrawQuestion(layout.CellSize);
    RedrawKeptPlay();
}

Dialogs::BoxOptions frmNono::BoxBesidePicture() const
{
    Dialogs::BoxOptions beside;
    beside.keepClear = PictureOnScreen();
    beside.keepClearWindow = frameGeometry();
    return beside;
}

QRect frmNono::PictureOnScreen() const
{
    const GridGeometry grid = layout.Grid();
    const QRect cells =
        PixelRect(grid.GridLeft, grid.GridTop, grid.GridRight() - grid.GridLeft, grid.GridBottom() - grid.GridTop);
    return QRect(canvas->mapToGlobal(cells.topLeft()), cells.size());
}

void frmNono::ShowDifferingCells(const std::vector<std::pair<int, int>>& cells)
{
    HideDifferingCells();
    DifferingCells = cells;
    const GridGeometry grid = layout.Grid();
    // A red square on the cell, inside the green disc of a filled cell and
    // over the small disc of a blank one.
    const double half = grid.FilledRadius() * 0.6;
    for (const auto& [r, c] : DifferingCells)
        DrawMark({r, c, model.Board[r][c], model.Board[r][c], CellInput::MarkKind::Memo, true, kMemoRed, half,
                  grid.CellCentreX(c), grid.CellCentreY(r)});
    surface.Refresh();
}

void frmNono::HideDifferingCells()
{
    if (DifferingCells.empty())
        return;
    // Each cell drawn again as it stands, its memo mark included.
    for (const auto& [r, c] : DifferingCells)
        DrawCellAfresh(r, c);
    DifferingCells.clear();
    surface.Refresh();
}

void frmNono::ShowMeasuredDifficulty(int difficulty)
{
    // Beside the author's stars, in the status face.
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
