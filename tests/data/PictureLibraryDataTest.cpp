// The picture library kept in data/Library: over a thousand named pictures,
// enough of them in each range a person asks for, every puzzle with exactly
// one picture at the difficulty it says, and the file what
// velin-make-library makes of the installed sources (where they are).
#include "generator/library/PictureLibrary.h"
#include "solver/search/Difficulty.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace velin;
using namespace velin::library;

const QString kLibrary = QStringLiteral(VELIN_DATA_DIR "/Library/pictures.dat");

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

TEST(PictureLibraryData, OverAThousandPicturesAndThreeHundredEachEasyAndNormalAt20And30)
{
    const PictureLibrary& library = Library();
    EXPECT_GE(library.Pictures().size(), 1000u);
    std::map<std::pair<int, int>, int> counts; // (side, range) -> pictures
    for (const LibraryPicture& picture : library.Pictures()) {
        EXPECT_FALSE(picture.offers.empty()) << picture.id.toStdString();
        for (const Offer& offer : picture.offers)
            ++counts[{offer.side, (offer.difficulty + 1) / 2}];
    }
    for (const int side : {20, 30}) {
        SCOPED_TRACE(side);
        EXPECT_GE((counts[{side, 1}]), 300); // 易しい 1-2
        EXPECT_GE((counts[{side, 2}]), 300); // 普通 3-4
    }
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

TEST(PictureLibraryData, IsWhatTheToolMakesOfTheInstalledSources)
{
    const QString font = QStringLiteral("/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf");
    const QString colour = QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    const QString cldr = QStringLiteral("/usr/share/unicode/cldr/common/annotations/ja.xml");
    const QString emoji = QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt");
    for (const QString& source : {font, colour, cldr, emoji})
        if (!QFileInfo::exists(source))
            GTEST_SKIP() << source.toStdString() << " is not installed (scripts/make-library installs the sources)";
    // Every 97th picture: a spread over the categories that stays quick.
    QStringList ids;
    for (size_t i = 0; i < Library().Pictures().size(); i += 97)
        ids << Library().Pictures()[i].id;
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("pictures.dat"));
    QProcess tool;
    tool.start(QStringLiteral(VELIN_MAKE_LIBRARY), {QStringLiteral("--only"), ids.join(u','), output});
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
            << picture.id.toStdString()
            << " differs from its sources; run velin-make-library data/Library/pictures.dat";
    }
}

} // namespace
