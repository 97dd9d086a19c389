// What an author is told before a clue set is registered: the verdicts of
// the analysis on typed clues and on drawings, and the preview of the clues
// typed so far.
#include "authoring/ClueCheck.h"
#include "QtPrinters.h"
#include "QuestionFixture.h"
#include "authoring/DrawingClues.h"
#include "generator/Generator.h"
#include "puzzle/QuestionFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace velin;
using namespace velin::ClueCheck;

namespace {

std::unique_ptr<BoardModel> Drawing(const QStringList& picture)
{
    auto model = std::make_unique<BoardModel>();
    for (int r = 0; r < picture.size(); ++r)
        for (int c = 0; c < picture.at(r).size(); ++c)
            model->Board[r + 1][c + 1] = picture.at(r).at(c) == u'#' ? kFilled : kBlank;
    return model;
}

struct Typed {
    QStringList rows;
    QStringList columns;
};

// The clue lines an author would type for the picture.
Typed CluesOf(const QStringList& picture)
{
    const auto model = Drawing(picture);
    const int rows = static_cast<int>(picture.size());
    const int columns = static_cast<int>(picture.front().size());
    return {test::ClueTexts(DrawingClues::RowClues(*model, rows, columns)),
            test::ClueTexts(DrawingClues::ColumnClues(*model, rows, columns))};
}

QStringList PreviewRows(const Preview& preview)
{
    QStringList rows;
    for (int r = 1; r <= preview.rows; ++r) {
        QString row;
        for (int c = 1; c <= preview.columns; ++c)
            row += preview.At(r, c) == kFilled ? u'#' : preview.At(r, c) == kBlank ? u'.' : u'?';
        rows << row;
    }
    return rows;
}

const QStringList kPlus{".#.", "###", ".#."};
// Exactly two pictures: the bottom two rows can also be drawn as their
// mirror image.
const QStringList kTwoPictures{"###.", ".#.#", ".##.", "##.."};
const QStringList kTheOtherPicture{"###.", ".#.#", "##..", ".##."};
const std::vector<Cell> kWhereTheyDiffer{{3, 1}, {3, 3}, {4, 1}, {4, 3}};
// One picture, but line logic from the empty board stalls with 8 cells open.
const QStringList kNeedsMoreThanLines{"..###.", "......", "#.##.#", "##.##.", "#.....", ".#...#"};

TEST(ClueCheck, VerdictsOfTypedClues)
{
    const Typed plus = CluesOf(kPlus);
    const Outcome unique = OfTyped(plus.rows, plus.columns);
    EXPECT_EQ(unique.verdict, Verdict::Unique);
    EXPECT_EQ(unique.measuredDifficulty, 1);
    EXPECT_FALSE(unique.NeedsGuessing());
    EXPECT_FALSE(BoxOf(unique));

    const Typed two = CluesOf(kTwoPictures);
    EXPECT_EQ(two.rows, (QStringList{"3", "1/1", "2", "2"}));
    const Outcome several = OfTyped(two.rows, two.columns);
    EXPECT_EQ(several.verdict, Verdict::Several);
    EXPECT_EQ(several.differing, kWhereTheyDiffer);
    EXPECT_EQ(several.measuredDifficulty, 7);
    ASSERT_TRUE(BoxOf(several));
    EXPECT_EQ(BoxOf(several)->text, QStringLiteral("この問題には答えが複数あります。このまま登録しますか？\r\n"
                                                   "（もう一つの答えとの違いを赤で示しています）"));

    const Typed hard = CluesOf(kNeedsMoreThanLines);
    const Outcome guessing = OfTyped(hard.rows, hard.columns);
    EXPECT_EQ(guessing.verdict, Verdict::Unique);
    EXPECT_GE(guessing.measuredDifficulty, 6);
    EXPECT_TRUE(guessing.NeedsGuessing());
    ASSERT_EQ(guessing.pictures.size(), 1u);
    EXPECT_EQ(guessing.pictures.front(), kNeedsMoreThanLines);
    ASSERT_TRUE(BoxOf(guessing));
    EXPECT_EQ(BoxOf(guessing)->text, QStringLiteral("この問題は推測しないと解けません（パソコンでは解き終わりません）。"
                                                    "このまま登録しますか？"));

    // A random 30 x 30 picture cannot be settled in no time at all.
    std::mt19937 random(30);
    QStringList noise;
    for (int r = 0; r < 30; ++r) {
        QString row;
        for (int c = 0; c < 30; ++c)
            row += random() % 2 ? u'#' : u'.';
        noise << row;
    }
    const Typed open = CluesOf(noise);
    const Outcome unknown = OfTyped(open.rows, open.columns, 0);
    EXPECT_EQ(unknown.verdict, Verdict::Unknown);
    EXPECT_EQ(unknown.measuredDifficulty, 7);
    EXPECT_FALSE(unknown.NeedsGuessing());
    ASSERT_TRUE(BoxOf(unknown));
    EXPECT_EQ(BoxOf(unknown)->text,
              QStringLiteral("答えが一つかどうか、時間内に確かめられませんでした。このまま登録しますか？"));
    for (const Outcome* asked : {&several, &guessing, &unknown}) {
        EXPECT_EQ(BoxOf(*asked)->title, QStringLiteral("問題の確認"));
        EXPECT_TRUE(BoxOf(*asked)->question);
        // Return registers a puzzle whose one picture is known or likely;
        // a second picture found makes No the answer Return gives.
        EXPECT_EQ(BoxOf(*asked)->defaultNo, asked == &several);
    }

    // The measured difficulty is shown for one picture only.
    EXPECT_EQ(MeasuredText(ShownDifficulty(unique)), QStringLiteral("計測難易度 1"));
    EXPECT_EQ(MeasuredText(ShownDifficulty(guessing)),
              QStringLiteral("計測難易度 %1").arg(guessing.measuredDifficulty));
    const Outcome none = OfTyped({"1", "3", "1"}, {"1", "3", "2"});
    for (const Outcome* other : {&several, &unknown, &none})
        EXPECT_EQ(MeasuredText(ShownDifficulty(*other)), QStringLiteral("計測難易度 −"));
    EXPECT_EQ(MeasuredText(0), QString());
}

// A clue is read only as numbers separated by single "/", or "0" alone: the
// game's reader would take "abc" for 0 and "1 1" for 1, and the board show
// them as typed.
TEST(ClueCheck, TypedCluesAreNumbersBetweenSingleSlashes)
{
    using Fault = TypedLine::Fault;
    struct Case {
        QString text;
        std::vector<int> numbers;
        Fault fault;
        QString character;
    };
    const Case cases[] = {
        {"3/1/2", {3, 1, 2}, Fault::None, ""},
        {"0", {}, Fault::None, ""},
        {"01/10", {1, 10}, Fault::None, ""},
        {"99999", {10000}, Fault::None, ""},
        {"abc", {}, Fault::Character, "a"},
        {"1 1", {}, Fault::Character, " "},
        {"-1", {}, Fault::Character, "-"},
        {QStringLiteral("１"), {}, Fault::Character, QStringLiteral("１")},
        {QStringLiteral("1･1"), {}, Fault::Character, QStringLiteral("･")},
        {QStringLiteral("2😀"), {}, Fault::Character, QStringLiteral("😀")},
        {"/1", {}, Fault::Separator, ""},
        {"1/", {}, Fault::Separator, ""},
        {"1//2", {}, Fault::Separator, ""},
        {"0/1", {}, Fault::Zero, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TypedLine typed = ReadTyped(c.text);
        EXPECT_TRUE(typed.typed);
        EXPECT_EQ(typed.readable, c.fault == Fault::None);
        EXPECT_EQ(typed.fault, c.fault);
        EXPECT_EQ(typed.character, c.character);
        EXPECT_EQ(typed.numbers, c.numbers);
    }
    EXPECT_FALSE(ReadTyped(QString()).typed);

    // Such a line fits nothing: the preview outlines it, and the check finds
    // no picture where the reader, taking "abc" for an empty line, would
    // find ".../###/.#.".
    const Preview preview = PreviewOf(3, 3, {"abc", "3", "1"}, {"1", "2", "1"});
    EXPECT_EQ(preview.unfit, (std::vector<ClueLine>{{true, 1}}));
    const Outcome outcome = OfTyped({"abc", "3", "1"}, {"1", "2", "1"});
    EXPECT_EQ(outcome.verdict, Verdict::NoPicture);
    EXPECT_EQ(*outcome.contradiction, (ClueLine{true, 1}));
}

TEST(ClueCheck, NoPictureNamesTheFirstLineInContradiction)
{
    struct Case {
        QStringList rows;
        QStringList columns;
        ClueLine first;
    };
    const Case cases[] = {
        // Two full rows around an empty one against columns of one run of
        // two: the same totals, and line logic meets the first column.
        {{"3", "0", "3"}, {"2", "2", "2"}, {false, 1}},
        // A text that is no clue fits no line.
        {{"1", "1//1", "1"}, {"1", "3", "1"}, {true, 2}},
        // A text the reader refuses (a number above 60).
        {{"1", "3", "1"}, {"1", "99", "1"}, {false, 2}},
        // Two lines wrong: a row too long for its line is named before the
        // column in contradiction.
        {{"1", "4", "1"}, {"1", "3", "2"}, {true, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.rows.join(u' ') + u'|' + c.columns.join(u' ')).toStdString());
        const Outcome outcome = OfTyped(c.rows, c.columns);
        EXPECT_EQ(outcome.verdict, Verdict::NoPicture);
        ASSERT_TRUE(outcome.contradiction);
        EXPECT_EQ(*outcome.contradiction, c.first);
        EXPECT_EQ(outcome.measuredDifficulty, 7);
        const auto box = BoxOf(outcome);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, QStringLiteral("この縦・横方向データに合う絵はありません。\r\n再設定して下さい。"));
        EXPECT_EQ(box->title, QStringLiteral("登録データ再設定"));
        EXPECT_FALSE(box->question);
    }
}

// Rows and columns that fill different totals: the box says so first and
// names the lines whose change alone would reconcile them, and the line to
// put right is the first of those, not the first that line logic finds in
// contradiction.
TEST(ClueCheck, DifferentTotalsAreSaidFirstWithTheLinesThatExplainThem)
{
    struct Case {
        const char* name;
        QStringList rows;
        QStringList columns;
        std::vector<ClueLine> explaining;
        QString named; // the box's second line
    };
    // The default puzzle velin004 with "/1" added to its first row: line
    // logic first runs into row 6.
    const auto velin004 = QuestionFile::Read(QStringLiteral(VELIN_DATA_DIR "/Question/velin004.dat"));
    ASSERT_TRUE(velin004);
    QStringList rows;
    QStringList columns;
    for (int r = 1; r <= velin004->RowCount; ++r)
        rows << QuestionWriter::ClueText(velin004->RowRuns[size_t(r)]);
    for (int c = 1; c <= velin004->ColumnCount; ++c)
        columns << QuestionWriter::ClueText(velin004->ColumnRuns[size_t(c)]);
    rows[0] += QStringLiteral("/1");
    const Case cases[] = {
        // Row 1 as it was, or one of five other lines changed by a cell,
        // gives a picture; row 1 comes first.
        {"velin004, a run added to row 1",
         rows,
         columns,
         {{true, 1}, {true, 6}, {false, 16}, {false, 17}, {false, 18}, {false, 19}},
         QStringLiteral("行(横方向)1番目、行(横方向)6番目、桁(縦方向)16番目、桁(縦方向)17番目、桁(縦方向)18番目"
                        "などのどれかの数字を見直して下さい。")},
        // The plus with its third column typed 2: the first or the last row
        // as 2, or the third column as 1, makes a picture. (The second
        // column as 2 would too, but the other lines leave two of its cells
        // open, and it is not named.)
        {"the plus, a column one more",
         {"1", "3", "1"},
         {"1", "3", "2"},
         {{true, 1}, {true, 3}, {false, 3}},
         QStringLiteral("行(横方向)1番目、行(横方向)3番目、桁(縦方向)3番目のどれかの数字を見直して下さい。")},
        // Six cells apart: no line of three cells can take them.
        {"far apart", {"3", "3", "3"}, {"1", "1", "1"}, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = OfTyped(c.rows, c.columns);
        ASSERT_EQ(outcome.verdict, Verdict::NoPicture);
        int rowTotal = 0;
        int columnTotal = 0;
        for (const QString& line : c.rows)
            for (const QString& n : line.split(u'/'))
                rowTotal += n.toInt();
        for (const QString& line : c.columns)
            for (const QString& n : line.split(u'/'))
                columnTotal += n.toInt();
        EXPECT_EQ(outcome.rowTotal, rowTotal);
        EXPECT_EQ(outcome.columnTotal, columnTotal);
        EXPECT_EQ(outcome.explaining, c.explaining);
        if (!c.explaining.empty()) {
            EXPECT_EQ(*outcome.contradiction, c.explaining.front());
        }
        const QString totals =
            QStringLiteral("行の合計 %1 と桁の合計 %2 が違います。\r\n").arg(rowTotal).arg(columnTotal);
        EXPECT_EQ(BoxOf(outcome)->text,
                  totals + (c.named.isEmpty() ? QString() : c.named + QStringLiteral("\r\n")) +
                      QStringLiteral("この縦・横方向データに合う絵はありません。\r\n再設定して下さい。"));
    }
    // Ten lines and more are named by the first five.
    std::vector<ClueLine> many;
    for (int line = 1; line <= 10; ++line)
        many.push_back({false, line});
    EXPECT_EQ(ExplainingText(many),
              QStringLiteral("桁(縦方向)1番目、桁(縦方向)2番目、桁(縦方向)3番目、"
                             "桁(縦方向)4番目、桁(縦方向)5番目などのどれかの数字を見直して下さい。"));
}

TEST(ClueCheck, ADrawingWithAnotherPictureShowsWhereThatOneDiffers)
{
    // Either of the two drawn: the red cells are where the other one differs
    // from what is on the board, whichever the analysis found first.
    for (const QStringList& drawn : {kTwoPictures, kTheOtherPicture}) {
        const auto model = Drawing(drawn);
        const Outcome outcome = OfDrawing(*model, 4, 4);
        EXPECT_EQ(outcome.verdict, Verdict::Several);
        EXPECT_EQ(outcome.differing, kWhereTheyDiffer);
    }
    const auto plus = Drawing(kPlus);
    const Outcome unique = OfDrawing(*plus, 3, 3);
    EXPECT_EQ(unique.verdict, Verdict::Unique);
    EXPECT_TRUE(unique.differing.empty());
}

TEST(ClueCheckPreview, ALineSolvablePuzzleIsDecidedWhole)
{
    const QStringList house{"..#..", ".###.", "#####", ".#.#.", ".###."};
    const Typed typed = CluesOf(house);
    const Preview preview = PreviewOf(5, 5, typed.rows, typed.columns);
    EXPECT_TRUE(preview.Complete());
    EXPECT_EQ(PreviewRows(preview), house);
    EXPECT_TRUE(preview.unfit.empty());
    EXPECT_TRUE(preview.contradicting.empty());
    // What the analysis will measure is known as the last line is typed.
    EXPECT_EQ(preview.MeasuredDifficulty(), OfTyped(typed.rows, typed.columns).measuredDifficulty);
    EXPECT_EQ(PreviewDescription(preview),
              QStringLiteral("全25マス中 決定25マス（塗り14・空白11）、未決定0マス。すべてのマスが決まりました。"));
}

TEST(ClueCheckPreview, CountsTheSweepsAsTheAnalysisDoes)
{
    // Generated puzzles that line logic finishes in more and more sweeps.
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
        SCOPED_TRACE(difficulty);
        const generator::Outcome made = generator::Generate({15, 18, difficulty, generator::Kind::Shapes, 1});
        ASSERT_TRUE(made.made);
        const Typed typed = CluesOf(generator::TextRows(made.picture));
        const Preview preview = PreviewOf(15, 18, typed.rows, typed.columns);
        EXPECT_EQ(preview.sweeps, made.analysis.lineCycles);
        EXPECT_EQ(preview.MeasuredDifficulty(), difficulty);
    }
}

TEST(ClueCheckPreview, OnlyTheLinesTypedSoFarDecide)
{
    // Nothing typed; then one full row and one column with a run of 4 in 5.
    EXPECT_EQ(PreviewRows(PreviewOf(3, 5, {"", "", ""}, {})), (QStringList{"?????", "?????", "?????"}));
    const Preview some = PreviewOf(5, 5, {"5"}, {"", "4"});
    EXPECT_EQ(PreviewRows(some), (QStringList{"#####", "?#???", "?#???", "?#???", "?.???"}));
    EXPECT_EQ(some.filled, 8);
    EXPECT_EQ(some.blank, 1);
    EXPECT_FALSE(some.Complete());
    EXPECT_EQ(some.MeasuredDifficulty(), 0);
}

TEST(ClueCheckPreview, ContradictingAndUnfitLinesAreOutlinedAndTheOthersStillDecide)
{
    // The plus with its third column typed 2: that column is left out and
    // the other lines draw the plus.
    const Preview wrong = PreviewOf(3, 3, {"1", "3", "1"}, {"1", "3", "2"});
    EXPECT_EQ(wrong.contradicting, (std::vector<ClueLine>{{false, 3}}));
    EXPECT_TRUE(wrong.unfit.empty());
    EXPECT_TRUE(wrong.Outlined({false, 3}));
    EXPECT_FALSE(wrong.Outlined({true, 3}));
    EXPECT_EQ(PreviewRows(wrong), kPlus);
    EXPECT_EQ(wrong.MeasuredDifficulty(), 0);
    EXPECT_EQ(PreviewDescription(wrong),
              QStringLiteral("全9マス中 決定9マス（塗り5・空白4）、未決定0マス。矛盾する桁(縦方向)：3。"));

    // Lines that fit no line of the size, whatever the others say: too long,
    // a 0 among numbers, a number above 60. The fitting row still decides.
    const Preview unfit = PreviewOf(4, 3, {"4", "1//1", "1/1", "2/61"}, {});
    EXPECT_EQ(unfit.unfit, (std::vector<ClueLine>{{true, 1}, {true, 2}, {true, 4}}));
    EXPECT_EQ(PreviewRows(unfit), (QStringList{"???", "???", "#.#", "???"}));
    EXPECT_TRUE(PreviewDescription(unfit).endsWith(QStringLiteral("収まらない行(横方向)：1、2、4。")));
}

} // namespace
