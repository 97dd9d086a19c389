/*
 * Manages the "Key=Value" file behind ExtraSettings. Load fills items_ in file order and keeps
 * each line's raw bytes. SetValue changes an item, drops its bytes and records the key in
 * changed_. Save reads the file again under its lock, puts only the keys in changed_ on top of it,
 * and writes back untouched lines as their stored bytes. Load and a successful Save both empty
 * changed_.
 */
#include "settings/ExtraSettings.h"

#include "platform/AnsiText.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"

#include <algorithm>
#include <utility>

namespace velin {

namespace {

bool ValidKey(const QString& key)
{
    // The key must be non-empty, have no blanks around it and hold only letters, digits and '_',
    // so it can never hold '=' and Load's split at the first '=' stays unambiguous.
    return !key.isEmpty() && key.trimmed() == key &&
           std::all_of(key.begin(), key.end(), [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; });
}

bool ValidValue(const QString& value)
{
    // A value must fit on one line that code page 932 encodes, so it reads back as the same line.
    return !value.contains(u'\r') && !value.contains(u'\n') && AnsiText::CanEncode(value);
}

} // namespace

ExtraSettings::LoadResult ExtraSettings::Load(const QString& path)
{
    // Clearing first means a missing or damaged file leaves no items, so every switch falls back
    // to its default.
    items_.clear();
    changed_.clear();
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    if (!reader.IsOpen())
        return LoadResult::Missing;
    std::vector<Item> items;
    QString line;
    QByteArray bytes;
    int lines = 0;
    while (!reader.AtEnd()) {
        // A line the reader rejects, or a 501st line, marks the whole file damaged.
        if (!reader.ReadLine(line, bytes) || ++lines > kMaxLines)
            return LoadResult::Damaged;
        if (line.trimmed().isEmpty())
            continue;
        // Only the first '=' splits the line, so "A=b=c" gives key "A" and value "b=c"; with no
        // '=' the key check is skipped and the file is damaged.
        const qsizetype equals = line.indexOf(u'=');
        const QString key = line.left(equals);
        if (equals < 0 || !ValidKey(key))
            return LoadResult::Damaged;
        // The raw bytes are kept so that Save can rewrite this line byte for byte.
        Item item{key, line.mid(equals + 1), bytes};
        const auto same = std::find_if(items.begin(), items.end(), [&](const Item& it) { return it.key == key; });
        if (same != items.end())
            *same = std::move(item); // the last one counts, as it would in any ini file
        else
            items.push_back(std::move(item));
    }
    items_ = std::move(items);
    return LoadResult::Loaded;
}

bool ExtraSettings::Save(const QString& path)
{
    const QString resolved = Paths::Resolve(path);
    const FileLock lock(resolved);
    ExtraSettings now;
    std::vector<Item> items = items_;
    // If the file is missing or damaged now, `items` stays this object's own copy and the file is
    // rewritten whole.
    if (now.Load(resolved) == LoadResult::Loaded) {
        for (const QString& key : std::as_const(changed_))
            now.SetValue(key, Value(key));
        items = std::move(now.items_);
    }
    QList<QByteArray> lines;
    for (const Item& item : items)
        lines << (item.line.isEmpty() ? AnsiText::Encode(item.key + u'=' + item.value) : item.line);
    if (!AnsiText::WriteByteLines(resolved, lines))
        return false;
    // Only a successful write forgets the changed keys, so a failed save carries them over to the
    // next one.
    changed_.clear();
    return true;
}

QString ExtraSettings::Value(const QString& key) const
{
    for (const Item& item : items_)
        if (item.key == key)
            return item.value;
    return {};
}

bool ExtraSettings::SetValue(const QString& key, const QString& value)
{
    if (!ValidKey(key) || !ValidValue(value))
        return false;
    if (!changed_.contains(key))
        changed_ << key;
    for (Item& item : items_)
        if (item.key == key) {
            item.value = value;
            item.line.clear();
            return true;
        }
    items_.push_back({key, value, {}});
    return true;
}

bool ExtraSettings::IsOn(const QString& key, bool fallback) const
{
    // The value is trimmed but the match is case-sensitive: " On " is on, while "on" gives the
    // fallback.
    const QString value = Value(key).trimmed();
    if (value == QLatin1String("On"))
        return true;
    if (value == QLatin1String("Off"))
        return false;
    return fallback;
}

} // namespace velin
