// velin-import [--to FOLDER] [--prefix kabQue|velin|nono] [--first N] FILE...
//
// Brings puzzles in from the formats people share: .non text files, XML
// puzzle sets of the web collection of paint-by-number puzzles, and the
// game's own question files (to renumber a set). Each puzzle becomes a
// question file in FOLDER (default: the question folder of the settings
// file) named PREFIX + number + ".dat", numbered from N (default 0) on,
// passing over every number whose file exists in any letter case. One
// tab-separated line per puzzle:
//
//   SOURCE  FILE     COLUMNSxROWS  DIFFICULTY  VERDICT
//   SOURCE  refused  REASON
//
// VERDICT is what the analysis found (unique, multiple, or unknown when its
// time ran out); the difficulty comes from it. A puzzle with several
// pictures is written and named on the standard error, as is a comment with
// characters the code page lacks. Exit status: 0 when every puzzle was
// written and none has several pictures, 1 otherwise, 2 on a usage error.
#include "ToolFolder.h"
#include "exchange/ExchangePuzzle.h"
#include "exchange/Importer.h"
#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

using namespace velin;

namespace {

const char kImportHelp[] = "Brings puzzles in from .non text files, XML puzzle sets and the game's own\n"
                           "question files, and writes each as a question file named PREFIX + three\n"
                           "digits + .dat, passing over every number whose file exists. One\n"
                           "tab-separated line per puzzle: SOURCE FILE COLUMNSxROWS DIFFICULTY VERDICT,\n"
                           "or SOURCE refused REASON.\n"
                           "\n"
                           "  --to FOLDER    write into FOLDER (default: the question folder that the\n"
                           "                 settings file names)\n"
                           "  --prefix P     start the names with kabQue, velin or nono (default nono)\n"
                           "  --first N      number the files from N, 0 to 900 (default 0); the game's\n"
                           "                 hint list shows the numbers 000 to 900 only, and no file\n"
                           "                 is numbered above them\n"
                           "  --help         print this text and exit\n"
                           "  --version      print the version and exit\n"
                           "\n"
                           "A puzzle with several pictures is written and named on the standard error.\n"
                           "Exit status: 0 when every puzzle was written and none has several pictures,\n"
                           "1 when any was refused or has several pictures, 2 on a usage error or when no\n"
                           "folder is known. See velin-import(1).\n";
const CommandLine::Program kProgram{
    .name = "velin-import",
    .version = VELIN_VERSION,
    .usage = "[--to FOLDER] [--prefix kabQue|velin|nono] [--first N] FILE...",
    .description = kImportHelp,
    .valued = {QStringLiteral("--to"), QStringLiteral("--prefix"), QStringLiteral("--first")}};

int Usage(const char* why = nullptr)
{
    return CommandLine::UsageError(kProgram, why);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (const std::optional<int> answered = CommandLine::Answer(arguments, kProgram))
        return *answered;
    Exchange::ImportSettings settings;
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--") {
            files << arguments.mid(i + 1);
            break;
        } else if (argument == u"--to" && hasValue) {
            settings.folder = arguments.at(++i);
        } else if (argument == u"--prefix" && hasValue) {
            const QString prefix = arguments.at(++i);
            settings.prefix.clear();
            for (const QString& known : Exchange::kPrefixes)
                if (known.compare(prefix, Qt::CaseInsensitive) == 0)
                    settings.prefix = known;
            if (settings.prefix.isEmpty())
                return Usage("the prefix is one of kabQue, velin, nono");
        } else if (argument == u"--first" && hasValue) {
            bool ok = false;
            settings.first = arguments.at(++i).toInt(&ok);
            if (!ok || settings.first < 0 || settings.first > Exchange::kLastNumber)
                return Usage("the first number is 0 to 900, the numbers the hint list shows");
        } else if (argument.startsWith(u'-') && argument != u"-") {
            return Usage();
        } else {
            files << argument;
        }
    }
    if (files.isEmpty())
        return Usage();
    const std::optional<QString> folder = tools::PrepareFolder(settings.folder, kProgram);
    if (!folder)
        return 2;
    settings.folder = *folder;

    QTextStream out(stdout);
    // The game keeps its bests in the folder above its question folder.
    Exchange::Importer importer(settings, FileNames::PlayHistoryPath(settings.folder));
    int status = 0;
    for (const QString& file : files) {
        Exchange::ReadPuzzles(file, [&](Exchange::Puzzle&& puzzle) {
            const Exchange::ImportResult result = importer.Import(puzzle);
            if (result.written) {
                out << result.source << '\t' << result.file << '\t' << result.columns << 'x' << result.rows << '\t'
                    << result.difficulty << '\t' << search::VerdictWord(result.verdict) << '\n';
                // Written, as the difficulty table allows, but not a puzzle
                // a person can solve by reasoning alone.
                if (result.verdict == search::Verdict::Multiple)
                    status = 1;
            } else {
                out << result.source << "\trefused\t" << result.reason << '\n';
                status = 1;
            }
            out.flush();
            for (const QString& note : result.notes)
                std::fprintf(stderr, "velin-import: %s: %s\n", qPrintable(result.source), qPrintable(note));
        });
    }
    return status;
}
