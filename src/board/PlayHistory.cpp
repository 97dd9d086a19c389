#include "board/PlayHistory.h"

#include "board/PlayClock.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"

#include <algorithm>
#include <limits>

namespace velin {

namespace {

const QChar kTab = u'\t';
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// A whole decimal number from minimum to maximum, digits only.
std::optional<int64_t> Number(const QString& text, int64_t minimum, int64_t maximum)
{
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    int64_t value = 0;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
    }
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<PlayRecord> ParseLine(const QString& line)
{
    const QStringList fields = line.split(kTab);
    if (fields.size() != 5 || fields[0].isEmpty() || fields[0] != PlayHistory::NameOf(fields[0]))
        return std::nullopt;
    const auto seconds = Number(fields[1], 0, PlayClock::kMaxSeconds);
    const auto clears = Number(fields[2], 1, std::numeric_limits<int>::max());
    const QDate date = QDate::fromString(fields[3], kDateFormat);
    if (!seconds || !clears || !date.isValid() || (fields[4] != u"0" && fields[4] != u"1"))
        return std::nullopt;
    PlayRecord record;
    record.Name = fields[0];
    record.BestSeconds = static_cast<int32_t>(*seconds);
    record.Clears = static_cast<int>(*clears);
    record.LastClear = date;
    record.BestHelped = fields[4] == u"1";
    return record;
}

QString LineOf(const PlayRecord& record)
{
    return record.Name + kTab + QString::number(record.BestSeconds) + kTab + QString::number(record.Clears) + kTab +
           record.LastClear.toString(kDateFormat) + kTab + (record.BestHelped ? u'1' : u'0');
}

} // namespace

QString PlayHistory::NameOf(const QString& questionPath)
{
    // A path of the original platform ("C:\NONO\VELIN006.DAT") names its file after the last "\".
    const qsizetype separator = std::max(questionPath.lastIndexOf(u'/'), questionPath.lastIndexOf(u'\\'));
    return questionPath.mid(separator + 1);
}

void PlayHistory::Add(const PlayRecord& record)
{
    index_.insert(record.Name.toLower(), static_cast<int>(records_.size()));
    records_.push_back(record);
}

PlayHistory::LoadResult PlayHistory::Load(const QString& path)
{
    records_.clear();
    index_.clear();
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    if (!reader.IsOpen())
        return LoadResult::Missing;
    const auto damaged = [this] {
        records_.clear();
        index_.clear();
        return LoadResult::Damaged;
    };
    QString line;
    if (!reader.ReadLine(line) || line != kMagic)
        return damaged();
    while (!reader.AtEnd()) {
        if (!reader.ReadLine(line))
            return damaged();
        const std::optional<PlayRecord> record = ParseLine(line);
        if (!record || index_.contains(record->Name.toLower()) || static_cast<int>(records_.size()) == kMaxEntries)
            return damaged();
        Add(*record);
    }
    return LoadResult::Loaded;
}

const PlayRecord* PlayHistory::Find(const QString& questionPath) const
{
    const auto it = index_.constFind(NameOf(questionPath).toLower());
    return it == index_.constEnd() ? nullptr : &records_[*it];
}

PlayHistory::ClearResult PlayHistory::RecordClear(const QString& path, const QString& questionPath, int32_t seconds,
                                                  bool helped, const QDate& date)
{
    ClearResult result;
    result.wasDamaged = Load(path) == LoadResult::Damaged;
    const QString name = NameOf(questionPath);
    if (name.isEmpty() || name.contains(kTab) || name.contains(u'\r') || name.contains(u'\n') ||
        !AnsiText::CanEncode(name)) {
        result.outcome = Outcome::BadName;
        return result;
    }
    seconds = std::clamp(seconds, 0, PlayClock::kMaxSeconds);

    PlayRecord* record = nullptr;
    if (const PlayRecord* found = Find(name)) {
        record = &records_[static_cast<size_t>(found - records_.data())];
        result.before = *record;
    } else if (static_cast<int>(records_.size()) >= kMaxEntries) {
        result.outcome = Outcome::Full;
        return result;
    } else {
        Add({name, seconds, 0, date, helped});
        record = &records_.back();
    }
    if (record->Clears < std::numeric_limits<int>::max())
        ++record->Clears;
    record->LastClear = date;
    if (result.before && seconds < result.before->BestSeconds) {
        record->BestSeconds = seconds;
        record->BestHelped = helped;
        result.newBest = true;
    }
    result.after = *record;
    result.outcome = Write(path) ? Outcome::Written : Outcome::WriteFailed;
    return result;
}

bool PlayHistory::Write(const QString& path) const
{
    return AnsiText::WriteLinesFrom(Paths::Resolve(path), [this](const AnsiText::LineSink& put) {
        if (!put(kMagic))
            return false;
        for (const PlayRecord& record : records_)
            if (!put(LineOf(record)))
                return false;
        return true;
    });
}

QString PlayHistory::BestText(const PlayRecord& record)
{
    return QStringLiteral("自己ベスト ") + PlayClock::Text(record.BestSeconds);
}

} // namespace velin
