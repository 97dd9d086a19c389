/*
 * Tests the PC solving mode and the batch check mode of frmNono, both started from Start. A run
 * happens inside cmdStart_Click while the solver keeps processing events, so tests act during a
 * run through zero-interval QTimers that press Stop or keys. They read the end message through
 * modal scripts queued before Start. The SolveMode fixture writes question files from pictures or
 * from clues, and sets up a Check-mode batch nono005..nono009 loaded at its first file. It also
 * captures the end message's labels.
 */
#include "BoardFixture.h"
#include "platform/Colors.h"
#include "platform/Surface.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velin;
using namespace velin::test;

namespace {

// A 5 x 5 cross: row 3 and column 3 are filled.
const QStringList kPlus{"..#..", "..#..", "#####", "..#..", "..#.."};

// Extends BoardTest with helpers that write question files, set up batches, capture the end
// message and stop a running solver.
class SolveMode : public BoardTest {
protected:
    // Writes a question file from its clues.
    QString WriteClues(const QString& name, const QStringList& rows, const QStringList& columns)
    {
        return questions.WriteAnsi(name, QuestionLines(rows, columns));
    }
    // A batch set nono005 .. nono009: every file agrees with its clues except
    // nono008, whose row 3 and column 12 cannot both be met.
    void WriteBatch(const QString& eighth = QString())
    {
        WriteQuestion(QStringLiteral("nono005.dat"), kPlus);
        WriteQuestion(QStringLiteral("nono006.dat"), {"##.", ".##", "#.#"});
        WriteQuestion(QStringLiteral("nono007.dat"), {"#...", "##..", "###.", "####"});
        // With no text given, nono008 is written from clues over 12 rows and 12 columns. The row
        // clues total 11, but the column clues total 11 x 1 + 2 = 13, so no picture meets both.
        // Otherwise the given text becomes the whole file.
        if (eighth.isEmpty()) {
            QStringList rows(12, QStringLiteral("0"));
            rows[2] = QStringLiteral("11");
            QStringList columns(12, QStringLiteral("1"));
            columns[11] = QStringLiteral("2");
            WriteClues(QStringLiteral("nono008.dat"), rows, columns);
        } else {
            questions.WriteAnsi(QStringLiteral("nono008.dat"), {eighth});
        }
        WriteQuestion(QStringLiteral("nono009.dat"), {"#", "#"});
        // Check mode walks numbered files from CheckFileNo to CheckLastNo. The expectations below
        // show names built as the prefix plus a 3-digit number, such as nono008.dat.
        session.SolveMode = velin::SolveMode::Check;
        session.CheckPathPrefix = questions.Path() + QStringLiteral("nono");
        session.CheckFirstNo = session.CheckFileNo = 5;
        session.CheckLastNo = 9;
        session.CheckNumberWidth = 3;
        // Loads the first batch file, so Start begins the batch at nono005.
        ASSERT_TRUE(Load(questions.File(QStringLiteral("nono005.dat"))));
    }
    // Captures the end message as it is shown, then closes it.
    struct EndMessage {
        bool shown = false;
        QString message, fileNo, started, ended;
    };
    // Captures the labels into `seen` by reference, so `seen` must outlive the run. fileNo stays
    // empty when its label is hidden.
    void ExpectEndMessage(EndMessage& seen)
    {
        platform.dialogs.modalScripts.push_back([&seen](QWidget*) {
            frmEndMsg& end = EndMsgForm();
            seen.shown = true;
            seen.message = end.lblMessage->text();
            seen.fileNo = end.lblFileNo->isHidden() ? QString() : end.lblFileNo->text();
            seen.started = end.lblTime_s->text();
            seen.ended = end.lblTime_e->text();
            end.cmdEnd_Click();
        });
    }
    // Presses Stop as soon as `when` holds, from inside the solver's events.
    void StopWhen(std::function<bool()> when)
    {
        // The timer is owned by the board and fires whenever the event loop runs, which during a
        // run is inside the solver. It presses Stop once and then stops itself.
        auto* timer = new QTimer(&Board());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, when] {
            if (when()) {
                Board().MenuStop_Click();
                timer->stop();
            }
        });
        timer->start();
    }
};

TEST_F(SolveMode, PcSolvesTheBoardAndShowsTheEndMessage)
{
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus)));
    frmNono& b = Board();
    b.DrawingSurface().SetLogging(true);
    // Solid fill in colour 2 makes each solved cell a logged circle in that colour; 25 is one per
    // cell of the 5 x 5 board.
    b.DrawingSurface().FillStyle = Surface::FillSolid;
    b.DrawingSurface().FillColor = QBColor(2);
    EndMessage seen;
    ExpectEndMessage(seen);
    b.StartButton()->setEnabled(true);
    b.cmdStart_Click();

    EXPECT_EQ(seen.message, QStringLiteral("終　　了"));
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(b.Puzzle().Board[r][c], kPlus[r - 1][c - 1] == u'#' ? kFilled : kBlank);
    int discs = 0;
    for (const Surface::Op& op : b.DrawingSurface().Log())
        discs += op.kind == Surface::Op::Circle && op.color == QBColor(2);
    EXPECT_EQ(discs, 25);
    EXPECT_TRUE(b.Menus().MenuFileOpen->isEnabled());
    EXPECT_TRUE(b.Menus().MenuFilePrintForm->isEnabled()) << "the solved puzzle's form prints";
    EXPECT_FALSE(b.StartButton()->isHidden());
}

TEST_F(SolveMode, TheEndMessageStaysOnTheScreen)
{
    // A board dragged down to the right past the screen's corner (640 x 480):
    // the end message in its corner would be off the screen.
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus)));
    frmNono& b = Board();
    b.show();
    // At (500,400) the form reaches past the 640 x 480 screen, so the end message has to be placed
    // back inside it.
    b.move(500, 400);
    QRect placed;
    platform.dialogs.modalScripts.push_back([&placed](QWidget*) {
        placed = EndMsgForm().frameGeometry();
        EndMsgForm().cmdEnd_Click();
    });
    b.StartButton()->setEnabled(true);
    b.cmdStart_Click();
    ASSERT_FALSE(placed.isNull());
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(placed))
        << placed.x() << ", " << placed.y() << " " << placed.width() << " x " << placed.height();
}

TEST_F(SolveMode, ReturnOnTheFocusedStartAndEndButtonsPressesThem)
{
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus)));
    frmNono& b = Board();
    b.show();
    QApplication::setActiveWindow(&b);
    b.StartButton()->setEnabled(true);
    b.StartButton()->setFocus();
    bool ended = false;
    platform.dialogs.modalScripts.push_back([&ended](QWidget*) {
        frmEndMsg& end = EndMsgForm();
        end.show();
        QApplication::setActiveWindow(&end);
        end.cmdEnd->setFocus();
        // Runs while the end message is modal. The hidden state is read right after the key, to
        // see whether Return closed it.
        QTest::keyClick(end.cmdEnd, Qt::Key_Return);
        ended = end.isHidden();
    });
    QTest::keyClick(b.StartButton(), Qt::Key_Return);
    EXPECT_EQ(b.Puzzle().Board[3][3], kFilled) << "Return on 開 始 starts the run";
    EXPECT_TRUE(ended) << "Return on 了　解 closes the end message";
}

// With the end message off, the solve shows no modal form but still fills the board; (3,3) is the
// centre of the cross.
TEST_F(SolveMode, PcWithTheEndMessageOffShowsOnlyTheAnswer)
{
    settings.EndMessageDisplay = false;
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus)));
    Board().cmdStart_Click();
    for (const auto& shown : platform.dialogs.log)
        EXPECT_NE(shown.kind, QStringLiteral("Modal"));
    EXPECT_FALSE(Board().StartButton()->isHidden());
    EXPECT_EQ(Board().Puzzle().Board[3][3], kFilled);
}

TEST_F(SolveMode, StopDuringPcReturnsToIdle)
{
    // Every line has a single 1: two pictures fit, no line forces a cell.
    ASSERT_TRUE(Load(WriteClues(QStringLiteral("nono001.dat"), {"1", "1"}, {"1", "1"})));
    // Stops at the first timer tick, while the solver is still cycling on the ambiguous clues.
    StopWhen([] { return true; });
    Board().cmdStart_Click();
    EXPECT_FALSE(session.question.QuestionState);
    EXPECT_FALSE(Board().StartButton()->isEnabled());
    EXPECT_FALSE(Board().Menus().MenuStop->isEnabled());
    EXPECT_TRUE(Board().Menus().MenuFileOpen->isEnabled());
}

TEST_F(SolveMode, CtrlSStopsACyclingRun)
{
    // Every line has a single 1: no line forces a cell, and the solver
    // cycles until a person stops it, here from the keyboard.
    ASSERT_TRUE(Load(WriteClues(QStringLiteral("nono001.dat"), {"1", "1"}, {"1", "1"})));
    frmNono& b = Board();
    b.show();
    QApplication::setActiveWindow(&b);
    int ticks = 0;
    bool pressed = false;
    auto* timer = new QTimer(&b);
    timer->setInterval(0);
    // On the 20th tick, Ctrl+S is sent while the solver runs. After 2000 ticks, Stop is pressed so
    // that cmdStart_Click returns and the expectations can fail.
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        ++ticks;
        if (ticks == 20 && b.SolverRunning()) {
            pressed = true;
            QTest::keyClick(&b, Qt::Key_S, Qt::ControlModifier);
        } else if (ticks > 2000) {
            // The key did nothing: end the run so that the test can fail.
            b.MenuStop_Click();
        }
    });
    timer->start();
    b.StartButton()->setEnabled(true);
    b.cmdStart_Click();
    timer->stop();

    ASSERT_TRUE(pressed);
    EXPECT_LE(ticks, 2000) << "Ctrl+S did not stop the run";
    EXPECT_FALSE(b.SolverRunning());
    EXPECT_FALSE(session.question.QuestionState);
    EXPECT_FALSE(b.Menus().MenuStop->isEnabled());
}

TEST_F(SolveMode, BatchStopsAtTheFirstFileThatDisagrees)
{
    settings.SoundSwitch[SoundError] = QStringLiteral("On");
    WriteBatch();
    // 10 x 3600 seconds is 10:00:00, the start time expected on the end message.
    platform.clock.now = 10 * 3600;
    EndMessage seen;
    ExpectEndMessage(seen);
    Board().cmdStart_Click();
    // The message names row 3 and column 12, the two clues of nono008 that disagree.
    EXPECT_EQ(seen.message, QStringLiteral("エラー!  3行12桁"));
    EXPECT_EQ(seen.fileNo, QStringLiteral("nono008.dat"));
    EXPECT_EQ(seen.started, QStringLiteral("10:00:00"));
    EXPECT_FALSE(seen.ended.isEmpty());
    EXPECT_EQ(session.CheckFileNo, 8);
    EXPECT_TRUE(session.question.QuestionPath.endsWith(QLatin1String("nono008.dat")));
    EXPECT_TRUE(platform.mci.commands.contains(QStringLiteral("close all")));
}

TEST_F(SolveMode, BatchWhoseEveryFileAgreesEndsWithTheTimes)
{
    WriteBatch();
    // Ending at 7 leaves only files that agree. CheckFileNo then ends at 8, one past the last
    // file.
    session.CheckLastNo = 7;
    Board().DrawingSurface().SetLogging(true);
    EndMessage seen;
    ExpectEndMessage(seen);
    Board().cmdStart_Click();
    EXPECT_EQ(seen.message, QStringLiteral("終　　了"));
    EXPECT_TRUE(seen.fileNo.isEmpty());
    EXPECT_FALSE(seen.started.isEmpty());
    EXPECT_FALSE(seen.ended.isEmpty());
    EXPECT_EQ(session.CheckFileNo, 8);
    // Each file loaded by the batch shows its name beside the clock.
    bool named = false;
    for (const Surface::Op& op : Board().DrawingSurface().Log())
        named |= op.kind == Surface::Op::Text && op.text == QLatin1String("nono007") && op.color == kBatchNameRed;
    EXPECT_TRUE(named);
}

TEST_F(SolveMode, StopDuringABatchKeepsTheFileBeingSolved)
{
    WriteBatch();
    // File 7 becomes a puzzle that needs guessing.
    WriteClues(QStringLiteral("nono007.dat"), {"1", "1", "1", "1"}, {"1", "1", "1", "1"});
    // Stops once nono007, which needs guessing, is being solved; the batch must remain at file 7.
    StopWhen([this] { return session.question.QuestionPath.endsWith(QLatin1String("nono007.dat")); });
    Board().cmdStart_Click();
    EXPECT_EQ(session.CheckFileNo, 7);
    EXPECT_FALSE(session.question.QuestionState);
    EXPECT_FALSE(Board().StartButton()->isEnabled());
}

TEST_F(SolveMode, StartDuringABatchStartsNoSecondRunAndOneStopEndsIt)
{
    WriteBatch();
    WriteClues(QStringLiteral("nono007.dat"), {"1", "1", "1", "1"}, {"1", "1", "1", "1"});
    frmNono& b = Board();
    bool startPressed = false;
    bool startWasHidden = false;
    int stops = 0;
    auto* timer = new QTimer(&b);
    timer->setInterval(0);
    // Acts only while nono007 is being solved. On the first tick it presses Start again and tries
    // a load, expecting Start to be hidden and the load refused. It then restores the path. On
    // later ticks it presses Stop only when no stop is pending, at most three times, and exactly
    // one Stop is expected.
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        if (!session.question.QuestionPath.endsWith(QLatin1String("nono007.dat")))
            return;
        if (!startPressed) {
            startPressed = true;
            startWasHidden = b.StartButton()->isHidden();
            b.cmdStart_Click();
            // A load attempted under the running solver is refused too.
            const QString path = session.question.QuestionPath;
            session.question.QuestionPath = questions.File(QStringLiteral("nono005.dat"));
            EXPECT_FALSE(b.LoadQuestion());
            session.question.QuestionPath = path;
        } else if (!b.Session().StopRequest && stops < 3) {
            // Pressed again only when no stop is pending any more: a run
            // that goes on after its Stop was nested in another.
            ++stops;
            b.MenuStop_Click();
        }
    });
    timer->start();
    b.cmdStart_Click();
    timer->stop();

    EXPECT_TRUE(startPressed);
    EXPECT_TRUE(startWasHidden);
    EXPECT_EQ(stops, 1) << "a second run was started inside the first";
    EXPECT_FALSE(b.SolverRunning());
    EXPECT_EQ(session.CheckFileNo, 7);

    // No solver is left to mark the next question.
    session.SolveMode = velin::SolveMode::Man;
    ASSERT_TRUE(Load(questions.File(QStringLiteral("nono005.dat"))));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    for (int r = 0; r <= 5; ++r)
        for (int c = 0; c <= 5; ++c)
            EXPECT_EQ(b.Puzzle().Board[r][c], 0) << r << "," << c;
}

TEST_F(SolveMode, UnreadableBatchFileEndsTheBatchWithAMessageNamingIt)
{
    // A file holding a single line cannot be read. The batch reports it in a ファイル読込 box, ends at
    // file 8 with a message naming it, and leaves nothing to play.
    WriteBatch(QStringLiteral("only a title"));
    platform.clock.now = 10 * 3600;
    EndMessage seen;
    ExpectEndMessage(seen);
    Board().cmdStart_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("ファイル読込"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.message, QStringLiteral("エラー! 読めません"));
    EXPECT_EQ(seen.fileNo, QStringLiteral("nono008.dat"));
    EXPECT_EQ(seen.started, QStringLiteral("10:00:00"));
    EXPECT_FALSE(seen.ended.isEmpty());
    EXPECT_EQ(session.CheckFileNo, 8);
    // The stale picture is not left as a question to play.
    EXPECT_FALSE(session.question.QuestionState);
    EXPECT_FALSE(Board().StartButton()->isEnabled());
}

} // namespace
