#include "app/ExtraSettings.h"

#include "platform/AnsiText.h"
#include "platform/Paths.h"

#include <algorithm>

namespace velin {

namespace {

bool ValidKey(const QString& key)
{
    return !key.isEmpty() && key.trimmed() == key &&
           std::all_of(key.begin(), key.end(), [](QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; });
}

bool ValidValue(const QString& value)
{
    return !value.contains(u'\r') && !value.contains(u'\n') && AnsiText::CanEncode(value);
}

} // namespace

ExtraSettings::LoadResult ExtraSettings::Load(const QString& path)
{
    items_.clear();
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    if (!reader.IsOpen())
        return LoadResult::Missing;
    std::vector<std::pair<QString, QString>> items;
    QString line;
    int lines = 0;
    while (!reader.AtEnd()) {
        if (!reader.ReadLine(line) || ++lines > kMaxLines)
            return LoadResult::Damaged;
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        const QString key = line.left(equals);
        if (equals < 0 || !ValidKey(key))
            return LoadResult::Damaged;
        const QString value = line.mid(equals + 1);
        const auto same = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == key; });
        if (same != items.end())
            same->second = value; // the last one counts, as it would in any ini file
        else
            items.emplace_back(key, value);
    }
    items_ = std::move(items);
    return LoadResult::Loaded;
}

bool ExtraSettings::Save(const QString& path) const
{
    QStringList lines;
    for (const auto& [key, value] : items_)
        lines << key + u'=' + value;
    return AnsiText::WriteLines(Paths::Resolve(path), lines);
}

QString ExtraSettings::Value(const QString& key) const
{
    for (const auto& [name, value] : items_)
        if (name == key)
            return value;
    return {};
}

bool ExtraSettings::SetValue(const QString& key, const QString& value)
{
    if (!ValidKey(key) || !ValidValue(value))
        return false;
    for (auto& [name, current] : items_)
        if (name == key) {
            current = value;
            return true;
        }
    items_.emplace_back(key, value);
    return true;
}

bool ExtraSettings::IsOn(const QString& key, bool fallback) const
{
    const QString value = Value(key).trimmed();
    if (value == QLatin1String("On"))
        return true;
    if (value == QLatin1String("Off"))
        return false;
    return fallback;
}

} // namespace velin
