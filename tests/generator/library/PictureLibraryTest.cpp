// The picture library's logic without a window: drawings made into cells
// that keep their outlines, cells changed for uniqueness only where the
// shape does not show it, the library file and its damage, and the record
// of pictures given, so nothing comes twice before a set is used up.
#include "generator/library/PictureLibrary.h"
#include "FileBytes.h"
#include "LibraryFixture.h"
#include "authoring/ExistingQuestion.h"
#include "generator/library/GivenPictures.h"
#include "generator/library/KeepShapeRepair.h"
#include "generator/library/LibraryPick.h"
#include "generator/library/OfferChoice.h"
#include "generator/library/Rendering.h"
#include "platform/AnsiText.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace velin;
using namespace velin::library;
using generator::FromTextRows;
using generator::Picture;

// A ring of the given stroke (pixels) on a drawing of 300 x 300, with a
// speck of one pixel beside it when asked.
Drawing Ring(int stroke, bool speck = false)
{
    // Every pixel starts blank at 0, and the band below is inked at 255; the drawing uses only
    // these two values.
    Drawing drawing;
    drawing.side = 300;
    drawing.ink.assign(300 * 300, 0);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            // This is the distance from the centre of the 300-pixel square, which lies between
            // pixels 149 and 150. A pixel is inked when that distance is from 140 - stroke to 140,
            // so Ring(3) is a band about three pixels wide with an outer diameter of 280.
            const double d = std::hypot(x - 149.5, y - 149.5);
            if (d <= 140 && d >= 140 - stroke)
                drawing.ink[size_t(y * 300 + x)] = 255;
        }
    // The speck sits at the centre, about 0.7 pixels from it and some 137 pixels from a thin band,
    // so it is a lone pixel inside the ring's hole.
    if (speck)
        drawing.ink[size_t(150 * 300 + 150)] = 255;
    return drawing;
}

// At side 20 each cell spans 300 / 20 = 15 pixels, so a 3-pixel stroke fills at most a fifth of a
// cell's width. At each of the three sides, Render must still find a passing rendering that is one
// piece with one opening.
TEST(LibraryRendering, AThinOutlineStaysOneClosedPieceWherePlainThresholdingBreaksIt)
{
    const Renderer renderer(Ring(3, true));
    for (const int side : {15, 20, 30}) {
        SCOPED_TRACE(side);
        const Rendering best = renderer.Render(side);
        EXPECT_TRUE(best.measure.passes);
        EXPECT_EQ(FilledPieces(best.picture).size(), 1u); // the speck is not a stray dot
        EXPECT_EQ(Openings(best.picture).size(), 1u);     // the ring is closed
        // Without thickening, a stroke of a hundredth of the drawing covers
        // too little of any cell: the outline falls apart or vanishes.
        EXPECT_FALSE(renderer.RenderWith(side, 0, 50).measure.passes);
    }
}

// A drawing inked everywhere has no outline or opening to show, so Render at side 20 must report
// that it does not pass.
TEST(LibraryRendering, TheGateRefusesASolidBlock)
{
    Drawing block;
    block.side = 300;
    block.ink.assign(300 * 300, 255);
    EXPECT_FALSE(Renderer(block).Render(20).measure.passes);
}

// A square outline of the given stroke, as wide as Ring's circle.
Drawing Frame(int stroke)
{
    // The square runs from pixel 10 to 289 on both axes, 280 wide like the ring. A pixel is inked
    // when its distance to the nearest side is under stroke, so with stroke 3 columns 10 to 12 are
    // inked and column 13 is not.
    Drawing drawing;
    drawing.side = 300;
    drawing.ink.assign(300 * 300, 0);
    for (int y = 10; y < 290; ++y)
        for (int x = 10; x < 290; ++x)
            if (std::min({x - 10, y - 10, 289 - x, 289 - y}) < stroke)
                drawing.ink[size_t(y * 300 + x)] = 255;
    return drawing;
}

// Each case pairs two drawings with whether PrintsAlike should match their PrintOf results. The
// speck case shows that one stray pixel must not break a match.
TEST(LibraryPrints, NearDuplicatesLookAlikeButThinDrawingsOfDifferentThingsDoNot)
{
    struct Case {
        const char* name;
        Drawing a;
        Drawing b;
        bool alike;
    };
    const Case cases[] = {
        {"the same bold ring, one with a speck", Ring(40), Ring(40, true), true},
        {"a bold ring and a bold frame", Ring(40), Frame(40), false},
        // Thin strokes cover no square of the print half: both prints are
        // all but empty, yet a circle is not a square.
        {"a thin ring and a thin frame", Ring(3), Frame(3), false},
    };
    // SCOPED_TRACE adds the case's name to any failure message from the check below.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PrintsAlike(PrintOf(test.a), PrintOf(test.b)), test.alike);
    }
}

// ChangeKeepsShape flips the cell at row r, column c and says whether the filled pieces and
// openings stay as they were. Clearing the corner (1, 1) of a 3 x 3 block leaves one piece with no
// hole, while clearing its centre (2, 2) opens a window.
TEST(LibraryRepair, OnlyCellsWhoseChangeKeepsThePiecesAndOpenings)
{
    struct Case {
        const char* name;
        QStringList rows;
        int r;
        int c;
        bool keeps;
    };
    const Case cases[] = {
        {"edge of a block", {".....", ".###.", ".###.", ".###.", "....."}, 1, 1, true},
        {"blank beside a block", {".....", ".###.", ".###.", ".....", "....."}, 3, 2, true},
        {"middle of a bar splits it", {".....", ".....", "#####", ".....", "....."}, 2, 2, false},
        {"an eye filled", {".....", ".###.", ".#.#.", ".###.", "....."}, 2, 2, false},
        {"a lone dot removed", {".....", ".....", "..#..", ".....", "....."}, 2, 2, false},
        {"a new dot", {".....", ".....", ".....", ".....", "....."}, 2, 2, false},
        {"a window opened", {".....", ".###.", ".###.", ".###.", "....."}, 2, 2, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ChangeKeepsShape(FromTextRows(test.rows), test.r, test.c), test.keeps);
    }
}

// The picture must first be shown to be ambiguous, so the repair has work to do. The checks then
// hold the repair to changing only the cells it lists, while keeping the three blocks, the frame
// and the frame's window.
TEST(LibraryRepair, MakesAnAmbiguousPictureUniqueKeepingItsPiecesAndOpenings)
{
    // Two blocks whose corners the clues let swap, and a frame with a window.
    Picture picture = FromTextRows({
        "..........",
        ".##....##.",
        ".##....##.",
        "...##.....",
        "...##.....",
        "..........",
        ".#####....",
        ".#...#....",
        ".#####....",
        "..........",
    });
    // MakeUniqueKeepingShape edits picture in place, so a copy is kept to count the differences
    // and to compare pieces and openings afterwards.
    const Picture before = picture;
    search::AnalysisOptions options;
    ASSERT_EQ(search::Analyse(generator::CluesOf(picture), options).verdict, search::Verdict::Multiple);
    const ShapeRepair repair = MakeUniqueKeepingShape(picture, 10, options);
    ASSERT_TRUE(repair.unique);
    EXPECT_FALSE(repair.changed.empty());
    // Each listed change must be a distinct cell that really differs, so the number of differing
    // cells equals the length of changed.
    EXPECT_EQ(picture.Differences(before), int(repair.changed.size()));
    EXPECT_EQ(FilledPieces(picture).size(), FilledPieces(before).size());
    EXPECT_EQ(Openings(picture), Openings(before));
}

// The flat picture has five diagonal pairs that the clues cannot tell from the swapped pairs.
// Choose on it alone gives no offer, so ChooseFlatElseLines must fall back to the line drawing and
// report no flat tone.
TEST(LibraryChoice, FlatShapesNoFewCellsMakeUniqueGiveWayToTheLineDrawing)
{
    // Five pairs of diagonal cells, each of which the clues let swap: more
    // changes than a 15 x 15 puzzle may take.
    Rendering flat;
    flat.picture = FromTextRows({
        "...............",
        ".#.............",
        "..#............",
        "...............",
        "....#..........",
        ".....#.........",
        "...............",
        ".......#.......",
        "........#......",
        "...............",
        "..........#....",
        "...........#...",
        "...............",
        ".............#.",
        "..............#",
    });
    flat.measure.passes = true;
    flat.flatTone = FlatTone::Solid;
    Rendering line;
    line.picture = FromTextRows({
        "...............",
        "...............",
        "...............",
        "...####........",
        "...####........",
        "...#######.....",
        "...#######.....",
        "...#######.....",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
    });
    line.measure.passes = true;
    search::AnalysisOptions options;
    bool linesDrawn = false;
    // The lambda records that it ran, so the test can tell whether ChooseFlatElseLines asked for
    // the line drawings at all.
    const auto lines = [&] {
        linesDrawn = true;
        return std::vector<Rendering>{line};
    };

    EXPECT_FALSE(Choose({flat}, 15, kAnyRange, options).offer);
    const Choice choice = ChooseFlatElseLines({flat}, lines, 15, kAnyRange, options);
    ASSERT_TRUE(choice.offer);
    EXPECT_EQ(choice.offer->picture, line.picture);
    EXPECT_FALSE(choice.flatTone);

    // Flat shapes that can be made unique keep their place; the lines are
    // not drawn at all.
    Rendering uniqueFlat = line;
    uniqueFlat.flatTone = FlatTone::Solid;
    linesDrawn = false;
    const Choice kept = ChooseFlatElseLines({uniqueFlat}, lines, 15, kAnyRange, options);
    ASSERT_TRUE(kept.offer);
    EXPECT_EQ(kept.flatTone, FlatTone::Solid);
    EXPECT_FALSE(linesDrawn);
}

std::vector<LibraryPicture> Samples()
{
    return test::LibrarySamples();
}

// A failure to write is reported through EXPECT_FALSE, but the path is returned either way.
QString WriteLibrary(const QTemporaryDir& dir, const std::vector<LibraryPicture>& pictures)
{
    const QString path = test::WriteLibrary(dir.path(), pictures);
    EXPECT_FALSE(path.isEmpty());
    return path;
}

// All four samples come back: Find takes the id in lower case, and the cat has a 20 x 20 offer
// equal to the sample's second offer but none at 30. Categories lists each category once, in the
// order shown.
TEST(PictureLibraryFile, ReadsBackWhatWasWritten)
{
    QTemporaryDir dir;
    PictureLibrary library;
    QString error;
    ASSERT_TRUE(library.Load(WriteLibrary(dir, Samples()), error)) << error.toStdString();
    ASSERT_EQ(library.Pictures().size(), 4u);
    const LibraryPicture* cat = library.Find(QStringLiteral("1f408"));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->name, QStringLiteral("ネコ"));
    ASSERT_NE(cat->At(20), nullptr);
    EXPECT_EQ(cat->At(20)->picture, Samples()[0].offers[1].picture);
    EXPECT_EQ(cat->At(30), nullptr);
    EXPECT_EQ(library.Categories(),
              (QStringList{QStringLiteral("動物"), QStringLiteral("旅行"), QStringLiteral("食事と飲み物")}));
}

// good is the line at index 1 of what Lines gives for the samples, and field is its fourth
// tab-separated field. Each case builds a line from them that must be refused: 21 replaces the
// field's first two characters, difficulty 7 replaces its second colon-separated part, and
// chopped(8) drops its last eight characters.
TEST(PictureLibraryFile, AMissingOrDamagedFileSaysSoAndKeepsNothing)
{
    QTemporaryDir dir;
    const QString good = PictureLibrary::Lines(Samples()).at(1);
    const QString field = good.section(u'\t', 3, 3);
    struct Case {
        const char* name;
        QStringList lines;
    };
    const Case cases[] = {
        {"another first line", {QStringLiteral("*** velin picture library 2 ***"), good}},
        {"no pictures", {kMagic}},
        {"a field missing", {kMagic, QStringLiteral("1F408\t動物\tネコ")}},
        {"an empty name", {kMagic, QStringLiteral("1F408\t動物\t\t") + field}},
        {"the same picture twice", {kMagic, good, good}},
        {"a side the library has not",
         {kMagic, QStringLiteral("1F408\t動物\tネコ\t") + QStringLiteral("21") + field.mid(2)}},
        {"difficulty 7", {kMagic, QStringLiteral("1F408\t動物\tネコ\t15:7:0:") + field.section(u':', 3)}},
        {"cells cut short", {kMagic, QStringLiteral("1F408\t動物\tネコ\t") + field.chopped(8)}},
        {"cells not base64", {kMagic, QStringLiteral("1F408\t動物\tネコ\t15:1:0:!!!!")}},
        {"a line too long", {kMagic, QStringLiteral("1F408\t動物\t") + QString(9000, u'x') + u'\t' + field}},
    };
    // For every damaged case, Load must fail, keep no pictures, and give an error that starts with
    // the library file's prefix.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = dir.filePath(QStringLiteral("damaged.dat"));
        ASSERT_TRUE(AnsiText::WriteLines(path, test.lines));
        PictureLibrary library;
        QString error;
        EXPECT_FALSE(library.Load(path, error));
        EXPECT_TRUE(library.Pictures().empty());
        EXPECT_TRUE(error.startsWith(QStringLiteral("絵のライブラリのファイル "))) << error.toStdString();
    }
    // A missing file gets the exact not-found sentence with its path, and a folder in the file's
    // place must also fail to load.
    PictureLibrary library;
    QString error;
    EXPECT_FALSE(library.Load(dir.filePath(QStringLiteral("none.dat")), error));
    EXPECT_EQ(error, QStringLiteral("絵のライブラリのファイル %1 が見つかりません。").arg(dir.filePath("none.dat")));
    EXPECT_FALSE(library.Load(dir.path(), error)); // a folder in its place
}

TEST(GivenPicturesFile, KeepsWhatWasGivenAndTakesADamagedFileAsEmpty)
{
    QTemporaryDir dir;
    // PathFor puts PictureHistory.dat in the folder that holds the question folder, not inside it.
    const QString path = GivenPictures::PathFor(dir.filePath(QStringLiteral("Question")) + u'/');
    EXPECT_EQ(path, dir.filePath(QStringLiteral("PictureHistory.dat")));
    GivenPictures given;
    // Before anything is saved, Load reports the file as Missing rather than Damaged.
    EXPECT_EQ(given.Load(path), GivenPictures::LoadResult::Missing);
    given.Add(20, QStringLiteral("1F408"));
    given.Add(30, QStringLiteral("1F408"));
    given.Add(20, QStringLiteral("2615"));
    ASSERT_TRUE(given.Save(path));
    // The file holds the header, then one side-tab-id line per Add in the order added, each ended
    // by CRLF.
    EXPECT_EQ(test::FileBytes(path),
              QByteArray("*** velin pictures given 1 ***\r\n20\t1F408\r\n30\t1F408\r\n20\t2615\r\n"));
    GivenPictures read;
    ASSERT_EQ(read.Load(path), GivenPictures::LoadResult::Loaded);
    // Given matches the id regardless of case, but the side matters: the cat given at 30 is not
    // given at 15.
    EXPECT_TRUE(read.Given(30, QStringLiteral("1f408")));
    EXPECT_FALSE(read.Given(15, QStringLiteral("1F408")));
    // Forgetting both ids at side 20 leaves only the cat at 30, so one entry remains.
    read.Forget(20, {QStringLiteral("1F408"), QStringLiteral("2615")});
    EXPECT_EQ(read.Count(), 1);

    // A wrong header, a side of 21, an extra field, and a name in place of an id each make Load
    // return Damaged. Load also drops what was read before, so Count falls to 0.
    for (const QStringList& lines : {QStringList{QStringLiteral("*** velin play history 1 ***")},
                                     QStringList{GivenPictures::kMagic, QStringLiteral("21\t1F408")},
                                     QStringList{GivenPictures::kMagic, QStringLiteral("20\t1F408\textra")},
                                     QStringList{GivenPictures::kMagic, QStringLiteral("20\tネコ")}}) {
        ASSERT_TRUE(AnsiText::WriteLines(path, lines));
        EXPECT_EQ(read.Load(path), GivenPictures::LoadResult::Damaged);
        EXPECT_EQ(read.Count(), 0);
    }
}

// The samples' library and an empty question folder in a scratch folder.
struct LibraryFolder {
    QTemporaryDir dir;
    PictureLibrary library;
    QString folder = dir.filePath(QStringLiteral("Question")) + u'/';
    // Ready is false when the library fails to load or the question folder cannot be made.
    bool Ready()
    {
        QString error;
        return library.Load(WriteLibrary(dir, Samples()), error) && QDir().mkpath(folder);
    }
};

// Three sample pictures are easy at side 20. Each GiveNext must write one not given before, save
// the record and report one fewer left, until the set is used up and NothingLeft comes back.
TEST(LibraryPick, NothingComesTwiceBeforeTheSetIsUsedUpThenItStartsAgain)
{
    LibraryFolder scratch;
    ASSERT_TRUE(scratch.Ready());
    const PictureLibrary& library = scratch.library;
    const QString& folder = scratch.folder;
    const QString record = GivenPictures::PathFor(folder);
    PickRequest easyAt20{20, kEasy, QString()};
    GivenPictures given;
    EXPECT_EQ(Remaining(library, given, easyAt20), 3); // the drink is normal
    generator::PuzzleWriter writer(folder, QStringLiteral("nono"), 0);
    generator::SeededRandom random(7);
    QStringList seen;
    for (int k = 0; k < 3; ++k) {
        // A new, empty GivenPictures on each pass leaves the record file as the only memory of
        // earlier picks, yet no picture may repeat.
        GivenPictures fresh; // each time as the game starts: from the file
        const Given made = GiveNext(library, fresh, record, easyAt20, writer, random);
        ASSERT_EQ(made.status, Given::Status::Written);
        EXPECT_TRUE(made.recordSaved);
        // After k + 1 of the three pictures are given, 2 - k remain.
        EXPECT_EQ(made.remaining, 2 - k);
        EXPECT_FALSE(seen.contains(made.picture->id));
        seen << made.picture->id;
    }
    ASSERT_EQ(given.Load(record), GivenPictures::LoadResult::Loaded);
    EXPECT_EQ(GiveNext(library, given, record, easyAt20, writer, random).status, Given::Status::NothingLeft);
    // Other sets are their own: the cat at 15, the drink at 20 in normal.
    EXPECT_EQ(Remaining(library, given, PickRequest{15, kAnyRange, QString()}), 1);
    EXPECT_EQ(Remaining(library, given, PickRequest{20, kNormal, QString()}), 1);
    EXPECT_EQ(Remaining(library, given, PickRequest{20, kAnyRange, QStringLiteral("動物")}), 0);
    // Starting the animals at easy 20 again forgets both of them, so two pictures come back into
    // easyAt20, while the given non-animal stays given.
    StartAgain(given, library, PickRequest{20, kEasy, QStringLiteral("動物")});
    EXPECT_EQ(Remaining(library, given, easyAt20), 2);
    // The record is saved before giving again, as the loop above relied on the file for what was
    // given.
    ASSERT_TRUE(given.Save(record));
    EXPECT_EQ(GiveNext(library, given, record, easyAt20, writer, random).status, Given::Status::Written);
}

// The writer was made with 5, and the only file in the folder must be nono005.dat.
TEST(LibraryPick, TheQuestionFileNamesThePictureAndReadsBackAsIt)
{
    LibraryFolder scratch;
    ASSERT_TRUE(scratch.Ready());
    const PictureLibrary& library = scratch.library;
    const QString& folder = scratch.folder;
    generator::PuzzleWriter writer(folder, QStringLiteral("nono"), 5);
    GivenPictures given;
    generator::SeededRandom random(1);
    const Given made = GiveNext(library, given, QString(), PickRequest{20, kNormal, QString()}, writer, random);
    ASSERT_EQ(made.status, Given::Status::Written);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("nono005.dat")});
    // The file's lines end in CRLF. The first six are the category, the name, a source line with
    // the picture's id and size, the difficulty 4 that the reader also returns, and then 20 twice.
    const QStringList lines = AnsiText::Decode(test::FileBytes(made.path)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 6), (QStringList{QStringLiteral("食事と飲み物"), QStringLiteral("温かい飲み物"),
                                            QStringLiteral("絵のライブラリ（2615・20×20）"), QStringLiteral("4"),
                                            QStringLiteral("20"), QStringLiteral("20")}));
    // The game's reader takes the answer line back as the name.
    const std::optional<ExistingQuestion::Loaded> read = ExistingQuestion::Read(made.path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entry.answer, QStringLiteral("温かい飲み物"));
    EXPECT_EQ(read->entry.title, QStringLiteral("食事と飲み物"));
    EXPECT_EQ(read->entry.difficulty, 4);
}

} // namespace
