/*
 * Checks PlaySession, which connects the board to the rules of a play. Start decides what runs
 * from the solve mode, the job and the start role. Press and Release change BoardModel cells only
 * while input is live, and EndPlay judges the finished board. Backup, BeginRestore and Restored
 * carry a play over to another session, and ResetPlay returns the session to its defaults. The
 * Game fixture loads a real 2 x 2 question, so each click reaches actual cells and undo history.
 */
#include "session/PlaySession.h"

#include "QtPrinters.h"
#include "puzzle/QuestionFile.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace velin;

namespace {

// A session with a 2 x 2 question on the board whose picture is a filled
// first row ("2", "" / "1", "1"), loaded and ready as after a load.
struct Game {
    PlaySession session;
    BoardModel model;
    GridGeometry grid;

    // The clues are parsed with QuestionFile::RunsOf and placed into the model by FillClues.
    // EndPlay therefore judges against these clues, and the runs are indexed from 1.
    Game()
    {
        QuestionData q;
        q.RowCount = 2;
        q.ColumnCount = 2;
        // The row clue "0" makes the second row of the picture blank.
        const QStringList rows{QStringLiteral("2"), QStringLiteral("0")};
        const QStringList columns{QStringLiteral("1"), QStringLiteral("1")};
        for (int i = 0; i < 2; ++i) {
            q.RowRuns[i + 1] = QuestionFile::RunsOf(rows.at(i)).value();
            q.ColumnRuns[i + 1] = QuestionFile::RunsOf(columns.at(i)).value();
        }
        EXPECT_TRUE(QuestionFile::FillClues(q, model));
        grid.RowCount = 2;
        grid.ColumnCount = 2;
        // Backup only needs this path to be non-empty; the path names no real file.
        session.question.QuestionPath = QStringLiteral("/no/such/folder/q001.txt");
        session.question.RowCount = 2;
        session.question.ColumnCount = 2;
        // QuestionState, InputSwitch and Man mode are three of the conditions that InputLive
        // requires. PlayInput becomes Live only at Start.
        session.question.QuestionState = true;
        session.InputSwitch = true;
        session.SolveMode = SolveMode::Man;
        session.QuestionShown = true;
    }

    // A click with `button` on cell (r, c): the press and the release.
    CellRelease Click(int r, int c, int button = CellInput::kLeftButton)
    {
        // The press and the release both land on the centre of one cell, so the click acts on that
        // cell alone. Rows and columns are counted from 1.
        session.Press(button, grid.CellCentreX(c), grid.CellCentreY(r));
        CellInput::Release release;
        release.Button = button;
        release.X = grid.CellCentreX(c);
        release.Y = grid.CellCentreY(r);
        // The release carries the grid so that Release can map its pixel position back to a cell.
        release.Grid = grid;
        return session.Release(release, model);
    }

    // Every cell decided: the first row filled, the second as `secondRow`
    // says ('#' filled, '.' blank).
    CellRelease Finish(const QString& secondRow)
    {
        // A left click fills a cell (kFilled) and a right click marks it blank (kBlank).
        Click(1, 1);
        Click(1, 2);
        Click(2, 1, secondRow.at(0) == u'#' ? CellInput::kLeftButton : CellInput::kRightButton);
        // Only the click that decides the last cell can report Complete and CheckAnswer, so that
        // is the result returned.
        return Click(2, 2, secondRow.at(1) == u'#' ? CellInput::kLeftButton : CellInput::kRightButton);
    }
};

} // namespace

TEST(PlaySession, StartDecidesByModeJobAndRole)
{
    struct Case {
        const char* name;
        SolveMode mode;
        JobMode job;
        StartRole role;
        bool running;
        StartOutcome outcome;
        PlayInputState input;
    };
    // Register applies only to a Private job; under Play the same role starts an ordinary play.
    const Case cases[] = {
        {"a person plays", SolveMode::Man, JobMode::Play, StartRole::Start, false, StartOutcome::Play,
         PlayInputState::Live},
        {"drawing begins", SolveMode::Man, JobMode::Private, StartRole::Draw, false, StartOutcome::Play,
         PlayInputState::Live},
        {"a complete drawing registers", SolveMode::Man, JobMode::Private, StartRole::Register, false,
         StartOutcome::Register, PlayInputState::Live},
        {"register is for drawings only", SolveMode::Man, JobMode::Play, StartRole::Register, false, StartOutcome::Play,
         PlayInputState::Live},
        {"the solver solves", SolveMode::Pc, JobMode::Play, StartRole::Start, false, StartOutcome::RunPc,
         PlayInputState::Waiting},
        {"a reference picture is solved", SolveMode::Pc, JobMode::ReferenceOk, StartRole::Start, false,
         StartOutcome::RunPc, PlayInputState::Waiting},
        {"the batch check", SolveMode::Check, JobMode::Play, StartRole::Start, false, StartOutcome::RunCheck,
         PlayInputState::Waiting},
        {"no second run in a run", SolveMode::Check, JobMode::Play, StartRole::Start, true, StartOutcome::Ignored,
         PlayInputState::Waiting},
        {"nor a play under a run", SolveMode::Man, JobMode::Play, StartRole::Start, true, StartOutcome::Ignored,
         PlayInputState::Waiting},
    };
    // StopRequest is set before each Start to see whether Start clears it.
    for (const Case& c : cases) {
        PlaySession session;
        session.SolveMode = c.mode;
        session.JobMode = c.job;
        session.StartRole = c.role;
        // With a solver already running, every Start is ignored, whatever the mode.
        session.SetSolverRunning(c.running);
        session.StopRequest = true;
        EXPECT_EQ(session.Start(1000), c.outcome) << c.name;
        EXPECT_EQ(session.PlayInput, c.input) << c.name;
        // A Start that starts something forgets an earlier stop; an ignored
        // one leaves the running solver's stop standing.
        EXPECT_EQ(session.StopRequest, c.outcome == StartOutcome::Ignored) << c.name;
        // Only Play and Register start the clock, at the time passed to Start; a solver run leaves
        // SolveStartTime at 0.
        const bool play = c.outcome == StartOutcome::Play || c.outcome == StartOutcome::Register;
        EXPECT_EQ(session.Clock.SolveStartTime, play ? 1000 : 0) << c.name;
    }
}

TEST(PlaySession, StopEndsInputForAPersonAndAsksARunToEnd)
{
    struct Case {
        SolveMode mode;
        JobMode job;
        bool clockStops;
        PlayInputState input;
        bool stopRequest;
        bool asksReference;
    };
    // For a person, Stop ends input and returns true. For Pc and Check it only sets StopRequest
    // and leaves input Live. It asks about the reference picture only for a Pc solve of a
    // ReferenceOk job.
    const Case cases[] = {
        {SolveMode::Man, JobMode::Play, true, PlayInputState::Stopped, false, false},
        {SolveMode::Man, JobMode::Private, true, PlayInputState::Stopped, false, false},
        {SolveMode::Pc, JobMode::Play, false, PlayInputState::Live, true, false},
        {SolveMode::Pc, JobMode::ReferenceOk, false, PlayInputState::Live, true, true},
        {SolveMode::Check, JobMode::Play, false, PlayInputState::Live, true, false},
    };
    for (const Case& c : cases) {
        PlaySession session;
        session.SolveMode = c.mode;
        session.JobMode = c.job;
        session.PlayInput = PlayInputState::Live;
        // StopAsksReference is asked before Stop, so its answer depends only on the mode and the
        // job.
        EXPECT_EQ(session.StopAsksReference(), c.asksReference) << static_cast<int>(c.mode);
        EXPECT_EQ(session.Stop(), c.clockStops) << static_cast<int>(c.mode);
        EXPECT_EQ(session.PlayInput, c.input) << static_cast<int>(c.mode);
        EXPECT_EQ(session.StopRequest, c.stopRequest) << static_cast<int>(c.mode);
    }
}

TEST(PlaySession, CellsTakeInputOnlyWhileEveryConditionHolds)
{
    struct Case {
        const char* name;
        void (*spoil)(PlaySession&);
    };
    const Case cases[] = {
        {"not started", [](PlaySession& s) { s.PlayInput = PlayInputState::Waiting; }},
        {"stopped", [](PlaySession& s) { s.PlayInput = PlayInputState::Stopped; }},
        {"no question in play", [](PlaySession& s) { s.question.QuestionState = false; }},
        {"input switched off", [](PlaySession& s) { s.InputSwitch = false; }},
        {"the solver's board", [](PlaySession& s) { s.SolveMode = SolveMode::Pc; }},
    };
    // Each case breaks exactly one condition; the click must then change no cell and record no
    // undo step.
    for (const Case& c : cases) {
        Game game;
        game.session.Start(0);
        c.spoil(game.session);
        EXPECT_FALSE(game.session.InputLive()) << c.name;
        const CellRelease release = game.Click(1, 1);
        EXPECT_NE(release.Result.Action, CellInput::ReleaseAction::Cells) << c.name;
        EXPECT_EQ(game.model.Board[1][1], kUndecided) << c.name;
        EXPECT_EQ(game.session.History.Steps(), 0u) << c.name;
    }

    // With every condition holding, one left click fills (1, 1) and records one step. The board is
    // not complete yet, so no answer check is asked for.
    Game game;
    game.session.Start(0);
    EXPECT_TRUE(game.session.InputLive());
    const CellRelease release = game.Click(1, 1);
    EXPECT_EQ(release.Result.Action, CellInput::ReleaseAction::Cells);
    EXPECT_EQ(game.model.Board[1][1], kFilled);
    EXPECT_EQ(game.session.History.Steps(), 1u);
    EXPECT_FALSE(release.CheckAnswer);
    EXPECT_FALSE(release.DrawingInput);
}

TEST(PlaySession, ACompleteBoardIsCheckedUnlessItIsADrawing)
{
    Game play;
    play.session.Start(0);
    // ".." gives the correct picture, and deciding the last cell asks for the answer check.
    const CellRelease last = play.Finish(QStringLiteral(".."));
    EXPECT_TRUE(last.Result.Complete);
    EXPECT_TRUE(last.CheckAnswer);
    EXPECT_FALSE(last.DrawingInput);

    // Each step of a drawing is the drawing job's, complete or not.
    Game drawing;
    // In a Private job every release is reported as drawing input, and no answer check is asked
    // for, even when the board is complete.
    drawing.session.JobMode = JobMode::Private;
    drawing.session.Start(0);
    const CellRelease first = drawing.Click(1, 1);
    EXPECT_TRUE(first.DrawingInput);
    EXPECT_FALSE(first.Result.Complete);
    drawing.Click(1, 2);
    drawing.Click(2, 1);
    const CellRelease drawn = drawing.Click(2, 2);
    EXPECT_TRUE(drawn.DrawingInput);
    EXPECT_TRUE(drawn.Result.Complete);
    EXPECT_FALSE(drawn.CheckAnswer);
}

TEST(PlaySession, TheEndOfAPlayJudgesTheBoard)
{
    struct Case {
        const char* name;
        const char* secondRow;
        JobMode job;
        bool correct;
        bool recordBest;
        const char* wrongRow;
        const char* wrongColumn;
    };
    // With "#." the second row has a filled cell against its clue "0", so row 2 is wrong. Column 1
    // then holds two filled cells against its clue 1, so column 1 is wrong too. Column 2 still
    // holds a single cell and is correct. Each wrong line number has a leading space.
    const Case cases[] = {
        {"correct", "..", JobMode::Play, true, true, "", ""},
        {"correct, no best for a reference solve", "..", JobMode::ReferenceOk, true, false, "", ""},
        {"wrong", "#.", JobMode::Play, false, false, " 2", " 1"},
    };
    for (const Case& c : cases) {
        Game game;
        game.session.JobMode = c.job;
        game.session.Start(0);
        // CarriedSeconds is set after Start. PlayedSeconds is still the 95 passed to EndPlay, not
        // 95 + 30, and EndPlay resets the carried time to 0.
        game.session.CarriedSeconds = 30;
        ASSERT_TRUE(game.Finish(QString::fromLatin1(c.secondRow)).CheckAnswer) << c.name;
        const PlayEnd end = game.session.EndPlay(game.model, 95);
        EXPECT_EQ(end.Correct, c.correct) << c.name;
        // A best time is recorded only for a correct answer in a Play job.
        EXPECT_EQ(end.RecordBest, c.recordBest) << c.name;
        EXPECT_EQ(end.PlayedSeconds, 95) << c.name;
        EXPECT_EQ(game.session.WrongAnswer, !c.correct) << c.name;
        EXPECT_EQ(game.session.WrongRow, QString::fromLatin1(c.wrongRow)) << c.name;
        EXPECT_EQ(game.session.WrongColumn, QString::fromLatin1(c.wrongColumn)) << c.name;
        // The finished board takes no more input and no undo.
        EXPECT_FALSE(game.session.question.QuestionState) << c.name;
        EXPECT_FALSE(game.session.InputLive()) << c.name;
        EXPECT_TRUE(game.session.History.Closed()) << c.name;
        EXPECT_EQ(game.session.CarriedSeconds, 0) << c.name;
    }
}

TEST(PlaySession, RetryOffersAFreshBoardAndARestoredPuzzleGivesItsModeBack)
{
    // 再挑戦 after a wrong answer: the board is loaded afresh and waits for Start.
    Game wrong;
    wrong.session.Start(0);
    wrong.Finish(QStringLiteral("##"));
    wrong.session.EndPlay(wrong.model, 10);
    // With WrongAnswer still set, EndMessageClosed returns true, meaning a fresh board is wanted.
    // FreshBoardReady then puts the question back in play, and input waits for the next Start.
    EXPECT_TRUE(wrong.session.EndMessageClosed());
    wrong.session.FreshBoardReady();
    EXPECT_EQ(wrong.session.PlayInput, PlayInputState::Waiting);
    EXPECT_TRUE(wrong.session.question.QuestionState);
    EXPECT_FALSE(wrong.session.InputLive());
    EXPECT_EQ(wrong.session.Start(20), StartOutcome::Play);
    EXPECT_TRUE(wrong.session.InputLive());

    // 了解 after a wrong answer clears WrongAnswer: nothing is loaded, and a
    // restored puzzle's end returns to the mode it interrupted.
    for (const char* secondRow : {"..", "##"}) {
        Game restored;
        // ResumeSolveMode holds the mode that a restore leaves behind for the end of the play.
        restored.session.ResumeSolveMode = SolveMode::Check;
        restored.session.Start(0);
        restored.Finish(QString::fromLatin1(secondRow));
        restored.session.EndPlay(restored.model, 10);
        // Once WrongAnswer is cleared, EndMessageClosed returns false for both a right and a wrong
        // board, and SolveMode goes back to Check.
        restored.session.WrongAnswer = false;
        EXPECT_FALSE(restored.session.EndMessageClosed()) << secondRow;
        EXPECT_EQ(restored.session.SolveMode, SolveMode::Check) << secondRow;
    }
}

TEST(PlaySession, SuspendKeepsTheQuestionTheTimeAndTheCells)
{
    Game game;
    game.session.CarriedSeconds = 100;
    game.session.Start(1000);
    game.Click(1, 2);
    game.Click(2, 1, CellInput::kRightButton);

    // The clock running: the time since Start plus what a restore carried.
    std::optional<BackupData> data = game.session.Backup(game.model, 1025, true);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->QuestionPath, game.session.question.QuestionPath);
    EXPECT_EQ(data->RowCount, 2);
    EXPECT_EQ(data->ColumnCount, 2);
    EXPECT_EQ(data->UsedSeconds, 125);
    EXPECT_EQ(data->Cells[1][1], kUndecided);
    EXPECT_EQ(data->Cells[1][2], kFilled);
    EXPECT_EQ(data->Cells[2][1], kBlank);
    // The clock stopped (Stop, the end): the time it showed.
    game.session.Clock.ElapsedSeconds = 77;
    EXPECT_EQ(game.session.Backup(game.model, 5000, false)->UsedSeconds, 77);

    // Restored on another run's session: the play goes on as Man, with the
    // time carried and the mode before it kept for the end.
    PlaySession later;
    later.SolveMode = SolveMode::Pc;
    ASSERT_TRUE(later.MayRestore());
    // BeginRestore switches the session to Man, keeps Pc in ResumeSolveMode for the end of the
    // play, and carries UsedSeconds forward.
    later.BeginRestore(*data);
    EXPECT_EQ(later.CarriedSeconds, 125);
    EXPECT_EQ(later.SolveMode, SolveMode::Man);
    EXPECT_EQ(later.ResumeSolveMode, SolveMode::Pc);
    EXPECT_EQ(later.question.QuestionPath, data->QuestionPath);
    later.question.RowCount = 2;
    later.question.ColumnCount = 2;
    // Restored is called once the question's counts are set, and it makes input live without a
    // Start.
    later.Restored();
    EXPECT_TRUE(later.InputLive());

    later.SetSolverRunning(true);
    // A restore is refused while the solver is running.
    EXPECT_FALSE(later.MayRestore());
}

TEST(PlaySession, NothingToSuspendWithoutAQuestionOnTheBoard)
{
    struct Case {
        const char* name;
        void (*spoil)(QuestionValues&);
    };
    const Case cases[] = {
        {"no file", [](QuestionValues& q) { q.QuestionPath.clear(); }},
        {"no rows", [](QuestionValues& q) { q.RowCount = 0; }},
        {"no columns", [](QuestionValues& q) { q.ColumnCount = 0; }},
        {"too many rows", [](QuestionValues& q) { q.RowCount = kMaxLine + 1; }},
        {"too many columns", [](QuestionValues& q) { q.ColumnCount = kMaxLine + 1; }},
    };
    // Backup gives nothing when the path is empty or when either count lies outside 1..kMaxLine.
    for (const Case& c : cases) {
        Game game;
        c.spoil(game.session.question);
        EXPECT_FALSE(game.session.Backup(game.model, 0, false)) << c.name;
    }
}

TEST(PlaySession, AResetForgetsThePlayAndGoesBackToTheDefaultMode)
{
    Game game;
    game.session.DefaultSolveMode = SolveMode::Check;
    game.session.JobMode = JobMode::Private;
    game.session.StartRole = StartRole::Register;
    game.session.Start(0);
    game.session.StopRequest = true;
    game.session.PopupShown = true;
    game.session.SkipNextClick = true;
    game.session.CarriedSeconds = 9;
    game.session.CheckPickStep = 3;
    game.session.CheckCount = 4;

    // ResetPlay sets SolveMode to DefaultSolveMode, not to the mode in use before. It also returns
    // the job to Play and the role to Start, and clears every counter and flag that was set above.
    game.session.ResetPlay();
    EXPECT_EQ(game.session.PlayInput, PlayInputState::Waiting);
    EXPECT_FALSE(game.session.question.QuestionState);
    EXPECT_FALSE(game.session.QuestionShown);
    EXPECT_FALSE(game.session.StopRequest);
    EXPECT_FALSE(game.session.PopupShown);
    EXPECT_FALSE(game.session.SkipNextClick);
    EXPECT_EQ(game.session.JobMode, JobMode::Play);
    EXPECT_EQ(game.session.StartRole, StartRole::Start);
    EXPECT_EQ(game.session.SolveMode, SolveMode::Check);
    EXPECT_EQ(game.session.CarriedSeconds, 0);
    EXPECT_EQ(game.session.CheckPickStep, 0);
    EXPECT_EQ(game.session.CheckCount, 0);
}
