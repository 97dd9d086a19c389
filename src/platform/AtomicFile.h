#pragma once
// The one way the game and its tools write a file. The new content goes to a
// temporary file beside the target and is renamed into place only once every
// byte of it was written and flushed to the disk, so a failed write (a full
// disk, a quota, a file size limit) returns false and leaves the old file as
// it was. The game writes its own files only as regular files in the folder
// it names: a FIFO, a device or a folder in their place, and a symbolic link
// that dangles, leads to anything but a regular file or leads out of its own
// folder, is refused rather than followed.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

namespace velin::AtomicFile {

// Takes the next bytes of the file; false once writing has failed (the
// producer may stop then: the write is lost anyway).
using Sink = std::function<bool(QByteArrayView bytes)>;

// Replaces `path` with what `produce` hands to the sink, piece by piece, so a
// large file never has to be held whole. False when `produce` returns false,
// when a write fails, or when `path` may not be written; the old file then
// stays whole and no temporary file is left, and `error`, when given, says
// why in the system's words ("No space left on device"). The new file keeps
// the old one's permissions. Temporaries that an earlier writer of `path`
// left behind when it was killed are cleared on the way.
bool Write(const QString& path, const std::function<bool(const Sink& sink)>& produce, QString* error = nullptr);
// The same for content that is already in memory.
bool Write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// True when `path` is free (a dangling link is not), a regular file, or a
// symbolic link to a regular file in the same folder.
bool MayWrite(const QString& path);

// The name of a temporary file of the writer for the file named `fileName`:
// "NAME.~velin-XXXXXX.tmp", with six letters or digits (`random`) in place of
// the X's. The infix and the suffix are the game's own, so that clearing
// leftovers never takes a file a person named, such as "velin001.dat.backup".
QString TemporaryName(const QString& fileName, const QString& random);

// Removes from `folder` the temporary files that a writer killed between
// writing and renaming left beside a file whose name matches one of
// `targets` (wildcards, letter case ignored: "*.dat"), once they are over a
// minute old (a younger one may be another writer's at work). Only files
// named as this writer names its temporaries are touched: files of the older
// writer ("NAME.XXXXXX") cannot be told from a person's own and are kept. One
// listing of the folder; nothing else is touched.
void ClearStaleTemporaries(const QString& folder, const QStringList& targets);

} // namespace velin::AtomicFile
