// velin-generate as a user runs it: seeded runs that write the same files
// every time, the default folder from the settings file, an image made into
// a puzzle, and the exit status of each way a run can go wrong, with
// nothing written where nothing should be.
#include "FileBytes.h"
#include "settings/SettingsFile.h"

#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace velin;

// The result of one run of the tool: exitCode stays -1 unless the process exited normally, lines
// holds stdout split at newlines with empty lines dropped, and errors holds all of stderr in one
// string.
struct ToolRun {
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

// Runs the program at VELIN_GENERATE with XDG_CONFIG_HOME set to configHome, so each test decides
// which velin/velin.ini the tool can find there, or that there is none at all.
ToolRun Generate(const QStringList& arguments, const QString& configHome)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only this variable is replaced; the rest of the test's environment passes through to the
    // tool unchanged.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELIN_GENERATE), arguments);
    // Waits at most 120000 ms, which is two minutes, for the run to end.
    process.waitForFinished(120000);
    // A crash reports -1 instead of exitCode(), so a tool that dies can never match an expected
    // exit status of 0, 1 or 2.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList FilesIn(const QString& folder)
{
    // Returns only regular-file names, sorted by name, and an empty list for a folder that does
    // not exist; the failure test relies on that, because its out folder is checked after runs
    // that should never create it.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Seed 7 is run twice with the same arguments, into the settings' folder and into a --to folder,
// and the two sets of files must match byte for byte; velin-check then has to accept all three
// files with exit code 0.
TEST(VelinGenerate, ASeedWritesTheSameFilesEveryTimeAndTheGameSolvesThem)
{
    QTemporaryDir dir;
    const QString configHome = dir.filePath(QStringLiteral("config"));
    // The trailing slash matters: the paths the tool prints are compared as strings against
    // questions + name.
    const QString questions = dir.filePath(QStringLiteral("Question")) + u'/';
    QDir().mkpath(configHome + QStringLiteral("/velin"));
    QDir().mkpath(questions);
    SettingsRecord record;
    record.SettingsHeader = SettingsFile::kSolidCellsHeader;
    record.QuestionFolder = questions;
    // The tool reads this file through XDG_CONFIG_HOME, and the first run below has no --to, so
    // its files can only land in QuestionFolder.
    ASSERT_TRUE(SettingsFile::Write(configHome + QStringLiteral("/velin/velin.ini"), record, false));

    // 12 rows and 15 columns, difficulty 2, three puzzles from seed 7, numbered from 10; the
    // expected files are nono010.dat, nono011.dat and nono012.dat.
    const QStringList asked = {
        QStringLiteral("--rows"),       QStringLiteral("12"), QStringLiteral("--columns"), QStringLiteral("15"),
        QStringLiteral("--difficulty"), QStringLiteral("2"),  QStringLiteral("--count"),   QStringLiteral("3"),
        QStringLiteral("--seed"),       QStringLiteral("7"),  QStringLiteral("--first"),   QStringLiteral("10")};
    // Into the settings' question folder, then into another.
    const ToolRun first = Generate(asked, configHome);
    const QString again = dir.filePath(QStringLiteral("again"));
    // These are the same arguments plus --to, so the folder is the only difference; the byte
    // comparison below shows that the folder does not change what is written.
    const ToolRun second = Generate(asked + QStringList{QStringLiteral("--to"), again}, configHome);
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    ASSERT_EQ(second.exitCode, 0) << second.errors.toStdString();
    ASSERT_EQ(first.lines.size(), 3);
    for (int k = 0; k < 3; ++k) {
        // Each line has five tab-separated fields: the written path, the size as columns x rows
        // (15x12 for these arguments), the difficulty, a count that is zero or more, and a number
        // above zero.
        const QStringList fields = first.lines[k].split(u'\t');
        ASSERT_EQ(fields.size(), 5) << first.lines[k].toStdString();
        // The number is padded to three digits with zeros, so k = 2 gives 10 + 2 = 12 and the name
        // nono012.dat.
        const QString name = QStringLiteral("nono%1.dat").arg(10 + k, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(fields[0], questions + name);
        EXPECT_EQ(fields[1], QStringLiteral("15x12"));
        EXPECT_EQ(fields[2], QStringLiteral("2"));
        EXPECT_GE(fields[3].toInt(), 0);
        EXPECT_GT(fields[4].toLongLong(), 0);
        EXPECT_EQ(test::FileBytes(questions + name), test::FileBytes(again + u'/' + name)) << name.toStdString();
    }
    // Each file names its own seed, so one of a run can be made alone.
    const ToolRun alone =
        Generate({QStringLiteral("--rows"), QStringLiteral("12"), QStringLiteral("--columns"), QStringLiteral("15"),
                  QStringLiteral("--difficulty"), QStringLiteral("2"), QStringLiteral("--seed"), QStringLiteral("9"),
                  QStringLiteral("--to"), dir.filePath(QStringLiteral("alone"))},
                 configHome);
    // Seed 9 is 7 plus index 2, so this lone run should rebuild the third file of the seed-7 run;
    // with no --first it is written as nono000.dat.
    ASSERT_EQ(alone.exitCode, 0);
    // All but the hint, which carries the file's number.
    const auto afterHint = [](const QByteArray& bytes) { return bytes.mid(bytes.indexOf("\r\n")); };
    EXPECT_EQ(afterHint(test::FileBytes(dir.filePath(QStringLiteral("alone/nono000.dat")))),
              afterHint(test::FileBytes(questions + QStringLiteral("nono012.dat"))));

    // All three files of the seed-7 run go to velin-check in one call, and exit code 0 is taken as
    // every one of them solving; stdout is printed if it fails.
    QProcess check;
    check.start(QStringLiteral(VELIN_CHECK),
                {questions + QStringLiteral("nono010.dat"), questions + QStringLiteral("nono011.dat"),
                 questions + QStringLiteral("nono012.dat")});
    check.waitForFinished(60000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

// Every bad run must print nothing on stdout, name its cause on stderr and leave the out folder
// empty; usage errors exit with 2 and runs that cannot be done exit with 1.
TEST(VelinGenerate, ExitStatusAndNothingWrittenWhenARunCannotBeDone)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QStringList to = {QStringLiteral("--to"), out};
    const QStringList size = {QStringLiteral("--rows"), QStringLiteral("20"), QStringLiteral("--columns"),
                              QStringLiteral("20")};
    const QString single = dir.filePath(QStringLiteral("red.png"));
    // An image with a single colour gives nothing to draw a puzzle from, and the expected refusal
    // names its path.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(single));
    const QString disc = dir.filePath(QStringLiteral("disc.png"));
    // A 200x100 image, white with a black 80x60 block; fitted into 20x20 at 2:1 it should become
    // 20 columns by 10 rows.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(QRect(60, 20, 80, 60), Qt::black);
    ASSERT_TRUE(picture.save(disc));
    // A FIFO, named or behind a drawing's link: nothing would ever come.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Mode 0600 is enough for the tool to open it; the expected refusal is that it is not a
    // regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linking = dir.filePath(QStringLiteral("linking.svg"));
    QFile drawing(linking);
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    // The image element points at the FIFO through a relative href, and the expected error names
    // that target as "(fifo)".
    drawing.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='9' "
                  "height='9'><rect width='4' height='9'/><image xlink:href='fifo' width='9' height='9'/></svg>");
    drawing.close();

    struct Case {
        QStringList arguments;
        int exitCode;
        // Only a substring is checked, so the fixed wording around it can change without breaking
        // the test.
        QString error; // a part of what stderr says
    };
    // The ranges checked here are taken from the expected messages: rows and columns 5 to 60,
    // --count 1 to 100, --difficulty 1 to 7, and --first 0 to 900; each case sits one step outside
    // its range.
    const Case cases[] = {
        {{QStringLiteral("--rows"), QStringLiteral("4"), QStringLiteral("--columns"), QStringLiteral("20")},
         2,
         QStringLiteral("5 to 60")},
        {{QStringLiteral("--rows"), QStringLiteral("20"), QStringLiteral("--columns"), QStringLiteral("61")},
         2,
         QStringLiteral("5 to 60")},
        {{QStringLiteral("--columns"), QStringLiteral("20")}, 2, QStringLiteral("--rows and --columns")},
        {size + QStringList{QStringLiteral("--count"), QStringLiteral("101")}, 2, QStringLiteral("1 to 100")},
        {size + QStringList{QStringLiteral("--count"), QStringLiteral("0")}, 2, QStringLiteral("1 to 100")},
        {size + QStringList{QStringLiteral("--difficulty"), QStringLiteral("8")}, 2, QStringLiteral("1 to 7")},
        {size + QStringList{QStringLiteral("--seed"), QStringLiteral("-1")}, 2, QStringLiteral("seed")},
        {size + QStringList{QStringLiteral("--invert")}, 2, QStringLiteral("--from")},
        {size + QStringList{QStringLiteral("--from"), disc, QStringLiteral("--difficulty"), QStringLiteral("3")}, 2,
         QStringLiteral("--difficulty")},
        {size + QStringList{QStringLiteral("--prefix"), QStringLiteral("abc")}, 2, QStringLiteral("prefix")},
        // Numbers the hint list does not show are never written.
        {size + QStringList{QStringLiteral("--first"), QStringLiteral("901")}, 2, QStringLiteral("0 to 900")},
        {size + QStringList{QStringLiteral("stray")}, 2, QStringLiteral("usage:")},
        // Five cells a side never take eleven sweeps of line logic.
        {{QStringLiteral("--rows"), QStringLiteral("5"), QStringLiteral("--columns"), QStringLiteral("5"),
          QStringLiteral("--difficulty"), QStringLiteral("4"), QStringLiteral("--seed"), QStringLiteral("3")},
         1,
         QStringLiteral("no 5x5 puzzle of difficulty 4")},
        {size + QStringList{QStringLiteral("--from"), single}, 1, single + QStringLiteral(" is a single colour")},
        {size + QStringList{QStringLiteral("--from"), dir.filePath(QStringLiteral("none.png"))}, 1,
         QStringLiteral("none.png cannot be read")},
        {size + QStringList{QStringLiteral("--from"), fifo}, 1, fifo + QStringLiteral(" is not a regular file")},
        {size + QStringList{QStringLiteral("--from"), linking}, 1,
         linking + QStringLiteral(" refers to another file (fifo)")},
    };
    for (const Case& test : cases) {
        // The trace prints the arguments, so a failure inside the loop says which case it came
        // from.
        SCOPED_TRACE(test.arguments.join(u' ').toStdString());
        // Without a settings file, so a usage error is never blamed on
        // a missing folder.
        const ToolRun run = Generate(test.arguments + to, config);
        EXPECT_EQ(run.exitCode, test.exitCode);
        EXPECT_TRUE(run.lines.isEmpty());
        EXPECT_TRUE(run.errors.contains(test.error)) << run.errors.toStdString();
        // A failed run must neither create files in out nor leave partial ones there; a folder
        // that was never made also counts as empty.
        EXPECT_TRUE(FilesIn(out).isEmpty());
    }

    // An image of another shape keeps its proportions.
    const ToolRun image = Generate(size + QStringList{QStringLiteral("--from"), disc} + to, config);
    // The 200x100 disc image becomes a single 20x10 puzzle named nono000.dat, which is the first
    // file ever written to out.
    EXPECT_EQ(image.exitCode, 0) << image.errors.toStdString();
    ASSERT_EQ(image.lines.size(), 1);
    EXPECT_EQ(image.lines[0].split(u'\t').mid(0, 2),
              (QStringList{out + QStringLiteral("/nono000.dat"), QStringLiteral("20x10")}));
    // In this test no settings file exists under config, so a run without --to has no folder to
    // write to and is a usage error.
    EXPECT_EQ(Generate(size, config).exitCode, 2);

    // A folder that takes no more: the run stops at the writer's failure,
    // says why in the system's words, and keeps what it wrote.
    test::FileSizeLimit full(64);
    // Three puzzles are asked for under the size limit, so the first can be written and the second
    // fails.
    const ToolRun stopped = Generate(size + QStringList{QStringLiteral("--count"), QStringLiteral("3")} + to, config);
    EXPECT_EQ(stopped.exitCode, 1);
    // A run that stops prints no lines, even for the file it did write.
    EXPECT_TRUE(stopped.lines.isEmpty());
    // The message names nono001.dat, the second file, and ends with the system's text for EFBIG
    // from strerror, decoded in the local 8-bit encoding.
    EXPECT_TRUE(stopped.errors.contains(QStringLiteral("cannot write ") + out + QStringLiteral("/nono001.dat: ") +
                                        QString::fromLocal8Bit(std::strerror(EFBIG))))
        << stopped.errors.toStdString();
    // The file written before the failure is kept, so nono000.dat is the only file left.
    EXPECT_EQ(FilesIn(out), QStringList{QStringLiteral("nono000.dat")});
}

} // namespace
