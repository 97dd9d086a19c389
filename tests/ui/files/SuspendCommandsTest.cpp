// Suspend and restore driven without the board form: a stand-in board
// records what the commands ask of it, in order.
#include "ui/files/SuspendCommands.h"
#include "BoardFixture.h"
#include "platform/Paths.h"
#include "platform/Surface.h"
#include "puzzle/BackupFile.h"
#include "puzzle/FileNames.h"

using namespace velin;
using namespace velin::test;

namespace {

const QStringList kPlus{"..#..", "..#..", "#####", "..#..", "..#.."};

// Each override logs a step, so the order of the calls a restore makes can be compared.
struct StandInBoard : SuspendCommands::Board {
    PlaySession* session = nullptr;
    BoardModel model;
    Surface surface;
    BoardLayout layout;
    std::vector<QString> steps;

    BoardModel& BoardPuzzle() override { return model; }
    Surface& SurfaceToDraw() override { return surface; }
    const BoardLayout& Layout() const override { return layout; }
    bool ClockRunning() const override { return true; }
    void EndPlay() override { steps.push_back(QStringLiteral("end play")); }
    bool LoadBoardQuestion() override
    {
        // As a load of the backup's question would.
        steps.push_back(QStringLiteral("load ") + Paths::FileNameOf(session->question.QuestionPath));
        // Sets the 5×5 size that the backup's cells need.
        session->question.RowCount = 5;
        session->question.ColumnCount = 5;
        return true;
    }
    void CellsRestored() override { steps.push_back(QStringLiteral("cells restored")); }
    void PlayResumed() override { steps.push_back(QStringLiteral("play resumed")); }
    void ShowPointerLines(bool visible) override
    {
        steps.push_back(visible ? QStringLiteral("lines shown") : QStringLiteral("lines hidden"));
    }
};

class SuspendCommandsAlone : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        board.session = &session;
        // A suspend file for nono007 with 42 seconds used, cell [3][1] filled and cell [1][1]
        // blank, written at the path the commands read.
        BackupData data;
        data.QuestionPath = WriteQuestion(QStringLiteral("nono007.dat"), kPlus);
        data.RowCount = data.ColumnCount = 5;
        data.UsedSeconds = 42;
        data.Cells[3][1] = kFilled;
        data.Cells[1][1] = kBlank;
        ASSERT_TRUE(BackupFile::Write(FileNames::HaltDataPath(settings.HomeFolder), data));
    }
    StandInBoard board;
    SuspendCommands commands{settings, session, sizes, board};
};

TEST_F(SuspendCommandsAlone, ARestoreEndsThePlayLoadsDrawsTheCellsAndGoesOn)
{
    // With LineMarkMode set the restore ends by showing the pointer lines; the mode before the
    // restore is Pc.
    settings.LineMarkMode = true;
    session.SolveMode = SolveMode::Pc;
    commands.RestoreSuspendedPuzzle();
    const std::vector<QString> expected{QStringLiteral("end play"), QStringLiteral("load nono007.dat"),
                                        QStringLiteral("cells restored"), QStringLiteral("play resumed"),
                                        QStringLiteral("lines shown")};
    EXPECT_EQ(board.steps, expected);
    EXPECT_EQ(board.model.Board[3][1], kFilled);
    EXPECT_EQ(board.model.Board[1][1], kBlank);
    // A cell absent from the backup stays undecided.
    EXPECT_EQ(board.model.Board[2][2], kUndecided);
    // The used seconds are carried into the session.
    EXPECT_EQ(session.CarriedSeconds, 42);
    // Played by a person; the mode before comes back at the end.
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    EXPECT_EQ(session.ResumeSolveMode, SolveMode::Pc);
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
}

TEST_F(SuspendCommandsAlone, NothingIsAskedOrRestoredUnderARunningSolver)
{
    // With the solver running, asking, restoring and Restore() all do nothing: no box, no step and
    // no cell.
    session.SetSolverRunning(true);
    commands.AskAndRestore();
    commands.RestoreSuspendedPuzzle();
    EXPECT_FALSE(commands.Restore());
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
    EXPECT_TRUE(board.steps.empty());
    EXPECT_EQ(board.model.Board[3][1], kUndecided);
    // The running flag is cleared again before the fixture's teardown.
    session.SetSolverRunning(false);
}

} // namespace
