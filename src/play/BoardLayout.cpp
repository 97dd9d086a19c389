/*
 * Turns a LayoutInput into twip positions for the board form. Place measures the information
 * width, then picks a cell size, either by shrinking from the base size until Measure reports that
 * the form fits the screen or at a given size. From that cell it derives the form's size and
 * place, the Start button, the information block and the row clue offset. The resulting
 * BoardLayout then answers for the grid geometry, the frame, the grid lines, the column clue
 * placement and the batch name, each from its stored Input and CellSize. IdleBoardLayout gives
 * fixed places for the form before a question is loaded.
 */
#include "play/BoardLayout.h"

#include "play/LayoutValues.h"
#include "puzzle/QuestionValues.h"

#include <algorithm>
#include <cmath>

namespace velin {

// std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int ToTwips(double value)
{
    return static_cast<int>(std::lround(value));
}

// Half-open on the right and bottom, so a point that Contains accepts never makes ColumnAt or
// RowAt return ColumnCount + 1 or RowCount + 1.
bool GridGeometry::Contains(int x, int y) const
{
    return x >= GridLeft && x < GridRight() && y >= GridTop && y < GridBottom();
}

int GridGeometry::CellCentreX(int column) const
{
    // Columns are 1-based: with GridLeft 80 and CellSize 180, column 1 centres at 80 + 0 + 90 =
    // 170 and column 2 at 350.
    return ToTwips(GridLeft + (column - 1) * CellSize + CellSize / 2.0);
}

int GridGeometry::CellCentreY(int row) const
{
    return ToTwips(GridTop + (row - 1) * CellSize + CellSize / 2.0);
}

int GridGeometry::ClockX() const
{
    // A third of a cell right of the grid's right edge, e.g. 80 + 10 × 180 + 60 = 1940.
    return ToTwips(GridLeft + ColumnCount * CellSize + CellSize / 3.0);
}

int GridGeometry::ClockY() const
{
    // Five sevenths of a cell below the grid's bottom edge, the same height BatchNameY computes,
    // so the clock and the batch name share a line.
    return ToTwips(GridTop + RowCount * CellSize + 5.0 * CellSize / 7.0);
}

LayoutInput LayoutInput::From(const LayoutValues& layout, const QuestionValues& question, const BoardModel& model)
{
    LayoutInput in;
    in.ScreenScale = layout.ScreenScale;
    in.BaseCellSize = layout.BaseCellSize;
    in.GridLeft = layout.GridLeft;
    in.GridTop = layout.GridTop;
    in.TitleFontSize = layout.TitleFontSize;
    in.ClueFontSizes = {layout.ClueFontSize1, layout.ClueFontSize2, layout.ClueFontSize3, layout.ClueFontSize4};
    in.RowCount = question.RowCount;
    in.ColumnCount = question.ColumnCount;
    in.RowClueWidth = model.RowClueWidth;
    in.ColumnClueDepth = model.ColumnClueDepth;
    in.QuestionTitle = question.QuestionTitle;
    in.AnswerName = question.AnswerName;
    return in;
}

// On a normal screen the width is 13 G plus the longer text, at least 11 G. On a tall screen it is
// 11 G plus the text, at least 25 G. E.g. G = 100 and text 900 give 2200 on a normal screen and
// max(2000, 2500) = 2500 on a tall one.
int BoardLayout::InformationWidth(const LayoutInput& input, const TextMetrics& metrics, QString* t, int* g)
{
    const double size = input.TitleFontSize;
    // Compares character counts, not measured widths; on a tie the title is taken.
    const QString longer =
        input.AnswerName.size() > input.QuestionTitle.size() ? input.AnswerName : input.QuestionTitle;
    const int gWidth = ToTwips(metrics.Width(QStringLiteral("G"), size, false));
    const int tWidth = ToTwips(metrics.Width(longer, size, false));
    int width;
    if (!input.TallScreen())
        width = std::max(13 * gWidth + tWidth, 11 * gWidth);
    else
        width = std::max(11 * gWidth + tWidth, 25 * gWidth);
    if (t)
        *t = longer;
    if (g)
        *g = gWidth;
    return width;
}

// The right area is the wider of the information block and the row clues (RowClueWidth + 1 cells).
// The bottom area is the taller of a scaled minimum and the clue depth in cells. E.g. cell 180, 10
// columns, GridLeft 80 and a right area of 1500 give FormWidth 1800 + 80 + 1500 = 3380.
FitResult BoardLayout::Measure(const LayoutInput& input, int infoWidth, int cell)
{
    const bool tall = input.TallScreen();
    // The clue area below the grid is at least as high as the Start button
    // and the information block need.
    const int minBottom = tall ? ToTwips((input.StartButtonHeight + 500) * input.ScreenScale)
                               : ToTwips((input.StartButtonHeight + 650) * input.ScreenScale);
    // Normal screens add one spare cell of depth, and more than 30 rows adds two more: depth 5
    // with 35 rows on a normal screen gives 8 cells.
    int depthCells = tall ? input.ColumnClueDepth : input.ColumnClueDepth + 1;
    if (input.RowCount > 30)
        depthCells += 2;

    FitResult fit;
    fit.DepthCells = depthCells;
    fit.CellSize = cell;
    fit.RightWidth = std::max(infoWidth, cell * (input.RowClueWidth + 1));
    fit.BottomHeight = std::max(minBottom, cell * depthCells);
    fit.FormWidth = cell * input.ColumnCount + input.GridLeft + fit.RightWidth;
    fit.FormHeight = cell * input.RowCount + input.GridTop + input.FrameExtra + fit.BottomHeight;
    // Strict comparison: a form exactly as large as the screen does not fit.
    fit.Fits = input.ScreenWidth > fit.FormWidth && input.ScreenHeight > fit.FormHeight;
    return fit;
}

// Starts at the base cell (raised to kMinCellSize) and steps down one twip per pass. E.g. base 180
// that first fits at 171 returns CellSize 171 with Passes 9.
FitResult BoardLayout::FitToScreen(const LayoutInput& input, int infoWidth)
{
    int cell = std::max(input.BaseCellSize, kMinCellSize);
    int passes = 0;
    for (;;) {
        FitResult fit = Measure(input, infoWidth, cell);
        fit.Passes = passes;
        // The minimum-size test ends the loop even when nothing fits, returning that size with
        // Fits false.
        if (fit.Fits || cell <= kMinCellSize)
            return fit;
        --cell;
        ++passes;
    }
}

// Fewer than 20 rows takes the first size, 20–30 the second, 31–39 the third, 40 and above the
// fourth; e.g. 25 rows takes index 1.
double BoardLayout::ClueFontSizeFor(int rowCount, const std::array<double, 4>& clueFontSizes)
{
    if (rowCount < 20)
        return clueFontSizes[0];
    if (rowCount <= 30)
        return clueFontSizes[1];
    if (rowCount <= 39)
        return clueFontSizes[2];
    return clueFontSizes[3];
}

BoardLayout BoardLayout::Compute(const LayoutInput& input, const TextMetrics& metrics)
{
    // A cell size of 0 tells Place to run the fitting loop.
    return Place(input, metrics, 0);
}

BoardLayout BoardLayout::ComputeAt(const LayoutInput& input, const TextMetrics& metrics, int cellSize)
{
    // Raising the size to kMinCellSize keeps it above 0, so a zero or negative request still takes
    // the fixed-size path, not the fitting loop.
    return Place(input, metrics, std::max(cellSize, kMinCellSize));
}

BoardLayout BoardLayout::Place(const LayoutInput& input, const TextMetrics& metrics, int cellSize)
{
    BoardLayout layout;
    layout.Input = input;
    layout.TallScreen = input.TallScreen();
    const double scale = input.ScreenScale;

    layout.InfoWidth = InformationWidth(input, metrics, &layout.T, &layout.G);
    // At a given cell size, Passes stays 0 and Fits may be false; the layout is placed regardless.
    layout.Fit = cellSize > 0 ? Measure(input, layout.InfoWidth, cellSize) : FitToScreen(input, layout.InfoWidth);
    const int cell = layout.CellSize = layout.Fit.CellSize;

    // The form: its fitted size (one twip less, as it has always been set),
    // the screen's size when the form is already larger than the screen, and
    // never narrower than 94 % of its start-up width so that the menu bar and
    // the Start button keep their room.
    const int screenW = ToTwips(input.ScreenWidth);
    const int screenH = ToTwips(input.ScreenHeight);
    // E.g. a fitted width of 4500 with MinFormWidth 5000 is raised to ToTwips(4700) = 4700.
    layout.FormW = screenW >= input.CurrentFormWidth ? layout.Fit.FormWidth - 1 : screenW;
    const int minWidth = ToTwips(0.94 * input.MinFormWidth);
    if (layout.FormW < 0.94 * input.MinFormWidth)
        layout.FormW = minWidth;
    layout.FormH = screenH >= input.CurrentFormHeight ? layout.Fit.FormHeight - 1 : screenH;
    // Half the spare room on each side; negative when the form is larger than the screen, as the
    // 94 % floor can make it.
    layout.FormLeft = ToTwips((screenW - layout.FormW) / 2.0);
    layout.FormTop = ToTwips((screenH - layout.FormH) / 2.0);

    // A fifth of a cell below the grid's last row. GridTop is multiplied by ScreenScale here,
    // while StartLeft adds GridLeft unscaled plus 1000 scaled twips.
    layout.StartTop = ToTwips((input.RowCount + 0.2) * cell + input.GridTop * scale);
    layout.StartLeft = ToTwips(input.ColumnCount * cell + input.GridLeft + 1000 * scale);

    // The labels stand 0.4 cell right of the grid. Y0 is a third of a cell below the Start
    // button's bottom, and X1 is 680 scaled twips right of X0.
    layout.X0 = ToTwips((input.ColumnCount + 0.4) * cell + input.GridLeft);
    layout.Y0 = ToTwips(layout.StartTop + input.StartButtonHeight + cell / 3.0);
    layout.X1 = ToTwips(layout.X0 + 680 * scale);
    // D, the pitch between the two information lines, comes from the bold height of a full-width
    // one at the title size. E.g. a height of 180 at scale 1 gives 146 on a tall screen (73/90)
    // and 209 otherwise (93/80).
    const int one = ToTwips(metrics.Height(QStringLiteral("１"), input.TitleFontSize, true));
    layout.D = layout.TallScreen ? ToTwips(one * 73.0 / 90.0 * scale) : ToTwips(one * 93.0 / 80.0 * scale);
    layout.Y1 = layout.Y0 + layout.D;

    layout.ClueFontSize = ClueFontSizeFor(input.RowCount, input.ClueFontSizes);
    const int zeroHeight = ToTwips(metrics.Height(QStringLiteral("0"), layout.ClueFontSize, false));
    // Centres the digit vertically in its row: cell 180 and digit height 150 give 15. When the
    // digit is taller than the cell, the negative offset is halved, e.g. -21 becomes -10.5,
    // rounded to -11.
    layout.RowOffset = ToTwips((cell - zeroHeight) / 2.0);
    if (layout.RowOffset < 0)
        layout.RowOffset = ToTwips(layout.RowOffset / 2.0);
    // 0.6 cell right of the grid, 0.2 cell right of the information block's X0.
    layout.RowClueX = ToTwips((input.ColumnCount + 0.6) * cell + input.GridLeft);
    return layout;
}

// Carries the fitted or requested CellSize, not BaseCellSize, so hit tests and marks follow the
// placed grid.
GridGeometry BoardLayout::Grid() const
{
    GridGeometry grid;
    grid.GridLeft = Input.GridLeft;
    grid.GridTop = Input.GridTop;
    grid.CellSize = CellSize;
    grid.RowCount = Input.RowCount;
    grid.ColumnCount = Input.ColumnCount;
    grid.TallScreen = TallScreen;
    return grid;
}

FrameBox BoardLayout::Frame() const
{
    FrameBox box;
    // One twip outside the grid at the top left. At the bottom right the frame reaches 10 twips
    // plus a 38th of a cell past the last cell edge.
    box.X1 = Input.GridLeft - 1;
    box.Y1 = Input.GridTop - 1;
    box.X2 = ToTwips(Input.GridLeft + Input.ColumnCount * CellSize + 10 + CellSize / 38.0);
    box.Y2 = ToTwips(Input.GridTop + Input.RowCount * CellSize + 10 + CellSize / 38.0);
    return box;
}

// Only interior lines: RowCount - 1 horizontal, then ColumnCount - 1 vertical, each one twip past
// its cell boundary and reaching a fifteenth of a cell beyond the grid. K 5, 10, … take
// blockLineStyle. A single row or column yields no lines in that direction.
std::vector<GridLine> BoardLayout::GridLines(int cellLineStyle, int blockLineStyle) const
{
    std::vector<GridLine> lines;
    const int right = ToTwips(Input.GridLeft + Input.ColumnCount * CellSize + CellSize / 15.0);
    const int bottom = ToTwips(Input.GridTop + Input.RowCount * CellSize + CellSize / 15.0);
    for (int k = 1; k <= Input.RowCount - 1; ++k) {
        const int y = Input.GridTop + k * CellSize + 1;
        lines.push_back({true, k, Input.GridLeft, y, right, y, k % 5 == 0 ? blockLineStyle : cellLineStyle});
    }
    for (int k = 1; k <= Input.ColumnCount - 1; ++k) {
        const int x = Input.GridLeft + k * CellSize + 1;
        lines.push_back({false, k, x, Input.GridTop, x, bottom, k % 5 == 0 ? blockLineStyle : cellLineStyle});
    }
    return lines;
}

ColumnClueLayout BoardLayout::ColumnClues(int innerHeight, const Grid61& columnClues, const TextMetrics& metrics) const
{
    ColumnClueLayout out;
    const int cell = CellSize;
    // Depth is at least 1 so the division and the fitting tests have a line even with no clues.
    const int depth = std::max(Input.ColumnClueDepth, 1);
    out.BaseY = ToTwips((Input.RowCount + 0.6) * cell + Input.GridTop);
    // Leaves a 60-twip margin at the bottom. A negative result drives the font search down to
    // kMinFontSize.
    out.Avail = innerHeight - (out.BaseY + 60);

    const auto height = [&](const QString& text, double size) { return ToTwips(metrics.Height(text, size, false)); };
    const auto width = [&](const QString& text, double size) { return ToTwips(metrics.Width(text, size, false)); };

    // The single-digit size: small enough that the deepest column clue fits
    // below the grid and a digit fits its cell.
    double size = ClueFontSize;
    int h = height(QStringLiteral("0"), size);
    // The kMinFontSize bound ends the loop even when no size satisfies the tests.
    while ((0.8 * h * depth > out.Avail || width(QStringLiteral("0"), size) > 1.2 * cell) && size - 1 >= kMinFontSize) {
        size -= 1;
        h = height(QStringLiteral("0"), size);
    }
    out.SingleSize = size;
    out.h = h;

    // The space between the text lines: what is left over, at most a
    // fifteenth of a cell, then the largest one (down to an overlap) that
    // keeps every line inside the available height.
    int gap = ToTwips(static_cast<double>(out.Avail) / depth - h);
    gap = std::min(gap, ToTwips(Input.BaseCellSize / 15.0));
    for (int g = gap; g >= -gap; --g) {
        if (0.9 * h * depth + (depth - 1) * g <= out.Avail) {
            gap = g;
            break;
        }
    }
    out.Gap = gap;

    // Two-digit numbers go on shrinking until they fit their cell.
    while (width(QStringLiteral("55"), size) > 1.04 * cell && size - 1 >= kMinFontSize)
        size -= 1;
    out.DoubleSize = size;
    out.h2 = height(QStringLiteral("00"), size);
    // A two-digit number as wide as its cell runs into its neighbours
    // ("1215181922"): it is drawn in a narrower face, as tall as it is, so
    // that a quarter of the cell stays free between two numbers.
    const int widest = width(QStringLiteral("55"), size);
    // E.g. a 180-twip cell leaves room 135; a "55" 160 wide gives DoubleScaleX 135 / 160 ≈ 0.84.
    const double room = cell * (1 - kClueGapShare);
    if (widest > room)
        out.DoubleScaleX = room / widest;

    // Index 0 of each column holds its count, clamped to 0..kMaxLine; columns past kMaxLine are
    // skipped.
    for (int k = 1; k <= Input.ColumnClueDepth; ++k) {
        for (int c = 1; c <= Input.ColumnCount && c <= kMaxLine; ++c) {
            const int count = std::clamp<int>(columnClues[c][0], 0, kMaxLine);
            if (k > count)
                continue;
            ClueNumber number;
            number.K = k;
            number.Column = c;
            number.Text = QString::number(columnClues[c][k]);
            const bool twoDigits = number.Text.size() >= 2;
            number.FontSize = twoDigits ? out.DoubleSize : out.SingleSize;
            number.ScaleX = twoDigits ? out.DoubleScaleX : 1;
            const double w = width(number.Text, number.FontSize) * number.ScaleX;
            // Centres 0.9 of the scaled width in the column. Y shifts a two-digit number down by h
            // - h2, so its bottom lines up with a single digit's bottom on the same line.
            number.X = ToTwips(Input.GridLeft + (c - 1) * cell + (cell - 0.9 * w) / 2.0);
            number.Y = out.BaseY + (k - 1) * (out.Gap + out.h) + (twoDigits ? out.h - out.h2 : 0);
            out.Numbers.push_back(number);
        }
    }
    return out;
}

int BoardLayout::BatchNameY() const
{
    // The same height as ClockY.
    return ToTwips(Input.GridTop + Input.RowCount * CellSize + 5.0 * CellSize / 7.0);
}

IdleBoardLayout IdleBoardLayout::For(double twipsPerPixelX, double screenHeightTwips)
{
    IdleBoardLayout idle;
    const bool tall = screenHeightTwips > kTallScreenHeight;
    // Uses >= where tall uses >, so a screen exactly kTallScreenHeight high takes this branch with
    // the smaller Start button. Any other screen not tall keeps the designed values with Resized
    // false.
    if (twipsPerPixelX < 15 && screenHeightTwips >= kTallScreenHeight) {
        // More pixels to the inch than 96.
        idle.Resized = true;
        idle.FormWidth = 5400;
        idle.FormHeight = 3900;
        idle.Comment = {2700, 480, 2200, 0};
        idle.CommentFrame = {2650, 400, 2300, 1100};
        idle.StartButton = tall ? TwipsBox{3100, 1700, 1500, 520} : TwipsBox{3300, 1800, 1120, 430};
    } else if (tall) {
        idle.Resized = true;
        idle.FormWidth = 5500;
        idle.FormHeight = 4300;
        idle.Comment = {3000, 550, 2220, 0};
        idle.CommentFrame = {2970, 460, 2260, 1100};
        idle.StartButton = {3400, 2000, 1500, 520};
    }
    return idle;
}

TwipsBox IdleBoardLayout::Centred(double screenWidth, double screenHeight, double formWidth, double formHeight)
{
    // Negative Left or Top when the form is larger than the screen.
    return {(screenWidth - formWidth) / 2, (screenHeight - formHeight) / 2, formWidth, formHeight};
}

} // namespace velin
