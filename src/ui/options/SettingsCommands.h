#pragma once
// The game-level reading and writing of the settings file, with the messages
// the player sees, and the two option commands of the board that ask whether
// to save. The file format itself is in SettingsFile.h. Each works on the
// settings object it is given: the run's one, which the app made.

namespace velin {

struct Settings;

// Reads the settings file of the config folder into `settings` (velin.ini, or the
// older nonogram.ini) and makes the question folder the home folder. On any
// failure plays the Error sound when it was already read as "On", tells the
// player, ends the program and returns false.
bool ReadSettings(Settings& settings);

// Rewrites the whole settings file from `settings`: the values this game changed
// since it read the file, over what the file holds now, so that a second game
// running at once keeps what it saved (SettingsFile::Save). `resetEmptySwitches`
// false keeps the switches of sounds without a file as they stand (the
// cross-line save). When the file cannot be written the player is told, the
// settings in memory stay as they are and the old file is left intact;
// returns false.
bool WriteSettings(Settings& settings, bool resetEmptySwitches = true);

// The game's own settings beside velin.ini (velin-extra.ini in the same
// folder): read after velin.ini; a missing or damaged file gives the
// defaults. Written whole when a switch of it changes; when that fails the
// player is told and the switch holds until the program ends.
void ReadExtraSettings(Settings& settings);
bool WriteExtraSettings(Settings& settings);

// The grid line style command: offers to swap the styles of the ordinary and
// every-fifth grid lines, then whether to save the change.
void LineStyleCommand(Settings& settings);

// After the cross-line switch changed: asks whether to save it, and saves
// without touching the sound switches on Yes.
void AskSaveCrossLine(Settings& settings);

} // namespace velin
