#pragma once
// A board that grows with its window. At a load the board is fitted to the
// screen (BoardLayout::Compute); when the person maximises or resizes the
// window, or zooms with Ctrl+plus, Ctrl+minus or Ctrl+wheel, the board is laid
// out again with a larger cell, never smaller than the fitted one. The clue
// fonts grow with the cell from their sizes in the fitted layout, so clues
// keep the proportions they have there (two-digit column clues keep their
// quarter of a cell free at every size); the title font stays.
#include "play/BoardLayout.h"

namespace velin {

struct BoardZoom {
    // The cell never grows beyond this many times the starting cell size.
    static constexpr double kMaxScale = 4.0;
    // One zoom step: the cell grows or shrinks by this factor.
    static constexpr double kStepFactor = 1.2;

    // The largest cell a board may have: kMaxScale x BaseCellSize.
    static int MaxCell(const LayoutInput& input);

    // The largest cell, from minCell (the fitted one) up to maxCell, with
    // which the grid, the row clues beside it and the clue area below it fit
    // an inner area (below the menu bar) of this many twips. The areas are
    // measured as the fitting loop measures them; minCell when none fits.
    static int LargestFitting(const LayoutInput& input, int infoWidth, double innerWidth, double innerHeight,
                              int minCell, int maxCell);

    // The zoom steps are minCell x kStepFactor^k, rounded, and maxCell: the
    // next step above or below `cell`, kept within minCell..maxCell.
    static int StepUp(int cell, int minCell, int maxCell);
    static int StepDown(int cell, int minCell, int maxCell);

    // The layout at `cell`: BoardLayout::ComputeAt with the clue fonts (and
    // the bound of the space between column clue lines) grown by
    // cell / fittedCell. The form keeps its own size and place; the grid,
    // the clues, the Start button and the information block follow the cell.
    static BoardLayout Layout(const LayoutInput& input, const TextMetrics& metrics, int cell, int fittedCell);

    // What the fitting at a load measured from and the cell it gave: every
    // zoom of that board starts from it and never goes below its cell.
    struct Fitting {
        LayoutInput Input;
        int CellSize = 0;
        int InfoWidth = 0;

        static Fitting Of(const LayoutInput& input, const BoardLayout& layout);
        // A board was fitted since the start.
        bool Fitted() const { return CellSize > 0; }
        // The largest cell with which the board fits an inner area of this
        // many twips (LargestFitting from the fitted cell up to MaxCell).
        int LargestIn(double innerWidth, double innerHeight) const;
        // `steps` zoom steps from `cell`, up when positive, down when
        // negative, within the fitted cell and the largest cell that a room
        // of roomWidth x roomHeight twips holds.
        int Stepped(int cell, int steps, double roomWidth, double roomHeight) const;
    };

    // The window of a zoomed board (not maximised): as large as the layout
    // needs, within the screen, kept where it stands (left, top) as far as
    // the screen lets it.
    static TwipsBox Window(const BoardLayout& layout, double screenWidth, double screenHeight, double left, double top);
};

} // namespace velin
