#include "puzzle/PlayHistory.h"
#include "FileBytes.h"
#include "platform/AnsiText.h"
#include "puzzle/PuzzleId.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velin;

namespace {

// Two puzzles of the same size: a plus sign and a diagonal.
const QString kPlus = PuzzleId::Of(5, 5, {"1", "1", "5", "1", "1"}, {"1", "1", "5", "1", "1"});
const QString kDiagonal = PuzzleId::Of(5, 5, {"1", "1", "1", "1", "1"}, {"1", "1", "1", "1", "1"});
const QByteArray kMagic("*** velin play history 1 ***\r\n");

} // namespace

TEST(PlayHistory, ABestTimeWrittenBeatenAndShown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    PlayHistory history;
    EXPECT_EQ(history.Load(path), PlayHistory::LoadResult::Missing);

    // A first clear: the best, with no "new record" (there was none to beat).
    const auto first =
        history.RecordClear(path, QStringLiteral("/q/velin012.dat"), kPlus, 3725, false, QDate(2026, 12, 1));
    ASSERT_EQ(first.outcome, PlayHistory::Outcome::Written);
    EXPECT_FALSE(first.before.has_value());
    EXPECT_FALSE(first.newBest);
    EXPECT_EQ(PlayHistory::BestText(first.after), QStringLiteral("自己ベスト 01:02:05"));
    EXPECT_EQ(PlayHistory::PlayText(61), QStringLiteral("今回 00:01:01"));
    EXPECT_EQ(test::FileBytes(path), kMagic + "velin012.dat\t3725\t1\t2026-12-01\t0\t" + kPlus.toLatin1() + "\r\n");

    // Slower: counted, the best stays. Faster with the mistake check: a new
    // best, noted as helped. Another letter case is the same question.
    const auto slower =
        history.RecordClear(path, QStringLiteral("/q/velin012.dat"), kPlus, 4000, false, QDate(2026, 12, 2));
    EXPECT_FALSE(slower.newBest);
    EXPECT_EQ(slower.after.BestSeconds, 3725);
    const auto faster =
        history.RecordClear(path, QStringLiteral("C:\\NONO\\VELIN012.DAT"), kPlus, 100, true, QDate(2026, 12, 3));
    EXPECT_TRUE(faster.newBest);
    EXPECT_EQ(faster.before->BestSeconds, 3725);
    EXPECT_EQ(faster.after, (PlayRecord{QStringLiteral("velin012.dat"), 100, 3, QDate(2026, 12, 3), true, kPlus}));

    PlayHistory reread;
    ASSERT_EQ(reread.Load(path), PlayHistory::LoadResult::Loaded);
    ASSERT_NE(reread.Find(QStringLiteral("/other/folder/Velin012.dat"), kPlus), nullptr);
    EXPECT_EQ(*reread.Find(QStringLiteral("velin012.dat"), kPlus), faster.after);
    EXPECT_EQ(reread.Find(QStringLiteral("nono001.dat"), kPlus), nullptr);
}

// A new puzzle under an old puzzle's file name starts without a best; a
// record of an older file, which kept no puzzle, counts for the puzzle that
// has the name and keeps it from then on.
TEST(PlayHistory, ABestBelongsToItsPuzzleNotToTheFileName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    PlayHistory history;
    history.RecordClear(path, QStringLiteral("/q/nono001.dat"), kPlus, 48, false, QDate(2026, 1, 1));
    history.RecordClear(path, QStringLiteral("/q/nono001.dat"), kPlus, 50, false, QDate(2026, 1, 2));
    EXPECT_EQ(history.Find(QStringLiteral("nono001.dat"), kDiagonal), nullptr);
    ASSERT_NE(history.Find(QStringLiteral("nono001.dat")), nullptr) << "the record is there, for its own puzzle";

    const auto other =
        history.RecordClear(path, QStringLiteral("/q/nono001.dat"), kDiagonal, 60, false, QDate(2026, 1, 3));
    ASSERT_EQ(other.outcome, PlayHistory::Outcome::Written);
    EXPECT_FALSE(other.before.has_value());
    EXPECT_FALSE(other.newBest);
    EXPECT_EQ(other.after, (PlayRecord{QStringLiteral("nono001.dat"), 60, 1, QDate(2026, 1, 3), false, kDiagonal}));
    EXPECT_EQ(test::FileBytes(path), kMagic + "nono001.dat\t60\t1\t2026-01-03\t0\t" + kDiagonal.toLatin1() + "\r\n");

    // Five fields, as the files of earlier versions hold.
    ASSERT_TRUE(test::WriteFileBytes(path, kMagic + "nono001.dat\t48\t2\t2025-12-31\t1\r\n"));
    ASSERT_EQ(history.Load(path), PlayHistory::LoadResult::Loaded);
    ASSERT_NE(history.Find(QStringLiteral("nono001.dat"), kDiagonal), nullptr);
    EXPECT_TRUE(history.Find(QStringLiteral("nono001.dat"))->Puzzle.isEmpty());
    const auto adopted =
        history.RecordClear(path, QStringLiteral("/q/nono001.dat"), kDiagonal, 60, false, QDate(2026, 1, 4));
    EXPECT_EQ(adopted.after, (PlayRecord{QStringLiteral("nono001.dat"), 48, 3, QDate(2026, 1, 4), true, kDiagonal}));
    EXPECT_EQ(history.Find(QStringLiteral("nono001.dat"), kPlus), nullptr);
}

// What a question written under a name does to the best kept under it.
TEST(PlayHistory, AQuestionWrittenKeepsOnlyItsOwnPuzzlesBest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    const QByteArray other = "velin002.dat\t9\t1\t2026-01-01\t0\r\n";
    const QByteArray plusLine = "nono001.dat\t48\t2\t2026-01-01\t0\t" + kPlus.toLatin1() + "\r\n";
    const QByteArray olderLine = "nono001.dat\t48\t2\t2026-01-01\t0\r\n";
    const struct {
        const char* name;
        QByteArray record;   // nono001.dat's line
        QString written;     // the puzzle written
        QString replaced;    // the puzzle the file held before
        QByteArray expected; // nono001.dat's line afterwards
    } cases[] = {
        {"the same puzzle written again", plusLine, kPlus, kPlus, plusLine},
        {"another puzzle in its place", plusLine, kDiagonal, kPlus, ""},
        {"a new file where the old one was deleted", plusLine, kDiagonal, QString(), ""},
        {"an older record, the same puzzle written again", olderLine, kPlus, kPlus,
         "nono001.dat\t48\t2\t2026-01-01\t0\t" + kPlus.toLatin1() + "\r\n"},
        {"an older record, another puzzle in its place", olderLine, kDiagonal, kPlus, ""},
        {"an older record, its file deleted before", olderLine, kPlus, QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::WriteFileBytes(path, kMagic + other + c.record));
        EXPECT_TRUE(PlayHistory::QuestionWritten(path, QStringLiteral("/q/NONO001.DAT"), c.written, c.replaced));
        EXPECT_EQ(test::FileBytes(path), kMagic + other + c.expected);
    }
    // Other names, a damaged or a missing history are left alone.
    ASSERT_TRUE(test::WriteFileBytes(path, kMagic + other));
    EXPECT_TRUE(PlayHistory::QuestionWritten(path, QStringLiteral("/q/nono001.dat"), kPlus, QString()));
    EXPECT_EQ(test::FileBytes(path), kMagic + other);
    ASSERT_TRUE(test::WriteFileBytes(path, kMagic + "nono001.dat\t48\r\n"));
    EXPECT_TRUE(PlayHistory::QuestionWritten(path, QStringLiteral("/q/nono001.dat"), kPlus, QString()));
    EXPECT_EQ(test::FileBytes(path), kMagic + "nono001.dat\t48\r\n");
    QFile::remove(path);
    EXPECT_TRUE(PlayHistory::QuestionWritten(path, QStringLiteral("/q/nono001.dat"), kPlus, QString()));
    EXPECT_FALSE(QFile::exists(path));
}

// What editors leave behind is no damage: a last line break, blank lines, a
// byte-order mark at the start or on a line of its own. The next clear keeps
// every record.
TEST(PlayHistory, BlankLinesAndByteOrderMarksAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    const QByteArray record = "a.dat\t5\t1\t2026-01-01\t0\r\n";
    const QByteArray bom("\xEF\xBB\xBF");
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"a blank line at the end", kMagic + record + "\r\n"},
        {"blank lines and blanks", kMagic + "\r\n" + record + "  \r\n\r\n"},
        {"a byte-order mark at the end", kMagic + record + bom},
        {"a byte-order mark at the start", bom + kMagic + record},
        {"a byte-order mark before a record", kMagic + bom + record},
        {"LF line ends", "*** velin play history 1 ***\na.dat\t5\t1\t2026-01-01\t0\n\n"},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::WriteFileBytes(path, c.bytes));
        PlayHistory history;
        ASSERT_EQ(history.Load(path), PlayHistory::LoadResult::Loaded);
        ASSERT_NE(history.Find(QStringLiteral("a.dat"), kPlus), nullptr);
        const auto clear = history.RecordClear(path, QStringLiteral("/q/b.dat"), kPlus, 42, false, QDate(2026, 1, 2));
        ASSERT_EQ(clear.outcome, PlayHistory::Outcome::Written);
        EXPECT_FALSE(clear.wasDamaged);
        EXPECT_EQ(test::FileBytes(path), kMagic + record + "b.dat\t42\t1\t2026-01-02\t0\t" + kPlus.toLatin1() + "\r\n");
    }
}

// A damaged file is never rewritten unasked: a clear leaves it as it is until
// a copy is kept beside it, and only then starts it again.
TEST(PlayHistory, ADamagedFileIsKeptUntilACopyOfItIsMade)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    const struct {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"wrong magic", "*** Kab files check data ***\r\n"},
        {"too few fields", kMagic + "a.dat\t5\t1\r\n"},
        {"negative time", kMagic + "a.dat\t-5\t1\t2026-01-01\t0\r\n"},
        {"no date", kMagic + "a.dat\t5\t1\t2026-13-01\t0\r\n"},
        {"zero clears", kMagic + "a.dat\t5\t0\t2026-01-01\t0\r\n"},
        {"a puzzle that is no digest", kMagic + "a.dat\t5\t1\t2026-01-01\t0\txyz\r\n"},
        {"seven fields", kMagic + "a.dat\t5\t1\t2026-01-01\t0\t" + kPlus.toLatin1() + "\t1\r\n"},
        {"a folder in the name", kMagic + "x/a.dat\t5\t1\t2026-01-01\t0\r\n"},
        {"the same name twice", kMagic + "a.dat\t5\t1\t2026-01-01\t0\r\nA.DAT\t5\t1\t2026-01-01\t0\r\n"},
        {"a huge line", kMagic + QByteArray(100000, 'x') + "\r\n"},
        {"binary", QByteArray("\x00\xff\xfe\r\n", 5)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        ASSERT_TRUE(test::WriteFileBytes(path, c.bytes));
        PlayHistory history;
        EXPECT_EQ(history.Load(path), PlayHistory::LoadResult::Damaged);
        EXPECT_TRUE(history.Records().empty());
        const auto kept = history.RecordClear(path, QStringLiteral("/q/b.dat"), kPlus, 42, false, QDate(2026, 1, 2));
        EXPECT_TRUE(kept.wasDamaged);
        EXPECT_EQ(kept.outcome, PlayHistory::Outcome::Damaged);
        EXPECT_EQ(test::FileBytes(path), c.bytes);

        const QString copy = PlayHistory::KeepDamagedCopy(path);
        EXPECT_EQ(copy, path + QStringLiteral(".damaged"));
        EXPECT_EQ(test::FileBytes(copy), c.bytes);
        const auto again = history.RecordClear(path, QStringLiteral("/q/b.dat"), kPlus, 42, false, QDate(2026, 1, 2),
                                               PlayHistory::Damage::StartAgain);
        EXPECT_TRUE(again.wasDamaged);
        EXPECT_EQ(again.outcome, PlayHistory::Outcome::Written);
        EXPECT_EQ(test::FileBytes(path), kMagic + "b.dat\t42\t1\t2026-01-02\t0\t" + kPlus.toLatin1() + "\r\n");
    }

    // An earlier copy is never replaced; the next one gets a number.
    ASSERT_TRUE(test::WriteFileBytes(path, "second damage\r\n"));
    const QString second = PlayHistory::KeepDamagedCopy(path);
    EXPECT_EQ(second, path + QStringLiteral(".damaged.2"));
    EXPECT_EQ(test::FileBytes(second), QByteArray("second damage\r\n"));
    EXPECT_EQ(test::FileBytes(path + QStringLiteral(".damaged")), std::end(damaged)[-1].bytes);
}

TEST(PlayHistory, NamesTheFileCannotHoldAreRefusedAndAFailedWriteKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayHistory.dat"));
    PlayHistory history;
    EXPECT_EQ(history.RecordClear(path, QStringLiteral("/q/a\tb.dat"), kPlus, 1, false, QDate(2026, 1, 1)).outcome,
              PlayHistory::Outcome::BadName);
    EXPECT_EQ(
        history.RecordClear(path, QStringLiteral("/q/\U0001F600.dat"), kPlus, 1, false, QDate(2026, 1, 1)).outcome,
        PlayHistory::Outcome::BadName);
    EXPECT_FALSE(QFile::exists(path));

    // The history's place is a folder: nothing can be written there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PlayHistory.dat")));
    EXPECT_EQ(history.RecordClear(path, QStringLiteral("/q/a.dat"), kPlus, 1, false, QDate(2026, 1, 1)).outcome,
              PlayHistory::Outcome::WriteFailed);
}

// The puzzle is told by its numbers, however its clues are written.
TEST(PuzzleId, TheSameNumbersAreTheSamePuzzle)
{
    const QString puzzle = PuzzleId::Of(2, 3, {"3", "1/1"}, {"2", "1", "2"});
    EXPECT_EQ(puzzle.size(), 16);
    EXPECT_EQ(PuzzleId::Of(2, 3, {" 3/0", "1･1"}, {"2", "1/0", "2"}), puzzle);
    EXPECT_NE(PuzzleId::Of(2, 3, {"1/1", "3"}, {"2", "1", "2"}), puzzle);
    EXPECT_NE(PuzzleId::Of(3, 2, {"3", "1/1"}, {"2", "1", "2"}), puzzle);
    EXPECT_NE(PuzzleId::Of(2, 3, {"3", "11"}, {"2", "1", "2"}), puzzle);
    EXPECT_EQ(PuzzleId::Of(1, 1, {"0"}, {""}), PuzzleId::Of(1, 1, {""}, {"0"}));

    // A file's bytes give what their text gives, on the short way and the long.
    QStringList lines{"3/1", "3/0/1", "", "0", "/1", "3/", "007", " 3/1", "3･1", "61", "3/61", "abc", "3a/1"};
    lines << QStringList(60, QStringLiteral("1")).join(u'/') << QStringList(61, QStringLiteral("1")).join(u'/');
    for (const QString& line : lines) {
        PuzzleId text(1, 1);
        text.AddClue(line);
        PuzzleId bytes(1, 1);
        const QByteArray encoded = AnsiText::Encode(line);
        bytes.AddClue(QByteArrayView(encoded));
        EXPECT_EQ(bytes.Text(), text.Text()) << line.toStdString();
    }
}
