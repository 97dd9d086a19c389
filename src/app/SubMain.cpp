/*
 * Sets the run's layout values for the screen, makes the opening form from the run's objects,
 * centres it and runs its load; unless that load unloaded the form, it is shown and the pointer is
 * moved onto its start button.
 */
#include "app/SubMain.h"

#include "app/frmOpening.h"
#include "media/SoundPlayer.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QPushButton>

namespace velin {

frmOpening* SubMain(Settings& settings, PlaySession& session, LayoutValues& sizes)
{
    Screen& screen = Platform::screen();
    sizes = LayoutValues::ForScreenHeight(screen.HeightTwips());
    settings.VersionBanner = QStringLiteral("(C) 2025-2026  velin  Version 4.40");
    Sounds().UseSettings(&settings);

    auto* opening = new frmOpening(settings, session, sizes);
    // Fewer than 15 twips per pixel on a screen at least 7200 twips high picks the large layout,
    // the same test Form_Load uses to place the snake pieces.
    if (screen.TwipsPerPixelX() < 15 && screen.HeightTwips() >= 7200)
        opening->UseLargeLayout();
    // The opening form stands in the middle of the screen.
    Twips::MoveWindow(opening, (screen.WidthTwips() - Twips::Width(opening)) / 2,
                      (screen.HeightTwips() - Twips::Height(opening)) / 2, Twips::Width(opening),
                      Twips::Height(opening));
    // Show runs the form's load first.
    opening->Form_Load();
    // A form unloaded during its own load is handed back unshown.
    if (opening->Unloaded)
        return opening;
    opening->show();

    screen.MovePointerOnto(opening, [opening] {
        const QPushButton* start = opening->cmdStart;
        // The target is the start button's middle across and a third of the way down, in screen
        // twips, with the caption height included.
        const double x = Twips::ControlLeft(start) + Twips::Left(opening) + Twips::ControlWidth(start) / 2;
        double y = Twips::CaptionHeight(opening) + Twips::Top(opening);
        y = y + Twips::ControlTop(start) + Twips::ControlHeight(start) / 3;
        return QPointF(x, y);
    });
    return opening;
}

} // namespace velin
