/*
 * Finds the question files of a folder, reads each one's head into an entry, and formats the
 * entries as aligned list lines. Build fills entries_ through ReadEntry, and ListLines marks
 * cleared entries through MarkedLine and adds size and best-time columns, which CellsOf and PadTo
 * keep aligned. Percent turns Build's progress into text.
 */
#include "files/HintList.h"

#include "board/ClearRecord.h"
#include "board/PlayClock.h"
#include "board/PlayHistory.h"
#include "board/QuestionFile.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>

namespace velin {

const QStringList& HintList::Prefixes()
{
    static const QStringList prefixes{QStringLiteral("KabQue"), QStringLiteral("velin"), QStringLiteral("nono")};
    return prefixes;
}

bool HintList::ReadEntry(const QString& folder, const QString& fileName, HintEntry& entry)
{
    // The head is all the list shows; reading stops at the difficulty line.
    const auto head = QuestionFile::ReadHead(folder + fileName);
    if (!head)
        return false;
    entry.Line = QStringLiteral("　　") + head->DifficultyLine + QStringLiteral("　　　　　") + head->Title;
    entry.Comment = head->Comment;
    entry.FileName = fileName;
    if (head->RowCount > 0)
        entry.Size = QStringLiteral("%1×%2").arg(head->RowCount).arg(head->ColumnCount);
    return true;
}

QString HintList::MarkedLine(const HintEntry& entry, const QStringList& clearList)
{
    QString line = entry.Line;
    // The first character is the first of the two leading ideographic spaces, so the mark makes
    // the line one cell narrower, and PadTo in ListLines adds a half-width space back.
    if (!line.isEmpty() && ClearRecord::IsCleared(clearList, entry.FileName))
        line[0] = u'*';
    return line;
}

namespace {

// Width in half-width cells: full-width characters take two.
int CellsOf(const QString& text)
{
    int cells = 0;
    for (const QChar ch : text)
        cells += (ch.unicode() < 0x100 || (ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F)) ? 1 : 2;
    return cells;
}

QString PadTo(const QString& text, int cells)
{
    QString padded = text;
    int missing = cells - CellsOf(text);
    // Each two missing cells take one ideographic space and an odd cell takes a space, so 5
    // missing gives two U+3000 and a space. Text already wider stays as it is.
    for (; missing >= 2; missing -= 2)
        padded += QChar(0x3000);
    if (missing == 1)
        padded += u' ';
    return padded;
}

} // namespace

QStringList HintList::ListLines(const std::vector<HintEntry>& entries, const QStringList& clearList,
                                const PlayHistory& bests)
{
    QStringList lines;
    int width = 0;
    for (const HintEntry& entry : entries)
        width = std::max(width, CellsOf(entry.Line));
    for (const HintEntry& entry : entries) {
        QString line = PadTo(MarkedLine(entry, clearList), width) + QStringLiteral("　　");
        // Only a solved file gets a time column, with its size padded to 5 cells first: "5×5" is 3
        // cells (× is below 0x100), so one ideographic space follows it.
        if (const PlayRecord* record = bests.Find(entry.FileName))
            line += PadTo(entry.Size, 5) + QStringLiteral("　　") + PlayClock::Text(record->BestSeconds);
        else
            line += entry.Size;
        lines << line;
    }
    return lines;
}

void HintList::Build(const QString& folder, const std::function<void(const HintEntry&)>& onEntry,
                     const std::function<void(int k)>& onNumber)
{
    entries_.clear();
    // One listing of the folder answers the 2,703 probes; only the files
    // that are there get opened.
    const QString resolved = Paths::AddDirSep(Paths::Resolve(folder));
    const QHash<QString, QString> names = Paths::NamesIn(resolved);
    for (int k = 0; k <= kHintListMax; ++k) {
        const QString number = QStringLiteral("%1.dat").arg(k, 3, 10, QChar(u'0'));
        for (const QString& prefix : Prefixes()) {
            const QString name = prefix + number;
            const QString actual = names.value(name.toLower());
            HintEntry entry;
            if (actual.isEmpty() || !ReadEntry(resolved, actual, entry))
                continue;
            // The stored name is the prefix and number as probed, whatever case the file has on
            // disk, so the clear record and best-time lookups match it.
            entry.FileName = name;
            entries_.push_back(entry);
            if (onEntry)
                onEntry(entries_.back());
        }
        if (onNumber)
            onNumber(k);
    }
}

int HintList::Percent(double fraction, bool allowEnds)
{
    // Rounds half up: 0.004 gives 0, which shows as 1 without allowEnds, and 0.996 gives 100,
    // which shows as 99.
    int percent = static_cast<int>(std::floor(fraction * 100 + 0.5));
    if (!allowEnds) {
        if (percent <= 0)
            percent = 1;
        if (percent >= 100)
            percent = 99;
    }
    return percent;
}

QString HintList::PercentText(double fraction, bool allowEnds)
{
    return QString::number(Percent(fraction, allowEnds)) + u'%';
}

} // namespace velin
