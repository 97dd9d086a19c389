// The board form's suspend and restore, and the clear record of the
// questions a person has solved.
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "puzzle/BackupFile.h"
#include "puzzle/ClearRecord.h"
#include "puzzle/FileNames.h"
#include "puzzle/PlayHistory.h"
#include "puzzle/PuzzleId.h"
#include "puzzle/QuestionFile.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace velin {

namespace {

// This one message serves a bad backup, a failed backup write and a bad clear record.
const QString kDamaged = QStringLiteral("ファイルが不正です。確認してやり直してください。");

void Warn(const QString& text, const QString& title)
{
    Platform::dialogs().MsgBox(text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, title);
}

// The backup, checked as a whole and against the question file it names.
std::optional<BackupData> ReadBackup(const QString& homeFolder)
{
    BackupFile::Status status = BackupFile::Status::Ok;
    // Only whether data came back is checked here; the status is not read.
    std::optional<BackupData> data = BackupFile::Read(FileNames::HaltDataPath(homeFolder), status);
    if (!data) {
        Warn(kDamaged, QStringLiteral("ファイル選択エラー"));
        return data;
    }
    // A non-empty text means the backup does not match the question file it names, and that text
    // is shown to the person.
    const QString problem = PlaySession::RestoreProblem(*data, QuestionFile::Read(Paths::Resolve(data->QuestionPath)));
    if (!problem.isEmpty()) {
        Warn(problem, QStringLiteral("ファイルエラー"));
        data.reset();
    }
    return data;
}

} // namespace

void frmNono::MenuFileHalt_Click()
{
    // The backup holds the board, the current seconds and whether the clock runs; the board and
    // play carry on unchanged afterwards.
    const std::optional<BackupData> data =
        session_.Backup(model, static_cast<int32_t>(Platform::clock().SecondsOfDay()), tmrTimer.isActive());
    // No data means the session has no puzzle to suspend.
    if (!data) {
        Warn(QStringLiteral("中断保存するパズルがありません。"), QStringLiteral("エラー情報"));
        return;
    }
    if (!BackupFile::Write(FileNames::HaltDataPath(settings_.HomeFolder), *data))
        Warn(kDamaged, QStringLiteral("エラー情報"));
}

void frmNono::MenuFileRestor_Click()
{
    // The running solver owns the board until its run ends.
    if (!session_.MayRestore())
        return;
    const Dialogs::Answer answer = Platform::dialogs().MsgBox(
        QStringLiteral("[人]がパズルを解くモードに変更して中断情報を元にパズルを復元します。") + u'\r' +
            QStringLiteral("　　　　　復元は[はい]を、中止は[いいえ]を選択してください。"),
        Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QStringLiteral("中断パズルの復元"));
    if (answer != Dialogs::Answer::Yes) {
        Platform::dialogs().MsgBox(QStringLiteral("パズルの復元処理を中断しました。"), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::None, QString());
        return;
    }
    RestoreSuspendedPuzzle();
}

void frmNono::RestoreSuspendedPuzzle()
{
    if (!session_.MayRestore())
        return;
    // A backup that cannot be restored leaves the board as it is, play included.
    if (!ReadBackup(settings_.HomeFolder))
        return;
    ResetPlay();
    // A failure here comes after ResetPlay, so the board is left reset.
    if (!Restor())
        return;
    // The clock restarts from the current second, and Start stays shown but disabled, as ResetPlay
    // leaves it.
    session_.Clock.Start(static_cast<int32_t>(Platform::clock().SecondsOfDay()));
    tmrTimer.start();
    cmdStart->setEnabled(false);
    cmdStart->setVisible(true);
    // Cross lines return only for live input in line mark mode, when a person solves a question
    // whose state is set.
    if (session_.PlayInput == PlayInputState::Live && settings_.LineMarkMode && session_.SolveMode == SolveMode::Man &&
        session_.question.QuestionState)
        ShowCrossLines(true);
}

bool frmNono::Restor()
{
    if (!session_.MayRestore())
        return false;
    const std::optional<BackupData> data = ReadBackup(settings_.HomeFolder);
    if (!data)
        return false;
    session_.BeginRestore(*data);
    // The question is loaded and drawn first, then the saved cells are laid over it.
    if (!LoadQuestion())
        return false;

    session_.Restored();
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);

    // The loaded question's sizes bound the copy, whatever the file said.
    const GridGeometry grid = layout.Grid();
    // A 10×10 question with a 15×15 backup copies only rows and columns 1..10. Undecided cells are
    // copied but not drawn.
    for (int r = 1; r <= session_.question.RowCount && r <= data->RowCount; ++r) {
        for (int c = 1; c <= session_.question.ColumnCount && c <= data->ColumnCount; ++c) {
            const int16_t cell = data->Cells[r][c];
            model.Board[r][c] = cell;
            if (cell == kUndecided)
                continue;
            // A blank cell gets the small mark and any other decided cell the filled one.
            const double radius = cell == kBlank ? grid.SmallRadius() : grid.FilledRadius();
            sizes_.MarkRadius = radius;
            surface.Circle(grid.CellCentreX(c), grid.CellCentreY(r), radius, QBColor(2));
        }
    }
    surface.Refresh();
    DrawClueGreying(true);
    ShowEditMenu();
    return true;
}

void frmNono::RecordBest(int32_t seconds)
{
    const QString path = FileNames::PlayHistoryPath(settings_.HomeFolder);
    const QString historyName = QStringLiteral("自己ベストの記録ファイル[") + FileNames::kPlayHistoryName + u']';
    // The best belongs to the puzzle on the board, not to whatever puzzle
    // had its file name before.
    const QString puzzle = PuzzleId::Of(QuestionFile::FromValues(session_.question));
    const QDate today = QDate::currentDate();
    frmEndMsg& end = EndMsgForm();
    // The time shows at once, before the history is written, without a best.
    end.ShowBest(PlayHistory::PlayText(seconds));
    PlayHistory history;
    PlayHistory::ClearResult result =
        history.RecordClear(path, session_.question.QuestionPath, puzzle, seconds, Mistakes.Helped(), today);
    if (result.outcome == PlayHistory::Outcome::Damaged) {
        // A damaged history is started again only once a copy of it is kept
        // beside it, and the person hears where before it is replaced.
        const QString copy = PlayHistory::KeepDamagedCopy(path);
        // The flag is set whether or not the copy could be kept.
        session_.PlayHistoryDamageTold = true;
        if (copy.isEmpty()) {
            // This warning comes once per run of the program; nothing is written while no copy can
            // be kept.
            static bool copyFailureTold = false;
            if (!copyFailureTold) {
                copyFailureTold = true;
                Warn(historyName + QStringLiteral("が壊れています。写しを残せないため、記録を書き込みません。"),
                     QStringLiteral("エラー情報"));
            }
            return;
        }
        Warn(historyName + QStringLiteral("が壊れていたため、[") + Paths::FileNameOf(copy) +
                 QStringLiteral("]に写して残し、記録を新しく始めます。"),
             QStringLiteral("エラー情報"));
        result = history.RecordClear(path, session_.question.QuestionPath, puzzle, seconds, Mistakes.Helped(), today,
                                     PlayHistory::Damage::StartAgain);
    }
    if (result.outcome != PlayHistory::Outcome::Written) {
        static bool failureTold = false;
        // Only WriteFailed warns, once per run; other outcomes that are not Written end silently.
        if (result.outcome == PlayHistory::Outcome::WriteFailed && !failureTold) {
            failureTold = true;
            Warn(historyName + QStringLiteral("に書き込めません。"), QStringLiteral("エラー情報"));
        }
        return;
    }
    // After a write, the end message shows the time, the best from the history and whether this
    // time is a new best.
    end.ShowBest(PlayHistory::PlayText(seconds), PlayHistory::BestText(result.after), result.newBest);
}

void frmNono::RecordCleared(const QString& questionPath)
{
    // An empty path records nothing, and only these two results warn.
    if (questionPath.isEmpty())
        return;
    switch (ClearRecord::Record(FileNames::ClearRecordPath(settings_.HomeFolder), questionPath, session_.ClearList)) {
    case ClearRecord::RecordResult::BadMagic:
        Warn(kDamaged, QStringLiteral("ファイル選択エラー"));
        break;
    case ClearRecord::RecordResult::WriteFailed:
        Warn(QStringLiteral("クリア記録ファイル[") + FileNames::kClearRecordName +
                 QStringLiteral("]に書き込めません。"),
             QStringLiteral("エラー情報"));
        break;
    default:
        break;
    }
}

} // namespace velin
