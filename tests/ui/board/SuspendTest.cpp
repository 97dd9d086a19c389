// Suspending a puzzle to the backup and restoring it, the file selection
// form's suspended-puzzle button, and the clear record kept by the answer check.
#include "BoardFixture.h"
#include "platform/AnsiText.h"
#include "platform/Colors.h"
#include "platform/Surface.h"
#include "puzzle/BackupFile.h"
#include "puzzle/ClearRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <sys/stat.h>

using namespace velin;
using namespace velin::test;

namespace {

// Five rows of five: row 3 and column 3 are filled, every other cell is blank, so 9 cells are
// filled in all.
const QStringList kPlus{"..#..", "..#..", "#####", "..#..", "..#.."};
// The one message expected for a damaged file, a missing backup and a failed save alike, so
// several tests compare against it.
const QString kDamaged = QStringLiteral("ファイルが不正です。確認してやり直してください。");

// Builds a rows-by-columns picture where a cell is filled when (r*5 + c*3) % 7 < 3, counting from
// 0; for example row 0 of width 4 gives 0, 3, 6 and 9 % 7 = 2, so "#..#".
QStringList Pattern(int rows, int columns)
{
    QStringList picture;
    for (int r = 0; r < rows; ++r) {
        QString row;
        for (int c = 0; c < columns; ++c)
            row += ((r * 5 + c * 3) % 7 < 3) ? u'#' : u'.';
        picture << row;
    }
    return picture;
}

class Suspend : public BoardTest {
protected:
    // The backup and the clear record both sit in the parent of the questions folder, so tests
    // read and damage them there.
    QString BackupPath() const { return questions.Parent() + QStringLiteral("haltdata.bak"); }
    QString RecordPath() const { return questions.Parent() + QStringLiteral("ClearPuzzle.dat"); }
    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // empty bytes.
    QByteArray Bytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Fills every cell of the plus as it should be, so the answer check runs.
    void SolvePlus()
    {
        // Only undecided cells are clicked: clicking a decided cell again with the same button
        // takes it back to undecided, which would undo cells a test set on purpose.
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                if (Board().Puzzle().Board[r][c] == kUndecided)
                    Click(r, c, kPlus[r - 1][c - 1] == u'#' ? 1 : 2);
    }
};

TEST_F(Suspend, RoundTripKeepsCellsDropsMemoMarksAndCarriesTheClock)
{
    // Line mark mode is on so the restore has disc marks to draw, which the log below counts.
    settings.LineMarkMode = true;
    StartMan(Pattern(20, 15));
    frmNono& b = Board();
    const QString question = session.question.QuestionPath;
    Click(1, 1, 1);
    Click(2, 3, 2);
    Drag(5, 1, 5, 4, 1);
    // The shift click leaves a memo mark, and the later check that this cell is still undecided
    // shows that memo marks are not carried through the backup.
    Click(3, 3, 1, CellInput::kShift); // a memo mark: the cell stays undecided
    Click(20, 15, 2);
    // The cells as they stand at the save; the restore must bring back exactly this grid.
    const Grid61 saved = b.Puzzle().Board;
    // 95 seconds pass before the save, which is the 1:35 the clock resumes from; the 1000 seconds
    // added later, between save and restore, must not be counted.
    platform.clock.now += 95;
    b.MenuFileHalt_Click();
    ASSERT_TRUE(platform.dialogs.Boxes().empty());
    EXPECT_TRUE(b.ClockTimer().isActive()); // play goes on after a save

    // Something else happens on the board meanwhile, in another mode.
    session.DefaultSolveMode = SolveMode::Pc;
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("velin002.dat"), kPlus)));
    platform.clock.now += 1000;
    // Logging starts only now so the disc count covers just what the restore draws.
    b.DrawingSurface().SetLogging(true);
    // Queues Yes for the confirmation box that the menu's restore shows first.
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    b.MenuFileRestor_Click();

    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("中断パズルの復元"));
    EXPECT_EQ(boxes[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(boxes[0].text, QStringLiteral("[人]がパズルを解くモードに変更して中断情報を元にパズルを復元します。\r"
                                            "　　　　　復元は[はい]を、中止は[いいえ]を選択してください。"));
    EXPECT_EQ(session.question.QuestionPath, question);
    EXPECT_EQ(session.question.RowCount, 20);
    EXPECT_EQ(session.question.ColumnCount, 15);
    EXPECT_EQ(b.Puzzle().Board, saved);
    EXPECT_EQ(b.Puzzle().Board[3][3], kUndecided);
    int discs = 0;
    for (const Surface::Op& op : b.DrawingSurface().Log())
        discs += op.kind == Surface::Op::Circle && op.color == QBColor(2);
    // Counts the discs drawn in colour QBColor(2) during the restore.
    EXPECT_EQ(discs, 7);

    // The person goes on at once: no Start, the clock from 1:35.
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    // The mode in use before the restore is kept, and the fourth test shows play returns to it
    // once the puzzle is cleared.
    EXPECT_EQ(session.ResumeSolveMode, SolveMode::Pc);
    EXPECT_TRUE(b.InputLive());
    EXPECT_TRUE(b.ClockTimer().isActive());
    // Start is disabled but still shown: the restored puzzle goes on without pressing it.
    EXPECT_FALSE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.StartButton()->isHidden());
    EXPECT_FALSE(b.Aids().CrossLineX()->isHidden());
    b.tmrTimer_Timer();
    EXPECT_EQ(PlayClock::Join(b.Session().Clock.ClockText), QStringLiteral("00:01:35"));
    platform.clock.now += 10;
    b.tmrTimer_Timer();
    // Ten more seconds of play move the clock from 1:35 to 1:45, so it keeps running from the
    // saved time.
    EXPECT_EQ(PlayClock::Join(b.Session().Clock.ClockText), QStringLiteral("00:01:45"));
    Click(20, 1, 1);
    EXPECT_EQ(b.Puzzle().Board[20][1], kFilled);
}

TEST_F(Suspend, LoadingAQuestionClearsTheTimeUsed)
{
    // 17 seconds on one puzzle, solved; another is opened and suspended before
    // its Start: its backup must not carry the 17 seconds.
    StartMan(kPlus);
    frmNono& b = Board();
    platform.clock.now += 17;
    b.tmrTimer_Timer();
    SolvePlus();
    // The solved puzzle shows 17 seconds used before the next question is loaded.
    ASSERT_EQ(b.Session().Clock.ElapsedSeconds, 17);
    const QString next = WriteQuestion(QStringLiteral("velin001.dat"), Pattern(4, 6));
    ASSERT_TRUE(Load(next));
    platform.clock.now += 30;
    b.MenuFileHalt_Click();
    BackupFile::Status status = BackupFile::Status::Missing;
    const auto data = BackupFile::Read(BackupPath(), status);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->QuestionPath, next);
    // Neither the 17 seconds of the earlier puzzle nor the 30 seconds before any Start reach the
    // backup.
    EXPECT_EQ(data->UsedSeconds, 0);
}

TEST_F(Suspend, SavingTwiceKeepsTheSecondState)
{
    StartMan(kPlus);
    frmNono& b = Board();
    Click(1, 1, 2);
    b.MenuFileHalt_Click();
    // A second click with button 2 turns the crossed cell back to undecided, so the second backup
    // must differ from the first at (1,1).
    Click(1, 1, 2); // undecided again
    Click(3, 1, 1);
    b.MenuFileHalt_Click();
    BackupFile::Status status = BackupFile::Status::Missing;
    const auto data = BackupFile::Read(BackupPath(), status);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Cells[1][1], kUndecided);
    EXPECT_EQ(data->Cells[3][1], kFilled);
}

TEST_F(Suspend, RestoredPuzzleReturnsToTheEarlierModeAndIsRecordedWhenCleared)
{
    StartMan(kPlus);
    frmNono& b = Board();
    Click(3, 1, 1);
    b.MenuFileHalt_Click();
    session.DefaultSolveMode = SolveMode::Pc;
    // Agreed to already: no question asked.
    b.Suspension().RestoreSuspendedPuzzle();
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
    ASSERT_EQ(session.SolveMode, SolveMode::Man);

    // Closes the end message as soon as it is shown modally, so the solve below returns.
    platform.dialogs.modalScripts.push_back([](QWidget*) { EndMsgForm().cmdEnd_Click(); });
    SolvePlus();
    EXPECT_EQ(EndMsgForm().lblMessage->text(), QStringLiteral("正 　 解"));
    EXPECT_EQ(session.SolveMode, SolveMode::Pc);
    // A new record holds the check line and then the solved question's path, each ended by CR LF
    // and encoded as ANSI text.
    EXPECT_EQ(Bytes(RecordPath()), AnsiText::Encode(ClearRecord::kMagic + QStringLiteral("\r\n") +
                                                    session.question.QuestionPath + QStringLiteral("\r\n")));
}

TEST_F(Suspend, UnusableBackupsLeaveTheBoardAsItIs)
{
    const QString other = WriteQuestion(QStringLiteral("nono002.dat"), Pattern(8, 9));
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString text;
        QString title;
    };
    // Each case spoils the backup or its question in one way, then expects one message and a board
    // left exactly as it was.
    const Case cases[] = {
        {"answered No", [] {}, QStringLiteral("パズルの復元処理を中断しました。"), QString()},
        {"no backup", [&] { QFile::remove(BackupPath()); }, kDamaged, QStringLiteral("ファイル選択エラー")},
        {"first line changed",
         [&] {
             QStringList lines = AnsiText::Decode(Bytes(BackupPath())).split(QStringLiteral("\r\n"));
             // Changing the case of one letter in the first line is enough for the backup to be
             // refused as damaged.
             lines[0].replace(u'K', u'k');
             // Drops the empty piece that split leaves after the final line break.
             lines.removeLast();
             AnsiText::WriteLines(BackupPath(), lines);
         },
         kDamaged, QStringLiteral("ファイル選択エラー")},
        {"used time the clock cannot show",
         [&] {
             QStringList lines = AnsiText::Decode(Bytes(BackupPath())).split(QStringLiteral("\r\n"));
             // Index 8 holds the used time; the largest int is more than the clock can show, so
             // the backup is refused.
             lines[8] = QStringLiteral(" 2147483647");
             lines.removeLast();
             AnsiText::WriteLines(BackupPath(), lines);
         },
         kDamaged, QStringLiteral("ファイル選択エラー")},
        // A sound backup whose question is not what it was: the message names
        // the file to put back.
        {"question file gone",
         [&] {
             BackupData data;
             data.QuestionPath = questions.File(QStringLiteral("nono404.dat"));
             data.RowCount = data.ColumnCount = 5;
             BackupFile::Write(BackupPath(), data);
         },
         QStringLiteral("中断したパズルの問題ファイルが見つかりません。\n[") +
             questions.File(QStringLiteral("nono404.dat")) +
             QStringLiteral("]\n中断した時の問題ファイルを元に戻してやり直してください。"),
         QStringLiteral("ファイルエラー")},
        {"question file unreadable",
         [&] {
             // A question file that exists but holds one line that is not a question.
             questions.WriteAnsi(QStringLiteral("nono405.dat"), {QStringLiteral("題")});
             BackupData data;
             data.QuestionPath = questions.File(QStringLiteral("nono405.dat"));
             data.RowCount = data.ColumnCount = 5;
             BackupFile::Write(BackupPath(), data);
         },
         QStringLiteral("中断したパズルの問題ファイルを読めません。\n[") +
             questions.File(QStringLiteral("nono405.dat")) +
             QStringLiteral("]\n中断した時の問題ファイルを元に戻してやり直してください。"),
         QStringLiteral("ファイルエラー")},
        {"question changed its size",
         [&] {
             BackupData data;
             data.QuestionPath = other;
             data.RowCount = 20;
             data.ColumnCount = 15;
             // Every cell is filled so that, if it were taken, a wrong restore would show on the
             // board.
             for (auto& row : data.Cells)
                 row.fill(kFilled);
             BackupFile::Write(BackupPath(), data);
         },
         QStringLiteral("中断したパズルの問題ファイルの升目の数が変わっています。\n[") + other +
             QStringLiteral("]\n中断時は20行×15桁、今は8行×9桁です。\n"
                            "中断した時の問題ファイルを元に戻してやり直してください。"),
         QStringLiteral("ファイルエラー")},
    };
    for (const Case& c : cases) {
        StartMan(kPlus);
        frmNono& b = Board();
        // A fill is saved, and then a cross at (1,1) comes after the save, so any restore, even a
        // partial one, would change the board that the case compares.
        Click(1, 3, 1);
        b.MenuFileHalt_Click();
        Click(1, 1, 2);
        c.prepare();
        const Grid61 before = b.Puzzle().Board;
        const QString path = session.question.QuestionPath;
        // Clearing the log makes Boxes show only what this case's restore asked for.
        platform.dialogs.log.clear();
        if (QString::fromLatin1(c.name) == QLatin1String("answered No")) {
            platform.dialogs.answers.push_back(Dialogs::Answer::No);
            b.MenuFileRestor_Click();
        } else {
            b.Suspension().RestoreSuspendedPuzzle();
        }
        const auto boxes = platform.dialogs.Boxes();
        ASSERT_FALSE(boxes.empty()) << c.name;
        EXPECT_EQ(boxes.back().text, c.text) << c.name;
        EXPECT_EQ(boxes.back().title, c.title) << c.name;
        EXPECT_EQ(b.Puzzle().Board, before) << c.name;
        EXPECT_EQ(session.question.QuestionPath, path) << c.name;
        EXPECT_TRUE(b.InputLive()) << c.name;
        EXPECT_TRUE(b.ClockTimer().isActive()) << c.name;
    }
}

TEST_F(Suspend, AFailedSaveSaysSoAndPlayGoesOn)
{
    StartMan(kPlus);
    frmNono& b = Board();
    // A folder at the backup's path makes the save fail without touching any file.
    ASSERT_TRUE(QDir().mkpath(BackupPath())); // a folder where the file should go
    b.MenuFileHalt_Click();
    auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kDamaged);
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    EXPECT_TRUE(b.InputLive());
    EXPECT_TRUE(b.ClockTimer().isActive());
}

TEST_F(Suspend, LinksAreNotFollowedOutOfTheDataFolderNorOntoAFifo)
{
    // A backup name that leads out of the data folder, and a record name
    // that leads to a FIFO beside it.
    TempFolder elsewhere;
    const QString outside = elsewhere.WriteBytes(QStringLiteral("notes.txt"), "precious");
    // The backup name is a link to a file outside the data folder, which the save must leave
    // holding its own bytes.
    ASSERT_TRUE(QFile::link(outside, BackupPath()));
    const QString fifo = questions.Parent() + QStringLiteral("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The record is a relative link to a FIFO beside it; the answer check must report it cannot
    // write and leave both the FIFO and the link in place.
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), RecordPath()));

    StartMan(kPlus);
    Board().MenuFileHalt_Click();
    auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kDamaged);
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    EXPECT_EQ(Bytes(outside), "precious");

    platform.dialogs.log.clear();
    SolvePlus();
    boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("クリア記録ファイル[ClearPuzzle.dat]に書き込めません。"));
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is left as it was";
    EXPECT_TRUE(QFileInfo(RecordPath()).isSymLink());
}

TEST_F(Suspend, NothingOnTheBoardKeepsTheEarlierBackup)
{
    StartMan(kPlus);
    Board().MenuFileHalt_Click();
    const QByteArray before = Bytes(BackupPath());
    Board().ResetPlay();
    // With play reset and no question path there is nothing to suspend, so the earlier backup's
    // bytes must survive the second save.
    session.question.QuestionPath.clear();
    Board().MenuFileHalt_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].text, QStringLiteral("中断保存するパズルがありません。"));
    EXPECT_EQ(Bytes(BackupPath()), before);
}

TEST_F(Suspend, ADamagedClearRecordIsReportedAndNeverAppendedTo)
{
    // The check line has one extra character, so the record counts as damaged and solving must not
    // add the path to it.
    AnsiText::WriteLines(RecordPath(), {QStringLiteral("*** Kab files check data ***x"), QStringLiteral("/x/a.dat")});
    const QByteArray before = Bytes(RecordPath());
    StartMan(kPlus);
    SolvePlus();
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kDamaged);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ファイル選択エラー"));
    EXPECT_EQ(Bytes(RecordPath()), before);
}

TEST_F(Suspend, SuspendedPuzzleButtonChecksTheFirstLine)
{
    frmFileSel& f = FileSelForm(settings, session, sizes);
    f.show();
    // No backup exists yet, so the first click gets the not-found message.
    f.cmdHalt_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].text, QStringLiteral("中断情報ファイルが見つかりません。"));
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("ファイルエラー"));

    // A first line that differs from the magic by one trailing character is refused, and the form
    // stays open with nothing chosen.
    AnsiText::WriteLines(BackupPath(), {QStringLiteral("*** Kab Backup Data ***!")});
    f.cmdHalt_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 2u);
    EXPECT_EQ(platform.dialogs.Boxes()[1].text, QStringLiteral("ファイルが不正です。確認してください。"));
    EXPECT_EQ(platform.dialogs.Boxes()[1].title, QStringLiteral("ファイル選択エラー"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.SuspendedPuzzleChosen());

    // A backup whose first line is the magic is accepted with no new box: the form closes, records
    // the backup as chosen and sets the job mode.
    AnsiText::WriteLines(BackupPath(), {BackupFile::kMagic});
    f.cmdHalt_Click();
    EXPECT_EQ(platform.dialogs.Boxes().size(), 2u);
    EXPECT_TRUE(f.SuspendedPuzzleChosen());
    EXPECT_EQ(f.Chosen(), settings.HomeFolder + QStringLiteral("HaltData.bak"));
    EXPECT_EQ(session.JobMode, JobMode::ReferenceOk);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
