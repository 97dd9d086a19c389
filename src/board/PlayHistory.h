#pragma once
// The personal bests: for every question file a person has solved, the best
// time, how many times it was solved, the date of the last time and whether
// the best time was helped by the mistake check. A small text file of the
// game's own, "PlayHistory.dat" beside the clear record (which keeps its own
// format); its layout is in the README.
//
// A question is known by its file name (the text after the last separator,
// letter case ignored), as the clear record's entries are matched for the
// hint list. A damaged file is ignored: the caller tells the person once, and
// the next clear rewrites it whole. The file is read as a stream and holds
// at most kMaxEntries questions, so a huge file costs no more memory than a
// full one.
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
    bool operator==(const PlayRecord&) const = default;
};

class PlayHistory {
public:
    inline static const QString kMagic = QStringLiteral("*** velin play history 1 ***");
    static constexpr int kMaxEntries = 10000;
    // A name and four numbers; a longer line is damage.
    static constexpr qsizetype kMaxLineBytes = 1024;
    inline static const QString kNewRecordText = QStringLiteral("新記録！");

    enum class LoadResult { Loaded, Missing, Damaged };
    // Reads the file; on Damaged the history is empty (the file is ignored).
    LoadResult Load(const QString& path);

    // The record of a question (its path or bare file name), or null.
    const PlayRecord* Find(const QString& questionPath) const;
    const std::vector<PlayRecord>& Records() const { return records_; }

    enum class Outcome {
        Written,     // the file holds the new clear
        WriteFailed, // the file could not be replaced; it is as it was
        Full,        // kMaxEntries other questions are recorded; nothing written
        BadName,     // the name cannot be stored (a tab, a line break, a character code page 932 lacks)
    };
    struct ClearResult {
        Outcome outcome = Outcome::WriteFailed;
        // The file was damaged and has been started again.
        bool wasDamaged = false;
        // The question's record before and after this clear.
        std::optional<PlayRecord> before;
        PlayRecord after;
        // An earlier best was beaten (not said of a first clear).
        bool newBest = false;
    };
    // A correct answer: reads the file afresh, updates the question's record
    // and writes the whole file back through the one atomic writer.
    ClearResult RecordClear(const QString& path, const QString& questionPath, int32_t seconds, bool helped,
                            const QDate& date);

    // "自己ベスト 01:02:03" for the end message.
    static QString BestText(const PlayRecord& record);
    // The question's file name, the key of its record.
    static QString NameOf(const QString& questionPath);

private:
    bool Write(const QString& path) const;
    void Add(const PlayRecord& record);

    std::vector<PlayRecord> records_;
    // Lower-cased name -> index in records_.
    QHash<QString, int> index_;
};

} // namespace velin
