#include "GenerateLibrary.h"

#include "GenerateOptions.h"
#include "ToolFolder.h"

#include "generator/library/LibraryPick.h"
#include "platform/CommandLine.h"
#include "puzzle/FileNames.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace velin::tools {

using namespace velin::library;

namespace {

const char kLibraryHelp[] = "Makes puzzles of the picture library: pictures a person names, at the sizes\n"
                            "where each still reads as itself, each with exactly one picture and the\n"
                            "difficulty it measures. The hint is the picture's category, the answer its\n"
                            "name. One tab-separated line per puzzle: FILE COLUMNSxROWS DIFFICULTY\n"
                            "CHANGED_CELLS MICROSECONDS ID.\n"
                            "\n"
                            "  --library        make puzzles of the library\n"
                            "  --size RxC       the size: 15x15, 20x20, 25x25, 30x30, 40x40, 50x50 or\n"
                            "                   60x60 (default 20x20); --rows R --columns C say the same\n"
                            "  --difficulty D   only pictures of difficulty D, 1 to 6\n"
                            "  --range A-B      only pictures of difficulty A to B (1-2 easy, 3-4 normal,\n"
                            "                   5-6 hard; default 1-6)\n"
                            "  --category C     only pictures of the category C (see --list)\n"
                            "  --count N        make N puzzles of different pictures, 1 to 100 (default 1)\n"
                            "  --seed S         draw the pictures from seed S (default: a random seed)\n"
                            "  --to FOLDER      write into FOLDER (default: the question folder that the\n"
                            "                   settings file names)\n"
                            "  --prefix P       start the names with kabQue, velin or nono (default nono)\n"
                            "  --first N        number the files from N, 0 to 900 (default 0), the numbers\n"
                            "                   the game's hint list shows\n"
                            "  --list           print the library: ID CATEGORY NAME and each size offered\n"
                            "                   as SIDE:DIFFICULTY\n"
                            "  --show ID        print the picture at --rows R --columns C as text\n"
                            "  --library-file F read the library from F instead of the installed one\n"
                            "\n"
                            "Exit status: 0 when every puzzle was written, 1 when the library cannot be\n"
                            "read, the set asked for has fewer pictures than asked or a write failed,\n"
                            "2 on a usage error. See velin-generate(1).\n";

const CommandLine::Program kLibraryProgram{
    .name = "velin-generate",
    .version = VELIN_VERSION,
    .usage = "--library [--size RxC] [--difficulty D|--range A-B] [--category C] [--count N] [--seed S] "
             "[--to FOLDER] [--prefix kabQue|velin|nono] [--first N] | --list | --show ID --rows R --columns C",
    .description = kLibraryHelp,
    .flags = {QStringLiteral("--library"), QStringLiteral("--list")},
    .valued = {QStringLiteral("--size"), QStringLiteral("--rows"), QStringLiteral("--columns"),
               QStringLiteral("--difficulty"), QStringLiteral("--range"), QStringLiteral("--category"),
               QStringLiteral("--count"), QStringLiteral("--seed"), QStringLiteral("--to"), QStringLiteral("--prefix"),
               QStringLiteral("--first"), QStringLiteral("--show"), QStringLiteral("--library-file")}};

int Usage(const QString& why = {})
{
    return CommandLine::UsageError(kLibraryProgram, why.isEmpty() ? nullptr : qPrintable(why));
}

QString SidesText()
{
    QStringList sides;
    for (const int side : kSides)
        sides << QStringLiteral("%1x%1").arg(side);
    return sides.join(QStringLiteral(", "));
}

} // namespace

bool AsksForLibrary(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument == u"--library" || argument == u"--list" || argument == u"--show")
            return true;
    }
    return false;
}

int RunLibrary(const QStringList& arguments, const QString& applicationDir)
{
    if (const std::optional<int> answered = CommandLine::Answer(arguments, kLibraryProgram))
        return *answered;
    bool make = false;
    bool list = false;
    QString show;
    int rows = 0;
    int columns = 0;
    PickRequest request;
    bool seeded = false;
    uint64_t seed = 0;
    int count = 1;
    QString folder;
    QString prefix = QStringLiteral("nono");
    int first = 0;
    bool rangeGiven = false;
    QString libraryPath = PictureLibrary::DefaultPath(applicationDir);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--library") {
            make = true;
            continue;
        }
        if (argument == u"--list") {
            list = true;
            continue;
        }
        if (!kLibraryProgram.valued.contains(argument))
            return Usage(argument.startsWith(u'-') ? QString() : QStringLiteral("%1 is not an option").arg(argument));
        if (i + 1 >= arguments.size())
            return Usage(QStringLiteral("%1 needs a value").arg(argument));
        const QString value = arguments.at(++i);
        if (argument == u"--size") {
            static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})[xX×](\\d{1,3})$"));
            const auto match = pattern.match(value);
            if (!match.hasMatch())
                return Usage(QStringLiteral("the size is ROWSxCOLUMNS, one of %1").arg(SidesText()));
            rows = match.captured(1).toInt();
            columns = match.captured(2).toInt();
        } else if (argument == u"--rows" || argument == u"--columns") {
            const std::optional<int> side = NumberIn(value, 1, 999);
            if (!side)
                return Usage(QStringLiteral("the rows and the columns are whole numbers"));
            (argument == u"--rows" ? rows : columns) = *side;
        } else if (argument == u"--difficulty" || argument == u"--range") {
            if (rangeGiven)
                return Usage(QStringLiteral("give --difficulty or --range, once"));
            rangeGiven = true;
            const QStringList ends = value.split(u'-');
            const std::optional<int> lo = NumberIn(ends.value(0), 1, 6);
            const std::optional<int> hi = NumberIn(ends.value(ends.size() - 1), 1, 6);
            if (!lo || !hi || *lo > *hi || ends.size() > 2 || (argument == u"--difficulty" && ends.size() != 1) ||
                (argument == u"--range" && ends.size() != 2))
                return Usage(argument == u"--difficulty"
                                 ? QStringLiteral("the difficulty of a library puzzle is 1 to 6")
                                 : QStringLiteral("the range is two difficulties from 1 to 6, as 1-2"));
            request.range = Range{*lo, *hi};
        } else if (argument == u"--category") {
            request.category = value;
        } else if (argument == u"--count") {
            const std::optional<int> n = NumberIn(value, 1, 100);
            if (!n)
                return Usage(QStringLiteral("the count is 1 to 100"));
            count = *n;
        } else if (argument == u"--seed") {
            const std::optional<uint64_t> given = SeedOf(value);
            if (!given)
                return Usage(QStringLiteral("the seed is a whole number from 0 to 18446744073709551615"));
            seed = *given;
            seeded = true;
        } else if (argument == u"--to") {
            folder = value;
        } else if (argument == u"--prefix") {
            prefix = PrefixOf(value);
            if (prefix.isEmpty())
                return Usage(QStringLiteral("the prefix is one of kabQue, velin, nono"));
        } else if (argument == u"--first") {
            const std::optional<int> n = NumberIn(value, 0, FileNames::kLastQuestionNumber);
            if (!n)
                return Usage(QString::fromLatin1(kFirstNumberUsage));
            first = *n;
        } else if (argument == u"--show") {
            show = value;
        } else if (argument == u"--library-file") {
            libraryPath = value;
        }
    }
    if (int(make) + int(list) + int(!show.isEmpty()) != 1)
        return Usage(QStringLiteral("give one of --library, --list and --show"));
    if (rows == 0 && columns == 0 && show.isEmpty())
        rows = columns = 20;
    if (rows != columns || std::find(std::begin(kSides), std::end(kSides), rows) == std::end(kSides))
        return Usage(QStringLiteral("the library has pictures at %1").arg(SidesText()));
    request.side = rows;

    PictureLibrary library;
    QString error;
    if (!library.Load(libraryPath, error)) {
        std::fprintf(stderr, "velin-generate: %s\n", qPrintable(error));
        return 1;
    }
    QTextStream out(stdout);
    if (list) {
        for (const LibraryPicture& picture : library.Pictures()) {
            QStringList sides;
            for (const Offer& offer : picture.offers)
                sides << QStringLiteral("%1:%2").arg(offer.side).arg(offer.difficulty);
            out << picture.id << '\t' << picture.category << '\t' << picture.name << '\t' << sides.join(u' ') << '\n';
        }
        return 0;
    }
    if (!show.isEmpty()) {
        const LibraryPicture* picture = library.Find(show);
        if (!picture) {
            std::fprintf(stderr, "velin-generate: the library has no picture %s\n", qPrintable(show));
            return 1;
        }
        const Offer* offer = picture->At(request.side);
        if (!offer) {
            std::fprintf(stderr, "velin-generate: %s is not offered at %dx%d\n", qPrintable(show), rows, columns);
            return 1;
        }
        out << picture->id << '\t' << picture->category << '\t' << picture->name << '\t' << columns << 'x' << rows
            << '\t' << offer->difficulty << '\t' << offer->changed << '\n';
        for (const QString& row : generator::TextRows(offer->picture))
            out << row << '\n';
        return 0;
    }
    if (!request.category.isEmpty() && !library.Categories().contains(request.category))
        return Usage(QStringLiteral("the categories are %1").arg(library.Categories().join(QStringLiteral(", "))));
    const std::optional<QString> prepared = tools::PrepareFolder(folder, kLibraryProgram);
    if (!prepared)
        return 2;
    folder = *prepared;
    if (!seeded)
        seed = QRandomGenerator::system()->generate();
    generator::SeededRandom random(seed);
    // A best the game keeps beside this folder under a new file's name is
    // not carried over to the new puzzle.
    generator::PuzzleWriter writer(folder, prefix, first, FileNames::PlayHistoryPath(folder));
    // The pictures of one run are all different; a person's record of
    // pictures given is the game's, not this tool's.
    GivenPictures given;
    for (int k = 0; k < count; ++k) {
        QElapsedTimer timer;
        timer.start();
        const Given made = GiveNext(library, given, QString(), request, writer, random);
        switch (made.status) {
        case Given::Status::Written:
            out << made.path << '\t' << columns << 'x' << rows << '\t' << made.offer->difficulty << '\t'
                << made.offer->changed << '\t' << timer.nsecsElapsed() / 1000 << '\t' << made.picture->id << '\n';
            out.flush();
            continue;
        case Given::Status::NothingLeft:
            std::fprintf(stderr, "velin-generate: the library has %d pictures of that size, difficulty and category\n",
                         k);
            return 1;
        case Given::Status::NoFreeNumber:
            std::fprintf(stderr, "velin-generate: %s\n",
                         qPrintable(FileNames::NoFreeNumberReason(prefix, folder, first)));
            return 1;
        case Given::Status::WriteFailed:
            break;
        }
        std::fprintf(stderr, "velin-generate: cannot write %s: %s\n", qPrintable(made.path), qPrintable(made.error));
        return 1;
    }
    return 0;
}

} // namespace velin::tools
