// The picture library's tools as a person runs them: velin-make-library on
// a small set of sources (a few pictographs of the IPA font, which the
// project installs anyway, named by a small CLDR file) gives the same bytes
// every time; velin-generate --library with a seed writes the same files
// every time, lists and shows the library, and says so when the library
// file is missing or damaged.
#include "FileBytes.h"
#include "FullDisk.h"
#include "generator/library/PictureLibrary.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace velin;

struct ToolRun {
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(300000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

void WriteUtf8(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

const QString kIpaGothic = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");

// The sources: the sun, the umbrella, the telephone, the hot springs and a
// snowman without a Japanese name (left out), as CLDR and the emoji test
// file give them.
void WriteSources(const QString& folder)
{
    WriteUtf8(folder + QStringLiteral("/emoji-test.txt"),
              QStringLiteral("# group: Travel & Places\n"
                             "# subgroup: place-other\n"
                             "2668 FE0F ; fully-qualified # ♨️ E0.6 hot springs\n"
                             "# subgroup: sky & weather\n"
                             "2600 FE0F ; fully-qualified # ☀️ E0.7 sun\n"
                             "2602 FE0F ; fully-qualified # ☂️ E0.7 umbrella\n"
                             "2603 FE0F ; fully-qualified # ☃️ E0.7 snowman\n"
                             "# group: Objects\n"
                             "# subgroup: phone\n"
                             "260E FE0F ; fully-qualified # ☎️ E0.6 telephone\n"
                             "260E ; unqualified # ☎ E0.6 telephone\n"));
    WriteUtf8(folder + QStringLiteral("/cldr/annotations/ja.xml"),
              QStringLiteral("<ldml><annotations>\n"
                             "<annotation cp=\"♨\" type=\"tts\">温泉</annotation>\n"
                             "<annotation cp=\"☀\" type=\"tts\">太陽</annotation>\n"
                             "<annotation cp=\"☂\" type=\"tts\">傘</annotation>\n"
                             "<annotation cp=\"☎\" type=\"tts\">電話</annotation>\n"
                             "</annotations></ldml>\n"));
    WriteUtf8(folder + QStringLiteral("/cldr/main/ja.xml"),
              QStringLiteral("<ldml><characterLabels>\n"
                             "<characterLabel type=\"place\">場所</characterLabel>\n"
                             "<characterLabel type=\"weather\">天気</characterLabel>\n"
                             "<characterLabel type=\"objects\">物</characterLabel>\n"
                             "</characterLabels></ldml>\n"));
}

TEST(VelinMakeLibrary, TheSameSourcesGiveTheSameBytes)
{
    if (!QFileInfo::exists(kIpaGothic))
        GTEST_SKIP() << "the IPA Gothic font is not installed at " << kIpaGothic.toStdString();
    QTemporaryDir dir;
    WriteSources(dir.path());
    QByteArray made[2];
    for (int run = 0; run < 2; ++run) {
        const QString output = dir.filePath(QStringLiteral("run%1/pictures.dat").arg(run));
        const ToolRun tool =
            RunTool(QStringLiteral(VELIN_MAKE_LIBRARY),
                    {QStringLiteral("--font"), kIpaGothic, QStringLiteral("--colour-font"), QStringLiteral("none"),
                     QStringLiteral("--cldr"), dir.filePath(QStringLiteral("cldr")), QStringLiteral("--emoji-test"),
                     dir.filePath(QStringLiteral("emoji-test.txt")), QStringLiteral("--jobs"), QString::number(run + 1),
                     output});
        ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
        EXPECT_TRUE(tool.lines.contains(QStringLiteral("2603\tleft out\tno Japanese name")));
        made[run] = test::FileBytes(output);
    }
    EXPECT_EQ(made[0], made[1]);
    library::PictureLibrary library;
    QString error;
    ASSERT_TRUE(library.Load(dir.filePath(QStringLiteral("run0/pictures.dat")), error)) << error.toStdString();
    const library::LibraryPicture* umbrella = library.Find(QStringLiteral("2602"));
    ASSERT_NE(umbrella, nullptr);
    EXPECT_EQ(umbrella->name, QStringLiteral("傘"));
    EXPECT_EQ(umbrella->category, QStringLiteral("天気"));
    EXPECT_FALSE(umbrella->offers.empty());
}

TEST(VelinMakeLibrary, AReviewFolderHoldsNumberedMontagesOnlyAndTheKeyLiesOutside)
{
    if (!QFileInfo::exists(kIpaGothic))
        GTEST_SKIP() << "the IPA Gothic font is not installed at " << kIpaGothic.toStdString();
    QTemporaryDir dir;
    WriteSources(dir.path());
    WriteUtf8(dir.filePath(QStringLiteral("cldr/annotations/en.xml")),
              QStringLiteral("<ldml><annotations>\n"
                             "<annotation cp=\"☀\" type=\"tts\">sun</annotation>\n"
                             "<annotation cp=\"☂\" type=\"tts\">umbrella</annotation>\n"
                             "</annotations></ldml>\n"));
    const QString folder = dir.filePath(QStringLiteral("review"));
    const auto review = [&](const QString& key) {
        return RunTool(QStringLiteral(VELIN_MAKE_LIBRARY),
                       {QStringLiteral("--font"), kIpaGothic, QStringLiteral("--colour-font"), QStringLiteral("none"),
                        QStringLiteral("--cldr"), dir.filePath(QStringLiteral("cldr")), QStringLiteral("--emoji-test"),
                        dir.filePath(QStringLiteral("emoji-test.txt")), QStringLiteral("--review"), folder,
                        QStringLiteral("--key"), key, QStringLiteral("--sides"), QStringLiteral("15,20"),
                        QStringLiteral("--seed"), QStringLiteral("7")});
    };
    QByteArray keys[2];
    QByteArray montages[2];
    for (int run = 0; run < 2; ++run) {
        const QString key = dir.filePath(QStringLiteral("keys/review%1.tsv").arg(run));
        const ToolRun tool = review(key);
        ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
        // Montages named by side and number only, nothing else.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files),
                  (QStringList{QStringLiteral("batch-15-001.png"), QStringLiteral("batch-20-001.png")}));
        montages[run] = test::FileBytes(folder + QStringLiteral("/batch-20-001.png"));
        EXPECT_TRUE(montages[run].startsWith("\x89PNG"));
        keys[run] = test::FileBytes(key);
    }
    // The same seed gives the same boards in the same order.
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(montages[0], montages[1]);
    // The key says what each numbered board is.
    const QStringList lines = QString::fromUtf8(keys[0]).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("batch\tnumber\tid\tmethod\tsize\tname\tcategory\tenglish"));
    QStringList numbers;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 8) << line.toStdString();
        EXPECT_EQ(fields[3], QStringLiteral("line")); // no colour font, no flat drawing
        if (fields[0] == u"batch-20-001")
            numbers << fields[1];
        if (fields[2] == u"2600") {
            EXPECT_EQ(fields.mid(5),
                      (QStringList{QStringLiteral("太陽"), QStringLiteral("天気"), QStringLiteral("sun")}));
        }
    }
    QStringList expected;
    for (int n = 1; n <= int(numbers.size()); ++n)
        expected << QString::number(n);
    EXPECT_EQ(numbers, expected);
    // Beside the key, the boards shown, cell for cell.
    library::PictureLibrary shown;
    QString error;
    ASSERT_TRUE(shown.Load(dir.filePath(QStringLiteral("keys/review0.dat")), error)) << error.toStdString();
    int offers = 0;
    for (const library::LibraryPicture& picture : shown.Pictures())
        for (const library::Offer& offer : picture.offers) {
            EXPECT_TRUE(offer.side == 15 || offer.side == 20) << offer.side;
            ++offers;
        }
    EXPECT_EQ(offers, lines.size() - 1);
    // A key inside the folder would show the names: refused, nothing made.
    const ToolRun inside = review(folder + QStringLiteral("/key.tsv"));
    EXPECT_EQ(inside.exitCode, 2);
    EXPECT_TRUE(inside.errors.contains(QStringLiteral("must lie outside"))) << inside.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/key.tsv")));
}

// A board of side x side cells with one block filled, its rows and columns
// from `first` to `last`: one picture fits its clues.
library::Offer BlockBoard(int side, int first, int last)
{
    library::Offer offer;
    offer.side = side;
    offer.difficulty = 1;
    offer.picture = generator::Picture(side, side);
    for (int r = first; r <= last; ++r)
        for (int c = first; c <= last; ++c)
            offer.picture.Set(r, c, true);
    return offer;
}

// velin-make-library on the sources of WriteSources with the verdicts of
// `naming` about the boards of `reviewed` (none: left out).
ToolRun MakeWithVerdicts(const QTemporaryDir& dir, const QString& naming, const QString& reviewed,
                         const QString& output)
{
    QStringList arguments{QStringLiteral("--font"),        kIpaGothic,
                          QStringLiteral("--colour-font"), QStringLiteral("none"),
                          QStringLiteral("--cldr"),        dir.filePath(QStringLiteral("cldr")),
                          QStringLiteral("--emoji-test"),  dir.filePath(QStringLiteral("emoji-test.txt")),
                          QStringLiteral("--naming"),      naming};
    if (!reviewed.isEmpty())
        arguments << QStringLiteral("--reviewed") << reviewed;
    return RunTool(QStringLiteral(VELIN_MAKE_LIBRARY), arguments << output);
}

// A picture the viewers saw, as a review's boards file holds it: blocks,
// so that a board taken as shown cannot be mistaken for one drawn again.
library::LibraryPicture ShownPicture(const char* id, const char* name, std::vector<library::Offer> offers)
{
    return library::LibraryPicture{QString::fromUtf8(id), QStringLiteral("天気"), QString::fromUtf8(name),
                                   std::move(offers)};
}

// What review rounds leave, as velin-make-library reads it: the boards
// shown, a later round's lines after the earlier's (NAME.dat), and the
// verdicts on them below the first line (NAME.txt).
struct ReviewFiles {
    QString reviewed;
    QString naming;
};

ReviewFiles WriteReview(const QTemporaryDir& dir, const QString& name,
                        const std::vector<std::vector<library::LibraryPicture>>& rounds, const QString& verdicts)
{
    const ReviewFiles files{dir.filePath(name + QStringLiteral(".dat")), dir.filePath(name + QStringLiteral(".txt"))};
    QStringList boards = library::PictureLibrary::Lines({});
    for (const std::vector<library::LibraryPicture>& round : rounds)
        boards << library::PictureLibrary::Lines(round).mid(1);
    EXPECT_TRUE(AnsiText::WriteLines(files.reviewed, boards));
    WriteUtf8(files.naming, QStringLiteral("*** velin picture naming 1 ***\n") + verdicts);
    return files;
}

TEST(VelinMakeLibrary, WithTheViewersVerdictsAPictureIsOfferedOnlyWhereItWasNamedAsItWasShown)
{
    if (!QFileInfo::exists(kIpaGothic))
        GTEST_SKIP() << "the IPA Gothic font is not installed at " << kIpaGothic.toStdString();
    QTemporaryDir dir;
    WriteSources(dir.path());
    const auto make = [&](const QString& naming, const QString& reviewed, const QString& output) {
        return MakeWithVerdicts(dir, naming, reviewed, output);
    };
    const std::vector<library::LibraryPicture> shown{
        ShownPicture("2600", "太陽", {BlockBoard(20, 5, 14)}),
        ShownPicture("2602", "傘", {BlockBoard(20, 6, 13), BlockBoard(30, 4, 25)}),
        ShownPicture("260E", "電話", {BlockBoard(20, 7, 12)}),
        ShownPicture("2668", "温泉", {BlockBoard(30, 5, 24)}),
    };
    // The sun named at 20 x 20 by both who saw it; the umbrella by nobody
    // at 20 x 20 but at 30 x 30; the telephone by one of two; the hot
    // springs seen and named at 30 x 30 only.
    const auto [reviewed, naming] = WriteReview(dir, QStringLiteral("review"), {shown},
                                                QStringLiteral("# id\tmethod\tsize\tnamed\tsaid\n"
                                                               "2600\tline\t20\tyes\t太陽\n"
                                                               "2600\tline\t20\tyes\tお日さま\n"
                                                               "2602\tline\t20\tno\tきのこ\n"
                                                               "2602\tline\t30\tyes\t傘\n"
                                                               "260E\tline\t20\tyes\t電話\n"
                                                               "260E\tline\t20\tno\tかばん\n"
                                                               "2668\tline\t30\tyes\t温泉\n"));
    const QString output = dir.filePath(QStringLiteral("pictures.dat"));
    const ToolRun tool = make(naming, reviewed, output);
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    library::PictureLibrary library;
    QString error;
    ASSERT_TRUE(library.Load(output, error)) << error.toStdString();
    ASSERT_EQ(library.Pictures().size(), 3u);
    const library::LibraryPicture* sun = library.Find(QStringLiteral("2600"));
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(sun->At(20), nullptr);
    EXPECT_EQ(sun->At(20)->picture, shown[0].offers[0].picture);
    for (const library::Offer& offer : sun->offers)
        EXPECT_LT(offer.side, 30) << "no verdict at 30 x 30 and above";
    // Not named where it was seen, the umbrella is not offered there, nor
    // at 15 x 15, which follows 20 x 20.
    const library::LibraryPicture* umbrella = library.Find(QStringLiteral("2602"));
    ASSERT_NE(umbrella, nullptr);
    EXPECT_EQ(umbrella->At(15), nullptr);
    EXPECT_EQ(umbrella->At(20), nullptr);
    ASSERT_NE(umbrella->At(30), nullptr);
    EXPECT_EQ(umbrella->At(30)->picture, shown[1].offers[1].picture);
    // Nobody saw the hot springs at 20 x 20: not offered there.
    const library::LibraryPicture* springs = library.Find(QStringLiteral("2668"));
    ASSERT_NE(springs, nullptr);
    EXPECT_EQ(springs->At(20), nullptr);
    ASSERT_NE(springs->At(30), nullptr);
    EXPECT_TRUE(std::any_of(tool.lines.begin(), tool.lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("260E\tleft out\t電話\tno size: 15:unnamed 20:unnamed"));
    }));

    struct Refusal {
        const char* name;
        QString naming;
        QString reviewed;
        int exitCode;
        const char* says;
    };
    const QString damaged = dir.filePath(QStringLiteral("damaged.txt"));
    WriteUtf8(damaged, QStringLiteral("*** velin picture naming 1 ***\n2600\tcolour\t20\tyes\n"));
    const QString unseen = dir.filePath(QStringLiteral("unseen.txt"));
    WriteUtf8(unseen, QStringLiteral("*** velin picture naming 1 ***\n2668\tline\t20\tyes\t温泉\n"));
    const Refusal refusals[] = {
        {"a damaged verdict", damaged, reviewed, 1, "damaged.txt line 2"},
        {"a board named that nobody was shown", unseen, reviewed, 1, "no board of 2668 at 20 x 20"},
        {"verdicts without the boards", naming, QString(), 2, "usage"},
    };
    for (const Refusal& test : refusals) {
        SCOPED_TRACE(test.name);
        const QString none = dir.filePath(QStringLiteral("none.dat"));
        const ToolRun refused = make(test.naming, test.reviewed, none);
        EXPECT_EQ(refused.exitCode, test.exitCode);
        EXPECT_TRUE(refused.errors.contains(QString::fromUtf8(test.says))) << refused.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(none));
    }
}

// A second review round shows again, drawn the other way, what the first
// did not get named; its verdicts follow the first's in naming.txt and its
// boards follow the first's in reviewed.dat. A picture is offered at a side
// when any board shown there was named, as that board; where both rounds
// named one, the first round's board stays.
TEST(VelinMakeLibrary, ALaterRoundsVerdictsAddToTheEarliersAndItsBoardsArePlayed)
{
    if (!QFileInfo::exists(kIpaGothic))
        GTEST_SKIP() << "the IPA Gothic font is not installed at " << kIpaGothic.toStdString();
    QTemporaryDir dir;
    WriteSources(dir.path());
    const std::vector<library::LibraryPicture> first{
        ShownPicture("2600", "太陽", {BlockBoard(20, 5, 14)}),
        ShownPicture("2602", "傘", {BlockBoard(20, 6, 13)}),
        ShownPicture("260E", "電話", {BlockBoard(20, 7, 12)}),
    };
    const std::vector<library::LibraryPicture> second{
        ShownPicture("2600", "太陽", {BlockBoard(20, 3, 16)}),
        ShownPicture("260E", "電話", {BlockBoard(20, 2, 17)}),
    };
    // The sun named only in the second round; the umbrella in the first
    // (not shown again); the telephone in both.
    const QString firstVerdicts = QStringLiteral("2600\tline\t20\tno\t?\n"
                                                 "2602\tline\t20\tyes\t傘\n"
                                                 "260E\tline\t20\tyes\t電話\n");
    const auto [reviewed, naming] = WriteReview(dir, QStringLiteral("both"), {first, second},
                                                firstVerdicts + QStringLiteral("2600\tflat-solid\t20\tyes\t太陽\n"
                                                                               "260E\tflat-light\t20\tyes\t電話\n"));
    const QString output = dir.filePath(QStringLiteral("pictures.dat"));
    const ToolRun tool = MakeWithVerdicts(dir, naming, reviewed, output);
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    library::PictureLibrary library;
    QString error;
    ASSERT_TRUE(library.Load(output, error)) << error.toStdString();
    const auto boardAt20 = [&](const char* id) -> const generator::Picture* {
        const library::LibraryPicture* picture = library.Find(QString::fromUtf8(id));
        return picture && picture->At(20) ? &picture->At(20)->picture : nullptr;
    };
    ASSERT_NE(boardAt20("2600"), nullptr);
    EXPECT_EQ(*boardAt20("2600"), second[0].offers[0].picture);
    ASSERT_NE(boardAt20("2602"), nullptr);
    EXPECT_EQ(*boardAt20("2602"), first[1].offers[0].picture);
    ASSERT_NE(boardAt20("260E"), nullptr);
    EXPECT_EQ(*boardAt20("260E"), first[2].offers[0].picture);

    // The first round's verdicts alone, with both rounds' boards (the
    // second round's verdicts still to come): what the first round named is
    // offered as before, the sun not at all.
    const ReviewFiles firstOnly = WriteReview(dir, QStringLiteral("first"), {first, second}, firstVerdicts);
    const QString before = dir.filePath(QStringLiteral("before.dat"));
    const ToolRun earlier = MakeWithVerdicts(dir, firstOnly.naming, firstOnly.reviewed, before);
    ASSERT_EQ(earlier.exitCode, 0) << earlier.errors.toStdString();
    library::PictureLibrary earlierLibrary;
    ASSERT_TRUE(earlierLibrary.Load(before, error)) << error.toStdString();
    EXPECT_EQ(earlierLibrary.Find(QStringLiteral("2600")), nullptr);
    for (const char* id : {"2602", "260E"}) {
        const library::LibraryPicture* then = earlierLibrary.Find(QString::fromUtf8(id));
        const library::LibraryPicture* now = library.Find(QString::fromUtf8(id));
        ASSERT_NE(then, nullptr);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(library::PictureLibrary::Lines({*then}), library::PictureLibrary::Lines({*now})) << id;
    }
}

// A later round shows, of what the earlier showed at a side and nobody
// named, the picture drawn the other way, where it can be drawn so and is
// no near-copy of what was shown; and a picture the earlier never showed.
TEST(VelinMakeLibrary, ALaterRoundShowsWhatWasNotNamedDrawnTheOtherWay)
{
    if (!QFileInfo::exists(kIpaGothic))
        GTEST_SKIP() << "the IPA Gothic font is not installed at " << kIpaGothic.toStdString();
    QTemporaryDir dir;
    WriteSources(dir.path());
    const auto review = [&](const QString& key, const QStringList& verdicts) {
        return RunTool(
            QStringLiteral(VELIN_MAKE_LIBRARY),
            QStringList{QStringLiteral("--font"), kIpaGothic, QStringLiteral("--colour-font"), QStringLiteral("none"),
                        QStringLiteral("--cldr"), dir.filePath(QStringLiteral("cldr")), QStringLiteral("--emoji-test"),
                        dir.filePath(QStringLiteral("emoji-test.txt")), QStringLiteral("--review"),
                        dir.filePath(QStringLiteral("review")), QStringLiteral("--key"), key, QStringLiteral("--sides"),
                        QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("9")}
                << verdicts);
    };
    // The line drawings as the tool makes them: the telephone's was shown.
    const QString drawn = dir.filePath(QStringLiteral("keys/drawn.tsv"));
    ASSERT_EQ(review(drawn, {}).exitCode, 0);
    library::PictureLibrary lines;
    QString error;
    ASSERT_TRUE(lines.Load(dir.filePath(QStringLiteral("keys/drawn.dat")), error)) << error.toStdString();
    ASSERT_NE(lines.Find(QStringLiteral("260E")), nullptr);
    ASSERT_NE(lines.Find(QStringLiteral("260E"))->At(20), nullptr);

    // The first round: the hot springs shown as lines, the umbrella and the
    // telephone as flat shapes (the telephone's board the line drawing
    // itself), none named; the sun never shown.
    const std::vector<library::LibraryPicture> first{
        ShownPicture("2668", "温泉", {BlockBoard(20, 5, 14)}),
        ShownPicture("2602", "傘", {BlockBoard(20, 6, 13)}),
        ShownPicture("260E", "電話", {*lines.Find(QStringLiteral("260E"))->At(20)}),
    };
    const ReviewFiles earlier = WriteReview(dir, QStringLiteral("first"), {first},
                                            QStringLiteral("2668\tline\t20\tno\t?\n"
                                                           "2602\tflat-solid\t20\tno\t?\n"
                                                           "260E\tflat-light\t20\tno\t?\n"));
    const QString key = dir.filePath(QStringLiteral("keys/second.tsv"));
    const ToolRun tool =
        review(key, {QStringLiteral("--naming"), earlier.naming, QStringLiteral("--reviewed"), earlier.reviewed});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    QFile keyFile(key);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    QStringList shown;
    for (const QString& line : QString::fromUtf8(keyFile.readAll()).split(u'\n', Qt::SkipEmptyParts).mid(1))
        shown << line.section(u'\t', 2, 3);
    shown.sort();
    // The hot springs have no flat drawing without the colour font; the
    // telephone's lines are what was shown.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2600\tline"), QStringLiteral("2602\tline")}));
    for (const char* why :
         {"second look\t20\tno flat drawing\t1", "second look\t20\tnear-copy\t1", "second look\t20\tshown\t2"})
        EXPECT_TRUE(tool.lines.contains(QString::fromUtf8(why))) << why << "\n" << tool.lines.join(u'\n').toStdString();
}

// A library of three pictures at 20 x 20, all offered.
QString SmallLibrary(const QTemporaryDir& dir)
{
    std::vector<library::LibraryPicture> pictures;
    const char* names[] = {"ネコ", "イヌ", "ウマ"};
    for (int i = 0; i < 3; ++i) {
        library::LibraryPicture picture{
            QStringLiteral("1F40%1").arg(i), QStringLiteral("動物"), QString::fromUtf8(names[i]), {}};
        library::Offer offer;
        offer.side = 20;
        offer.difficulty = 1;
        offer.picture = generator::Picture(20, 20);
        for (int r = 2; r < 18; ++r)
            for (int c = 2; c < 10 + 3 * i; ++c)
                offer.picture.Set(r, c, true);
        picture.offers.push_back(offer);
        pictures.push_back(picture);
    }
    const QString path = dir.filePath(QStringLiteral("pictures.dat"));
    EXPECT_TRUE(AnsiText::WriteLines(path, library::PictureLibrary::Lines(pictures)));
    return path;
}

TEST(VelinGenerateLibrary, ASeedWritesTheSameFilesAndNoPictureTwice)
{
    QTemporaryDir dir;
    const QString libraryFile = SmallLibrary(dir);
    QByteArray first[3];
    for (int run = 0; run < 2; ++run) {
        const QString folder = dir.filePath(QStringLiteral("out%1").arg(run));
        const ToolRun tool = RunTool(QStringLiteral(VELIN_GENERATE),
                                     {QStringLiteral("--library"), QStringLiteral("--size"), QStringLiteral("20x20"),
                                      QStringLiteral("--range"), QStringLiteral("1-2"), QStringLiteral("--count"),
                                      QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("42"),
                                      QStringLiteral("--to"), folder, QStringLiteral("--library-file"), libraryFile});
        ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
        ASSERT_EQ(tool.lines.size(), 3);
        QStringList answers;
        for (int k = 0; k < 3; ++k) {
            const QByteArray bytes = test::FileBytes(folder + QStringLiteral("/nono00%1.dat").arg(k));
            answers << AnsiText::Decode(bytes).section(QStringLiteral("\r\n"), 1, 1);
            if (run == 0)
                first[k] = bytes;
            else
                EXPECT_EQ(bytes, first[k]);
        }
        answers.sort();
        EXPECT_EQ(answers, (QStringList{QStringLiteral("イヌ"), QStringLiteral("ウマ"), QStringLiteral("ネコ")}));
    }
    // A fourth picture is not there: the three are written, and it says so.
    const ToolRun more =
        RunTool(QStringLiteral(VELIN_GENERATE),
                {QStringLiteral("--library"), QStringLiteral("--count"), QStringLiteral("4"), QStringLiteral("--to"),
                 dir.filePath(QStringLiteral("more")), QStringLiteral("--library-file"), libraryFile});
    EXPECT_EQ(more.exitCode, 1);
    EXPECT_EQ(more.lines.size(), 3);
    EXPECT_TRUE(more.errors.contains(QStringLiteral("the library has 3 pictures of that size")))
        << more.errors.toStdString();
    // A folder that takes no more: the run stops, says why in the system's
    // words, and keeps nothing half written.
    const QString full = dir.filePath(QStringLiteral("full"));
    test::FileSizeLimit limit(64);
    const ToolRun stopped =
        RunTool(QStringLiteral(VELIN_GENERATE), {QStringLiteral("--library"), QStringLiteral("--to"), full,
                                                 QStringLiteral("--library-file"), libraryFile});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_TRUE(stopped.errors.contains(QStringLiteral("cannot write ") + full + QStringLiteral("/nono000.dat: ") +
                                        QString::fromLocal8Bit(std::strerror(EFBIG))))
        << stopped.errors.toStdString();
    EXPECT_TRUE(QDir(full).entryList(QDir::Files).isEmpty());
}

TEST(VelinGenerateLibrary, ListsAndShowsTheLibraryAndRefusesWhatItHasNot)
{
    QTemporaryDir dir;
    const QString libraryFile = SmallLibrary(dir);
    const ToolRun list = RunTool(QStringLiteral(VELIN_GENERATE),
                                 {QStringLiteral("--list"), QStringLiteral("--library-file"), libraryFile});
    ASSERT_EQ(list.exitCode, 0) << list.errors.toStdString();
    EXPECT_EQ(list.lines.value(0), QStringLiteral("1F400\t動物\tネコ\t20:1"));
    const ToolRun show =
        RunTool(QStringLiteral(VELIN_GENERATE),
                {QStringLiteral("--show"), QStringLiteral("1f401"), QStringLiteral("--rows"), QStringLiteral("20"),
                 QStringLiteral("--columns"), QStringLiteral("20"), QStringLiteral("--library-file"), libraryFile});
    ASSERT_EQ(show.exitCode, 0) << show.errors.toStdString();
    ASSERT_EQ(show.lines.size(), 21);
    EXPECT_EQ(show.lines[0], QStringLiteral("1F401\t動物\tイヌ\t20x20\t1\t0"));
    EXPECT_EQ(show.lines[3], QStringLiteral("..###########......."));

    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"a size the library has not", {"--library", "--size", "21x21"}, 2, "the library has pictures at 15x15"},
        {"not square", {"--library", "--rows", "20", "--columns", "30"}, 2, "the library has pictures at"},
        {"difficulty 7", {"--library", "--difficulty", "7"}, 2, "the difficulty of a library puzzle is 1 to 6"},
        {"a range upside down", {"--library", "--range", "4-3"}, 2, "the range is two difficulties"},
        {"an unknown category", {"--library", "--category", "鳥", "--to", "x"}, 2, "the categories are 動物"},
        // The game's hint list shows no number past 900: none is written.
        {"a number the hint list does not show", {"--library", "--first", "901"}, 2, "0 to 900"},
        {"a picture it has not", {"--show", "1F999", "--rows", "20", "--columns", "20"}, 1, "has no picture 1F999"},
        {"not at that size", {"--show", "1F400", "--rows", "30", "--columns", "30"}, 1, "not offered at 30x30"},
        {"two modes", {"--list", "--library"}, 2, "give one of --library, --list and --show"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ToolRun tool = RunTool(QStringLiteral(VELIN_GENERATE),
                                     test.arguments + QStringList{QStringLiteral("--library-file"), libraryFile});
        EXPECT_EQ(tool.exitCode, test.exitCode);
        EXPECT_TRUE(tool.errors.contains(QString::fromUtf8(test.says))) << tool.errors.toStdString();
    }
}

TEST(VelinGenerateLibrary, AMissingOrDamagedLibrarySaysSoAndTheOtherKindsStillWork)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.dat"));
    ASSERT_TRUE(AnsiText::WriteLines(damaged, {library::kMagic, QStringLiteral("1F408\t動物\tネコ\t20:1:0:AAAA")}));
    for (const QString& file : {damaged, dir.filePath(QStringLiteral("none.dat"))}) {
        const ToolRun tool =
            RunTool(QStringLiteral(VELIN_GENERATE), {QStringLiteral("--library"), QStringLiteral("--to"),
                                                     dir.filePath("out"), QStringLiteral("--library-file"), file});
        EXPECT_EQ(tool.exitCode, 1);
        EXPECT_TRUE(tool.errors.contains(QStringLiteral("絵のライブラリのファイル"))) << tool.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/nono000.dat"))));
    }
    const ToolRun shapes =
        RunTool(QStringLiteral(VELIN_GENERATE),
                {QStringLiteral("--rows"), QStringLiteral("10"), QStringLiteral("--columns"), QStringLiteral("10"),
                 QStringLiteral("--difficulty"), QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("1"),
                 QStringLiteral("--to"), dir.filePath("out")});
    EXPECT_EQ(shapes.exitCode, 0) << shapes.errors.toStdString();
}

} // namespace
