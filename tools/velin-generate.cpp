// velin-generate --rows R --columns C [--difficulty D] [--count N] [--seed S]
//                [--symmetric] [--from IMAGE [--invert]] [--to FOLDER]
//                [--prefix kabQue|velin|nono] [--first N]
// velin-generate --library ... | --list | --show ID (GenerateLibrary.h)
//
// Makes new puzzles with exactly one picture, at the difficulty asked for,
// from random drawn pictures (mirror images with --symmetric), or makes an
// image into a puzzle by changing as few cells as it takes. Each is written
// as a question file into FOLDER (default: the question folder of the
// settings file) under the next free name PREFIX + number + ".dat", never
// over a file that exists. One tab-separated line per puzzle:
//
//   FILE  COLUMNSxROWS  DIFFICULTY  CHANGED_CELLS  MICROSECONDS
//
// Puzzle k of a run is made from seed S + k, and a seed gives the same
// puzzle on every machine; the comment of each file names its seed. Exit
// status: 0 when every puzzle was written, 1 when any could not be made
// within its budget, the image could not be made into a puzzle or a write
// failed (the run stops there, keeping what it wrote), 2 on a usage error.
#include "GenerateLibrary.h"
#include "GenerateOptions.h"
#include "ToolFolder.h"
#include "generator/GeneratedQuestion.h"
#include "generator/Generator.h"
#include "generator/ImageReading.h"
#include "platform/CommandLine.h"
#include "puzzle/FileNames.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

using namespace velin;
using namespace velin::generator;

namespace {

// Becomes kProgram's description; the ranges it states are the ones main checks: sides through
// kSmallestSide and kLargestSide, difficulty through kEasiest and kHardest, count 1 to 100, first
// 0 to FileNames::kLastQuestionNumber.
const char kGenerateHelp[] = "Makes new puzzles with exactly one picture at the difficulty asked for, from\n"
                             "random drawn pictures or from an image, and writes each as a question file\n"
                             "named PREFIX + three digits + .dat, passing over every number whose file\n"
                             "exists. One tab-separated line per puzzle: FILE COLUMNSxROWS DIFFICULTY\n"
                             "CHANGED_CELLS MICROSECONDS.\n"
                             "\n"
                             "  --rows R        rows of the puzzle, 5 to 60\n"
                             "  --columns C     columns of the puzzle, 5 to 60\n"
                             "  --difficulty D  1 to 7 (default 3): 1-5 line logic in more and more\n"
                             "                  sweeps, 6 needs probing, 7 needs search\n"
                             "  --count N       make N puzzles, 1 to 100 (default 1)\n"
                             "  --seed S        make puzzle k from seed S + k (default: a random seed);\n"
                             "                  each file's comment names its seed\n"
                             "  --symmetric     pictures that are their own mirror image\n"
                             "  --from IMAGE    make the image (PNG, JPEG, BMP, GIF, SVG) into a puzzle of\n"
                             "                  at most R x C cells, keeping its proportions\n"
                             "  --invert        with --from: fill the light cells instead of the dark ones\n"
                             "  --to FOLDER     write into FOLDER (default: the question folder that the\n"
                             "                  settings file names)\n"
                             "  --prefix P      start the names with kabQue, velin or nono (default nono)\n"
                             "  --first N       number the files from N, 0 to 900 (default 0); the game's\n"
                             "                  hint list shows the numbers 000 to 900 only, and no file\n"
                             "                  is numbered above them\n"
                             "  --library       make puzzles of the picture library instead (see\n"
                             "                  velin-generate --library --help)\n"
                             "  --help          print this text and exit\n"
                             "  --version       print the version and exit\n"
                             "\n"
                             "Exit status: 0 when every puzzle was written, 1 when any could not be made\n"
                             "within its budget, the image could not be used or a write failed, 2 on a\n"
                             "usage error or when no folder is known. See velin-generate(1).\n";
// main's loop treats an argument as taking a value exactly when it is in .valued, so a new valued
// option must be listed here and also handled in that loop's if-chain; listed but unhandled, its
// value is consumed and silently dropped.
const CommandLine::Program kProgram{
    .name = "velin-generate",
    .version = VELIN_VERSION,
    .usage = "--rows R --columns C [--difficulty D] [--count N] [--seed S] [--symmetric] [--from IMAGE "
             "[--invert]] [--to FOLDER] [--prefix kabQue|velin|nono] [--first N]",
    .description = kGenerateHelp,
    .flags = {QStringLiteral("--symmetric"), QStringLiteral("--invert")},
    .valued = {QStringLiteral("--rows"), QStringLiteral("--columns"), QStringLiteral("--difficulty"),
               QStringLiteral("--count"), QStringLiteral("--seed"), QStringLiteral("--from"), QStringLiteral("--to"),
               QStringLiteral("--prefix"), QStringLiteral("--first")}};

// Forwards to CommandLine::UsageError; main returns the result directly as the exit status, so
// every usage path ends the run here.
int Usage(const char* why = nullptr)
{
    return CommandLine::UsageError(kProgram, why);
}

// Options holds the parsed command line; givenDifficulty, givenCount and seeded record whether an
// option was typed at all, because the defaults (3, 1, seed 0) cannot tell a typed "--difficulty
// 3" or "--seed 0" from an absent one, and main needs that to refuse them beside --from.
struct Options {
    int rows = 0;
    int columns = 0;
    int difficulty = 3;
    int count = 1;
    uint64_t seed = 0;
    bool seeded = false;
    bool symmetric = false;
    bool givenDifficulty = false;
    bool givenCount = false;
    QString image;
    bool invert = false;
    QString folder;
    QString prefix = QStringLiteral("nono");
    int first = 0;
};

// Gives the phrase printed after the image path. Only Unreadable, OtherFile and TooLarge use the
// reader's reason, and Unreadable drops it when empty. NoPicture breaks out to the shared return
// after the switch.
QString ProblemText(ImageProblem problem, const QString& reason)
{
    switch (problem) {
    case ImageProblem::Unreadable:
        return QStringLiteral("cannot be read as an image") +
               (reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
    case ImageProblem::Empty:
        return QStringLiteral("is empty: it holds no image");
    case ImageProblem::SingleColour:
        return QStringLiteral("is a single colour: there is no picture in it");
    case ImageProblem::NotAFile:
        return QStringLiteral("is not a regular file (a folder, a FIFO or a device): only regular files are read");
    case ImageProblem::OtherFile:
        return QStringLiteral("refers to another file (%1): only drawings whole in themselves are read").arg(reason);
    case ImageProblem::TooLarge:
        return QStringLiteral("is larger than images may be (%1; at most %2 MB of pixels)")
            .arg(reason)
            .arg(ImageReading::kPixelMegabytes);
    case ImageProblem::TooLong:
        return QStringLiteral("took too long to read and was given up (%1 s of processor time at most, %2 s in all)")
            .arg(ImageReading::kProcessorSeconds)
            .arg(ImageReading::kWallSeconds);
    case ImageProblem::NoPicture:
        break;
    }
    return QStringLiteral("gives no picture at this size: every cell comes out the same");
}

} // namespace

int main(int argc, char** argv)
{
    // An image is read by the image reader program, which Ctrl+C ends with
    // this one, and which is given up past its time bound.
    QCoreApplication application(argc, argv);
    // mid(1) drops the program's own name, so arguments holds only what the user typed.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Library mode is checked before CommandLine::Answer, so "--library --help" reaches the
    // library's own help rather than this program's.
    if (tools::AsksForLibrary(arguments))
        return tools::RunLibrary(arguments, QCoreApplication::applicationDirPath());
    // When Answer gives a status, the arguments were dealt with without making any puzzle, and
    // that status ends the run.
    if (const std::optional<int> answered = CommandLine::Answer(arguments, kProgram))
        return *answered;
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The possible value is read before the argument is known to take one; the two flags below
        // ignore it and do not advance i.
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments.at(i + 1) : QString();
        if (argument == u"--symmetric") {
            options.symmetric = true;
            continue;
        }
        if (argument == u"--invert") {
            options.invert = true;
            continue;
        }
        // An argument without a leading dash can only be a stray word, most likely an image path,
        // so the message points to --from. An unknown dashed option gets the plain usage text.
        if (!kProgram.valued.contains(argument))
            return Usage(argument.startsWith(u'-') ? nullptr : "give the image with --from");
        if (!hasValue)
            return Usage(qPrintable(QStringLiteral("%1 needs a value").arg(argument)));
        // Steps past the consumed value. A repeated option is parsed again and overwrites the
        // earlier value, so the last one wins.
        ++i;
        if (argument == u"--rows" || argument == u"--columns") {
            const std::optional<int> side = tools::NumberIn(value, kSmallestSide, kLargestSide);
            if (!side)
                return Usage("the rows and the columns are 5 to 60 each");
            (argument == u"--rows" ? options.rows : options.columns) = *side;
        } else if (argument == u"--difficulty") {
            const std::optional<int> difficulty = tools::NumberIn(value, kEasiest, kHardest);
            if (!difficulty)
                return Usage("the difficulty is 1 to 7");
            options.difficulty = *difficulty;
            options.givenDifficulty = true;
        } else if (argument == u"--count") {
            const std::optional<int> count = tools::NumberIn(value, 1, 100);
            if (!count)
                return Usage("the count is 1 to 100");
            options.count = *count;
            options.givenCount = true;
        } else if (argument == u"--seed") {
            // SeedOf accepts the whole unsigned 64-bit range, as the message states; anything else
            // is a usage error.
            const std::optional<uint64_t> seed = tools::SeedOf(value);
            if (!seed)
                return Usage("the seed is a whole number from 0 to 18446744073709551615");
            options.seed = *seed;
            options.seeded = true;
        } else if (argument == u"--from") {
            options.image = value;
        } else if (argument == u"--to") {
            options.folder = value;
        } else if (argument == u"--prefix") {
            // PrefixOf gives an empty string for an unknown prefix, and that emptiness is the only
            // failure signal checked.
            options.prefix = tools::PrefixOf(value);
            if (options.prefix.isEmpty())
                return Usage("the prefix is one of kabQue, velin, nono");
        } else if (argument == u"--first") {
            const std::optional<int> first = tools::NumberIn(value, 0, FileNames::kLastQuestionNumber);
            if (!first)
                return Usage(tools::kFirstNumberUsage);
            options.first = *first;
        }
    }
    // A side of 0 is the default and stands for "not given", since the value NumberIn returns must
    // lie inside the side range.
    if (options.rows == 0 || options.columns == 0)
        return Usage("give the size with --rows and --columns");
    if (options.image.isEmpty() && options.invert)
        return Usage("--invert goes with --from");
    // The givenX flags matter here: with --from there is one puzzle at the difficulty the image
    // measures, so the options that only steer random generation are refused even when they repeat
    // their defaults.
    if (!options.image.isEmpty() &&
        (options.givenDifficulty || options.givenCount || options.symmetric || options.seeded))
        return Usage("--from makes one puzzle of the image, at the difficulty it measures: it takes no "
                     "--difficulty, --count, --seed or --symmetric");
    // An empty folder asks PrepareFolder for the settings file's question folder. Without a folder
    // the run exits 2, the status the help text gives when no folder is known.
    const std::optional<QString> folder = tools::PrepareFolder(options.folder, kProgram);
    if (!folder)
        return 2;
    options.folder = *folder;
    // The system generator is used only when no seed was given; the seeded flag is what lets
    // "--seed 0" count as a real seed.
    if (!options.seeded)
        options.seed = QRandomGenerator::system()->generate();

    QTextStream out(stdout);
    // A best the game keeps beside this folder under a new file's name is
    // not carried over to the new puzzle.
    PuzzleWriter writer(options.folder, options.prefix, options.first, FileNames::PlayHistoryPath(options.folder));
    // Writes one puzzle and prints its line; false when the run must stop.
    const auto write = [&](const Outcome& made, const QString& comment) {
        // Each status other than NoFreeNumber and Failed counts as written. In both failure cases
        // the lambda returns false and its callers stop the run with exit 1.
        const PuzzleWriter::Written written = writer.Write(made.picture, made.difficulty, comment);
        if (written.status == PuzzleWriter::Status::NoFreeNumber) {
            std::fprintf(stderr, "velin-generate: %s\n",
                         qPrintable(FileNames::NoFreeNumberReason(options.prefix, options.folder, options.first)));
            return false;
        }
        if (written.status == PuzzleWriter::Status::Failed) {
            std::fprintf(stderr, "velin-generate: cannot write %s: %s\n", qPrintable(written.path),
                         qPrintable(written.error));
            return false;
        }
        // The line is FILE, COLUMNSxROWS, DIFFICULTY, CHANGED_CELLS, MICROSECONDS, tab-separated.
        // It is flushed at once, so lines already printed stay out even if a later write ends the
        // run.
        out << written.path << '\t' << made.picture.columns << 'x' << made.picture.rows << '\t' << made.difficulty
            << '\t' << made.changedCells << '\t' << made.micros << '\n';
        out.flush();
        return true;
    };

    if (!options.image.isEmpty()) {
        // Wait blocks until the reader gives an answer; read.reason is used only to word a
        // problem.
        ImageReading reading(options.image, options.rows, options.columns);
        const ImageRead read = reading.Wait();
        // The cells come with either a problem or a picture; a problem ends the run with 1 before
        // any write.
        const ImageCells cells = CellsOfImage(read, options.rows, options.columns, options.invert);
        if (cells.problem) {
            std::fprintf(stderr, "velin-generate: %s %s\n", qPrintable(options.image),
                         qPrintable(ProblemText(*cells.problem, read.reason)));
            return 1;
        }
        // MakeUnique changes as few cells as it takes; made.changedCells is the count printed in
        // the output line.
        const Outcome made = MakeUnique(cells.picture);
        if (!made.made) {
            std::fprintf(stderr, "velin-generate: %s could not be made into a puzzle with one picture\n",
                         qPrintable(options.image));
            return 1;
        }
        return write(made, CommentOfImage(options.image, options.invert)) ? 0 : 1;
    }

    int status = 0;
    // One kind serves the whole run: Symmetric with --symmetric, else Shapes.
    const Kind kind = options.symmetric ? Kind::Symmetric : Kind::Shapes;
    for (int k = 0; k < options.count; ++k) {
        Request request;
        request.rows = options.rows;
        request.columns = options.columns;
        request.difficulty = options.difficulty;
        request.kind = kind;
        // Puzzle k uses seed S + k. Unsigned arithmetic wraps, so S = 18446744073709551615 and k =
        // 1 give seed 0; each puzzle can be made again alone with --seed and --count 1.
        request.seed = options.seed + uint64_t(k);
        const Outcome made = Generate(request);
        // A puzzle not made within its budget only sets status 1; the loop goes on with the next
        // seed. made.attempts is printed as the budget it used.
        if (!made.made) {
            std::fprintf(stderr,
                         "velin-generate: no %dx%d puzzle of difficulty %d within the budget of %d pictures "
                         "(seed %llu)\n",
                         options.columns, options.rows, options.difficulty, made.attempts,
                         static_cast<unsigned long long>(request.seed));
            status = 1;
            continue;
        }
        // A failed write, unlike a failed generation, stops the run at once; files already written
        // are kept.
        if (!write(made, CommentOf(kind, request.seed)))
            return 1;
    }
    // 0 only when every puzzle was made and written, 1 when any generation failed.
    return status;
}
