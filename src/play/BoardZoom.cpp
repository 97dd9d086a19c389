/*
 * Chooses and steps cell sizes for a board drawn larger than its fitted layout. Fitting records a
 * load's input, fitted cell and information width. LargestIn binary-searches the largest cell
 * between that fitted cell and MaxCell that fits a room, and Stepped walks zoom steps inside that
 * range. Layout rebuilds the board at the chosen cell with the clue fonts scaled up, and Window
 * keeps the resulting form on the screen.
 */
#include "play/BoardZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velin {

int BoardZoom::MaxCell(const LayoutInput& input)
{
    // E.g. base 180 gives 720; a tiny base is raised to kMinCellSize.
    return std::max(ToTwips(kMaxScale * input.BaseCellSize), BoardLayout::kMinCellSize);
}

int BoardZoom::LargestFitting(const LayoutInput& input, int infoWidth, double innerWidth, double innerHeight,
                              int minCell, int maxCell)
{
    // Measure's FormHeight includes the frame, so FrameExtra is taken off before comparing with
    // the inner height. Unlike Measure's own test, an equal size counts as fitting.
    const auto fits = [&](int cell) {
        const FitResult fit = BoardLayout::Measure(input, infoWidth, cell);
        return fit.FormWidth <= innerWidth && fit.FormHeight - input.FrameExtra <= innerHeight;
    };
    // Both sizes grow with the cell, so the largest that fits is found by halving.
    int low = minCell;
    int high = std::max(minCell, maxCell);
    if (!fits(low))
        return minCell;
    while (low < high) {
        // Rounds the midpoint up so that setting low = middle always moves: low 10 and high 11
        // test 11.
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// E.g. minCell 100 gives the steps 100, 120, 144, 173 (172.8 rounded); from cell 130 the result is
// 144. The loop ends because minCell ≥ 1 makes each step grow while cell stays below maxCell.
int BoardZoom::StepUp(int cell, int minCell, int maxCell)
{
    minCell = std::max(minCell, 1);
    maxCell = std::max(maxCell, minCell);
    if (cell >= maxCell)
        return maxCell;
    for (double step = minCell;; step *= kStepFactor) {
        const int size = ToTwips(step);
        if (size > cell)
            return std::min(size, maxCell);
    }
}

// With minCell 100, from 144 or from 130 the result is 120. Capping each step at maxCell
// guarantees a step reaching cell.
int BoardZoom::StepDown(int cell, int minCell, int maxCell)
{
    minCell = std::max(minCell, 1);
    maxCell = std::max(maxCell, minCell);
    if (cell <= minCell)
        return minCell;
    if (cell > maxCell)
        return maxCell;
    int below = minCell;
    for (double step = minCell;; step *= kStepFactor) {
        const int size = std::min(ToTwips(step), maxCell);
        if (size >= cell)
            return below;
        below = size;
    }
}

BoardLayout BoardZoom::Layout(const LayoutInput& input, const TextMetrics& metrics, int cell, int fittedCell)
{
    LayoutInput grown = input;
    // Never below 1, and 1 without a fitted cell. E.g. cell 270 over fitted 180 gives 1.5: clue
    // size 10 becomes 15 and BaseCellSize 270, widening the line-gap cap in ColumnClues.
    const double factor = fittedCell > 0 ? std::max(1.0, static_cast<double>(cell) / fittedCell) : 1.0;
    for (double& size : grown.ClueFontSizes)
        size *= factor;
    grown.BaseCellSize = ToTwips(input.BaseCellSize * factor);
    return BoardLayout::ComputeAt(grown, metrics, cell);
}

BoardZoom::Fitting BoardZoom::Fitting::Of(const LayoutInput& input, const BoardLayout& layout)
{
    Fitting fitting;
    fitting.Input = input;
    fitting.CellSize = layout.CellSize;
    fitting.InfoWidth = layout.InfoWidth;
    return fitting;
}

int BoardZoom::Fitting::LargestIn(double innerWidth, double innerHeight) const
{
    return LargestFitting(Input, InfoWidth, innerWidth, innerHeight, CellSize, MaxCell(Input));
}

int BoardZoom::Fitting::Stepped(int cell, int steps, double roomWidth, double roomHeight) const
{
    const int maxCell = LargestIn(roomWidth, roomHeight);
    for (int i = 0; i < std::abs(steps); ++i)
        cell = steps > 0 ? StepUp(cell, CellSize, maxCell) : StepDown(cell, CellSize, maxCell);
    return cell;
}

TwipsBox BoardZoom::Window(const BoardLayout& layout, double screenWidth, double screenHeight, double left, double top)
{
    TwipsBox box;
    box.Width = std::min<double>(layout.FormW, screenWidth);
    box.Height = std::min<double>(layout.FormH, screenHeight);
    // The upper bound is held at 0 or more so that a form wider or taller than the screen pins to
    // the left or top edge.
    box.Left = std::clamp<double>(left, 0, std::max(0.0, screenWidth - box.Width));
    box.Top = std::clamp<double>(top, 0, std::max(0.0, screenHeight - box.Height));
    return box;
}

} // namespace velin
