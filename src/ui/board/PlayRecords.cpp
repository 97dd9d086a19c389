/*
 * Records a finished play in two files under the home folder: the best times kept per puzzle, and
 * the list of cleared questions. The end message shows the play time first and the best once the
 * history is written. Failures are told through message boxes; a write failure and a damaged
 * history that could not be copied are each told once per run through function statics.
 */
#include "ui/board/PlayRecords.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "puzzle/ClearRecord.h"
#include "puzzle/FileNames.h"
#include "puzzle/PlayHistory.h"
#include "puzzle/PuzzleId.h"
#include "puzzle/QuestionFile.h"
#include "ui/board/frmEndMsg.h"

#include <QDate>

namespace velin {

namespace {

const QString kDamaged = QStringLiteral("ファイルが不正です。確認してやり直してください。");

void Warn(const QString& text, const QString& title)
{
    Platform::dialogs().MsgBox(text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, title);
}

} // namespace

void PlayRecords::RecordBest(int32_t seconds, bool helped)
{
    const QString path = FileNames::PlayHistoryPath(settings_.HomeFolder);
    const QString historyName = QStringLiteral("自己ベストの記録ファイル[") + FileNames::kPlayHistoryName + u']';
    // The best belongs to the puzzle on the board, not to whatever puzzle
    // had its file name before.
    const QString puzzle = PuzzleId::Of(QuestionFile::FromValues(session_.question));
    const QDate today = QDate::currentDate();
    frmEndMsg& end = EndMsgForm();
    // The time is shown at once, so the end message has it even when the write below fails.
    end.ShowBest(PlayHistory::PlayText(seconds));
    PlayHistory history;
    PlayHistory::ClearResult result =
        history.RecordClear(path, session_.question.QuestionPath, puzzle, seconds, helped, today);
    if (result.outcome == PlayHistory::Outcome::Damaged) {
        // A damaged history is started again only once a copy of it is kept
        // beside it, and the person hears where before it is replaced.
        const QString copy = PlayHistory::KeepDamagedCopy(path);
        // The flag is set whether or not the copy was made.
        session_.PlayHistoryDamageTold = true;
        if (copy.isEmpty()) {
            // Static, so this is told once per run; without a copy the history is left untouched
            // and nothing is recorded.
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
        // StartAgain replaces the damaged history with a new one holding this clear.
        result = history.RecordClear(path, session_.question.QuestionPath, puzzle, seconds, helped, today,
                                     PlayHistory::Damage::StartAgain);
    }
    // Any outcome but Written leaves the end message with the time alone; only WriteFailed warns,
    // once per run.
    if (result.outcome != PlayHistory::Outcome::Written) {
        static bool failureTold = false;
        if (result.outcome == PlayHistory::Outcome::WriteFailed && !failureTold) {
            failureTold = true;
            Warn(historyName + QStringLiteral("に書き込めません。"), QStringLiteral("エラー情報"));
        }
        return;
    }
    // The best shown comes from the history after the write, marked when this play set a new one.
    end.ShowBest(PlayHistory::PlayText(seconds), PlayHistory::BestText(result.after), result.newBest);
}

void PlayRecords::RecordCleared(const QString& questionPath)
{
    // With no question path there is nothing to record.
    if (questionPath.isEmpty())
        return;
    // BadMagic and WriteFailed each warn; every other result is silent.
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
