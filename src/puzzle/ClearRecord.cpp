#include "puzzle/ClearRecord.h"

#include "platform/AnsiText.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"

#include <algorithm>

namespace velin::ClearRecord {

namespace {

// Opens the record and checks its first line; the reader then stands on the
// first entry.
LoadResult Open(AnsiReader& reader)
{
    if (!reader.IsOpen())
        return LoadResult::Missing;
    QString line;
    if (!reader.ReadLine(line) || line != kMagic)
        return LoadResult::BadMagic;
    return LoadResult::Loaded;
}

} // namespace

LoadResult Load(const QString& path, QStringList& list)
{
    // Read as a stream: only the entries the list can hold are kept, so a
    // huge record costs no more memory than a full one.
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    const LoadResult result = Open(reader);
    if (result != LoadResult::Loaded)
        return result;
    QStringList entries;
    QString line;
    while (entries.size() < kMaxEntries && !reader.AtEnd()) {
        if (!reader.ReadLine(line))
            return LoadResult::BadMagic;
        entries << line;
    }
    list = entries;
    return LoadResult::Loaded;
}

RecordResult Record(const QString& path, const QString& questionPath, QStringList& list)
{
    // Another game running at once may have recorded puzzles since `list`
    // was read: under the record's lock the file is read again, and the new
    // entry is checked against and added to what it holds now.
    const FileLock lock(path);
    const QString resolved = Paths::Resolve(path);
    QStringList entries;
    const LoadResult loaded = Load(resolved, entries);
    if (loaded == LoadResult::BadMagic)
        return RecordResult::BadMagic;
    if (loaded == LoadResult::Missing) {
        if (!AnsiText::WriteLines(path, {kMagic, questionPath}))
            return RecordResult::WriteFailed;
        list = QStringList{questionPath};
        return RecordResult::Created;
    }
    int slot = -1;
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i >= entries.size() || entries.at(i).isEmpty()) {
            slot = i;
            break;
        }
        if (entries.at(i).compare(questionPath, Qt::CaseInsensitive) == 0) {
            list = entries;
            return RecordResult::AlreadyRecorded;
        }
    }
    list = entries;
    if (slot < 0)
        return RecordResult::Full;

    // The file as it stands, with the new line at its end, replaces it whole.
    // It is copied line by line from the reader to the writer, never held
    // whole; a line that cannot be read gives the copy up before anything
    // is replaced.
    AnsiReader reader(resolved, kMaxLineBytes);
    const LoadResult reopened = Open(reader);
    if (reopened != LoadResult::Loaded)
        return reopened == LoadResult::BadMagic ? RecordResult::BadMagic : RecordResult::WriteFailed;
    bool unreadable = false;
    const bool written = AnsiText::WriteLinesFrom(resolved, [&](const AnsiText::LineSink& put) {
        if (!put(kMagic))
            return false;
        QString line;
        while (!reader.AtEnd()) {
            if (!reader.ReadLine(line)) {
                unreadable = true;
                return false;
            }
            if (!put(line))
                return false;
        }
        return put(questionPath);
    });
    if (unreadable)
        return RecordResult::BadMagic;
    if (!written)
        return RecordResult::WriteFailed;
    while (list.size() <= slot)
        list.append(QString());
    list[slot] = questionPath;
    return RecordResult::Appended;
}

ClearedNames::ClearedNames(const QStringList& list)
{
    for (const QString& entry : list) {
        if (entry.isEmpty())
            break;
        // Records written on the original platform hold paths such as "C:\NONO\VELIN006.DAT".
        const qsizetype separator = std::max(entry.lastIndexOf(u'/'), entry.lastIndexOf(u'\\'));
        names_.insert(entry.mid(separator + 1).toCaseFolded());
    }
}

bool ClearedNames::Contains(const QString& fileName) const
{
    return names_.contains(fileName.toCaseFolded());
}

} // namespace velin::ClearRecord
