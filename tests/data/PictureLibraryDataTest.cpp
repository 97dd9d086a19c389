// The picture library kept in data/Library: at 20 x 20 and 30 x 30 the
// boards blind viewers named, as they saw them; every puzzle with exactly
// one picture at the difficulty it says; and the file what
// velin-make-library makes of the installed sources and the verdicts
// (where the sources are installed).
#include "generator/library/PictureLibrary.h"
#include "solver/search/Difficulty.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

using namespace velin;
using namespace velin::library;

const QString kLibrary = QStringLiteral(VELIN_DATA_DIR "/Library/pictures.dat");
const QString kNaming = QStringLiteral(VELIN_DATA_DIR "/Library/naming.txt");
const QString kReviewed = QStringLiteral(VELIN_DATA_DIR "/Library/reviewed.dat");

const PictureLibrary& Library()
{
    static PictureLibrary library;
    static bool loaded = false;
    if (!loaded) {
        QString error;
        loaded = library.Load(kLibrary, error);
        EXPECT_TRUE(loaded) << error.toStdString();
    }
    return library;
}

// The viewers' verdicts (data/Library/naming.txt): the (id, side) pairs a
// viewer named, and those seen and not named.
struct Verdicts {
    std::set<std::pair<QString, int>> named;
    std::set<std::pair<QString, int>> seen;
};

Verdicts ReadVerdicts()
{
    Verdicts verdicts;
    QFile file(kNaming);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kNaming.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        if (line.startsWith(u'#') || fields.size() < 4)
            continue;
        verdicts.seen.insert({fields[0], fields[2].toInt()});
        if (fields[3] == u"yes")
            verdicts.named.insert({fields[0], fields[2].toInt()});
    }
    return verdicts;
}

// At 20 x 20 and 30 x 30, the sides the viewers saw, a picture is offered
// exactly where a viewer named it, as the board that viewer saw.
TEST(PictureLibraryData, At20And30EveryPuzzleIsTheBoardAViewerNamed)
{
    const Verdicts verdicts = ReadVerdicts();
    ASSERT_FALSE(verdicts.named.empty());
    // The boards of every round, a later round's after the earlier's.
    PictureLibrary shown;
    QString error;
    ASSERT_TRUE(shown.Load(kReviewed, error, PictureLibrary::Repeats::Kept)) << error.toStdString();
    std::map<std::pair<QString, int>, std::vector<const Offer*>> boards;
    for (const LibraryPicture& picture : shown.Pictures())
        for (const Offer& offer : picture.offers)
            boards[{picture.id, offer.side}].push_back(&offer);
    std::set<std::pair<QString, int>> offered;
    for (const LibraryPicture& picture : Library().Pictures()) {
        EXPECT_FALSE(picture.offers.empty()) << picture.id.toStdString();
        for (const int side : {20, 30})
            if (const Offer* offer = picture.At(side)) {
                SCOPED_TRACE(picture.id.toStdString() + " at " + std::to_string(side));
                offered.insert({picture.id, side});
                const std::vector<const Offer*>& seen = boards[{picture.id, side}];
                EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const Offer* board) {
                    return board->picture == offer->picture && board->difficulty == offer->difficulty;
                }));
            }
        // A side seen and not named is not offered, nor is 15 x 15 after it.
        if (verdicts.seen.count({picture.id, 20}) && !verdicts.named.count({picture.id, 20})) {
            EXPECT_EQ(picture.At(15), nullptr) << picture.id.toStdString();
        }
    }
    EXPECT_EQ(offered, verdicts.named);
}

// One case per side, so that ctest runs them side by side.
class EverySide : public testing::TestWithParam<int> {};

TEST_P(EverySide, EveryPuzzleHasExactlyOnePictureAtTheDifficultyItSays)
{
    search::AnalysisOptions options;
    options.budgetMs = 20000; // a busy machine must not turn a verdict into "unknown"
    int puzzles = 0;
    for (const LibraryPicture& picture : Library().Pictures())
        if (const Offer* offer = picture.At(GetParam())) {
            ++puzzles;
            const search::Analysis analysis = search::Analyse(generator::CluesOf(offer->picture), options);
            ASSERT_EQ(analysis.verdict, search::Verdict::Unique) << picture.id.toStdString();
            ASSERT_EQ(search::DifficultyOf(analysis), offer->difficulty) << picture.id.toStdString();
        }
    EXPECT_GT(puzzles, 0);
}

INSTANTIATE_TEST_SUITE_P(PictureLibraryData, EverySide, testing::ValuesIn(kSides));

// The tool's sources as Debian installs them; the reason to skip when one
// is missing.
QString MissingSource()
{
    for (const char* source :
         {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
          "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "/usr/share/unicode/cldr/common/annotations/ja.xml",
          "/usr/share/unicode/emoji/emoji-test.txt"})
        if (!QFileInfo::exists(QString::fromUtf8(source)))
            return QStringLiteral("%1 is not installed (scripts/make-library installs the sources)").arg(source);
    return {};
}

TEST(PictureLibraryData, IsWhatTheToolMakesOfTheInstalledSources)
{
    if (const QString missing = MissingSource(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    // Every 97th picture: a spread over the categories that stays quick.
    QStringList ids;
    for (size_t i = 0; i < Library().Pictures().size(); i += 97)
        ids << Library().Pictures()[i].id;
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("pictures.dat"));
    QProcess tool;
    tool.start(QStringLiteral(VELIN_MAKE_LIBRARY), {QStringLiteral("--naming"), kNaming, QStringLiteral("--reviewed"),
                                                    kReviewed, QStringLiteral("--only"), ids.join(u','), output});
    ASSERT_TRUE(tool.waitForFinished(600000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    PictureLibrary made;
    QString error;
    ASSERT_TRUE(made.Load(output, error)) << error.toStdString();
    ASSERT_EQ(made.Pictures().size(), size_t(ids.size()));
    for (const LibraryPicture& picture : made.Pictures()) {
        const LibraryPicture* kept = Library().Find(picture.id);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(PictureLibrary::Lines({picture}), PictureLibrary::Lines({*kept}))
            << picture.id.toStdString() << " differs from its sources; run scripts/make-library";
    }
}

// The sequences joined by U+200D that are things of their own are
// pictures, drawn by the colour font as one picture (its ligatures are
// found without the variation selectors); a man's version of a person is
// not another picture.
TEST(PictureLibraryData, JoinedEmojiOfTheirOwnArePictures)
{
    if (const QString missing = MissingSource(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("keys/key.tsv"));
    QProcess tool;
    tool.start(QStringLiteral(VELIN_MAKE_LIBRARY),
               {QStringLiteral("--review"), dir.filePath(QStringLiteral("review")), QStringLiteral("--key"), key,
                QStringLiteral("--method"), QStringLiteral("auto"), QStringLiteral("--sides"), QStringLiteral("30"),
                QStringLiteral("--only"),
                QStringLiteral("1F43B-200D-2744,2764-200D-1F525,1F9D1-200D-1F680,1F468-200D-1F680")});
    ASSERT_TRUE(tool.waitForFinished(600000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile file(key);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList shown;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts).mid(1))
        shown << line.section(u'\t', 2, 2) + u' ' + line.section(u'\t', 5, 5);
    shown.sort();
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("1F43B-200D-2744 シロクマ"), QStringLiteral("1F9D1-200D-1F680 宇宙飛行士"),
                           QStringLiteral("2764-200D-1F525 燃えるハート")}));
}

} // namespace
