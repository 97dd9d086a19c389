// Puzzles from the exchange formats: the readers, and the importer that
// writes them as question files the game's own reader loads.
#include "QtPrinters.h"
#include "exchange/ExchangePuzzle.h"
#include "exchange/Importer.h"
#include "platform/AnsiText.h"
#include "puzzle/QuestionFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace velin;
using Clues = std::vector<std::vector<int>>;

// Collects the puzzles that Exchange::ParseXml hands to its callback, in the order they arrive, so
// a test can index the puzzles of a set. A damaged file still arrives here as one puzzle whose
// unreadable text is set, so the result is not empty.
std::vector<Exchange::Puzzle> ParseXml(const QByteArray& text, const QString& source)
{
    std::vector<Exchange::Puzzle> puzzles;
    Exchange::ParseXml(text, source, [&puzzles](Exchange::Puzzle&& puzzle) { puzzles.push_back(std::move(puzzle)); });
    return puzzles;
}

// Does the same for a file on disk. The tests take front() of a .non file's result, index the
// puzzles of an XML set, and also read a question file the importer wrote.
std::vector<Exchange::Puzzle> ReadPuzzles(const QString& path)
{
    std::vector<Exchange::Puzzle> puzzles;
    Exchange::ReadPuzzles(path, [&puzzles](Exchange::Puzzle&& puzzle) { puzzles.push_back(std::move(puzzle)); });
    return puzzles;
}

// The plus sign of 5 x 5 with an empty first row, as a .non file.
const QByteArray kPlusNon = "catalogue \"test #1\"\n"
                            "title \"Plus &amp; Cross\"\n"
                            "by \"Jos&eacute; Smith\"\n"
                            "copyright \"&copy; 2020 Jos&eacute; Smith\"\n"
                            "license CC-BY-4.0\n"
                            "width 5\n"
                            "height 5\n"
                            "\n"
                            "rows\n"
                            "0\n1\n5\n1\n1\n"
                            "\n"
                            "columns\n"
                            "1\n1\n4\n1\n1\n";

// Row 1's "0" is read as an empty clue, {}. The middle column is {4} because rows 2 to 5 each fill
// it and row 1 is empty.
const Clues kPlusRows = {{}, {1}, {5}, {1}, {1}};
const Clues kPlusColumns = {{1}, {1}, {4}, {1}, {1}};

// The quoted values have their entities decoded (&amp;, &eacute;, &copy;). The bare licence word
// is taken as it stands. An empty unreadable text is how the reader reports success.
TEST(ExchangeNon, ReadsKeysAndClues)
{
    const Exchange::Puzzle p = Exchange::ParseNon(kPlusNon, QStringLiteral("plus.non"));
    EXPECT_EQ(p.unreadable, QString());
    EXPECT_EQ(p.title, QStringLiteral("Plus & Cross"));
    EXPECT_EQ(p.author, QStringLiteral("José Smith"));
    EXPECT_EQ(p.copyright, QStringLiteral("© 2020 José Smith"));
    EXPECT_EQ(p.license, QStringLiteral("CC-BY-4.0"));
    EXPECT_EQ(p.rows, 5);
    EXPECT_EQ(p.columns, 5);
    EXPECT_EQ(p.rowClues, kPlusRows);
    EXPECT_EQ(p.columnClues, kPlusColumns);
    EXPECT_FALSE(p.colour);
}

// Each case either reads to the given row clues and colour flag, or sets unreadable. The rows
// field is ignored for damaged cases.
TEST(ExchangeNon, VariantsAndDamage)
{
    struct Case {
        const char* name;
        QByteArray text;
        Clues rows; // expected when readable
        bool colour;
        bool readable;
    };
    // In "goal only", the picture "110011" at width 3 is split into rows "110" and "011", so each
    // row is {2}. In "colour", the letters after the counts name colours, so "1a,1b" is one row
    // {1, 1} and the puzzle counts as colour. In "short rows block", height 3 meets only two row
    // lines before "columns". In "huge number", 99999999999 does not fit as a count.
    const Case cases[] = {
        // An empty line stands for an empty row (and CR LF ends).
        {"empty line row",
         "width 2\r\nheight 3\r\nrows\r\n1\r\n\r\n2\r\ncolumns\r\n2\r\n1,1\r\n",
         {{1}, {}, {2}},
         false,
         true},
        // The older form: "rows N" gives the height, blank lines are ignored.
        {"older keys", "columns 2\nrows 2\n\nrows\n\n2\n\n1\n\ncolumns\n2\n1\n", {{2}, {1}}, false, true},
        // Only the picture: the clues are its runs.
        {"goal only", "width 3\nheight 2\ngoal \"110011\"\n", {{2}, {2}}, false, true},
        // Two colours in the clues.
        {"colour", "width 2\nheight 1\nrows\n1a,1b\ncolumns\n1a\n1b\n", {{1, 1}}, true, true},
        // Blanks, tabs and a comma with blanks around it all separate numbers;
        // keys are read in any letter case.
        {"separators",
         "WIDTH 5\nHeight\t2\nRows\n1 , 1\t1\n2\ncolumns\n1\n1\n2\n0\n1\n",
         {{1, 1, 1}, {2}},
         false,
         true},
        // Two commas end the block: the line is not a clue.
        {"double comma", "width 3\nheight 1\nrows\n1,,1\ncolumns\n1\n0\n1\n", {}, false, false},
        {"short rows block", "width 2\nheight 3\nrows\n1\n2\ncolumns\n1\n2\n", {}, false, false},
        {"no height", "width 2\nrows\n1\ncolumns\n1\n1\n", {}, false, false},
        {"huge number", "width 1\nheight 1\nrows\n99999999999\ncolumns\n1\n", {}, false, false},
        {"no clues", "title \"nothing\"\n", {}, false, false},
        {"binary", QByteArray("\x00\x01\xff\xfe rows\n", 11), {}, false, false},
    };
    // A readable case is one whose unreadable text is empty. Clues are compared only for readable
    // cases, since a damaged case promises nothing about them.
    for (const Case& c : cases) {
        const Exchange::Puzzle puzzle = Exchange::ParseNon(c.text, QStringLiteral("x.non"));
        EXPECT_EQ(puzzle.unreadable.isEmpty(), c.readable) << c.name << ": " << puzzle.unreadable.toStdString();
        if (c.readable) {
            EXPECT_EQ(puzzle.rowClues, c.rows) << c.name;
            EXPECT_EQ(puzzle.colour, c.colour) << c.name;
        }
    }
}

// The set holds three puzzles. The first is a 2 x 2 with its top row full and one cell below. The
// second has a red count beside the default black and no title of its own. The third is 1 x 1 and
// blank, with an empty column line and a row count of 0.
const QByteArray kSetXml =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE pbn SYSTEM \"http://webpbn.com/pbn-0.3.dtd\">\n"
    "<puzzleset><title>Set title</title>\n"
    "<puzzle type=\"grid\" defaultcolor=\"black\">\n"
    " <title>Corner</title><author>Ann</author><copyright>&copy; Copyright 2004 by Ann</copyright>\n"
    " <color name=\"white\" char=\".\">fff</color><color name=\"black\" char=\"X\">000</color>\n"
    " <clue type=\"columns\"><line><count>2</count></line><line><count>1</count></line></clue>\n"
    " <clue type=\"rows\"><line><count>2</count></line><line><count>1</count></line></clue>\n"
    "</puzzle>\n"
    "<puzzle type=\"grid\" defaultcolor=\"black\">\n"
    " <clue type=\"columns\"><line><count color=\"red\">1</count></line><line/></clue>\n"
    " <clue type=\"rows\"><line><count>1</count></line></clue>\n"
    "</puzzle>\n"
    "<puzzle type=\"grid\"><clue type=\"columns\"><line></line></clue>"
    "<clue type=\"rows\"><line><count>0</count></line></clue></puzzle>\n"
    "</puzzleset>\n";

// Each puzzle's source is the file name with its 1-based place in the set after '#'. Corner is the
// first, so it becomes "set.xml#1".
TEST(ExchangeXml, ReadsEachPuzzleOfASet)
{
    const auto puzzles = ParseXml(kSetXml, QStringLiteral("set.xml"));
    ASSERT_EQ(puzzles.size(), 3u);
    const Exchange::Puzzle& corner = puzzles[0];
    EXPECT_EQ(corner.source, QStringLiteral("set.xml#1"));
    EXPECT_EQ(corner.unreadable, QString());
    EXPECT_EQ(corner.title, QStringLiteral("Corner"));
    EXPECT_EQ(corner.author, QStringLiteral("Ann"));
    EXPECT_EQ(corner.copyright, QStringLiteral("© Copyright 2004 by Ann"));
    EXPECT_EQ(corner.rowClues, (Clues{{2}, {1}}));
    EXPECT_EQ(corner.columnClues, (Clues{{2}, {1}}));
    EXPECT_FALSE(corner.colour);
    // Red and the default black: a colour puzzle; the set's title stands in.
    EXPECT_TRUE(puzzles[1].colour);
    EXPECT_EQ(puzzles[1].title, QStringLiteral("Set title"));
    // The empty <line/> element becomes an empty clue.
    EXPECT_EQ(puzzles[1].columnClues, (Clues{{1}, {}}));
    // A 1 x 1 blank puzzle: "0" and an empty line are both an empty line.
    EXPECT_EQ(puzzles[2].rowClues, (Clues{{}}));
    // The single empty column line still counts as one column.
    EXPECT_EQ(puzzles[2].columns, 1);

    // A document cut off inside a clue still yields one puzzle, marked unreadable, rather than
    // none.
    const auto broken = ParseXml("<puzzleset><puzzle><clue type=\"rows\">", QStringLiteral("b.xml"));
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_FALSE(broken.front().unreadable.isEmpty());
    // A puzzle whose type is not "grid" is reported as unreadable.
    const auto other = ParseXml("<puzzleset><puzzle type=\"triddler\"/></puzzleset>", QStringLiteral("t.xml"));
    EXPECT_FALSE(other.front().unreadable.isEmpty());
}

// As the web collection exports them: <clues type="...">, its own colour
// list and a goal picture beside the clues; and a puzzle that gives only its
// picture, in colours of its own naming, beside a saved part-solution.
const QByteArray kExportXml = "<?xml version=\"1.0\"?>\n"
                              "<!DOCTYPE pbn SYSTEM \"http://webpbn.com/pbn-0.3.dtd\">\n"
                              "<puzzleset>\n"
                              "<puzzle type=\"grid\" defaultcolor=\"black\">\n"
                              "<source>webpbn.com</source><id>#12</id><title>Anchor</title>\n"
                              "<author>Ann</author><copyright>&copy; Copyright 2009 by Ann</copyright>\n"
                              "<description>\nAn upside-down T.\n</description>\n"
                              "<color name=\"white\" char=\".\">fff</color>\n"
                              "<color name=\"black\" char=\"X\">000</color>\n"
                              "<clues type=\"columns\">\n"
                              "<line><count>1</count></line>\n<line><count>3</count></line>\n"
                              "<line><count>1</count></line>\n</clues>\n"
                              "<clues type=\"rows\">\n"
                              "<line><count>1</count></line>\n<line><count>1</count></line>\n"
                              "<line><count>3</count></line>\n</clues>\n"
                              "<solution type=\"goal\">\n<image>\n|.X.|\n|.X.|\n|XXX|\n</image>\n</solution>\n"
                              "</puzzle>\n"
                              "<puzzle type=\"grid\" backgroundcolor=\"paper\" defaultcolor=\"ink\">\n"
                              "<title>Steps</title>\n"
                              "<color name=\"paper\" char=\"-\">fff</color><color name=\"ink\" char=\"#\">000</color>\n"
                              "<solution type=\"saved\"><image>|???|\n|???|\n</image></solution>\n"
                              "<solution>\n<image>\n|#--|\n|##-|\n|-##|\n</image>\n</solution>\n"
                              "</puzzle>\n"
                              "</puzzleset>\n";

// Anchor uses the plural <clues> element and has a goal picture beside its clues. Steps has no
// clues at all, so they are built from its unmarked solution image. Its saved solution, full of
// '?', is passed over; a '?' in a used picture would make it unreadable, as a case below shows. In
// the picture "#--", "##-", "-##", the rows run {1}, {2}, {2}. Down the columns they run {2}, {2},
// {1}.
TEST(ExchangeXml, ReadsTheCollectionsExportsAndPicturesWithoutClues)
{
    const auto puzzles = ParseXml(kExportXml, QStringLiteral("export.xml"));
    ASSERT_EQ(puzzles.size(), 2u);
    const Exchange::Puzzle& anchor = puzzles[0];
    EXPECT_EQ(anchor.unreadable, QString());
    EXPECT_EQ(anchor.title, QStringLiteral("Anchor"));
    EXPECT_EQ(anchor.copyright, QStringLiteral("© Copyright 2009 by Ann"));
    EXPECT_EQ(anchor.rowClues, (Clues{{1}, {1}, {3}}));
    EXPECT_EQ(anchor.columnClues, (Clues{{1}, {3}, {1}}));
    EXPECT_FALSE(anchor.colour);
    const Exchange::Puzzle& steps = puzzles[1];
    EXPECT_EQ(steps.unreadable, QString());
    EXPECT_EQ(steps.rows, 3);
    EXPECT_EQ(steps.columns, 3);
    EXPECT_EQ(steps.rowClues, (Clues{{1}, {2}, {2}}));
    EXPECT_EQ(steps.columnClues, (Clues{{2}, {2}, {1}}));
    // Steps names only its paper and its ink, so it is not a colour puzzle.
    EXPECT_FALSE(steps.colour);

    // Pictures alone, in the format's own characters unless the file names
    // others.
    const auto goal = [](const QByteArray& colours, const QByteArray& image) {
        return "<puzzleset><puzzle>" + colours + "<solution type=\"goal\"><image>" + image +
               "</image></solution></puzzle></puzzleset>";
    };
    // Declares a third colour on 'r', so a picture that uses 'r' becomes a colour puzzle.
    const QByteArray red = "<color name=\"red\" char=\"r\">f00</color>";
    // The defaults let a plain readable case give only its name, text and rows.
    struct Case {
        const char* name;
        QByteArray text;
        Clues rows; // when readable
        bool colour = false;
        bool readable = true;
    } cases[] = {
        {"white and black by default", goal({}, "|X.|\n|XX|"), {{1}, {2}}},
        {"a second colour", goal(red, "|X.|\n|.r|"), {{1}, {1}}, true},
        {"rows of two lengths", goal({}, "|X.|\n|X|"), {}, false, false},
        {"a cell of either colour", goal({}, "|X?|"), {}, false, false},
        {"a cell of two colours", goal(red, "|X[Xr]|"), {}, false, false},
        {"a character no colour has", goal({}, "|Xo|"), {}, false, false},
        {"characters between the rows", goal({}, "|X.|X|.X|"), {}, false, false},
        {"a row left open", goal({}, "|X.|\n|.X"), {}, false, false},
        {"an empty image", goal({}, ""), {}, false, false},
    };
    // Every case is one puzzle, readable or not, so an empty result would itself be a failure.
    for (const Case& c : cases) {
        const auto read = ParseXml(c.text, QStringLiteral("g.xml"));
        ASSERT_EQ(read.size(), 1u) << c.name;
        EXPECT_EQ(read.front().unreadable.isEmpty(), c.readable) << c.name;
        if (c.readable) {
            EXPECT_EQ(read.front().rowClues, c.rows) << c.name;
            EXPECT_EQ(read.front().colour, c.colour) << c.name;
        }
    }
}

// The refusal names columns by rows. The .non goal at width 1 and height 100000 reads "1x100000".
// An XML picture 61 cells wide and 2 rows tall reads "61x2".
TEST(Exchange, SizesOverSixtyAreRefusedBeforeTheirCluesAreBuilt)
{
    // Each file's size only is kept; the importer refuses it by that.
    const auto lines = [](const QByteArray& line, int count) { return line.repeated(count); };
    struct Case {
        const char* name;
        Exchange::Puzzle puzzle;
        QString refusal;
    } cases[] = {
        {".non goal 1 x 100,000",
         Exchange::ParseNon("width 1\nheight 100000\ngoal \"" + QByteArray(100000, '1') + "\"\n",
                            QStringLiteral("g.non")),
         QStringLiteral("larger than 60: 1x100000")},
        {".non clues 61 x 1",
         Exchange::ParseNon("width 61\nheight 1\nrows\n1\ncolumns\n" + lines("1\n", 61), QStringLiteral("c.non")),
         QStringLiteral("larger than 60: 61x1")},
        {"XML clues 1 x 1,000",
         ParseXml("<puzzleset><puzzle><clue type=\"columns\"><line><count>1</count></line></clue>"
                  "<clue type=\"rows\">" +
                      lines("<line><count>1</count></line>", 1000) + "</clue></puzzle></puzzleset>",
                  QStringLiteral("c.xml"))
             .front(),
         QStringLiteral("larger than 60: 1x1000")},
        {"XML goal 61 x 2",
         ParseXml("<puzzleset><puzzle><solution><image>|" + QByteArray(61, 'X') + "|\n|" + QByteArray(61, '.') +
                      "|</image></solution></puzzle></puzzleset>",
                  QStringLiteral("g.xml"))
             .front(),
         QStringLiteral("larger than 60: 61x2")},
    };
    // The clue lists stay within kMaxLine entries. This shows the oversized line counts were never
    // turned into clue vectors.
    for (const Case& c : cases) {
        EXPECT_EQ(Exchange::Refusal(c.puzzle), c.refusal) << c.name;
        EXPECT_LE(c.puzzle.rowClues.size(), size_t{kMaxLine}) << c.name;
        EXPECT_LE(c.puzzle.columnClues.size(), size_t{kMaxLine}) << c.name;
    }
}

TEST(ExchangeXml, TheFilesOwnEntitiesAreBoundedBeforeTheyAreExpanded)
{
    // Builds a 1 x 1 puzzle whose DOCTYPE declares the given entities and whose title uses them.
    const auto xml = [](const QByteArray& entities, const QByteArray& title) {
        return "<?xml version=\"1.0\"?>\n<!DOCTYPE puzzleset [" + entities + "]>\n<puzzleset><puzzle><title>" + title +
               "</title><clue type=\"rows\"><line><count>1</count></line></clue>"
               "<clue type=\"columns\"><line><count>1</count></line></clue></puzzle></puzzleset>\n";
    };
    // The entity is 220 characters long. Used 5,000 times it comes to 1,100,000 characters, which
    // passes the 1,048,576 bound. Doubled through b and used 2,500 times, it reaches the same
    // 1,100,000.
    const QByteArray longEntity = "<!ENTITY a \"" + QByteArray(220, 'y') + "\">";
    // Entities e0 ... eN-1, each naming the next, declared first to last or
    // last to first.
    const auto chain = [](int length, bool backwards) {
        QByteArrayList declarations;
        for (int i = 0; i < length; ++i)
            declarations << "<!ENTITY e" + QByteArray::number(i) + " \"" +
                                (i + 1 < length ? "&e" + QByteArray::number(i + 1) + ";" : QByteArray("end")) + "\">";
        // Reversed, each entity is declared before the entity that names it. The depth bound must
        // hold whichever way round the chain is declared.
        if (backwards)
            std::reverse(declarations.begin(), declarations.end());
        return declarations.join();
    };
    // An empty title means the case must be refused. why is the text that follows "its entities "
    // in the reason.
    struct Case {
        const char* name;
        QByteArray text;
        QString title; // empty: refused
        const char* why = "";
    } cases[] = {
        {"a few short ones", xml("<!ENTITY t \"The\"><!ENTITY c \"&t; Cat\">", "&c; &amp; &t; Dog"),
         QStringLiteral("The Cat & The Dog")},
        {"a long one used 5,000 times", xml(longEntity, QByteArray("&a;").repeated(5000)), QString(),
         "would expand to more than 1048576 characters"},
        {"one that doubles another, used 2,500 times",
         xml(longEntity + "<!ENTITY b \"&a;&a;\">", QByteArray("&b;").repeated(2500)), QString(),
         "would expand to more than 1048576 characters"},
        {"a chain 32 deep", xml(chain(32, false), "&e0;"), QStringLiteral("end")},
        {"a chain 33 deep", xml(chain(33, false), "&e0;"), QString(), "refer to one another more than 32 deep"},
        {"a chain 33 deep declared from its end", xml(chain(33, true), "&e0;"), QString(),
         "refer to one another more than 32 deep"},
    };
    for (const Case& c : cases) {
        const auto puzzles = ParseXml(c.text, QStringLiteral("e.xml"));
        ASSERT_EQ(puzzles.size(), 1u) << c.name;
        // A refused file keeps no title, so none of the expansion that was under way leaks into
        // the puzzle.
        if (c.title.isEmpty()) {
            EXPECT_EQ(puzzles.front().unreadable, QStringLiteral("its entities ") + QString::fromUtf8(c.why)) << c.name;
            EXPECT_TRUE(puzzles.front().title.isEmpty()) << c.name;
        } else {
            EXPECT_EQ(puzzles.front().unreadable, QString()) << c.name;
            EXPECT_EQ(puzzles.front().title, c.title) << c.name;
        }
    }
}

// Pairs a question file's parsed data with the board model that its clues are filled into.
struct ReadBack {
    QuestionData data;
    BoardModel model;
};

// Records a test failure if the file cannot be read or its clues cannot be filled. In either case
// it still returns, possibly with a default ReadBack, so the caller's comparisons fail instead of
// crashing.
ReadBack Load(const QString& path)
{
    ReadBack back;
    const auto data = QuestionFile::Read(path);
    EXPECT_TRUE(data.has_value()) << path.toStdString();
    if (data) {
        back.data = *data;
        EXPECT_TRUE(QuestionFile::FillClues(back.data, back.model));
    }
    return back;
}

// The model keeps rows from index 1. In RowClues[r], slot 0 holds the count and slots 1 onward
// hold the numbers. Zero entries are skipped, so an empty row comes back as {}, the same as
// kPlusRows.
Clues RowsOf(const ReadBack& back)
{
    Clues clues;
    for (int r = 1; r <= back.data.RowCount; ++r) {
        std::vector<int> clue;
        for (int k = 1; k <= back.model.RowClues[r][0]; ++k)
            if (back.model.RowClues[r][k] > 0)
                clue.push_back(back.model.RowClues[r][k]);
        clues.push_back(clue);
    }
    return clues;
}

TEST(Importer, WritesQuestionFilesTheGameReads)
{
    QTemporaryDir dir;
    const QString non = dir.filePath(QStringLiteral("plus.non"));
    const QString xml = dir.filePath(QStringLiteral("set.xml"));
    // Writes both fixtures to disk so the importer reads them through ReadPuzzles, as it would
    // read a user's files.
    for (const auto& [path, bytes] : {std::pair{non, kPlusNon}, std::pair{xml, kSetXml}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString folder = dir.filePath(QStringLiteral("Question")) + u'/';
    QDir().mkpath(folder);
    // The starting number 7 makes the first file velin007.dat. Each import after it takes the next
    // number.
    Exchange::Importer importer({folder, QStringLiteral("velin"), 7, 2000});

    const Exchange::ImportResult plus = importer.Import(ReadPuzzles(non).front());
    ASSERT_TRUE(plus.written) << plus.reason.toStdString();
    EXPECT_EQ(plus.file, folder + QStringLiteral("velin007.dat"));
    EXPECT_EQ(plus.verdict, search::Verdict::Unique);
    const ReadBack back = Load(plus.file);
    // The importer appends "！" to the title and "でした。" to the answer text.
    EXPECT_EQ(back.data.Title, QStringLiteral("Plus & Cross！"));
    EXPECT_EQ(back.data.Answer, QStringLiteral("Plus & Crossでした。"));
    // The attribution travels, in characters code page 932 holds, and the
    // licence's final digit does not turn the comment into a difficulty.
    EXPECT_EQ(back.data.Comment, QStringLiteral("作者：Jose Smith　(C) 2020 Jose Smith　ライセンス：CC-BY-4.0。"));
    // The difficulty stored in the file is the one the result reports. For this plus sign it falls
    // between 1 and 2.
    EXPECT_EQ(back.data.Difficulty, plus.difficulty);
    EXPECT_GE(plus.difficulty, 1);
    EXPECT_LE(plus.difficulty, 2);
    EXPECT_EQ(RowsOf(back), kPlusRows);
    // Column 3's first number is the middle column's run of 4, the same one traced for
    // kPlusColumns.
    EXPECT_EQ(back.model.ColumnClues[3][1], 4);

    const auto set = ReadPuzzles(xml);
    const Exchange::ImportResult corner = importer.Import(set[0]);
    ASSERT_TRUE(corner.written);
    // Numbering continues from the previous import: 007 was taken, so this one is 008.
    EXPECT_EQ(corner.file, folder + QStringLiteral("velin008.dat"));
    EXPECT_EQ(RowsOf(Load(corner.file)), (Clues{{2}, {1}}));
    const Exchange::ImportResult red = importer.Import(set[1]);
    EXPECT_FALSE(red.written);
    // A colour puzzle is refused by name rather than written in black.
    EXPECT_EQ(red.reason, QStringLiteral("colour puzzle"));

    // The game's own file, renumbered: its texts and difficulty kept.
    Exchange::Importer renumber({folder, QStringLiteral("nono"), 0, 2000});
    const Exchange::ImportResult copy = renumber.Import(ReadPuzzles(corner.file).front());
    ASSERT_TRUE(copy.written);
    const ReadBack copied = Load(copy.file);
    // The title stays "Corner！" and not "Corner！！", so re-importing does not add a second mark.
    // The comment comes through without a second credit prefix.
    EXPECT_EQ(copied.data.Title, QStringLiteral("Corner！"));
    EXPECT_EQ(copied.data.Comment, QStringLiteral("作者：Ann　(C) Copyright 2004 by Ann"));
    EXPECT_EQ(copied.data.Difficulty, corner.difficulty);
}

TEST(Importer, RefusesWhatItCannotWriteFaithfully)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    Exchange::Importer importer({folder, QStringLiteral("nono"), 0, 2000});
    // Gives every row one run as wide as the grid and every column one run as tall, which
    // describes a completely filled picture.
    const auto puzzleOf = [](int rows, int columns) {
        Exchange::Puzzle p;
        p.source = QStringLiteral("p.non");
        p.title = QStringLiteral("Line");
        p.rows = rows;
        p.columns = columns;
        p.rowClues.assign(rows, {columns});
        p.columnClues.assign(columns, std::vector<int>(1, rows));
        return p;
    };
    struct Case {
        const char* name;
        Exchange::Puzzle puzzle;
        QString reason;
    };
    std::vector<Case> cases;
    Exchange::Puzzle accented = puzzleOf(1, 1);
    accented.title = QStringLiteral("Crêpe");
    // An accent that is not in code page 932 costs a title the whole import. The reason names the
    // character and its code point.
    cases.push_back({"title", accented, QStringLiteral("title character not in code page 932: ê (U+00EA)")});
    cases.push_back({"61 wide", puzzleOf(2, 61), QStringLiteral("larger than 60: 61x2")});
    Exchange::Puzzle tooLong = puzzleOf(2, 2);
    tooLong.rowClues[1] = {1, 1};
    // Row 2's {1, 1} needs 1 + 1 gap + 1 = 3 cells, but the line has only 2.
    cases.push_back({"cannot fit", tooLong, QStringLiteral("clues that cannot fit their line: row 2")});
    Exchange::Puzzle contradiction = puzzleOf(2, 2);
    contradiction.rowClues = {{1}, {1}};
    // The rows fill 1 + 1 = 2 cells while the columns fill 2 + 2 = 4, so no grid satisfies both.
    cases.push_back({"no picture", contradiction, QStringLiteral("no picture fits the clues")});
    // A title the reader of question files could not take back.
    Exchange::Puzzle longTitle = puzzleOf(1, 1);
    // 8200 characters plus the appended "！", two bytes in code page 932, come to 8202 bytes. That
    // is past the 8192-byte limit.
    longTitle.title = QString(8200, u'x');
    cases.push_back({"title past a line's limit", longTitle,
                     QStringLiteral("title longer than a line of a question file may be: 8202 bytes, at most 8192")});
    Exchange::Puzzle broken = puzzleOf(1, 1);
    broken.unreadable = QStringLiteral("no clues");
    // A reader's reason is passed on after "unreadable: ".
    cases.push_back({"unreadable", broken, QStringLiteral("unreadable: no clues")});
    for (const Case& c : cases) {
        const Exchange::ImportResult result = importer.Import(c.puzzle);
        EXPECT_FALSE(result.written) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
    }
    // Every refusal above happened before anything touched the folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "nothing is written for a refused puzzle";

    // A 60 x 60 is taken; names taken in any letter case are passed over
    // and left as they were.
    AnsiText::WriteLines(folder + QStringLiteral("NONO000.DAT"), {QStringLiteral("mine")});
    AnsiText::WriteLines(folder + QStringLiteral("nono001.dat"), {QStringLiteral("mine too")});
    // 60 x 60 is the largest size that is not refused.
    const Exchange::ImportResult full = importer.Import(puzzleOf(60, 60));
    ASSERT_TRUE(full.written) << full.reason.toStdString();
    EXPECT_EQ(full.file, folder + QStringLiteral("nono002.dat"));
    QFile mine(folder + QStringLiteral("NONO000.DAT"));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mine\r\n"));

    // The last number the hint list shows taken: nothing is overwritten and
    // nothing numbered past it, the puzzle is refused saying so.
    Exchange::Importer last({folder, QStringLiteral("nono"), 900, 2000});
    AnsiText::WriteLines(folder + QStringLiteral("nono900.dat"), {QStringLiteral("mine")});
    const Exchange::ImportResult refused = last.Import(puzzleOf(1, 1));
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.reason, QStringLiteral("no free number left for nono in %1 (the hint list shows nono900.dat to "
                                             "nono900.dat)")
                                  .arg(folder));
    // The importer does not go past 900 even though nono901.dat is free.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("nono901.dat")));
}

TEST(Importer, ACreditLineNeverCostsThePuzzle)
{
    QTemporaryDir dir;
    Exchange::Importer importer({dir.path() + u'/', QStringLiteral("nono"), 0, 2000});
    Exchange::Puzzle puzzle = Exchange::ParseNon("width 1\nheight 1\nrows\n1\ncolumns\n1\n", QStringLiteral("p.non"));
    puzzle.title = QStringLiteral("Dot");
    // Letters without an accent to drop are spelled as they are read; what
    // has no spelling in the code page becomes "?" and is named.
    puzzle.author = QStringLiteral("Łukasz Œuvre-Đorđe 😀");
    puzzle.copyright = QStringLiteral("© 2020 김");
    // Unlike a title, a credit that loses characters is still written, and each lost character is
    // listed in the notes.
    const Exchange::ImportResult result = importer.Import(puzzle);
    ASSERT_TRUE(result.written) << result.reason.toStdString();
    EXPECT_EQ(Load(result.file).data.Comment, QStringLiteral("作者：Lukasz OEuvre-Dorde ?　(C) 2020 ?"));
    EXPECT_EQ(result.notes, QStringList{QStringLiteral("the comment has characters code page 932 lacks, written as "
                                                       "\"?\": 😀 (U+1F600), 김 (U+AE40)")});
}

} // namespace
