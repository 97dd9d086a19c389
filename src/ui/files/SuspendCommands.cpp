/*
 * Writes the play session's backup to the halt-data file in the home folder, and plays a backup
 * back onto the board. Suspend asks the session to build the backup from the board and writes it.
 * A restore first checks that the session allows it and that the backup reads and matches the
 * question file it names. It then ends the current play, loads that question, and copies the saved
 * cells into the board model, drawing a circle for each decided cell. Finally the clock starts
 * again. Each failure is reported in a warning box.
 */
#include "ui/files/SuspendCommands.h"

#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "puzzle/BackupFile.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"

namespace velin {

namespace {

// The one message used both for a backup that cannot be read and for one that cannot be written.
const QString kDamaged = QStringLiteral("ファイルが不正です。確認してやり直してください。");

void Warn(const QString& text, const QString& title)
{
    // An OK-only box with the exclamation icon; its answer is not used.
    Platform::dialogs().MsgBox(text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, title);
}

// The backup, checked as a whole and against the question file it names.
std::optional<BackupData> ReadBackup(const QString& homeFolder)
{
    // Read fills in a status, but here only whether data came back decides the warning.
    BackupFile::Status status = BackupFile::Status::Ok;
    std::optional<BackupData> data = BackupFile::Read(FileNames::HaltDataPath(homeFolder), status);
    if (!data) {
        Warn(kDamaged, QStringLiteral("ファイル選択エラー"));
        return data;
    }
    // The question named in the backup is read through Paths::Resolve and compared with the backup
    // by the session. Any non-empty text is the problem shown, and the data is dropped.
    const QString problem = PlaySession::RestoreProblem(*data, QuestionFile::Read(Paths::Resolve(data->QuestionPath)));
    if (!problem.isEmpty()) {
        Warn(problem, QStringLiteral("ファイルエラー"));
        data.reset();
    }
    return data;
}

} // namespace

void SuspendCommands::Suspend()
{
    // The session builds the backup from the board's model, the current second of the day and
    // whether the clock runs. No data means there is no puzzle to save.
    const std::optional<BackupData> data = session_.Backup(
        board_.BoardPuzzle(), static_cast<int32_t>(Platform::clock().SecondsOfDay()), board_.ClockRunning());
    if (!data) {
        Warn(QStringLiteral("中断保存するパズルがありません。"), QStringLiteral("エラー情報"));
        return;
    }
    // A failed write shows the damaged-file warning, and play goes on either way.
    if (!BackupFile::Write(FileNames::HaltDataPath(settings_.HomeFolder), *data))
        Warn(kDamaged, QStringLiteral("エラー情報"));
}

void SuspendCommands::AskAndRestore()
{
    // The running solver owns the board until its run ends.
    if (!session_.MayRestore())
        return;
    // A Yes/No question. Any answer but Yes shows a notice and changes nothing.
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

void SuspendCommands::RestoreSuspendedPuzzle()
{
    if (!session_.MayRestore())
        return;
    // A backup that cannot be restored leaves the board as it is, play included.
    if (!ReadBackup(settings_.HomeFolder))
        return;
    // Play is ended only once the backup has passed its checks.
    board_.EndPlay();
    if (!Restore())
        return;
    // The clock restarts from the current second of the day.
    session_.Clock.Start(static_cast<int32_t>(Platform::clock().SecondsOfDay()));
    board_.PlayResumed();
    // Pointer lines come back only for live Man input on a ready question, with line marking
    // switched on in settings.
    if (session_.PlayInput == PlayInputState::Live && settings_.LineMarkMode && session_.SolveMode == SolveMode::Man &&
        session_.question.QuestionState)
        board_.ShowPointerLines(true);
}

bool SuspendCommands::Restore()
{
    // Restore is public, so it checks MayRestore itself as well.
    if (!session_.MayRestore())
        return false;
    const std::optional<BackupData> data = ReadBackup(settings_.HomeFolder);
    if (!data)
        return false;
    // The session takes the backup before the board loads its question; Restored follows only a
    // successful load.
    session_.BeginRestore(*data);
    if (!board_.LoadBoardQuestion())
        return false;

    session_.Restored();
    Surface& surface = board_.SurfaceToDraw();
    surface.FillStyle = Surface::FillSolid;
    surface.FillColor = QBColor(2);

    // The loaded question's sizes bound the copy, whatever the file said.
    BoardModel& model = board_.BoardPuzzle();
    const GridGeometry grid = board_.Layout().Grid();
    // Rows and columns count from 1 and stop at the smaller of the loaded question's and the
    // backup's counts. For example, a 10×15 question with a 10×10 backup copies 10×10 cells.
    for (int r = 1; r <= session_.question.RowCount && r <= data->RowCount; ++r) {
        for (int c = 1; c <= session_.question.ColumnCount && c <= data->ColumnCount; ++c) {
            const int16_t cell = data->Cells[r][c];
            model.Board[r][c] = cell;
            // Undecided cells are copied into the model but not drawn.
            if (cell == kUndecided)
                continue;
            // Blank cells get the small radius and every other decided cell the filled radius.
            // MarkRadius is set for each cell, so it ends holding the last drawn radius.
            const double radius = cell == kBlank ? grid.SmallRadius() : grid.FilledRadius();
            sizes_.MarkRadius = radius;
            surface.Circle(grid.CellCentreX(c), grid.CellCentreY(r), radius, QBColor(2));
        }
    }
    // One refresh after all the circles are drawn.
    surface.Refresh();
    board_.CellsRestored();
    return true;
}

} // namespace velin
