#pragma once
// An existing question file taken into the registration form to be edited:
// its texts, difficulty, sizes and clue lines as the form's boxes and grid
// hold them, and the prefix and number of its name, so that Register writes
// it back to the same file. A question registered again unchanged is the
// same file, byte for byte, as long as it was written as the game writes
// (code page 932, CR LF ends, the numbers as bare digits).
#include "authoring/Registration.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velin::ExistingQuestion {

struct Loaded {
    // The boxes; the file number from the name. The tails are the file's
    // own: a hint without "！" or an answer without "でした。" is kept so.
    Registration::Entry entry;
    // "velin", "nono" or "kabQue" as the name starts (any letter case);
    // empty, with an empty file number, for a name that is none of them.
    QString prefix;
    // The folder the file is in, ending with the separator.
    QString folder;
    // The clue lines as the file writes their numbers ("3/1/2").
    QStringList rowClues;
    QStringList columnClues;
};

// Reads the question with the question file's reader; nothing when the
// reader refuses it.
std::optional<Loaded> Read(const QString& path);

// The reader's message for a file it cannot read.
QString UnreadableText(const QString& path);
// The question before a load replaces work typed in the form.
QString ReplaceWorkText();
// The title of both.
QString Title();

} // namespace velin::ExistingQuestion
