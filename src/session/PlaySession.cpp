#include "session/PlaySession.h"

#include "platform/Paths.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ErrorCheck.h"
#include "puzzle/QuestionFile.h"
#include "session/AuthoringJob.h"

namespace velin {

void PlaySession::ResetPlay()
{
    PopupShown = false;
    SkipNextClick = false;
    question.QuestionState = false;
    StopRequest = false;
    AuthoringJob::End(JobMode);
    PlayInput = PlayInputState::Waiting;
    CheckPickStep = 0;
    CheckCount = 0;
    StartRole = velin::StartRole::Start;
    SolveMode = DefaultSolveMode;
    CarriedSeconds = 0;
    // What the board shows after a reset is no longer sure to be the puzzle
    // of the question values (an authoring job edits them); the next load
    // says so again.
    QuestionShown = false;
}

bool PlaySession::InputLive() const
{
    return PlayInput == PlayInputState::Live && question.QuestionState && InputSwitch &&
           SolveMode == velin::SolveMode::Man;
}

StartOutcome PlaySession::Start(int32_t now)
{
    if (solverRunning_)
        return StartOutcome::Ignored;
    StopRequest = false;
    switch (SolveMode) {
    case velin::SolveMode::Man:
        PlayInput = PlayInputState::Live;
        Clock.Start(now);
        // A complete drawing offers "登 録": its Start registers it.
        return DrawingJob() && StartRole == velin::StartRole::Register ? StartOutcome::Register : StartOutcome::Play;
    case velin::SolveMode::Pc:
        return StartOutcome::RunPc;
    case velin::SolveMode::Check:
        return StartOutcome::RunCheck;
    }
    return StartOutcome::Ignored;
}

bool PlaySession::Stop()
{
    if (SolveMode == velin::SolveMode::Pc || SolveMode == velin::SolveMode::Check) {
        StopRequest = true;
        return false;
    }
    PlayInput = PlayInputState::Stopped;
    return true;
}

void PlaySession::Press(int button, double x, double y)
{
    CellInput::Press(InputLive(), button, x, y, DownX, DownY);
}

CellRelease PlaySession::Release(CellInput::Release release, BoardModel& model)
{
    release.InputLive = InputLive();
    release.DownX = DownX;
    release.DownY = DownY;
    CellRelease outcome;
    outcome.Result = CellInput::Released(release, PopupShown, SkipNextClick, model);
    if (outcome.Result.Action != CellInput::ReleaseAction::Cells)
        return outcome;
    // One step of the history, whether it came from the mouse or the keys.
    History.Record(outcome.Result, Memos);
    // A drawing is not checked against clues: it makes them.
    if (DrawingJob())
        outcome.DrawingInput = true;
    else
        outcome.CheckAnswer = outcome.Result.Complete;
    return outcome;
}

PlayEnd PlaySession::EndPlay(BoardModel& model, int32_t playedSeconds)
{
    // A finished board is not taken back, nor played from the keys.
    History.Close();
    question.QuestionState = false;
    const ErrorCheckResult check = ErrorCheck(model, question.RowCount, question.ColumnCount);
    WrongRow = check.WrongRow;
    WrongColumn = check.WrongColumn;
    WrongAnswer = !check.Correct();
    CarriedSeconds = 0;
    PlayEnd end;
    end.Correct = check.Correct();
    end.PlayedSeconds = playedSeconds;
    end.RecordBest = end.Correct && JobMode == velin::JobMode::Play;
    return end;
}

bool PlaySession::EndMessageClosed()
{
    if (WrongAnswer)
        return true;
    if (ResumeSolveMode)
        SolveMode = *ResumeSolveMode;
    return false;
}

void PlaySession::FreshBoardReady()
{
    PlayInput = PlayInputState::Waiting;
    question.QuestionState = true;
}

std::optional<BackupData> PlaySession::Backup(const BoardModel& model, int32_t now, bool clockRunning) const
{
    // Without a question on the board there is nothing to keep, and writing
    // would only destroy the backup saved before.
    if (question.QuestionPath.isEmpty() || question.RowCount < 1 || question.ColumnCount < 1 ||
        question.RowCount > kMaxLine || question.ColumnCount > kMaxLine)
        return std::nullopt;
    BackupData data;
    data.QuestionPath = question.QuestionPath;
    data.RowCount = question.RowCount;
    data.ColumnCount = question.ColumnCount;
    data.UsedSeconds =
        clockRunning ? PlayClock::Elapsed(now, Clock.SolveStartTime, CarriedSeconds) : Clock.ElapsedSeconds;
    for (int r = 1; r <= data.RowCount; ++r)
        for (int c = 1; c <= data.ColumnCount; ++c)
            data.Cells[r][c] = model.Board[r][c];
    return data;
}

void PlaySession::BeginRestore(const BackupData& data)
{
    CarriedSeconds = data.UsedSeconds;
    ResumeSolveMode = SolveMode;
    SolveMode = velin::SolveMode::Man;
    // A backup of an earlier version may hold the path lower-cased; the
    // board goes on with the file's real name.
    question.QuestionPath = Paths::Resolve(data.QuestionPath);
}

QString PlaySession::RestoreProblem(const BackupData& data, const std::optional<QuestionData>& question)
{
    const QString file = u'[' + data.QuestionPath + u']';
    const QString retry = QStringLiteral("中断した時の問題ファイルを元に戻してやり直してください。");
    if (!question) {
        if (!Paths::FileExists(data.QuestionPath))
            return QStringLiteral("中断したパズルの問題ファイルが見つかりません。\n") + file + u'\n' + retry;
        return QStringLiteral("中断したパズルの問題ファイルを読めません。\n") + file + u'\n' + retry;
    }
    if (question->RowCount == data.RowCount && question->ColumnCount == data.ColumnCount)
        return {};
    const auto size = [](int rows, int columns) {
        return QString::number(rows) + QStringLiteral("行×") + QString::number(columns) + QStringLiteral("桁");
    };
    return QStringLiteral("中断したパズルの問題ファイルの升目の数が変わっています。\n") + file +
           QStringLiteral("\n中断時は") + size(data.RowCount, data.ColumnCount) + QStringLiteral("、今は") +
           size(question->RowCount, question->ColumnCount) + QStringLiteral("です。\n") + retry;
}

void PlaySession::Restored()
{
    question.QuestionState = true;
    InputSwitch = true;
    PlayInput = PlayInputState::Live;
}

} // namespace velin
