#include "board/ClearRecord.h"

#include "platform/AnsiText.h"
#include "platform/Paths.h"

#include <QFileInfo>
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
    const QString resolved = Paths::Resolve(path);
    if (!QFileInfo::exists(resolved)) {
        if (!AnsiText::WriteLines(path, {kMagic, questionPath}))
            return RecordResult::WriteFailed;
        list = QStringList{questionPath};
        return RecordResult::Created;
    }
    if (list.isEmpty() || list.first().isEmpty()) {
        if (Load(resolved, list) == LoadResult::BadMagic)
            return RecordResult::BadMagic;
    }
    int slot = -1;
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i >= list.size() || list.at(i).isEmpty()) {
            slot = i;
            break;
        }
        if (list.at(i).compare(questionPath, Qt::CaseInsensitive) == 0)
            return RecordResult::AlreadyRecorded;
    }
    if (slot < 0)
        return RecordResult::Full;

    // The file as it stands, with the new line at its end, replaces it whole.
    // It is copied line by line from the reader to the writer, never held
    // whole; a line that cannot be read gives the copy up before anything
    // is replaced.
    AnsiReader reader(resolved, kMaxLineBytes);
    const LoadResult read = Open(reader);
    if (read == LoadResult::BadMagic)
        return RecordResult::BadMagic;
    bool unreadable = false;
    const bool written = AnsiText::WriteLinesFrom(resolved, [&](const AnsiText::LineSink& put) {
        if (!put(kMagic))
            return false;
        if (read == LoadResult::Missing) { // gone since it was looked for: the list is what there was
            for (int i = 0; i < slot; ++i)
                if (!put(list.at(i)))
                    return false;
        } else {
            QString line;
            while (!reader.AtEnd()) {
                if (!reader.ReadLine(line)) {
                    unreadable = true;
                    return false;
                }
                if (!put(line))
                    return false;
            }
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

bool IsCleared(const QStringList& list, const QString& fileName)
{
    for (const QString& entry : list) {
        if (entry.isEmpty())
            break;
        // Records written on the original platform hold paths such as "C:\NONO\VELIN006.DAT".
        const qsizetype separator = std::max(entry.lastIndexOf(u'/'), entry.lastIndexOf(u'\\'));
        if (QStringView(entry).mid(separator + 1).compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace velin::ClearRecord
