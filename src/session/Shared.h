#pragma once
// The program-wide values that the forms share, joined in one instance,
// `Shared`, that lives for the whole run. Each part is declared beside its
// owner: the settings record in settings/SettingsRecord.h, the loaded question in
// puzzle/QuestionValues.h, the layout values in play/LayoutValues.h, the
// modes in session/Modes.h. A logic file that needs a part's type includes
// that part alone; the forms, which hand values to each other through the
// instance, include this header. What is declared here directly: the
// folders, the batch check's range and the flags that one form sets before
// showing another and reads after it hides.
#include "play/LayoutValues.h"
#include "puzzle/QuestionValues.h"
#include "session/Modes.h"
#include "settings/ExtraSettings.h"
#include "settings/SettingsRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace velin {

struct ProgramValues : SettingsRecord, QuestionValues, LayoutValues, ModeValues {
    QString QuestionPrefix = QStringLiteral("kabQue");
    QString VersionBanner;
    QString HomeFolder;
    // The settings as this game last read them from velin.ini or wrote them
    // there: a save writes what changed since, over what the file holds then
    // (another game running at once may have saved its own change).
    SettingsRecord SettingsOnFile;
    // The game's own switches beside velin.ini (read with it).
    ExtraSettings Extra;
    QString ExtraSettingsPath;

    // Cell input is allowed (besides the board's own PlayInput): off while
    // a question is chosen or an authoring job runs.
    bool InputSwitch = false;
    // A wrong answer's end message is open; 了解 clears it, 再挑戦 leaves
    // it set and the board is offered afresh.
    bool WrongAnswer = false;
    int32_t CarriedSeconds = 0;

    // The batch check's range, chosen in the file selection form.
    QString CheckPathPrefix;
    int16_t CheckFileNo = 0;
    int16_t CheckFirstNo = 0;
    int16_t CheckLastNo = 0;
    int16_t CheckNumberWidth = 3;
    int16_t CheckPickStep = 0;
    int16_t CheckCount = 0;

    bool HintListResume = false;
    // A damaged play history has been said once in this run.
    bool PlayHistoryDamageTold = false;
    // The clear record's entries (at most 901), filled when first needed.
    QStringList ClearList;

};

inline ProgramValues Shared;

} // namespace velin
