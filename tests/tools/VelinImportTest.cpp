// velin-import as a user runs it: the default folder from the settings file,
// one line per puzzle, the exit status, and velin-check solving what it wrote.
#include "platform/Paths.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <utility>

namespace {

using namespace velin;

// Unlike the generate test's ToolRun, exitCode is taken exactly as QProcess reports it, and
// crashed records an abnormal exit or a timed-out wait, so callers check crashed before they trust
// exitCode.
struct ToolRun {
    int exitCode = -1;
    QStringList lines;
    QString errors;
    bool crashed = false;
};

// Limits for the tool's process, far above what it needs: a reader that
// hangs or swells runs into them and is ended, rather than the test.
struct Limits {
    // RLIM_INFINITY means leave this limit as the tool inherits it; the check at 249 skips such
    // entries.
    rlim_t cpuSeconds = RLIM_INFINITY;
    rlim_t addressBytes = RLIM_INFINITY;
};

// With `discardOutput` the tool's lines go nowhere, for runs of millions.
ToolRun Start(const QString& program, const QStringList& arguments, const QString& configHome, Limits limits = {},
              bool discardOutput = false)
{
    QProcess process;
    if (discardOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(environment);
    // The modifier runs in the forked child before exec, so the limits bind only the tool and
    // never the test process.
    process.setChildProcessModifier([limits] {
        for (const auto& [resource, value] :
             {std::pair{RLIMIT_CPU, limits.cpuSeconds}, std::pair{RLIMIT_AS, limits.addressBytes}}) {
            rlimit limit{};
            // Only the soft limit is lowered, and never above the hard limit: cpuSeconds 30 under
            // an unlimited hard limit gives a soft limit of 30, while a hard limit of 20 would
            // clamp it to 20. If getrlimit fails, that limit is left untouched.
            if (value != RLIM_INFINITY && getrlimit(resource, &limit) == 0) {
                limit.rlim_cur = std::min(value, limit.rlim_max);
                setrlimit(resource, &limit);
            }
        }
    });
    process.start(program, arguments);
    // Waits at most 300000 ms, which is five minutes; a run still going then is reported as
    // crashed through Timedout.
    process.waitForFinished(300000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError()),
            process.exitStatus() != QProcess::NormalExit || process.error() == QProcess::Timedout};
}

// A failed ASSERT_TRUE here leaves only this helper, and the calling test goes on. The QFile
// closes when it goes out of scope, so the bytes are on disk before the tool runs.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(VelinImport, IntoTheQuestionFolderOfTheSettings)
{
    QTemporaryDir dir;
    const QString configHome = dir.filePath(QStringLiteral("config"));
    const QString questions = dir.filePath(QStringLiteral("Question")) + u'/';
    QDir().mkpath(configHome + QStringLiteral("/velin"));
    QDir().mkpath(questions);
    SettingsRecord record;
    record.SettingsHeader = SettingsFile::kSolidCellsHeader;
    record.QuestionFolder = questions;
    ASSERT_TRUE(SettingsFile::Write(configHome + QStringLiteral("/velin/velin.ini"), record, false));

    const QString non = dir.filePath(QStringLiteral("corner.non"));
    // Row clues 2,1 and column clues 2,1 on a 2x2 grid draw an L, which has exactly one picture.
    WriteBytes(non, "title \"Corner\"\nwidth 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n");
    const QString wide = dir.filePath(QStringLiteral("wide.non"));
    // 61 columns is one past the limit of 60, so this file must be refused as 61x1.
    WriteBytes(wide, "title \"Wide\"\nwidth 61\nheight 1\nrows\n1\ncolumns\n" + QByteArray("1\n").repeated(61));
    // A question file already there keeps its number.
    WriteBytes(questions + QStringLiteral("kabQue000.dat"), "mine\r\n");

    // The prefix is given in lower case, yet the expected name is kabQue001.dat: the existing
    // kabQue000.dat keeps its number and fixes the letter case, and numbering goes on after it.
    const ToolRun run = Start(QStringLiteral(VELIN_IMPORT),
                              {QStringLiteral("--prefix"), QStringLiteral("kabque"), non, wide}, configHome);
    // Exit code 1 because one of the two inputs was refused, even though the other was written.
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 2);
    const QString written = questions + QStringLiteral("kabQue001.dat");
    // An import line holds the source, the written path, the size, a number that is 1 here, and
    // whether the solution is unique.
    EXPECT_EQ(run.lines[0], non + u'\t' + written + QStringLiteral("\t2x2\t1\tunique"));
    EXPECT_EQ(run.lines[1], wide + QStringLiteral("\trefused\tlarger than 60: 61x1"));

    // The check runs against the same config, and its second tab-separated field must read solved.
    const ToolRun check = Start(QStringLiteral(VELIN_CHECK), {written}, configHome);
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.lines.value(0).split(u'\t').value(1), QStringLiteral("solved"));

    // Without a settings file and without --to there is nowhere to write.
    EXPECT_EQ(Start(QStringLiteral(VELIN_IMPORT), {non}, dir.filePath(QStringLiteral("empty"))).exitCode, 2);
    // The prefix abc is refused with a usage error even though a question folder is known.
    EXPECT_EQ(Start(QStringLiteral(VELIN_IMPORT), {QStringLiteral("--prefix"), QStringLiteral("abc"), non}, configHome)
                  .exitCode,
              2);
}

// velin-import and velin-generate find the folder they write into alike: the
// one given with --to (else the settings' question folder, above), as the
// game finds it, letter case ignored; and they say why when there is none.
TEST(ToolFolder, BothWritingToolsFindTheirFolderAlikeAndSayWhyWhenThereIsNone)
{
    // The same fixtures serve both tools in turn, and their outputs are counted together at the
    // end.
    QTemporaryDir dir;
    const QString questions = dir.filePath(QStringLiteral("Question"));
    QDir().mkpath(questions);
    // This folder is never created, so neither tool can find a settings file under it.
    const QString noSettings = dir.filePath(QStringLiteral("config"));
    const QString non = dir.filePath(QStringLiteral("corner.non"));
    WriteBytes(non, "title \"Corner\"\nwidth 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n");
    const QString aFile = dir.filePath(QStringLiteral("notes.txt"));
    WriteBytes(aFile, "x");
    // The parent of this path is a regular file, so no folder can ever be made there; the expected
    // error repeats the path with a slash added.
    const QString underAFile = aFile + QStringLiteral("/Question");

    struct Tool {
        QString name;
        QString program;
        QStringList arguments;
    };
    const Tool tools[] = {
        {QStringLiteral("velin-import"), QStringLiteral(VELIN_IMPORT), {non}},
        {QStringLiteral("velin-generate"),
         QStringLiteral(VELIN_GENERATE),
         {QStringLiteral("--rows"), QStringLiteral("5"), QStringLiteral("--columns"), QStringLiteral("5"),
          QStringLiteral("--difficulty"), QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("1")}},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name.toStdString());
        const ToolRun nowhere = Start(tool.program, tool.arguments, noSettings);
        EXPECT_EQ(nowhere.exitCode, 2);
        EXPECT_TRUE(nowhere.lines.isEmpty());
        // startsWith is used because the usage text printed after the prefix is not fixed here.
        EXPECT_TRUE(nowhere.errors.startsWith(tool.name +
                                              QStringLiteral(": no settings file names the question folder; give one "
                                                             "with --to\nusage: ") +
                                              tool.name))
            << nowhere.errors.toStdString();

        const ToolRun unmade =
            Start(tool.program, QStringList{QStringLiteral("--to"), underAFile} + tool.arguments, noSettings);
        EXPECT_EQ(unmade.exitCode, 2);
        EXPECT_TRUE(unmade.lines.isEmpty());
        EXPECT_EQ(unmade.errors,
                  tool.name + QStringLiteral(": cannot make the folder ") + underAFile + QStringLiteral("/\n"));

        const ToolRun otherCase = Start(
            tool.program,
            QStringList{QStringLiteral("--to"), dir.filePath(QStringLiteral("QUESTION"))} + tool.arguments, noSettings);
        EXPECT_EQ(otherCase.exitCode, 0) << otherCase.errors.toStdString();
        ASSERT_EQ(otherCase.lines.size(), 1);
        EXPECT_TRUE(otherCase.lines[0].contains(questions + QStringLiteral("/nono00")))
            << otherCase.lines[0].toStdString();
    }
    // Two files: the import's 2x2 corner and generate's 5x5, each one written through the QUESTION
    // spelling.
    EXPECT_EQ(QDir(questions).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("QUESTION"))));
}

TEST(VelinImport, RefusesWhatTheGameCouldNotReadBackAndNeverWritesThroughALink)
{
    QTemporaryDir dir;
    const QString questions = dir.filePath(QStringLiteral("Question")) + u'/';
    QDir().mkpath(questions);
    const QString longTitle = dir.filePath(QStringLiteral("long.non"));
    // 8200 x's plus the two quotes make 8202 bytes, ten more than the 8192 allowed.
    WriteBytes(longTitle, "title \"" + QByteArray(8200, 'x') + "\"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n");
    // 100,000 uses of one entity of 220 characters: 22 MB once expanded.
    const QString entities = dir.filePath(QStringLiteral("entities.xml"));
    WriteBytes(entities, "<?xml version=\"1.0\"?>\n<!DOCTYPE puzzleset [<!ENTITY a \"" + QByteArray(220, 'y') +
                             "\">]>\n<puzzleset><puzzle><title>" + QByteArray("&a;").repeated(100000) +
                             "</title><clue type=\"rows\"><line><count>1</count></line></clue>"
                             "<clue type=\"columns\"><line><count>1</count></line></clue></puzzle></puzzleset>\n");
    // The first free name is a link that leads nowhere.
    const QString corner = dir.filePath(QStringLiteral("corner.non"));
    WriteBytes(corner, "title \"Corner\"\nwidth 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n");
    // The first free name is a dangling symbolic link to ../gone.dat; the tool must refuse to
    // write through it.
    ASSERT_TRUE(QFile::link(QStringLiteral("../gone.dat"), questions + QStringLiteral("nono000.dat")));

    const ToolRun run =
        Start(QStringLiteral(VELIN_IMPORT), {QStringLiteral("--to"), questions, longTitle, entities, corner},
              dir.filePath(QStringLiteral("config")));
    // All three inputs are refused, so the exit code is 1 and no file is added.
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 3);
    EXPECT_EQ(run.lines[0], longTitle + QStringLiteral("\trefused\ttitle longer than a line of a question file may be: "
                                                       "8202 bytes, at most 8192"));
    // Only the start of the message is fixed; the rest of the parser's wording is not checked.
    EXPECT_TRUE(run.lines[1].startsWith(entities + QStringLiteral("\trefused\tunreadable: its entities would expand")))
        << run.lines[1].toStdString();
    EXPECT_EQ(run.lines[2], corner + QStringLiteral("\trefused\tcannot write ") + questions +
                                QStringLiteral("nono000.dat: a symbolic link that leads out of its folder, to "
                                               "something other than a regular file, or nowhere"));
    // Writing through the link would have created gone.dat next to the Question folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone.dat"))));
    // QDir::System is needed to list the dangling link, which QDir::Files alone would not show;
    // the link must be the only entry left.
    EXPECT_EQ(QDir(questions).entryList(QDir::Files | QDir::System), QStringList{"nono000.dat"});
}

TEST(VelinImport, WebExportsAndPuzzlesWithSeveralPictures)
{
    QTemporaryDir dir;
    const QString questions = dir.filePath(QStringLiteral("Question")) + u'/';
    const QString config = dir.filePath(QStringLiteral("config"));
    // Builds a set with one puzzle in the collection's XML form: the column clue lines first, then
    // the row clue lines.
    const auto set = [](const QByteArray& columns, const QByteArray& rows) {
        return "<?xml version=\"1.0\"?>\n<!DOCTYPE pbn SYSTEM \"http://webpbn.com/pbn-0.3.dtd\">\n"
               "<puzzleset><puzzle type=\"grid\" defaultcolor=\"black\"><title>T</title>\n"
               "<clues type=\"columns\">" +
               columns + "</clues>\n<clues type=\"rows\">" + rows + "</clues>\n</puzzle></puzzleset>\n";
    };
    const QByteArray one = "<line><count>1</count></line>";
    const QByteArray two = "<line><count>2</count></line>";
    // An L, as the collection exports it: one picture.
    const QString corner = dir.filePath(QStringLiteral("corner.xml"));
    // Columns 2,1 and rows 1,2 give an L, a single picture.
    WriteBytes(corner, set(two + one, one + two));
    const QStringList to{QStringLiteral("--to"), questions};
    const ToolRun unique = Start(QStringLiteral(VELIN_IMPORT), to + QStringList{corner}, config);
    // Questions is never made in this test; the tool creates it on its own, and the first file
    // there is nono000.dat.
    EXPECT_EQ(unique.exitCode, 0);
    EXPECT_EQ(unique.lines, QStringList{corner + u'\t' + questions + QStringLiteral("nono000.dat\t2x2\t1\tunique")});
    EXPECT_EQ(unique.errors, QString());

    // A diagonal of 2 x 2 has two pictures: written, and said.
    const QString diagonal = dir.filePath(QStringLiteral("diagonal.xml"));
    // Every clue is 1 on a 2x2 grid, so either diagonal fits.
    WriteBytes(diagonal, set(one + one, one + one));
    const ToolRun several = Start(QStringLiteral(VELIN_IMPORT), to + QStringList{diagonal}, config);
    // The file is still written, as nono001.dat after the first run's file, but a puzzle with
    // several pictures makes the exit code 1 and adds a warning on stderr.
    EXPECT_EQ(several.exitCode, 1);
    EXPECT_EQ(several.lines,
              QStringList{diagonal + u'\t' + questions + QStringLiteral("nono001.dat\t2x2\t7\tmultiple")});
    EXPECT_EQ(several.errors,
              QStringLiteral("velin-import: ") + diagonal + QStringLiteral(": several pictures fit the clues\n"));
}

TEST(VelinImport, HostileFilesAreRefusedWithinBoundsOfTimeAndMemory)
{
    QTemporaryDir dir;
    const QString questions = dir.filePath(QStringLiteral("Question")) + u'/';
    // 100,000 entities, each naming the next.
    QByteArray chain = "<?xml version=\"1.0\"?>\n<!DOCTYPE puzzleset [\n";
    // Entity a0 names a1, which names a2, and so on up to a99999, which names a100000, which is
    // never declared; the expected refusal is given at a depth of 32.
    for (int i = 0; i < 100000; ++i)
        chain += "<!ENTITY a" + QByteArray::number(i) + " \"&a" + QByteArray::number(i + 1) + ";\">\n";
    chain += "]>\n<puzzleset><puzzle><title>&a0;</title></puzzle></puzzleset>\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        // A case with an empty refusal runs with stdout discarded; only the exit code and crashed
        // are checked for it.
        QString refusal; // empty: a line for each of a million puzzles, not read
    } cases[] = {
        {"chain.xml", chain, QStringLiteral("unreadable: its entities refer to one another more than 32 deep")},
        {"ampersands.non",
         "title \"" + QByteArray(2 * 1024 * 1024, '&') + "\"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n",
         QStringLiteral("title longer than a line of a question file may be: 2097154 bytes, at most 8192")},
        {"goal.non", "width 1\nheight 33000000\ngoal \"" + QByteArray(33000000, '1') + "\"\n",
         QStringLiteral("larger than 60: 1x33000000")},
        {"empty.xml", "<puzzleset>" + QByteArray("<puzzle/>").repeated(1000000) + "</puzzleset>", QString()},
    };
    // Each took from seconds to minutes, or gigabytes, or ended the tool;
    // each now takes a fraction of a second and little memory.
    Limits limits;
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer slows the tool down, and reserves far more address space
    // than any limit here for itself.
    limits.cpuSeconds = 300;
#else
    // Going over the CPU soft limit makes the system signal the tool, so a run that spins ends as
    // crashed rather than stalling the test.
    limits.cpuSeconds = 30;
    // 512 << 20 is 512 MiB of address space for the tool.
    limits.addressBytes = rlim_t{512} << 20;
#endif
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        WriteBytes(path, c.bytes);
        const ToolRun run = Start(QStringLiteral(VELIN_IMPORT), {QStringLiteral("--to"), questions, path},
                                  dir.filePath(QStringLiteral("config")), limits, c.refusal.isEmpty());
        // crashed covers death by a signal, including those that the limits above cause, and a run
        // that outlived the wait in Start.
        EXPECT_FALSE(run.crashed) << c.name << ": " << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, 1) << c.name;
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(run.lines, QStringList{path + QStringLiteral("\trefused\t") + c.refusal}) << c.name;
        }
        QFile::remove(path);
    }
    // No case may leave a file; the folder may not exist at all, and that also gives an empty
    // list.
    EXPECT_TRUE(QDir(questions).entryList(QDir::Files).isEmpty());
}

} // namespace
