#include "ui/board/SolverRuns.h"

#include "media/SoundPlayer.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ErrorCheck.h"
#include "puzzle/FileNames.h"
#include "solver/AutoSolve.h"
#include "solver/SolverHost.h"
#include "ui/board/frmEndMsg.h"

#include <QCoreApplication>
#include <QRect>

namespace velin {

namespace {

class BoardHost final : public SolverHost {
public:
    BoardHost(SolverRuns::Board& board, PlaySession& session, LayoutValues& sizes, bool endWhenStalled)
        : board_(board), session_(session), sizes_(sizes), grid_(board.BoardGrid()), endWhenStalled_(endWhenStalled)
    {}

    void CellDecided(int row, int column, int16_t code) override
    {
        const double radius = code == kFilled ? grid_.FilledRadius() : grid_.SmallRadius();
        const int cx = grid_.CellCentreX(column);
        const int cy = grid_.CellCentreY(row);
        sizes_.MarkRadius = radius;
        Surface& surface = board_.SurfaceToDraw();
        surface.Circle(cx, cy, radius, QBColor(2));
        dirty_ |= surface.PixelRect(cx - radius, cy - radius, 2 * radius, 2 * radius);
    }
    void ShowPlayTime() override { board_.ShowClock(); }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    void Refresh() override
    {
        // Only the cells decided since the last refresh are painted again.
        if (!dirty_.isEmpty())
            board_.RepaintPixels(dirty_);
        dirty_ = QRect();
    }
    double Timer() const override { return Platform::clock().Timer(); }
    bool StopRequested() const override { return stalled_ || session_.StopRequest; }
    void CycleFinished(int cellsDecided) override { stalled_ = endWhenStalled_ && cellsDecided == 0; }
    bool Stalled() const { return stalled_; }
    void DisableSolveMenus() override { board_.LockMenusForRun(true); }
    void EnableSolveMenus() override
    {
        Refresh();
        board_.LockMenusForRun(false);
    }
    void ResetClockBlink() override { session_.Clock.ClockBlink = false; }
    void SetSolveStartTime(int32_t seconds) override { session_.Clock.SolveStartTime = seconds; }

private:
    SolverRuns::Board& board_;
    PlaySession& session_;
    LayoutValues& sizes_;
    GridGeometry grid_;
    QRect dirty_;
    bool endWhenStalled_;
    bool stalled_ = false;
};

} // namespace

bool SolverRuns::Solve(bool endWhenStalled)
{
    BoardHost host(board_, session_, sizes_, endWhenStalled);
    AutoSolve(board_.BoardPuzzle(), session_.question.RowCount, session_.question.ColumnCount, host);
    return host.Stalled();
}

void SolverRuns::RunPc()
{
    // The test solve of a registration shows how far line logic gets: a
    // puzzle the check said it cannot finish ends where it stalls, as a
    // solver run ends, instead of cycling until the author stops it.
    const bool stalled = Solve(session_.JobMode == JobMode::Append);
    if (!stalled && session_.StopRequest) {
        board_.EndPlay();
        return;
    }
    if (session_.JobMode == JobMode::Append)
        EndMsgForm().SetComment(QStringLiteral("問題の追加登録処理が全て終了しました。"));
    board_.DrawAnswer();
    if (!settings_.EndMessageDisplay) {
        if (!board_.Minimised())
            board_.PointerOntoMenuBar();
        board_.ShowStart(true);
        return;
    }
    if (session_.JobMode == JobMode::Append) {
        session_.GiveInputBack();
    }
    ShowEndMessage(QStringLiteral("終　　了"), QString(), QString(), QString());
}

void SolverRuns::RunCheck()
{
    velin::Clock& clock = Platform::clock();
    Surface& surface = board_.SurfaceToDraw();
    const QString startText = clock.TimeText();
    QString errorText;
    QString endText;
    bool unreadable = false;
    for (int n = session_.CheckFileNo; n <= session_.CheckLastNo; ++n) {
        if (n != session_.CheckFirstNo) {
            session_.question.QuestionPath =
                FileNames::BatchFileName(session_.CheckPathPrefix, n, session_.CheckNumberWidth);
            surface.FillStyle = Surface::FillTransparent;
            surface.FillColor = surface.BackColor;
            sizes_.CellSize = sizes_.BaseCellSize;
            const bool loaded = board_.LoadBatchQuestion();
            // The load shows Start; the run goes on, so it stays hidden.
            board_.ShowStart(false);
            surface.FillStyle = Surface::FillSolid;
            surface.FillColor = QBColor(2);
            if (!loaded) {
                // The file could not be read (its message has been shown):
                // solving the previous board again would report that file
                // as agreeing with clues it never had. The batch ends here,
                // and the end message says which file stopped it and when.
                unreadable = true;
                errorText = QStringLiteral("エラー! 読めません");
                endText = clock.TimeText();
                break;
            }
        }
        Solve();
        if (session_.StopRequest) {
            board_.EndPlay();
            return;
        }
        board_.DrawAnswer();
        const ErrorCheckResult check =
            ErrorCheck(board_.BoardPuzzle(), session_.question.RowCount, session_.question.ColumnCount);
        session_.WrongRow = check.WrongRow;
        session_.WrongColumn = check.WrongColumn;
        if (!check.Correct()) {
            errorText = QStringLiteral("エラー! ") + session_.WrongRow + QStringLiteral("行") + session_.WrongColumn +
                        QStringLiteral("桁");
            endText = clock.TimeText();
            Sounds().PlayEvent(SoundError);
            break;
        }
        session_.CheckFileNo = static_cast<int16_t>(n + 1);
    }
    if (errorText.isEmpty())
        endText = clock.TimeText();
    ShowEndMessage(QStringLiteral("終　　了"), errorText, startText, endText);
    // The board still shows the previous picture, which is no question to
    // play or solve any more.
    if (unreadable)
        board_.EndPlay();
}

void SolverRuns::ShowEndMessage(QString result, const QString& errorText, const QString& startText,
                                const QString& endText)
{
    board_.BringToFront();
    frmEndMsg& end = EndMsgForm();
    end.PlaceOnBoard();
    // A solver's run has no personal best.
    end.ShowBest();
    if (errorText.startsWith(u'エ')) {
        end.ShowBatchError(session_.question.QuestionPath.right(11));
        result = errorText;
    }
    if (session_.SolveMode == SolveMode::Check)
        end.ShowBatchTimes(startText, endText);
    end.SetHeading(result);
    end.PointToEnd();
    Platform::dialogs().ShowModal(&end);
    board_.ShowStart(true);
}

} // namespace velin
