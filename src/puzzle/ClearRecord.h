#pragma once
// The clear record "ClearPuzzle.dat": every question a person has solved
// correctly, once, as its full path at the time, in the order of clearing.
// `ClearList` mirrors the file's entries (at most 901); an empty entry ends it.
// Recording rewrites the whole file with one line more, so a failed write
// never loses the entries already there.
#include <QSet>
#include <QString>
#include <QStringList>

namespace velin::ClearRecord {

inline const QString kMagic = QStringLiteral("*** Kab files check data ***");
inline constexpr int kMaxEntries = 901;
// Paths are a few hundred characters at most; longer lines mean a damaged file.
inline constexpr qsizetype kMaxLineBytes = 8192;

enum class LoadResult { Loaded, Missing, BadMagic };
enum class RecordResult {
    Created,         // a new file with the magic line and this path
    Appended,        // the path was added as the file's last line
    AlreadyRecorded, // an entry equals the path ignoring letter case
    Full,            // all 901 entries are taken; nothing written
    BadMagic,        // the file's first line is wrong; nothing written
    WriteFailed,     // the file could not be written; it keeps its old content
};

// Reads the entries (lines 2 ...) into `list`, at most 901 of them; the rest
// of the file is not read. On a missing file, a wrong first line or a line
// that cannot be read `list` is left as it was (the last two give BadMagic).
LoadResult Load(const QString& path, QStringList& list);
// Records a cleared question in what the file holds when it is recorded:
// `list` may be older (another game running at once may have recorded
// puzzles since), so the file is read again under its lock, and `list`
// becomes its entries, with the new one when it was added.
RecordResult Record(const QString& path, const QString& questionPath, QStringList& list);
// The file names the entries before the list's first empty one name: the
// text after an entry's last "/" or "\" (entries written on the original
// platform use the latter), compared ignoring letter case. Built once, it
// answers the hint list's hundreds of questions without going through the
// list for each.
class ClearedNames {
public:
    explicit ClearedNames(const QStringList& list);
    bool Contains(const QString& fileName) const;

private:
    QSet<QString> names_;
};

} // namespace velin::ClearRecord
