// The generator's run as the game's window drives it: puzzles made off the
// window's thread and written one by one, a stop that keeps what was
// written, a write that fails part way, and the numbers proposed for a
// family.
#include "generator/GenerationRun.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"

#include "FullDisk.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace velin;
using namespace velin::generator;

// Every run asks for 12 x 15 puzzles of difficulty 2, from seed 40, in the nono family starting at
// 7. Only the count varies between tests.
RunRequest Asked(const QTemporaryDir& dir, int count)
{
    RunRequest request;
    request.rows = 12;
    request.columns = 15;
    request.difficulty = 2;
    request.count = count;
    request.seed = 40;
    request.folder = dir.path() + QLatin1Char('/');
    request.prefix = QStringLiteral("nono");
    request.first = 7;
    return request;
}

// Runs the event loop until the run has finished (or a minute has passed).
void WaitFor(GenerationRun& run)
{
    QEventLoop loop;
    // The timer lets a run that never finishes end the wait, after which the test's own checks
    // fail.
    QObject::connect(&run, &GenerationRun::Finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Occupies a file name with content that a later check can recognise.
void Touch(const QTemporaryDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine\r\n");
}

TEST(GenerationRun, WritesEachPuzzleAsItIsMadeFromItsOwnSeed)
{
    QTemporaryDir dir;
    // The upper-case name still takes 008, so the three puzzles go to 007, 009 and 010.
    Touch(dir, QStringLiteral("NONO008.DAT"));
    GenerationRun run(Asked(dir, 3));
    QList<int> progress;
    QObject::connect(&run, &GenerationRun::Progress, [&](int done, int count) {
        EXPECT_EQ(count, 3);
        progress << done;
    });
    run.Start();
    // Start returns while the work goes on elsewhere, so the run still reports itself as running.
    EXPECT_TRUE(run.Running());
    WaitFor(run);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(progress, (QList<int>{1, 2, 3}));
    const GenerationRun::Result& result = run.Report();
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.failure, PuzzleWriter::Status::Written);
    ASSERT_EQ(result.written,
              (QStringList{dir.filePath(QStringLiteral("nono007.dat")), dir.filePath(QStringLiteral("nono009.dat")),
                           dir.filePath(QStringLiteral("nono010.dat"))}));
    // Puzzle k comes from seed + k, as velin-generate makes it.
    for (int k = 0; k < 3; ++k) {
        const std::optional<QuestionData> question = QuestionFile::Read(result.written.at(k));
        ASSERT_TRUE(question);
        // Puzzle k's comment matches seed 40 + k even though number 008 was skipped. The seed
        // follows the puzzle's place in the run, not its file number.
        EXPECT_EQ(question->Comment, CommentOf(Kind::Shapes, uint64_t(40 + k)));
        EXPECT_EQ(question->Difficulty, 2);
    }
}

TEST(GenerationRun, AStopKeepsThePuzzleInHandAndWhatWasWritten)
{
    // Stopping at once still writes one file, because the puzzle already being made is finished
    // and kept.
    struct Case {
        const char* when;
        int stopAfter; // stop once this many are done; 0: at once after Start
        int written;
    };
    for (const Case& c : {Case{"at once", 0, 1}, Case{"after the second", 2, 2}}) {
        SCOPED_TRACE(c.when);
        QTemporaryDir dir;
        GenerationRun run(Asked(dir, 5));
        // Stop is called from inside the Progress handler, once the given number of puzzles is
        // done.
        QObject::connect(&run, &GenerationRun::Progress, [&](int done, int) {
            if (done == c.stopAfter)
                run.Stop();
        });
        run.Start();
        if (c.stopAfter == 0)
            run.Stop();
        WaitFor(run);
        EXPECT_TRUE(run.Report().stopped);
        EXPECT_EQ(run.Report().written.size(), c.written);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.written);
        // The summary tells how many of the 5 asked for were left unmade, for example "残りの 3 個"
        // after two were written.
        EXPECT_TRUE(SummaryText(run.Report(), 5).contains(QStringLiteral("残りの %1 個").arg(5 - c.written)));
    }
}

TEST(GenerationRun, AWriteThatFailsEndsTheRunKeepingTheFilesBefore)
{
    QTemporaryDir dir;
    GenerationRun run(Asked(dir, 4));
    QByteArray first;
    std::unique_ptr<test::FileSizeLimit> fullDisk;
    // After the first file, the test keeps its bytes and installs the test's file size limit, so
    // the second write fails part way through.
    QObject::connect(&run, &GenerationRun::Progress, [&](int done, int) {
        if (done != 1)
            return;
        QFile file(run.Report().written.first());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        first = file.readAll();
        fullDisk = std::make_unique<test::FileSizeLimit>(32);
    });
    run.Start();
    WaitFor(run);
    // The limit is lifted before the files are read back.
    fullDisk.reset();
    const GenerationRun::Result& result = run.Report();
    EXPECT_EQ(result.failure, PuzzleWriter::Status::Failed);
    EXPECT_EQ(result.failedPath, dir.filePath(QStringLiteral("nono008.dat")));
    EXPECT_EQ(result.written, QStringList{dir.filePath(QStringLiteral("nono007.dat"))});
    // Only nono007.dat remains, so the failed nono008.dat leaves no partial file behind. The first
    // file's bytes are unchanged.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("nono007.dat")});
    QFile file(result.written.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), first);
    EXPECT_TRUE(WriteFailureText(result, QStringLiteral("nono")).contains(result.failedPath));
}

TEST(GenerationRun, AnImageIsMadeIntoOnePictureWithoutWritingIt)
{
    QTemporaryDir dir;
    RunRequest request = Asked(dir, 1);
    request.kind = Kind::Image;
    // A ring with a gap: one picture once a few cells are changed, or none.
    QStringList rows;
    for (int r = 0; r < 12; ++r) {
        QString row;
        for (int c = 0; c < 12; ++c) {
            // Cells whose squared distance from (6, 6) lies between 6 and 30 are filled. At (6,
            // 9), d = 9 gives '#', while (6, 6) with d = 0 and (6, 12) with d = 36 stay '.'.
            const int d = (r - 6) * (r - 6) + (c - 6) * (c - 6);
            row += d <= 30 && d >= 6 ? u'#' : u'.';
        }
        rows << row;
    }
    request.image = FromTextRows(rows);
    GenerationRun run(request);
    run.Start();
    WaitFor(run);
    const Outcome& made = run.Report().image;
    EXPECT_TRUE(made.made);
    // The picture differs from the image in exactly the cells the outcome says it changed, and no
    // file is written.
    EXPECT_EQ(made.picture.Differences(request.image), made.changedCells);
    EXPECT_TRUE(run.Report().written.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(GenerationRun, ProposesTheNumberAfterTheFamilysHighest)
{
    QTemporaryDir dir;
    // An empty folder proposes 1, not 0.
    EXPECT_EQ(ProposedFirstNumber(dir.path(), QStringLiteral("nono")), 1);
    for (const char* name : {"nono001.dat", "NONO014.DAT", "velin200.dat"})
        Touch(dir, QString::fromLatin1(name));
    // The highest nono number is 014 despite its upper-case name, so 15 is proposed. Other
    // families do not count: velin's highest is 200, giving 201.
    EXPECT_EQ(ProposedFirstNumber(dir.path(), QStringLiteral("nono")), 15);
    EXPECT_EQ(ProposedFirstNumber(dir.path(), QStringLiteral("velin")), 201);
    // The last number the hint list shows is taken: the first free one,
    // past those taken. Files numbered above it move nothing.
    for (const char* name : {"kabQue000.dat", "kabque001.dat", "kabQue900.dat"})
        Touch(dir, QString::fromLatin1(name));
    // kabQue900 is the last number the hint list shows and it is taken, so the first free number
    // counts. With 000 and 001 taken, that is 2.
    EXPECT_EQ(ProposedFirstNumber(dir.path(), QStringLiteral("kabQue")), 2);
    Touch(dir, QStringLiteral("nono950.dat"));
    // 950 lies above the hint list, so nono stays at 15.
    EXPECT_EQ(ProposedFirstNumber(dir.path(), QStringLiteral("nono")), 15);
    Touch(dir, QStringLiteral("velin900.dat"));
    // With velin900 taken, velin falls back to its first free number, which is 000.
    EXPECT_EQ(ProposedFirstNumber(dir.path(), QStringLiteral("velin")), 0);
}

TEST(GenerationRun, SaysHowManyNumbersTheHintListShowsAreFree)
{
    QTemporaryDir dir;
    for (const char* name : {"nono899.dat", "NONO900.DAT"})
        Touch(dir, QString::fromLatin1(name));
    // Numbers are counted from the start through 900. From 898 only 898 is free, since 899 and 900
    // are taken. For velin, 0 through 900 are all free, giving 901.
    EXPECT_EQ(FileNames::FreeQuestionNumbers(dir.path(), QStringLiteral("nono"), 898), 1);
    EXPECT_EQ(FileNames::FreeQuestionNumbers(dir.path(), QStringLiteral("nono"), 899), 0);
    EXPECT_EQ(FileNames::FreeQuestionNumbers(dir.path(), QStringLiteral("velin"), 0), 901);
    // The advice changes with the counts. When some numbers are free, it asks to change the count
    // or the starting number. When none are free, it asks only for the starting number, and from 0
    // it asks for nothing.
    EXPECT_EQ(TooFewNumbersText(QStringLiteral("nono"), 897, 2),
              QStringLiteral("問題ファイル名 nono897.dat～nono900.dat の空き番号は 2 個です。\n"
                             "ヒントリストに載る番号は 900 までです。作成数か開始番号を変えて下さい。"));
    EXPECT_EQ(TooFewNumbersText(QStringLiteral("nono"), 899, 0),
              QStringLiteral("問題ファイル名 nono899.dat～nono900.dat に空き番号がありません。\n"
                             "ヒントリストに載る番号は 900 までです。開始番号を変えて下さい。"));
    EXPECT_EQ(TooFewNumbersText(QStringLiteral("nono"), 0, 0),
              QStringLiteral("問題ファイル名 nono000.dat～nono900.dat に空き番号がありません。\n"
                             "ヒントリストに載る番号は 900 までです。"));
}

} // namespace
