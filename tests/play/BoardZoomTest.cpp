#include "play/BoardZoom.h"
#include "FixedMetrics.h"

#include <gtest/gtest.h>

using namespace velin;
using velin::test::FixedMetrics;

namespace {

LayoutInput LargeScreen(int rows, int columns, int rowClueWidth, int depth)
{
    LayoutInput in;
    in.ScreenWidth = 28800;
    in.ScreenHeight = 16200;
    in.ScreenScale = 1.5;
    in.BaseCellSize = 270;
    in.TitleFontSize = 13.5;
    in.ClueFontSizes = {15, 14, 12, 9};
    in.RowCount = rows;
    in.ColumnCount = columns;
    in.RowClueWidth = rowClueWidth;
    in.ColumnClueDepth = depth;
    in.FrameExtra = 600;
    in.StartButtonHeight = 375;
    return in;
}

} // namespace

TEST(BoardZoom, StepsStayBetweenTheFittedAndTheLargestCell)
{
    struct Case {
        int cell, up, down;
    } cases[] = {
        {100, 120, 100}, {110, 120, 100}, {120, 144, 100}, {144, 173, 120}, {399, 400, 358}, {400, 400, 358},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardZoom::StepUp(c.cell, 100, 400), c.up) << c.cell;
        EXPECT_EQ(BoardZoom::StepDown(c.cell, 100, 400), c.down) << c.cell;
    }
}

TEST(BoardZoom, AMaximisedWindowTakesTheLargestCellThatFits)
{
    // A 10 x 10 puzzle keeps its 270-twip cell at the load; a maximised
    // 1920 x 1080 window takes all the room, as the fitting measures it.
    const LayoutInput in = LargeScreen(10, 10, 5, 3);
    const int fitted = BoardLayout::FitToScreen(in, 3000).CellSize;
    ASSERT_EQ(fitted, 270);
    const int cell = BoardZoom::LargestFitting(in, 3000, 28800, 15000, fitted, BoardZoom::MaxCell(in));
    EXPECT_GT(cell, fitted * 3 / 2);
    const FitResult at = BoardLayout::Measure(in, 3000, cell);
    const FitResult above = BoardLayout::Measure(in, 3000, cell + 1);
    EXPECT_LE(at.FormHeight - in.FrameExtra, 15000);
    EXPECT_TRUE(above.FormHeight - in.FrameExtra > 15000 || above.FormWidth > 28800 || cell == BoardZoom::MaxCell(in));
    // A window smaller than the fitted board keeps the fitted cell.
    EXPECT_EQ(BoardZoom::LargestFitting(in, 3000, 2000, 2000, fitted, BoardZoom::MaxCell(in)), fitted);
}

TEST(BoardZoom, GrownCluesKeepTheirGapsAndGrowWithTheCell)
{
    const LayoutInput in = LargeScreen(10, 10, 5, 3);
    const TextMetrics m = FixedMetrics();
    Grid61 clues{};
    for (int c = 1; c <= 10; ++c)
        clues[c] = {3, 12, 10, 11};
    const BoardLayout fitted = BoardLayout::Compute(in, m);
    const BoardLayout grown = BoardZoom::Layout(in, m, 540, fitted.CellSize);
    EXPECT_EQ(grown.CellSize, 540);
    EXPECT_DOUBLE_EQ(grown.ClueFontSize, fitted.ClueFontSize * 2);
    const ColumnClueLayout columns = grown.ColumnClues(grown.FormH - in.FrameExtra, clues, m);
    ASSERT_FALSE(columns.Numbers.empty());
    for (const ClueNumber& number : columns.Numbers) {
        // Each number stays within its own column, leaving a gap to its neighbours.
        const double width = m.Width(number.Text, number.FontSize, false) * number.ScaleX;
        const int left = in.GridLeft + (number.Column - 1) * 540;
        EXPECT_GE(number.X, left) << number.Column;
        EXPECT_LE(number.X + width, left + 540) << number.Column;
    }
    EXPECT_GT(columns.DoubleSize, 10);
}

// The zoom keys step from the cell the board has, several steps at once in
// either direction, never below the fitted cell nor beyond what the room
// holds; a room smaller than the fitted board takes no step up.
TEST(BoardZoom, StepsGoAsFarAsTheRoomHolds)
{
    const LayoutInput in = LargeScreen(10, 10, 5, 3);
    const BoardLayout fitted = BoardLayout::Compute(in, FixedMetrics());
    const BoardZoom::Fitting fitting = BoardZoom::Fitting::Of(in, fitted);
    ASSERT_TRUE(fitting.Fitted());
    const int f = fitting.CellSize;
    const int largest = fitting.LargestIn(28800, 15000);
    ASSERT_EQ(largest, BoardZoom::LargestFitting(in, fitted.InfoWidth, 28800, 15000, f, BoardZoom::MaxCell(in)));
    ASSERT_GT(largest, BoardZoom::StepUp(BoardZoom::StepUp(f, f, largest), f, largest));
    const int one = BoardZoom::StepUp(f, f, largest);
    const int two = BoardZoom::StepUp(one, f, largest);
    struct Case {
        const char* name;
        int cell, steps;
        double width, height;
        int expected;
    } cases[] = {
        {"one up", f, 1, 28800, 15000, one},
        {"two up at once", f, 2, 28800, 15000, two},
        {"down again", two, -1, 28800, 15000, one},
        {"never below the fitted cell", one, -5, 28800, 15000, f},
        {"up to the largest the room holds", f, 50, 28800, 15000, largest},
        {"no step", one, 0, 28800, 15000, one},
        {"a room too small", f, 3, 2000, 2000, f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitting.Stepped(c.cell, c.steps, c.width, c.height), c.expected) << c.name;
    EXPECT_FALSE(BoardZoom::Fitting().Fitted());
}

// A zoomed window grows from where it stands, but never past the screen: it
// is moved back as far as it needs, and made no larger than the screen.
TEST(BoardZoom, WindowStaysOnTheScreen)
{
    BoardLayout layout;
    layout.FormW = 12000;
    layout.FormH = 9000;
    struct Case {
        const char* name;
        double left, top;
        TwipsBox window;
    } cases[] = {
        {"room enough", 1000, 500, {1000, 500, 12000, 9000}},
        {"moved back", 9000, 8000, {7200, 6360, 12000, 9000}},
        {"off the top left", -300, -45, {0, 0, 12000, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TwipsBox box = BoardZoom::Window(layout, 19200, 15360, c.left, c.top);
        EXPECT_EQ(box.Left, c.window.Left);
        EXPECT_EQ(box.Top, c.window.Top);
        EXPECT_EQ(box.Width, c.window.Width);
        EXPECT_EQ(box.Height, c.window.Height);
    }
    // Larger than the screen: the screen's size, at its corner.
    layout.FormW = 30000;
    layout.FormH = 20000;
    const TwipsBox box = BoardZoom::Window(layout, 19200, 15360, 4000, 3000);
    EXPECT_EQ(box.Left, 0);
    EXPECT_EQ(box.Top, 0);
    EXPECT_EQ(box.Width, 19200);
    EXPECT_EQ(box.Height, 15360);
}
