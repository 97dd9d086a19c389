#include "print/FormLayout.h"

#include "platform/Colors.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

using namespace velin;

namespace {

std::vector<FormItem> OfKind(const std::vector<FormItem>& items, FormItem::Kind kind)
{
    std::vector<FormItem> result;
    for (const FormItem& item : items)
        if (item.kind == kind)
            result.push_back(item);
    return result;
}

const FormItem* TextAt(const std::vector<FormItem>& items, double x, double y)
{
    for (const FormItem& item : items)
        if (item.kind == FormItem::Text && std::abs(item.x1 - x) < 1e-9 && std::abs(item.y1 - y) < 1e-9)
            return &item;
    return nullptr;
}

// 15 rows and 20 columns; column 1 has the clue 7, column 3 the clue 12･3.
FormInput Puzzle15x20()
{
    FormInput in;
    in.title = QStringLiteral("金魚");
    in.rows = 15;
    in.columns = 20;
    for (int r = 1; r <= 15; ++r)
        in.rowClueText[r] = QStringLiteral("1･2");
    for (int c = 1; c <= 20; ++c)
        in.columnRuns[c] = {1, 1};
    in.columnRuns[1] = {1, 7};
    in.columnRuns[3] = {2, 12, 3};
    in.columnClueDepth = 2;
    in.cellLineStyle = 2;
    in.blockLineStyle = 0;
    in.titleFontSize = 10.5;
    return in;
}

} // namespace

TEST(FormLayoutTest, PuzzleFormPlacesTitleFrameLinesAndClues)
{
    const std::vector<FormItem> items = FormLayout::Build(Puzzle15x20());

    const FormItem* title = TextAt(items, 600, 300);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, QStringLiteral("『金魚』"));
    EXPECT_EQ(title->fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->fontSize, 10.5);

    const auto boxes = OfKind(items, FormItem::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x1, 399);
    EXPECT_EQ(boxes[0].y1, 799);
    EXPECT_EQ(boxes[0].x2, 5001);
    EXPECT_EQ(boxes[0].y2, 4251);
    EXPECT_EQ(boxes[0].width, 2);
    EXPECT_EQ(boxes[0].color, QBColor(9));

    // Inner lines: 14 across, 19 down; every fifth in the block style.
    std::vector<int> blockRows;
    std::vector<int> blockColumns;
    int across = 0;
    int down = 0;
    for (const FormItem& line : OfKind(items, FormItem::Line)) {
        EXPECT_EQ(line.width, 1);
        EXPECT_EQ(line.color, QBColor(9));
        if (line.y1 == line.y2) {
            ++across;
            EXPECT_EQ(line.x1, 400);
            EXPECT_EQ(line.x2, 5000);
            if (line.style == 0)
                blockRows.push_back(static_cast<int>((line.y1 - 801) / 230));
            else
                EXPECT_EQ(line.style, 2);
        } else {
            ++down;
            EXPECT_EQ(line.y1, 800);
            EXPECT_EQ(line.y2, 4250);
            if (line.style == 0)
                blockColumns.push_back(static_cast<int>((line.x1 - 401) / 230));
        }
    }
    EXPECT_EQ(across, 14);
    EXPECT_EQ(down, 19);
    EXPECT_EQ(blockRows, (std::vector<int>{5, 10}));
    EXPECT_EQ(blockColumns, (std::vector<int>{5, 10, 15}));

    // Row clues right of the grid, at 12 points.
    const FormItem* row1 = TextAt(items, 20.4 * 230 + 400, 800 + 230.0 / 60);
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(row1->text, QStringLiteral("1･2"));
    EXPECT_EQ(row1->fontSize, 12);
    EXPECT_FALSE(row1->bold);
    EXPECT_NE(TextAt(items, 20.4 * 230 + 400, 14 * 230 + 800 + 230.0 / 60), nullptr);

    // Column clues below it, one printed line per number: one digit at
    // offset 58, two digits in a face three quarters as wide, centred (at 25).
    const double line1 = (15 + 1 - 0.8) * 230 + 800;
    const double line2 = (15 + 2 - 0.8) * 230 + 800;
    const FormItem* twelve = TextAt(items, 2 * 230 + 25 + 400, line1);
    const FormItem* three = TextAt(items, 2 * 230 + 58 + 400, line2);
    ASSERT_NE(twelve, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(twelve->text, QStringLiteral("12"));
    EXPECT_EQ(twelve->scaleX, 0.75);
    EXPECT_EQ(three->text, QStringLiteral("3"));
    EXPECT_EQ(three->scaleX, 1);
    ASSERT_NE(TextAt(items, 58 + 400, line1), nullptr);
    EXPECT_EQ(TextAt(items, 58 + 400, line1)->text, QStringLiteral("7"));
    // Columns with one number print nothing on the second line.
    EXPECT_EQ(TextAt(items, 58 + 400, line2), nullptr);
    EXPECT_EQ(OfKind(items, FormItem::Text).size(), 1u + 15 + 20 + 1);
}

TEST(FormLayoutTest, BlankFormHasTheGridOnly)
{
    FormInput in = Puzzle15x20();
    in.blank = true;
    const std::vector<FormItem> items = FormLayout::Build(in);
    EXPECT_TRUE(OfKind(items, FormItem::Text).empty());
    EXPECT_EQ(OfKind(items, FormItem::Box).size(), 1u);
    EXPECT_EQ(OfKind(items, FormItem::Line).size(), 14u + 19);

    // Five rows and no columns: the outline of the frame, the row lines of no length.
    in.rows = 5;
    in.columns = 0;
    const std::vector<FormItem> outline = FormLayout::Build(in);
    const auto boxes = OfKind(outline, FormItem::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x2, 401);
    EXPECT_EQ(boxes[0].y2, 5 * 230 + 801);
    for (const FormItem& line : OfKind(outline, FormItem::Line))
        EXPECT_EQ(line.x1, line.x2);
}

TEST(FormLayoutTest, LargestGridTheFormHolds)
{
    struct Case {
        int rows, columns;
        bool fits;
    };
    for (const Case c : {Case{138, 140, true}, Case{139, 140, false}, Case{138, 141, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        EXPECT_EQ(FormLayout::Fits(c.rows, c.columns), c.fits);
        FormInput in;
        in.rows = c.rows;
        in.columns = c.columns;
        in.blank = true;
        EXPECT_EQ(FormLayout::Build(in).empty(), !c.fits);
    }
}

TEST(FormLayoutTest, CutsFallBetweenGridLinesAndBetweenTexts)
{
    using Spans = std::vector<FormLayout::Span>;
    struct Case {
        const char* name;
        double extent, firstRoom, laterRoom;
        int cells; // from 400, 230 twips each
        Spans texts;
        std::vector<double> starts;
    };
    // A cut inside the grid moves back to 4 twips before the last grid line
    // on the sheet; one among texts to where the first text it would cut begins.
    const Case cases[] = {
        {"fits on one sheet", 5001, 11000, 11000, 20, {}, {0}},
        {"exactly one sheet", 11000, 11000, 11000, 40, {}, {0}},
        {"two sheets", 14200, 11000, 11000, 60, {}, {0, 400 + 46 * 230 - 4}},
        {"past the grid: whole sheets", 14000, 11000, 11000, 0, {}, {0, 11000}},
        {"140 columns on three sheets", 32601, 15000, 15000, 140, {}, {0, 400 + 63 * 230 - 4, 400 + 128 * 230 - 4}},
        {"a text is not cut", 5000, 2000, 2000, 0, {{1800, 2100}}, {0, 1800, 3800}},
        // Lines of clues whose boxes overlap a little: the cut goes where the
        // line that would be cut begins.
        {"overlapping lines", 3000, 2000, 2000, 0, {{1700, 1940}, {1930, 2170}, {2160, 2400}}, {0, 1930}},
        // The row clue beside the last row on the sheet reaches past the
        // sheet's end: the cut moves back one more grid line.
        {"a row clue beside the cut", 5000, 1790, 1790, 20, {{1554, 1794}}, {0, 1546, 3156, 4766}},
        // Later sheets have less room (their heading).
        {"less room after the first", 5000, 2000, 1400, 0, {}, {0, 2000, 3400, 4800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormLayout::Cuts(c.extent, c.firstRoom, c.laterRoom, 400, c.cells, c.texts), c.starts);
    }
}

namespace {

// What a printed item covers, with the printer's face stood in for: digits
// and the clue dot half as wide as their point size in twips times 20,
// everything else as wide, and a line 1.05 times the size high (boxes of
// lines 230 twips apart overlap a little, as they do on paper).
std::vector<QRectF> BoundsOf(const std::vector<FormItem>& items)
{
    std::vector<QRectF> bounds;
    for (const FormItem& item : items) {
        if (item.kind != FormItem::Text) {
            bounds.push_back(
                QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)).normalized().adjusted(-5, -5, 5, 5));
            continue;
        }
        double width = 0;
        for (const QChar ch : item.text)
            width += (ch.unicode() < 0x100 || ch == u'･' ? 10 : 20) * item.fontSize;
        bounds.push_back({item.x1, item.y1, width * item.scaleX, item.fontSize * 21});
    }
    return bounds;
}

// 60 x 60 with row clues of up to 15 numbers and column clues 15 deep.
FormInput Puzzle60()
{
    FormInput in;
    in.title = QStringLiteral("商売繁盛");
    in.rows = 60;
    in.columns = 60;
    for (int r = 1; r <= 60; ++r) {
        QStringList numbers;
        for (int k = 0; k < 1 + r % 15; ++k)
            numbers << QString::number(1 + (r + k) % 12);
        in.rowClueText[r] = numbers.join(u'･');
    }
    for (int c = 1; c <= 60; ++c) {
        const int count = 1 + c % 15;
        in.columnRuns[c][0] = static_cast<int16_t>(count);
        for (int k = 1; k <= count; ++k)
            in.columnRuns[c][k] = static_cast<int16_t>(1 + (c * k) % 14);
    }
    in.columnClueDepth = 15;
    in.titleFontSize = 13.5;
    return in;
}

// The printable area of an A4 sheet with the PDF's margins, portrait.
const QSizeF kA4(11185, 16118);

} // namespace

TEST(FormLayoutTest, AFormThatFitsIsPrintedOnOneSheet)
{
    struct Case {
        const char* name;
        int rows, columns;
        double scale; // 0: below 1
    };
    for (const Case c : {Case{"as it is", 15, 20, 1}, Case{"shrunk, cells of 3 mm or more", 45, 45, 0}}) {
        SCOPED_TRACE(c.name);
        FormInput in = Puzzle60();
        in.rows = c.rows;
        in.columns = c.columns;
        in.columnClueDepth = 8;
        const std::vector<FormItem> items = FormLayout::Build(in);
        const FormSheets sheets = FormLayout::Sheets(items, BoundsOf(items), kA4, c.rows, c.columns);
        ASSERT_EQ(sheets.sheets.size(), 1u);
        if (c.scale == 1)
            EXPECT_EQ(sheets.scale, 1);
        else
            EXPECT_LT(sheets.scale, 1);
        EXPECT_GE(sheets.scale * FormLayout::kCell, FormLayout::kMinShrunkCell);
        // Every text, the title too, and no heading of its own.
        size_t texts = 0;
        for (const FormItem& item : items)
            texts += item.kind == FormItem::Text;
        EXPECT_EQ(sheets.sheets[0].texts.size(), texts);
        EXPECT_TRUE(sheets.sheets[0].heading.text.isEmpty());
        // The whole form lies on the sheet.
        for (const QRectF& b : BoundsOf(items)) {
            EXPECT_LE(b.right() * sheets.scale, kA4.width());
            EXPECT_LE(b.bottom() * sheets.scale, kA4.height());
        }
    }
}

TEST(FormLayoutTest, ALargerFormIsCutBetweenLinesAndEverySheetIsHeaded)
{
    const std::vector<FormItem> items = FormLayout::Build(Puzzle60());
    const std::vector<QRectF> bounds = BoundsOf(items);
    const FormSheets sheets = FormLayout::Sheets(items, bounds, kA4, 60, 60);
    EXPECT_EQ(sheets.scale, 1);
    ASSERT_GT(sheets.sheets.size(), 1u);

    std::vector<int> printed(items.size(), 0);
    for (size_t k = 0; k < sheets.sheets.size(); ++k) {
        const FormSheet& sheet = sheets.sheets[k];
        SCOPED_TRACE(testing::Message() << "sheet " << k + 1);
        EXPECT_EQ(sheet.heading.text, QStringLiteral("『商売繁盛』 (%1/%2)").arg(k + 1).arg(sheets.sheets.size()));
        EXPECT_EQ(sheet.heading.x1, 600);
        EXPECT_EQ(sheet.heading.y1, 300);
        // Every text on the sheet lies wholly on the paper, below the heading.
        const QPointF shift = sheet.at - sheet.slice.topLeft();
        for (const size_t i : sheet.texts) {
            ++printed[i];
            const QRectF on = bounds[i].translated(shift);
            EXPECT_TRUE(QRectF(QPointF(0, 600), QPointF(kA4.width(), kA4.height())).contains(on))
                << items[i].text.toStdString() << " at " << on.left() << ", " << on.top();
        }
        // A slice that ends inside the grid ends just past a grid line.
        for (const double edge : {sheet.slice.right(), sheet.slice.bottom()}) {
            if (edge > 400 && edge < 400 + 60 * 230) {
                const double j = (edge - 4 - 400) / 230;
                EXPECT_NEAR(j, std::round(j), 1e-9) << edge;
            }
        }
    }
    // Each text once, the title only as the headings.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == FormItem::Text) {
            EXPECT_EQ(printed[i], items[i].title ? 0 : 1) << items[i].text.toStdString();
        }
    }
}

TEST(FormLayoutTest, BlankGridsAreNumberedAndTwoDigitCluesKeepApart)
{
    FormInput blank;
    blank.rows = 138;
    blank.columns = 140;
    blank.blank = true;
    const std::vector<FormItem> grid = FormLayout::Build(blank);
    const FormSheets sheets = FormLayout::Sheets(grid, BoundsOf(grid), kA4, 138, 140);
    ASSERT_GT(sheets.sheets.size(), 1u);
    EXPECT_EQ(sheets.sheets.back().heading.text, QStringLiteral("(%1/%1)").arg(sheets.sheets.size()));

    // Two-digit column clues in a narrower face, centred in their cell,
    // leave a gap to the numbers beside them; one-digit ones stay at 58.
    const std::vector<FormItem> items = FormLayout::Build(Puzzle60());
    const std::vector<QRectF> bounds = BoundsOf(items);
    for (size_t i = 0; i < items.size(); ++i) {
        const FormItem& item = items[i];
        if (item.kind != FormItem::Text || item.y1 < 60 * 230 + 800)
            continue;
        const double cellLeft = std::floor((item.x1 - 400) / 230) * 230 + 400;
        if (item.text.size() == 1) {
            EXPECT_EQ(item.x1 - cellLeft, 58);
            continue;
        }
        EXPECT_GE(bounds[i].left() - cellLeft, 20) << item.text.toStdString();
        EXPECT_LE(bounds[i].right() - cellLeft, 230 - 20) << item.text.toStdString();
    }
}
