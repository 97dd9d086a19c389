#pragma once
// The hint list's model: one pass over the 901 question numbers times the
// three name prefixes, an entry per question file found (its list text, its
// comment and its file name), the cleared marks from the clear record, and
// the progress figures shown while the pass runs.
#include "puzzle/ClearRecord.h"
#include "puzzle/FileNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace velin {

class PlayHistory;

struct HintEntry {
    // Two ideographic spaces, the difficulty line, five ideographic spaces, the hint.
    QString Line;
    QString Comment;
    QString FileName; // such as velin012.dat
    QString Size;     // "30×30", or empty when the file does not say
    // Its PuzzleId, read from the file the first time a personal best under
    // its name asks which puzzle it is (empty when the clues cannot be read).
    std::optional<QString> Puzzle;
};

class HintList {
public:
    // The highest number listed; the game and its tools write no higher one.
    static constexpr int kHintListMax = FileNames::kLastQuestionNumber;
    // Within one number the prefixes are tried in this order.
    static const QStringList& Prefixes();

    // The entry for one candidate file, or false when it cannot be read;
    // `withPuzzle` reads on through the clues for its Puzzle.
    static bool ReadEntry(const QString& folder, const QString& fileName, HintEntry& entry, bool withPuzzle = false);
    // The list text with "*" in place of its first character when the clear
    // record names the file. The "*" is half as wide as the ideographic
    // space it replaces, so a half-width blank follows it: the difficulty
    // stays in its column.
    static QString MarkedLine(const HintEntry& entry, const ClearRecord::ClearedNames& cleared);
    // The list texts of the entries with two more columns after the hint:
    // the size and the personal best of this very puzzle ("01:02:03", empty
    // when never solved). Hints and sizes are padded to the longest one's
    // width, so the columns line up in the list's monospaced font. A file
    // whose name has a best is read on for its puzzle, once.
    QStringList ListLines(const ClearRecord::ClearedNames& cleared, const PlayHistory& bests);
    // The width of a text in that font, in half-width cells: what code page
    // 932 writes in one byte (ASCII, half-width katakana) takes one, every
    // other character two.
    static int CellsOf(const QString& text);

    // The whole pass. `onNumber` runs after the three prefixes of each number
    // k (0..900), with the entries so far; `onEntry` after each entry added.
    // A file whose name has a best kept for a puzzle in `bests` is read for
    // its puzzle in the same opening, so ListLines need not open it again.
    void Build(const QString& folder, const std::function<void(const HintEntry&)>& onEntry,
               const std::function<void(int k)>& onNumber, const PlayHistory* bests = nullptr);
    const std::vector<HintEntry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    // The progress text's percentage: the fraction times 100 rounded half up;
    // without `allowEnds`, 0 shows as 1 and 100 as 99.
    static int Percent(double fraction, bool allowEnds);
    static QString PercentText(double fraction, bool allowEnds);

private:
    // The folder the entries were read from, as found.
    QString folder_;
    std::vector<HintEntry> entries_;
};

} // namespace velin
