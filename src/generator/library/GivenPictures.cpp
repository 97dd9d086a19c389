/*
 * Keeps the record of pictures given in two forms that must stay in step: a list in the order
 * given, which Save writes out, and a set of keys for quick lookup. Load rebuilds both from the
 * file and treats any bad line as damage. Add and Forget change both together. Keys join the side
 * with the upper-cased id, so ids that differ only in case count as one picture.
 */
#include "generator/library/GivenPictures.h"

#include "generator/library/PictureLibrary.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <algorithm>

namespace velin::library {

namespace {

const QString kFileName = QStringLiteral("PictureHistory.dat");

bool KnownSide(int side)
{
    // A side read from the file must be one of the library's sides, or the file is taken as
    // damaged.
    return std::find(std::begin(kSides), std::end(kSides), side) != std::end(kSides);
}

// A picture's id: letters and digits, as the library names them.
bool PlainId(const QString& id)
{
    // Besides the characters below, ids are limited to 64 characters, and only ASCII counts.
    if (id.isEmpty() || id.size() > 64)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'-' ||
               ch == u'_';
    });
}

} // namespace

QString GivenPictures::Key(int side, const QString& id)
{
    // Side 20 and id "1f408" give "20\t1F408". A plain id never holds a tab, so no two pairs share
    // a key.
    return QString::number(side) + u'\t' + id.toUpper();
}

GivenPictures::LoadResult GivenPictures::Load(const QString& path)
{
    // Cleared first, so a missing file leaves an empty record.
    order_.clear();
    keys_.clear();
    if (!QFileInfo::exists(path))
        return LoadResult::Missing;
    // Pictures added before the bad line must not survive, so both containers are cleared again.
    const auto damaged = [this] {
        order_.clear();
        keys_.clear();
        return LoadResult::Damaged;
    };
    AnsiReader reader(path, kMaxLineBytes);
    QString line;
    if (!reader.IsOpen() || !reader.ReadLine(line) || line != kMagic)
        return damaged();
    while (!reader.AtEnd()) {
        if (!reader.ReadLine(line))
            return damaged();
        const QStringList fields = line.split(u'\t');
        bool ok = false;
        const int side = fields.value(0).toInt(&ok);
        // Count() is checked before each Add. Duplicate lines are skipped by Add and never raise
        // the count.
        if (fields.size() != 2 || !ok || !KnownSide(side) || !PlainId(fields[1]) || Count() >= kMaxEntries)
            return damaged();
        Add(side, fields[1]);
    }
    // A read error after the last line still makes the whole file damaged.
    return reader.Failed() ? damaged() : LoadResult::Loaded;
}

bool GivenPictures::Save(const QString& path) const
{
    QStringList lines{kMagic};
    for (const auto& [side, id] : order_)
        lines << QString::number(side) + u'\t' + id;
    return AnsiText::WriteLines(path, lines);
}

bool GivenPictures::Given(int side, const QString& id) const
{
    return keys_.contains(Key(side, id));
}

void GivenPictures::Add(int side, const QString& id)
{
    if (!PlainId(id) || Given(side, id))
        return;
    keys_.insert(Key(side, id));
    order_.emplace_back(side, id);
}

void GivenPictures::Forget(int side, const QStringList& ids)
{
    QSet<QString> gone;
    for (const QString& id : ids)
        gone.insert(Key(side, id));
    // Matched by key, so ids are forgotten whatever their case.
    std::erase_if(order_, [&](const auto& entry) { return gone.contains(Key(entry.first, entry.second)); });
    keys_.subtract(gone);
}

QString GivenPictures::PathFor(const QString& homeFolder)
{
    return Paths::ParentFolderOf(homeFolder) + kFileName;
}

} // namespace velin::library
