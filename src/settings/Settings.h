#pragma once
// The game's settings for the run: velin.ini's record as the game holds it,
// the record as last read from or written to the file, the game's own
// switches beside it, and the folders and texts fixed at start-up. The app
// makes the one object of the run and passes it down by reference to the
// forms that read or change it and to the settings commands.
#include "settings/ExtraSettings.h"
#include "settings/SettingsRecord.h"

#include <QString>

namespace velin {

struct Settings : SettingsRecord {
    // The settings as this game last read them from velin.ini or wrote them
    // there: a save writes what changed since, over what the file holds then
    // (another game running at once may have saved its own change).
    SettingsRecord OnFile;
    // The game's own switches beside velin.ini (read with it).
    ExtraSettings Extra;
    QString ExtraSettingsPath;

    // The question folder as read at start-up: the clear record, the play
    // history and the suspended puzzle live there.
    QString HomeFolder;
    // The start of the names of questions the registration form writes.
    QString QuestionPrefix = QStringLiteral("kabQue");
    // The copyright and version line of the About box.
    QString VersionBanner;
};

} // namespace velin
