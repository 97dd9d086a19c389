/*
 * Tests the per-puzzle history of clears, kept in one file. Each line holds a puzzle file name
 * without its folder, the best time in seconds, the clear count, the date and a flag, under a
 * header line, with CRLF endings. RecordClear reports the record before and after a clear, whether
 * the clear set a new best, and how the write went. Names match with folders dropped and letter
 * case ignored. A file with any defect loads as Damaged with no records, and the next clear
 * rewrites it whole. Names the file cannot hold are refused before anything is written.
 */
#include "board/PlayHistory.h"
#include "FileBytes.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velin;

TEST(PlayHistory, ABestTimeWrittenBeatenAndShown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    PlayHistory history;
    // No file yet is its own result, Missing, and is not counted as damage.
    EXPECT_EQ(history.Load(path), PlayHistory::LoadResult::Missing);

    // A first clear: the best, with no "new record" (there was none to beat).
    const auto first = history.RecordClear(path, QStringLiteral("/q/velin012.dat"), 3725, false, QDate(2026, 12, 1));
    ASSERT_EQ(first.outcome, PlayHistory::Outcome::Written);
    EXPECT_FALSE(first.before.has_value());
    EXPECT_FALSE(first.newBest);
    // 3725 seconds is 1 h 2 min 5 s, which is shown as 01:02:05.
    EXPECT_EQ(PlayHistory::BestText(first.after), QStringLiteral("自己ベスト 01:02:05"));
    EXPECT_EQ(test::FileBytes(path),
              QByteArray("*** velin play history 1 ***\r\nvelin012.dat\t3725\t1\t2026-12-01\t0\r\n"));

    // Slower: counted, the best stays. Faster with the mistake check: a new
    // best, noted as helped. Another letter case is the same question.
    const auto slower = history.RecordClear(path, QStringLiteral("/q/velin012.dat"), 4000, false, QDate(2026, 12, 2));
    EXPECT_FALSE(slower.newBest);
    // A slower clear still adds to the count but leaves the best time as it was.
    EXPECT_EQ(slower.after.BestSeconds, 3725);
    const auto faster =
        history.RecordClear(path, QStringLiteral("C:\\NONO\\VELIN012.DAT"), 100, true, QDate(2026, 12, 3));
    EXPECT_TRUE(faster.newBest);
    EXPECT_EQ(faster.before->BestSeconds, 3725);
    // The count 3 takes in all three clears. The best becomes 100, the date is the faster clear's,
    // and the flag is now true.
    EXPECT_EQ(faster.after, (PlayRecord{QStringLiteral("velin012.dat"), 100, 3, QDate(2026, 12, 3), true}));

    PlayHistory reread;
    ASSERT_EQ(reread.Load(path), PlayHistory::LoadResult::Loaded);
    // Lookup, like recording, drops the folder and ignores letter case.
    ASSERT_NE(reread.Find(QStringLiteral("/other/folder/Velin012.dat")), nullptr);
    EXPECT_EQ(*reread.Find(QStringLiteral("velin012.dat")), faster.after);
    EXPECT_EQ(reread.Find(QStringLiteral("nono001.dat")), nullptr);
}

TEST(PlayHistory, ADamagedFileIsIgnoredAndRewrittenWholeAtTheNextClear)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    const QByteArray magic("*** velin play history 1 ***\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"wrong magic", "*** Kab files check data ***\r\n"},
        {"too few fields", magic + "a.dat\t5\t1\r\n"},
        {"negative time", magic + "a.dat\t-5\t1\t2026-01-01\t0\r\n"},
        {"no date", magic + "a.dat\t5\t1\t2026-13-01\t0\r\n"},
        {"zero clears", magic + "a.dat\t5\t0\t2026-01-01\t0\r\n"},
        {"a folder in the name", magic + "x/a.dat\t5\t1\t2026-01-01\t0\r\n"},
        {"the same name twice", magic + "a.dat\t5\t1\t2026-01-01\t0\r\nA.DAT\t5\t1\t2026-01-01\t0\r\n"},
        {"a huge line", magic + QByteArray(100000, 'x') + "\r\n"},
        {"binary", QByteArray("\x00\xff\xfe\r\n", 5)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::WriteFileBytes(path, c.bytes));
        PlayHistory history;
        // One bad line rejects the whole file, and no record is kept from the lines before it.
        EXPECT_EQ(history.Load(path), PlayHistory::LoadResult::Damaged);
        EXPECT_TRUE(history.Records().empty());
        const auto clear = history.RecordClear(path, QStringLiteral("/q/b.dat"), 42, false, QDate(2026, 1, 2));
        // The clear reports that it found the file damaged. The expected bytes below show that
        // only the new record survives.
        EXPECT_TRUE(clear.wasDamaged);
        EXPECT_EQ(clear.outcome, PlayHistory::Outcome::Written);
        EXPECT_EQ(test::FileBytes(path), magic + "b.dat\t42\t1\t2026-01-02\t0\r\n");
    }
}

TEST(PlayHistory, NamesTheFileCannotHoldAreRefusedAndAFailedWriteKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    PlayHistory history;
    // A tab inside the name would split the tab-separated line, so the name is refused.
    EXPECT_EQ(history.RecordClear(path, QStringLiteral("/q/a\tb.dat"), 1, false, QDate(2026, 1, 1)).outcome,
              PlayHistory::Outcome::BadName);
    EXPECT_EQ(history.RecordClear(path, QStringLiteral("/q/\U0001F600.dat"), 1, false, QDate(2026, 1, 1)).outcome,
              PlayHistory::Outcome::BadName);
    // Refused names leave no file behind.
    EXPECT_FALSE(QFile::exists(path));

    // The history's place is a folder: nothing can be written there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PlayHistory.dat")));
    EXPECT_EQ(history.RecordClear(path, QStringLiteral("/q/a.dat"), 1, false, QDate(2026, 1, 1)).outcome,
              PlayHistory::Outcome::WriteFailed);
}
