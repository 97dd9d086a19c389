// The board form's solver runs: Pc solves the loaded question, Check
// solves a numbered range of question files one after the other and stops at
// the first whose solution disagrees with its clues. The board is the
// solver's host: it draws every decided cell, keeps the clock and lets the
// window's events run so that Stop stays live.
#include "media/SoundPlayer.h"
#include "platform/BoardCanvas.h"
#include "platform/Clock.h"
#include "platform/Colors.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "puzzle/ErrorCheck.h"
#include "puzzle/FileNames.h"
#include "solver/AutoSolve.h"
#include "solver/SolverHost.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace velin {

namespace {

class BoardHost final : public SolverHost {
public:
    BoardHost(frmNono& board, bool endWhenStalled)
        : board_(board), grid_(board.Layout().Grid()), endWhenStalled_(endWhenStalled)
    {}

    void CellDecided(int row, int column, int16_t code) override
    {
        const double radius = code == kFilled ? grid_.FilledRadius() : grid_.SmallRadius();
        const int cx = grid_.CellCentreX(column);
        const int cy = grid_.CellCentreY(row);
        board_.Sizes().MarkRadius = radius;
        board_.DrawingSurface().Circle(cx, cy, radius, QBColor(2));
        dirty_ |= board_.PixelRect(cx - radius, cy - radius, 2 * radius, 2 * radius);
    }
    void ShowPlayTime() override { board_.ShowPlayTime(); }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    void Refresh() override
    {
        // Only the cells decided since the last refresh are painted again.
        if (!dirty_.isEmpty())
            board_.Canvas()->update(dirty_);
        dirty_ = QRect();
    }
    double Timer() const override { return Platform::clock().Timer(); }
    bool StopRequested() const override { return stalled_ || board_.Session().StopRequest; }
    void CycleFinished(int cellsDecided) override { stalled_ = endWhenStalled_ && cellsDecided == 0; }
    bool Stalled() const { return stalled_; }
    void DisableSolveMenus() override
    {
        for (QAction* a : {board_.MenuFileOpen, board_.MenuQuestionEntry, board_.MenuQuestionMake,
                           board_.MenuQuestionGenerate, board_.MenuFilePrintForm})
            a->setEnabled(false);
    }
    void EnableSolveMenus() override
    {
        Refresh();
        for (QAction* a :
             {board_.MenuFileOpen, board_.MenuQuestionEntry, board_.MenuQuestionMake, board_.MenuQuestionGenerate})
            a->setEnabled(true);
    }
    void ResetClockBlink() override { board_.Session().Clock.ClockBlink = false; }
    void SetSolveStartTime(int32_t seconds) override { board_.Session().Clock.SolveStartTime = seconds; }

private:
    frmNono& board_;
    GridGeometry grid_;
    QRect dirty_;
    bool endWhenStalled_;
    bool stalled_ = false;
};

} // namespace

QRect frmNono::PixelRect(double x, double y, double width, double height) const
{
    const double tppX = surface.TwipsPerPixelX();
    const double tppY = surface.TwipsPerPixelY();
    return QRect(static_cast<int>(x / tppX) - 1, static_cast<int>(y / tppY) - 1, static_cast<int>(width / tppX) + 3,
                 static_cast<int>(height / tppY) + 3);
}

bool frmNono::AutoSolve(bool endWhenStalled)
{
    BoardHost host(*this, endWhenStalled);
    velin::AutoSolve(model, session_.question.RowCount, session_.question.ColumnCount, host);
    return host.Stalled();
}

void frmNono::RunPc()
{
    // The test solve of a registration shows how far line logic gets: a
    // puzzle the check said it cannot finish ends where it stalls, as a
    // solver run ends, instead of cycling until the author stops it.
    const bool stalled = AutoSolve(session_.JobMode == JobMode::Append);
    if (!stalled && session_.StopRequest) {
        ResetPlay();
        return;
    }
    if (session_.JobMode == JobMode::Append)
        EndMsgForm().SetComment(QStringLiteral("問題の追加登録処理が全て終了しました。"));
    ShowAnswer();
    if (!settings_.EndMessageDisplay) {
        if (!isMinimized())
            PointToMenuBar();
        cmdStart->setVisible(true);
        return;
    }
    if (session_.JobMode == JobMode::Append) {
        session_.GiveInputBack();
    }
    ShowEndMessage(QStringLiteral("終　　了"), QString(), QString(), QString());
}

void frmNono::RunCheck()
{
    velin::Clock& clock = Platform::clock();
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
            batchLoading_ = true;
            const bool loaded = LoadQuestion();
            // The load shows Start; the run goes on, so it stays hidden.
            cmdStart->hide();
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
        AutoSolve();
        if (session_.StopRequest) {
            ResetPlay();
            return;
        }
        ShowAnswer();
        const ErrorCheckResult check = ErrorCheck(model, session_.question.RowCount, session_.question.ColumnCount);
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
        ResetPlay();
}

void frmNono::ShowEndMessage(QString result, const QString& errorText, const QString& startText, const QString& endText)
{
    ShowInFront();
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
    cmdStart->setVisible(true);
}

} // namespace velin
