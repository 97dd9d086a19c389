// The command-line manners of every installed program, run as a person would
// from a terminal: --help and --version answer on standard output and exit 0
// (the game too, with no display at all), an unknown option is named on
// standard error with the usage and exits 2, and "--" ends the options.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QStringList errLines;
};

// Runs `program` with no display, so that a program that tried to open a
// window could not.
ProgramRun Start(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)};
}

struct Program {
    const char* name;
    const char* path;
};

const Program kPrograms[] = {{"velin", VELIN_GAME},
                             {"velin-check", VELIN_CHECK},
                             {"velin-import", VELIN_IMPORT},
                             {"velin-generate", VELIN_GENERATE}};
const Program kTools[] = {
    {"velin-check", VELIN_CHECK}, {"velin-import", VELIN_IMPORT}, {"velin-generate", VELIN_GENERATE}};

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput)
{
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const QString name = QString::fromLatin1(program.name);
        ProgramRun run = Start(program.path, {QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: %1 ").arg(name))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("--version")));
        EXPECT_TRUE(run.errLines.isEmpty()) << run.errLines.join(u'\n').toStdString();

        run = Start(program.path, {QStringLiteral("--version")});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, QStringLiteral("%1 %2\n").arg(name, QStringLiteral(VELIN_VERSION)));
        EXPECT_TRUE(run.errLines.isEmpty());
    }
    // The environment has no display: the game itself, started plainly,
    // cannot open its window there.
    const ProgramRun game = Start(QStringLiteral(VELIN_GAME), {});
    EXPECT_EQ(game.exitCode, 2);
}

TEST(CommandLine, HelpWinsWhereverItStandsAmongTheOptions)
{
    const ProgramRun run = Start(QStringLiteral(VELIN_CHECK), {QStringLiteral("--grid"), QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: velin-check ")));
}

TEST(CommandLine, AnUnknownOptionIsNamedWithTheUsage)
{
    // Alone, after a file and before one: refused before anything is read
    // or written.
    const QStringList cases[] = {{QStringLiteral("--bogus")},
                                 {QStringLiteral("a.dat"), QStringLiteral("--bogus")},
                                 {QStringLiteral("-x"), QStringLiteral("a.dat")}};
    for (const Program& tool : kTools) {
        for (const QStringList& arguments : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(tool.name, arguments.join(u' ')).toStdString());
            const ProgramRun run = Start(tool.path, arguments);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
            ASSERT_EQ(run.errLines.size(), 2);
            const QString unknown = arguments.first().startsWith(u'-') ? arguments.first() : arguments.last();
            EXPECT_EQ(run.errLines[0], QStringLiteral("%1: unknown option %2").arg(tool.name, unknown));
            EXPECT_TRUE(run.errLines[1].startsWith(QStringLiteral("usage: %1 ").arg(tool.name)));
        }
    }
}

TEST(CommandLine, DoubleDashEndsTheOptions)
{
    // A file whose name starts with a dash is read as a file after "--".
    QTemporaryDir dir;
    const QString odd = dir.filePath(QStringLiteral("-odd.dat"));
    ProgramRun run = Start(QStringLiteral(VELIN_CHECK), {QStringLiteral("--"), odd});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.startsWith(odd + QStringLiteral("\tunreadable\t"))) << run.out.toStdString();

    run = Start(QStringLiteral(VELIN_IMPORT), {QStringLiteral("--to"), dir.path(), QStringLiteral("--"), odd});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(odd + QStringLiteral("\trefused\t"))) << run.out.toStdString();
}

} // namespace
