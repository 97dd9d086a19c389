#pragma once
// The personal bests: for every question file a person has solved, the best
// time, how many times it was solved, the date of the last time, whether the
// best time was helped by the mistake check, and the puzzle it was made on
// (a PuzzleId). A small text file of the game's own, "PlayHistory.dat" beside
// the clear record (which keeps its own format); its layout is in the README.
//
// A record is found by its file name (the text after the last separator,
// letter case ignored), as the clear record's entries are matched for the
// hint list, but a best counts only for its own puzzle: a new puzzle written
// under an old puzzle's name starts without one. Records of files written
// before the puzzle was kept (five fields, no PuzzleId) count for whatever
// puzzle holds the name, until a question file is written under it.
//
// A damaged file is never rewritten as it stands: the caller keeps a copy
// (KeepDamagedCopy), tells the person, and only then starts it again. The
// file is read as a stream and holds at most kMaxEntries questions, so a
// huge file costs no more memory than a full one.
#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace velin {

struct PlayRecord {
    QString Name;            // the question's file name, as first recorded
    int32_t BestSeconds = 0; // the best time on the clock, penalties included
    int Clears = 0;          // how many times it was solved
    QDate LastClear;         // when it was last solved
    bool BestHelped = false; // the best time used the mistake check
    QString Puzzle;          // the PuzzleId of the puzzle; empty in a record of an older file
    bool operator==(const PlayRecord&) const = default;
};

class PlayHistory {
public:
    inline static const QString kMagic = QStringLiteral("*** velin play history 1 ***");
    static constexpr int kMaxEntries = 10000;
    // A name and five short fields; a longer line is damage.
    static constexpr qsizetype kMaxLineBytes = 1024;
    // Beside the file, the copy of a damaged one: PlayHistory.dat.damaged,
    // then .damaged.2 and on while earlier copies are there.
    inline static const QString kDamagedSuffix = QStringLiteral(".damaged");
    static constexpr int kMaxDamagedCopies = 99;
    inline static const QString kNewRecordText = QStringLiteral("新記録！");

    enum class LoadResult { Loaded, Missing, Damaged };
    // Reads the file; on Damaged the history is empty (the file is ignored).
    LoadResult Load(const QString& path);

    // The record kept under a question's file name (its path or bare file
    // name), whatever puzzle it was made on, or null.
    const PlayRecord* Find(const QString& questionPath) const;
    // The record of the puzzle `puzzle` under that name, or null when the
    // name's record belongs to another puzzle.
    const PlayRecord* Find(const QString& questionPath, const QString& puzzle) const;
    // A record counts for `puzzle`: it was made on it, or its file did not
    // keep the puzzle.
    static bool IsOf(const PlayRecord& record, const QString& puzzle);
    const std::vector<PlayRecord>& Records() const { return records_; }

    enum class Outcome {
        Written,     // the file holds the new clear
        WriteFailed, // the file could not be replaced; it is as it was
        Full,        // kMaxEntries other questions are recorded; nothing written
        Damaged,     // the file is damaged and was not to be started again; nothing written
        BadName,     // the name cannot be stored (a tab, a line break, a character code page 932 lacks)
    };
    struct ClearResult {
        Outcome outcome = Outcome::WriteFailed;
        // The file was damaged (and, when asked to, has been started again).
        bool wasDamaged = false;
        // The question's record before and after this clear.
        std::optional<PlayRecord> before;
        PlayRecord after;
        // An earlier best was beaten (not said of a first clear).
        bool newBest = false;
    };
    enum class Damage { Keep, StartAgain };
    // A correct answer on the puzzle `puzzle` (its PuzzleId): reads the file
    // afresh, updates the question's record and writes the whole file back
    // through the one atomic writer. A record of another puzzle under the
    // same name gives way to a new one. A damaged file is left as it is
    // (Outcome::Damaged) unless `damage` says to start it again.
    ClearResult RecordClear(const QString& path, const QString& questionPath, const QString& puzzle, int32_t seconds,
                            bool helped, const QDate& date, Damage damage = Damage::Keep);

    // A question file was written at `questionPath` with the puzzle `puzzle`,
    // in place of the puzzle `replaced` (empty when there was no readable
    // file). The record under its name stays only when it is this puzzle's
    // (an older file's record when the puzzle it replaced was this one, and
    // then it keeps the puzzle from now on); any other is removed. A missing
    // or damaged history is left as it is. False when the file needed a
    // change and could not be written.
    static bool QuestionWritten(const QString& path, const QString& questionPath, const QString& puzzle,
                                const QString& replaced);

    // Copies a damaged history beside it (kDamagedSuffix) through the one
    // atomic writer; the copy's path, or empty when no copy could be made
    // (then the file must not be started again).
    static QString KeepDamagedCopy(const QString& path);

    // "自己ベスト 01:02:03" and "今回 01:02:03" for the end message.
    static QString BestText(const PlayRecord& record);
    static QString PlayText(int32_t seconds);
    // The question's file name, the key of its record.
    static QString NameOf(const QString& questionPath);

private:
    bool Write(const QString& path) const;
    void Add(const PlayRecord& record);
    void Remove(int index);

    std::vector<PlayRecord> records_;
    // Lower-cased name -> index in records_.
    QHash<QString, int> index_;
};

} // namespace velin
