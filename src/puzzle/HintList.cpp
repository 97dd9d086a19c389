/*
 * Builds the hint list by probing every prefix and number against one listing of the folder and
 * reading each found file's head into a HintEntry. ListLines then works on those stored entries:
 * it marks the cleared ones, adds personal bests, and reads a file's puzzle only when a best asks
 * for it. Widths are counted in half-width cells, and padding with ideographic and plain blanks
 * lines the columns up.
 */
#include "puzzle/HintList.h"

#include "platform/Paths.h"
#include "puzzle/ClearRecord.h"
#include "puzzle/PlayHistory.h"
#include "puzzle/PlayTime.h"
#include "puzzle/QuestionFile.h"

#include <algorithm>
#include <cmath>

namespace velin {

const QStringList& HintList::Prefixes()
{
    // The listing is looked up by lower-cased name, so this spelling does not decide which files
    // are found, but it is the FileName each entry keeps.
    static const QStringList prefixes{QStringLiteral("KabQue"), QStringLiteral("velin"), QStringLiteral("nono")};
    return prefixes;
}

bool HintList::ReadEntry(const QString& folder, const QString& fileName, HintEntry& entry, bool withPuzzle)
{
    // The head is all the list shows; reading stops after the size, or
    // after the clues when the puzzle is asked for.
    const auto head = QuestionFile::ReadHead(folder + fileName, withPuzzle);
    if (!head)
        return false;
    if (withPuzzle)
        entry.Puzzle = head->Puzzle;
    entry.Line = QStringLiteral("　　") + head->DifficultyLine + QStringLiteral("　　　　　") + head->Title;
    entry.Comment = head->Comment;
    entry.FileName = fileName;
    if (head->RowCount > 0)
        entry.Size = QStringLiteral("%1×%2").arg(head->RowCount).arg(head->ColumnCount);
    return true;
}

QString HintList::MarkedLine(const HintEntry& entry, const ClearRecord::ClearedNames& cleared)
{
    QString line = entry.Line;
    if (!line.isEmpty() && cleared.Contains(entry.FileName)) {
        // An ideographic space takes two cells and "*" takes one, so the blank is inserted only in
        // that case; a one-cell first character is simply replaced, which keeps the width.
        const bool wide = CellsOf(line.left(1)) == 2;
        line[0] = u'*';
        if (wide)
            line.insert(1, u' ');
    }
    return line;
}

int HintList::CellsOf(const QString& text)
{
    // "×" of the size column, "★" and the like are full-width in the
    // Japanese fonts, as in the code page; only its one-byte characters
    // are half as wide.
    int cells = 0;
    for (const QChar ch : text)
        cells += (ch.unicode() < 0x80 || (ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F)) ? 1 : 2;
    return cells;
}

namespace {

QString PadTo(const QString& text, int cells)
{
    QString padded = text;
    int missing = cells - HintList::CellsOf(text);
    // Each two missing cells take one ideographic space and an odd one a plain blank: 5 cells
    // padded to 10 gain two of the former and one of the latter. A text already as wide or wider
    // is left alone.
    for (; missing >= 2; missing -= 2)
        padded += QChar(0x3000);
    if (missing == 1)
        padded += u' ';
    return padded;
}

} // namespace

QStringList HintList::ListLines(const ClearRecord::ClearedNames& cleared, const PlayHistory& bests)
{
    QStringList lines;
    lines.reserve(qsizetype(entries_.size()));
    int width = 0;
    int sizeWidth = 0;
    for (const HintEntry& entry : entries_) {
        width = std::max(width, CellsOf(entry.Line));
        sizeWidth = std::max(sizeWidth, CellsOf(entry.Size));
    }
    for (HintEntry& entry : entries_) {
        QString line = PadTo(MarkedLine(entry, cleared), width) + QStringLiteral("　　");
        const PlayRecord* record = bests.Find(entry.FileName);
        if (record && !record->Puzzle.isEmpty() && !entry.Puzzle) {
            const auto head = QuestionFile::ReadHead(folder_ + entry.FileName, true);
            // An unreadable file stores an empty puzzle, so the optional is set and the file is
            // not opened again for this entry.
            entry.Puzzle = head ? head->Puzzle : QString();
        }
        // A best kept under the same name but for another puzzle is dropped, and the line then
        // gets the size unpadded and no time.
        if (record && !PlayHistory::IsOf(*record, entry.Puzzle.value_or(QString())))
            record = nullptr;
        if (record)
            line += PadTo(entry.Size, sizeWidth) + QStringLiteral("　　") + PlayTime::Text(record->BestSeconds);
        else
            line += entry.Size;
        lines << line;
    }
    return lines;
}

void HintList::Build(const QString& folder, const std::function<void(const HintEntry&)>& onEntry,
                     const std::function<void(int k)>& onNumber, const PlayHistory* bests)
{
    entries_.clear();
    // One listing of the folder answers the 2,703 probes; only the files
    // that are there get opened.
    const QString resolved = Paths::AddDirSep(Paths::Resolve(folder));
    folder_ = resolved;
    const QHash<QString, QString> names = Paths::NamesIn(resolved);
    for (int k = 0; k <= kHintListMax; ++k) {
        const QString number = QStringLiteral("%1.dat").arg(k, 3, 10, QChar(u'0'));
        for (const QString& prefix : Prefixes()) {
            const QString name = prefix + number;
            const QString actual = names.value(name.toLower());
            if (actual.isEmpty())
                continue;
            const PlayRecord* record = bests ? bests->Find(name) : nullptr;
            HintEntry entry;
            // The puzzle is read in the same opening only when a best under this name keeps one; a
            // file that cannot be read is skipped and gets no entry.
            if (!ReadEntry(resolved, actual, entry, record && !record->Puzzle.isEmpty()))
                continue;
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
    int percent = static_cast<int>(std::floor(fraction * 100 + 0.5));
    if (!allowEnds) {
        // Rounding half up, 0.004 gives 0 and shows 1, while 0.996 gives 100 and shows 99, so
        // without allowEnds progress never shows 0% or 100%.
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
