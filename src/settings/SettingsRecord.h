#pragma once
// What the settings file velin.ini holds, and the sound events its sound
// lines are indexed by. SettingsFile.h reads and writes the record; the run's
// settings object (settings/Settings.h) holds the one record of the run.
#include <QString>
#include <array>
#include <cstdint>

namespace velin {

// Sound events: index into SoundFile and SoundSwitch.
enum SoundEvent : int {
    SoundOpening = 0,
    SoundBGM = 1,
    SoundStart = 2,
    SoundEnd = 3,
    SoundStop = 4,
    SoundEntry = 5,
    SoundFunction = 6,
    SoundCorrect = 7,
    SoundUnCorrect = 8,
    SoundError = 9,
};
inline constexpr int kSoundEvents = 10;
inline constexpr int kSoundEntries = 21;

struct SettingsRecord {
    QString SettingsPath;
    QString WindowsFolder;
    QString SettingsHeader;
    int16_t CellLineStyle = 0;
    int16_t BlockLineStyle = 2;
    QString QuestionFolder;
    int32_t FormColor = 15;
    bool LineMarkMode = false;
    // Mirrored by the check marks of the end-message menu.
    bool EndMessageDisplay = true;
    std::array<QString, kSoundEntries> SoundFile;
    // "On" or "Off", written to the file exactly so.
    std::array<QString, kSoundEntries> SoundSwitch;
};

} // namespace velin
