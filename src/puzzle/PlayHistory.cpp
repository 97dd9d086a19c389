/*
 * Reads, updates and writes the play-history file: a magic first line, then one tab-separated
 * record per line (name, best seconds, clears, last-clear date, helped flag and an optional puzzle
 * id). Load fills records_ and index_ together through Add, and any bad, duplicate or excess line
 * empties both and reports damage. RecordClear and QuestionWritten each load the file afresh,
 * change only the one name's record, then write every record back through Write, so the file is
 * the only state kept between calls. Records are keyed by the lower-cased file name that NameOf
 * takes from a path.
 */
#include "puzzle/PlayHistory.h"

#include "platform/AnsiText.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "puzzle/PlayTime.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace velin {

namespace {

const QChar kTab = u'\t';
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// A whole decimal number from minimum to maximum, digits only.
std::optional<int64_t> Number(const QString& text, int64_t minimum, int64_t maximum)
{
    // More than 12 digits is refused before the loop, so value stays at most 999999999999, far
    // below the int64_t limit, and cannot overflow.
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    int64_t value = 0;
    for (const QChar ch : text) {
        // Signs, blanks and any other character refuse the text, so " 7", "+7" and "7 " all give
        // nullopt.
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
    }
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// "yyyy-MM-dd", as written. QDate::fromString would take it too, but it
// parses its format again for each of thousands of lines.
QDate DateOf(const QString& text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    const auto year = Number(text.left(4), 1, 9999);
    const auto month = Number(text.mid(5, 2), 1, 12);
    const auto day = Number(text.mid(8, 2), 1, 31);
    // Each part is only range-checked, so "2023-02-31" passes Number but QDate rejects it, and the
    // invalid QDate makes ParseLine refuse the line.
    return year && month && day ? QDate(int(*year), int(*month), int(*day)) : QDate();
}

bool IsPuzzleId(const QString& text)
{
    // Exactly 16 hexadecimal digits, as PuzzleId::Text writes them; upper case is accepted here
    // and lower-cased by ParseLine.
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](QChar ch) {
               return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
           });
}

// A byte-order mark, as an editor that saves in UTF-8 puts it at the start
// of a file (or, appending, anywhere): read in code page 932 it is neither
// U+FEFF nor nothing, so both spellings are taken off.
QString WithoutByteOrderMark(QString line)
{
    static const QString kReadInCodePage = AnsiText::Decode(QByteArray("\xEF\xBB\xBF"));
    // Repeats until neither spelling leads the line, so several marks in a row are all removed.
    for (bool again = true; again;) {
        again = false;
        for (const QString& mark : {QString(QChar(0xFEFF)), kReadInCodePage})
            if (!mark.isEmpty() && line.startsWith(mark)) {
                line.remove(0, mark.size());
                again = true;
            }
    }
    return line;
}

std::optional<PlayRecord> ParseLine(const QString& line)
{
    // Files written before the puzzle was kept have five fields.
    const QStringList fields = line.split(kTab);
    // A name still holding "/" or "\" differs from its own NameOf and is refused, since Find
    // strips separators from every query and could never reach it.
    if ((fields.size() != 5 && fields.size() != 6) || fields[0].isEmpty() ||
        fields[0] != PlayHistory::NameOf(fields[0]))
        return std::nullopt;
    if (fields.size() == 6 && !IsPuzzleId(fields[5]))
        return std::nullopt;
    // Clears must be at least 1, as RecordClear never stores a record with fewer, so 0 counts as
    // damage.
    const auto seconds = Number(fields[1], 0, PlayTime::kMaxSeconds);
    const auto clears = Number(fields[2], 1, std::numeric_limits<int>::max());
    const QDate date = DateOf(fields[3]);
    if (!seconds || !clears || !date.isValid() || (fields[4] != u"0" && fields[4] != u"1"))
        return std::nullopt;
    PlayRecord record;
    record.Name = fields[0];
    record.BestSeconds = static_cast<int32_t>(*seconds);
    record.Clears = static_cast<int>(*clears);
    record.LastClear = date;
    record.BestHelped = fields[4] == u"1";
    if (fields.size() == 6)
        record.Puzzle = fields[5].toLower();
    return record;
}

QString LineOf(const PlayRecord& record)
{
    // Fields in the order ParseLine reads them; the date uses kDateFormat, which DateOf reads
    // back.
    QString line = record.Name + kTab + QString::number(record.BestSeconds) + kTab + QString::number(record.Clears) +
                   kTab + record.LastClear.toString(kDateFormat) + kTab + (record.BestHelped ? u'1' : u'0');
    // An empty Puzzle gives the five-field form, so an older record is written back as it was
    // read.
    if (!record.Puzzle.isEmpty())
        line += kTab + record.Puzzle;
    return line;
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
    // The index is the new element's position, taken before push_back; an already indexed name
    // would be overwritten, so Load checks index_ and RecordClear calls Find first.
    index_.insert(record.Name.toLower(), static_cast<int>(records_.size()));
    records_.push_back(record);
}

void PlayHistory::Remove(int index)
{
    records_.erase(records_.begin() + index);
    // Erasing shifts every later record down by one, so the index is rebuilt from scratch rather
    // than patched.
    index_.clear();
    for (int i = 0; i < static_cast<int>(records_.size()); ++i)
        index_.insert(records_[size_t(i)].Name.toLower(), i);
}

PlayHistory::LoadResult PlayHistory::Load(const QString& path)
{
    // Emptied first, so Missing also leaves an empty history.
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
    if (!reader.ReadLine(line) || WithoutByteOrderMark(line) != kMagic)
        return damaged();
    while (!reader.AtEnd()) {
        if (!reader.ReadLine(line))
            return damaged();
        // An editor's last line break, or its byte-order mark, is no record
        // and no damage either.
        line = WithoutByteOrderMark(line);
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<PlayRecord> record = ParseLine(line);
        // A bad line, a name already seen (letter case ignored) or a line past kMaxEntries makes
        // the whole file damaged, not just that line.
        if (!record || index_.contains(record->Name.toLower()) || static_cast<int>(records_.size()) == kMaxEntries)
            return damaged();
        Add(*record);
    }
    return LoadResult::Loaded;
}

const PlayRecord* PlayHistory::Find(const QString& questionPath) const
{
    const auto it = index_.constFind(NameOf(questionPath).toLower());
    // The pointer stays valid only until records_ next changes through Add, Remove or Load.
    return it == index_.constEnd() ? nullptr : &records_[*it];
}

const PlayRecord* PlayHistory::Find(const QString& questionPath, const QString& puzzle) const
{
    const PlayRecord* record = Find(questionPath);
    return record && IsOf(*record, puzzle) ? record : nullptr;
}

bool PlayHistory::IsOf(const PlayRecord& record, const QString& puzzle)
{
    // A record without a puzzle id counts for any puzzle, an empty one included.
    return record.Puzzle.isEmpty() || record.Puzzle == puzzle;
}

PlayHistory::ClearResult PlayHistory::RecordClear(const QString& path, const QString& questionPath,
                                                  const QString& puzzle, int32_t seconds, bool helped,
                                                  const QDate& date, Damage damage)
{
    ClearResult result;
    // On Damaged, Load has already emptied the history, so with StartAgain the file is rewritten
    // holding only this clear.
    result.wasDamaged = Load(path) == LoadResult::Damaged;
    if (result.wasDamaged && damage == Damage::Keep) {
        result.outcome = Outcome::Damaged;
        return result;
    }
    const QString name = NameOf(questionPath);
    // Anything that would break the tab-separated line or cannot be encoded in the file's code
    // page is refused before anything changes.
    if (name.isEmpty() || name.contains(kTab) || name.contains(u'\r') || name.contains(u'\n') ||
        !AnsiText::CanEncode(name)) {
        result.outcome = Outcome::BadName;
        return result;
    }
    seconds = std::clamp(seconds, 0, PlayTime::kMaxSeconds);

    PlayRecord* record = nullptr;
    // Another puzzle's record is dropped first, so the second Find sees no record and this clear
    // is stored as a first one.
    if (const PlayRecord* found = Find(name); found && !IsOf(*found, puzzle))
        Remove(static_cast<int>(found - records_.data())); // another puzzle's: this one starts anew
    if (const PlayRecord* found = Find(name)) {
        // Find returns a const pointer; its offset from data() locates the same element for
        // writing.
        record = &records_[static_cast<size_t>(found - records_.data())];
        result.before = *record;
        // A five-field record takes this puzzle from now on, while before keeps its empty Puzzle.
        record->Puzzle = puzzle;
    } else if (static_cast<int>(records_.size()) >= kMaxEntries) {
        result.outcome = Outcome::Full;
        return result;
    } else {
        // A first clear starts with Clears 0, raised to 1 below, and its seconds as the best;
        // newBest stays false because before is empty.
        Add({name, seconds, 0, date, helped, puzzle});
        record = &records_.back();
    }
    // Clears stops at the int maximum instead of overflowing.
    if (record->Clears < std::numeric_limits<int>::max())
        ++record->Clears;
    record->LastClear = date;
    // Only a strictly shorter time is a new best: 120 against a best of 125 replaces the time and
    // its helped flag, 125 again does not.
    if (result.before && seconds < result.before->BestSeconds) {
        record->BestSeconds = seconds;
        record->BestHelped = helped;
        result.newBest = true;
    }
    result.after = *record;
    // after is taken before writing, so it holds the new values even on WriteFailed.
    result.outcome = Write(path) ? Outcome::Written : Outcome::WriteFailed;
    return result;
}

bool PlayHistory::Write(const QString& path) const
{
    return AnsiText::WriteLinesFrom(Paths::Resolve(path), [this](const AnsiText::LineSink& put) {
        // A false from put stops the writing at once and makes Write return false.
        if (!put(kMagic))
            return false;
        for (const PlayRecord& record : records_)
            if (!put(LineOf(record)))
                return false;
        return true;
    });
}

bool PlayHistory::QuestionWritten(const QString& path, const QString& questionPath, const QString& puzzle,
                                  const QString& replaced)
{
    PlayHistory history;
    // A missing or damaged history is left untouched and counts as success.
    if (history.Load(path) != LoadResult::Loaded)
        return true;
    const PlayRecord* found = history.Find(questionPath);
    // No record, or one already of this puzzle, needs no write.
    if (!found || found->Puzzle == puzzle)
        return true;
    const int index = static_cast<int>(found - history.records_.data());
    // An older record survives only when the replaced file held this same puzzle, and then it is
    // stamped with the id; any other mismatch removes it.
    if (found->Puzzle.isEmpty() && !puzzle.isEmpty() && replaced == puzzle)
        history.records_[size_t(index)].Puzzle = puzzle;
    else
        history.Remove(index);
    return history.Write(path);
}

QString PlayHistory::KeepDamagedCopy(const QString& path)
{
    const QString resolved = Paths::Resolve(path);
    QString copy;
    // Tries .damaged, then .damaged.2 up to .damaged.99, taking the first name that neither exists
    // nor is a symbolic link; a dangling link does not exist yet is still skipped.
    for (int n = 1; n <= kMaxDamagedCopies && copy.isEmpty(); ++n) {
        const QString candidate = resolved + kDamagedSuffix + (n > 1 ? QStringLiteral(".%1").arg(n) : QString());
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            copy = candidate;
    }
    QFile source(resolved);
    // No free name, a path that is not a regular file, or one that cannot be opened gives an empty
    // result with nothing written.
    if (copy.isEmpty() || !QFileInfo(resolved).isFile() || !source.open(QIODevice::ReadOnly))
        return QString();
    // Copied as it is, byte for byte, in pieces: a damaged file may be of any size.
    const bool written = AtomicFile::Write(copy, [&source](const AtomicFile::Sink& sink) {
        while (!source.atEnd()) {
            const QByteArray piece = source.read(64 * 1024);
            // An empty piece before atEnd means a read failed, which fails the whole copy.
            if (piece.isEmpty() || !sink(piece))
                return false;
        }
        return true;
    });
    return written ? copy : QString();
}

QString PlayHistory::BestText(const PlayRecord& record)
{
    return QStringLiteral("自己ベスト ") + PlayTime::Text(record.BestSeconds);
}

QString PlayHistory::PlayText(int32_t seconds)
{
    return QStringLiteral("今回 ") + PlayTime::Text(seconds);
}

} // namespace velin
