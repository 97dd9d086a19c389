// The preview picture: what it draws where, and what it tells a screen
// reader.
#include "ui/authoring/PreviewPicture.h"
#include "QtPrinters.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

using namespace velin;

namespace {

// One preview is drawn with logging on, then its drawing operations and accessible texts are
// checked against the layout computed for the same size.
TEST(PreviewPicture, RedCellsOutlinedLinesAndTheirWords)
{
    test::TestPlatform platform;
    PreviewPicture picture;
    picture.resize(160, 160);
    picture.Canvas().SetLogging(true);

    // The plus with its third column typed 2, and the cell (1, 3) shown red.
    const ClueCheck::Preview preview = ClueCheck::PreviewOf(3, 3, {"1", "3", "1"}, {"1", "3", "2"});
    picture.Show(preview, {{1, 3}});
    // The widget's 160 pixels are passed as twips, at 15 twips per pixel.
    const ClueCheck::PreviewLayout at = ClueCheck::LayoutPreview(3, 3, 160 * 15, 160 * 15, 300);
    ASSERT_GT(at.cell, 0);

    int redCells = 0;
    int outlines = 0;
    QStringList numbers;
    for (const Surface::Op& op : picture.Canvas().Log()) {
        // Only one filled red box may appear, and it must sit on cell (1, 3), the one passed to
        // Show.
        if (op.kind == Surface::Op::FilledBox && op.color == PreviewPicture::kRed) {
            ++redCells;
            EXPECT_DOUBLE_EQ(op.x1, at.CellLeft(3));
            EXPECT_DOUBLE_EQ(op.y1, at.CellTop(1));
        }
        // The red outline spans from the left edge of column 3 to that of column 4 and from the
        // top of row 1 to that of row 4, which is the contradicting column at full height.
        if (op.kind == Surface::Op::Box && op.color == PreviewPicture::kRed) {
            ++outlines;
            // Column 3, top to bottom.
            EXPECT_DOUBLE_EQ(op.x1, at.CellLeft(3));
            EXPECT_DOUBLE_EQ(op.x2, at.CellLeft(4));
            EXPECT_DOUBLE_EQ(op.y1, at.CellTop(1));
            EXPECT_DOUBLE_EQ(op.y2, at.CellTop(4));
        }
        if (op.kind == Surface::Op::Text)
            numbers << op.text;
    }
    EXPECT_EQ(redCells, 1);
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(numbers, QStringList{"3"});

    EXPECT_EQ(picture.accessibleName(), QStringLiteral("縦・横方向データのプレビュー"));
    // The description counts all 9 cells as decided (5 filled, 4 blank), names column 3 as
    // contradicting, and reports the one red cell.
    EXPECT_EQ(picture.accessibleDescription(),
              QStringLiteral("全9マス中 決定9マス（塗り5・空白4）、未決定0マス。矛盾する桁(縦方向)：3。"
                             "赤の1マスは、もう一つの答えと違うマスです。"));
}

} // namespace
