#pragma once
// The sizes fixed at startup for the screen class (ForScreenHeight), in twips
// and points; BoardLayout lays the board out from them. The app makes the
// one set of the run and hands it to the board, which changes the cell
// size, the grid's place and the mark radius as it lays a question out.
#include <cstdint>

namespace velin {

struct LayoutValues {
    double ScreenScale = 1.0;
    double ButtonFontScale = 1.0;
    int16_t BaseCellSize = 180;
    int16_t CellSize = 180;
    int16_t GridLeft = 80;
    int16_t GridTop = 80;
    double ClueFontSize1 = 10;
    double ClueFontSize2 = 9;
    double ClueFontSize3 = 8;
    double ClueFontSize4 = 8;
    double TitleFontSize = 9;
    double FormFontSize = 9.75;
    double StatusFontSize = 10.5;
    double SmallLabelFontSize = 6.75;
    double MarkRadius = 0;

    // The values for a screen of this height: the small set up to 7200
    // twips (480 pixels at 96 DPI), the large one, half as big again, above.
    static LayoutValues ForScreenHeight(double screenHeightTwips);
};

} // namespace velin
