/*
 * Chooses the run's layout sizes by screen height: above 7200 twips it uses the large set,
 * otherwise the defaults.
 */
#include "play/LayoutValues.h"

namespace velin {

LayoutValues LayoutValues::ForScreenHeight(double screenHeightTwips)
{
    LayoutValues v;
    if (screenHeightTwips > 7200) {
        v.ScreenScale = 1.5;
        v.ButtonFontScale = 1.5;
        v.BaseCellSize = 270;
        v.ClueFontSize1 = 15;
        v.ClueFontSize2 = 14;
        v.ClueFontSize3 = 12;
        v.ClueFontSize4 = 9;
        v.TitleFontSize = 13.5;
        v.FormFontSize = 14.625;
        v.StatusFontSize = 15.75;
        v.SmallLabelFontSize = 9;
    }
    // CellSize always starts out equal to the chosen BaseCellSize.
    v.CellSize = v.BaseCellSize;
    return v;
}

} // namespace velin
