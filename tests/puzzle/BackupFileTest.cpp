// The suspend backup and the clear record as files: their exact lines and the
// damaged files they refuse.
#include "puzzle/BackupFile.h"
#include "platform/AnsiText.h"
#include "puzzle/ClearRecord.h"
#include "session/PlayClock.h"

#include "QuestionFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace velin;
using TempFolder = velin::test::QuestionFolder;

namespace {

// A 2-row, 3-column backup with 95 seconds used. Rows and columns count from 1, so element 0 of
// each cell row is never written to the file.
BackupData SmallBackup()
{
    BackupData data;
    data.QuestionPath = QStringLiteral("/データ/Question/velin003.dat");
    data.RowCount = 2;
    data.ColumnCount = 3;
    data.UsedSeconds = 95;
    // Columns 1 to 3 of row 1 hold 2, 1 and 0. The first element is column 0, which is never used.
    data.Cells[1] = {0, 2, 1, 0};
    data.Cells[2] = {0, 0, 2, 2};
    return data;
}

// These are the exact lines Write produces for SmallBackup. The magic line comes first, then each
// bracketed header with its value on the next line. Numbers carry a leading blank. The cells
// follow one per line: row 1's columns 1 to 3, then row 2's (2 1 0, then 0 2 2). The damage cases
// use these indexes: 0 magic, 2 path, 4 rows, 6 columns, 8 seconds, 10 to 15 cells.
QStringList SmallBackupLines()
{
    return {QStringLiteral("*** Kab Backup Data ***"),
            QStringLiteral("[Question File]"),
            QStringLiteral("/データ/Question/velin003.dat"),
            QStringLiteral("[LineNumber]"),
            QStringLiteral(" 2"),
            QStringLiteral("[ColumnNumber]"),
            QStringLiteral(" 3"),
            QStringLiteral("[Used time]"),
            QStringLiteral(" 95"),
            QStringLiteral("[Backup Data]"),
            QStringLiteral(" 2"),
            QStringLiteral(" 1"),
            QStringLiteral(" 0"),
            QStringLiteral(" 0"),
            QStringLiteral(" 2"),
            QStringLiteral(" 2")};
}

} // namespace

TEST(BackupFile, WritesTheTableLineByLineInCodePage932)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("haltdata.bak"));
    // The file must equal the lines joined by CR LF, with a CR LF after the last one, all encoded
    // by AnsiText::Encode. Any change to spacing, header text or line ends breaks this comparison.
    ASSERT_TRUE(BackupFile::Write(path, SmallBackup()));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("haltdata.bak")),
              AnsiText::Encode(SmallBackupLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // Starting from Missing shows that Read itself set the status to Ok.
    BackupFile::Status status = BackupFile::Status::Missing;
    const auto back = BackupFile::Read(path, status);
    ASSERT_TRUE(back);
    EXPECT_EQ(status, BackupFile::Status::Ok);
    EXPECT_EQ(back->QuestionPath, SmallBackup().QuestionPath);
    EXPECT_EQ(back->UsedSeconds, 95);
    EXPECT_EQ(back->Cells, SmallBackup().Cells);
    // CheckFirstLine also returns Ok for a sound file.
    EXPECT_EQ(BackupFile::CheckFirstLine(path), BackupFile::Status::Ok);
}

TEST(BackupFile, RefusesDamagedFilesWithTheirReason)
{
    struct Case {
        const char* name;
        int line; // 0-based line to replace; -1 to cut the file before `cut` lines
        QString text;
        int cut;
        BackupFile::Status expected;
    };
    using S = BackupFile::Status;
    // A replacement case sets line `line` to `text`; a cut case keeps only the first `cut` lines.
    // Rows above 60, columns below 1, negative seconds and a cell value of 3 are refused. 3600000
    // seconds is 1000 hours, one second more than 999:59:59. An empty file is BadMagic, while a
    // file holding only its magic line is Damaged.
    const Case cases[] = {
        {"magic line, one character changed", 0, QStringLiteral("*** Kab Backup Data **+"), 0, S::BadMagic},
        {"magic line in other case", 0, QStringLiteral("*** KAB Backup Data ***"), 0, S::BadMagic},
        {"rows not a number", 4, QStringLiteral(" 2a"), 0, S::Damaged},
        {"rows above 60", 4, QStringLiteral(" 61"), 0, S::Damaged},
        {"columns below 1", 6, QStringLiteral(" 0"), 0, S::Damaged},
        {"seconds negative", 8, QStringLiteral("-5"), 0, S::Damaged},
        {"seconds beyond 32 bits", 8, QStringLiteral(" 99999999999"), 0, S::Damaged},
        // The clock shows at most 999:59:59; this would show as "596523:14:07".
        {"seconds the clock cannot show", 8, QStringLiteral(" 2147483647"), 0, S::Damaged},
        {"one second more than the clock shows", 8, QStringLiteral(" 3600000"), 0, S::Damaged},
        {"a cell that is not a state", 12, QStringLiteral(" 3"), 0, S::Damaged},
        {"a cell left empty", 12, QString(), 0, S::Damaged},
        {"no question path", 2, QStringLiteral("  "), 0, S::Damaged},
        {"one cell line short", -1, QString(), 15, S::Damaged},
        {"only the magic line", -1, QString(), 1, S::Damaged},
        {"empty file", -1, QString(), 0, S::BadMagic},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // Each case starts again from the sound lines, so the one change under test is the only
        // damage.
        QStringList lines = SmallBackupLines();
        if (c.line >= 0)
            lines[c.line] = c.text;
        else
            lines = lines.mid(0, c.cut);
        // Every case writes over the same file name in the same folder.
        const QString path = folder.Write(QStringLiteral("haltdata.bak"), lines);
        // Starting from Ok means any failure status seen next can only have come from Read.
        BackupFile::Status status = BackupFile::Status::Ok;
        EXPECT_FALSE(BackupFile::Read(path, status)) << c.name;
        EXPECT_EQ(status, c.expected) << c.name;
    }
    // The longest time the clock shows is still a sound backup.
    QStringList longest = SmallBackupLines();
    // 3599999 seconds is 999 hours (3596400) plus 59 minutes (3540) plus 59 seconds. It is the
    // largest time PlayClock::Text shows.
    longest[8] = QStringLiteral(" 3599999");
    BackupFile::Status status = BackupFile::Status::Missing;
    const auto back = BackupFile::Read(folder.Write(QStringLiteral("haltdata.bak"), longest), status);
    ASSERT_TRUE(back);
    EXPECT_EQ(PlayClock::Text(back->UsedSeconds), QStringLiteral("999:59:59"));

    // A missing file is reported as Missing by both Read and CheckFirstLine, never as damage.
    EXPECT_FALSE(BackupFile::Read(folder.Path(QStringLiteral("none.bak")), status));
    EXPECT_EQ(status, BackupFile::Status::Missing);
    EXPECT_EQ(BackupFile::CheckFirstLine(folder.Path(QStringLiteral("none.bak"))), BackupFile::Status::Missing);
    // A single trailing blank after the magic text is enough for BadMagic, so the whole line is
    // compared.
    folder.Write(QStringLiteral("bad.bak"), {QStringLiteral("*** Kab Backup Data *** ")});
    EXPECT_EQ(BackupFile::CheckFirstLine(folder.Path(QStringLiteral("bad.bak"))), BackupFile::Status::BadMagic);
}

TEST(BackupFile, SavingTwiceKeepsTheSecondState)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("haltdata.bak"));
    BackupData first = SmallBackup();
    ASSERT_TRUE(BackupFile::Write(path, first));
    // The second state is smaller, 1 row by 1 column, so any lines left over from the first write
    // would change the line count.
    BackupData second = first;
    second.RowCount = 1;
    second.ColumnCount = 1;
    second.UsedSeconds = 7;
    second.Cells[1][1] = 1;
    ASSERT_TRUE(BackupFile::Write(path, second));
    BackupFile::Status status = BackupFile::Status::Missing;
    const auto back = BackupFile::Read(path, status);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RowCount, 1);
    EXPECT_EQ(back->UsedSeconds, 7);
    // A 1 by 1 backup has 11 lines: the magic line, four header-and-value pairs, the [Backup Data]
    // header and one cell. None of the first write's 16 lines may remain, so Write replaces the
    // file rather than changing it in place.
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("haltdata.bak")).count("\r\n"), 11);
}

TEST(ClearRecord, RecordsEachQuestionOnceIgnoringLetterCase)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("ClearPuzzle.dat"));
    QStringList list;
    // Recording into a missing file creates it with the magic line and the first entry, each ended
    // by CR LF.
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/Question/velin001.dat"), list),
              ClearRecord::RecordResult::Created);
    const QByteArray two =
        AnsiText::Encode(QStringLiteral("*** Kab files check data ***\r\n/d/Question/velin001.dat\r\n"));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")), two);

    // The same path in other letter case counts as recorded and leaves the file byte for byte as
    // it was.
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/D/QUESTION/VELIN001.DAT"), list),
              ClearRecord::RecordResult::AlreadyRecorded);
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")), two);

    // A fresh run (an empty list) reads the file before comparing.
    QStringList fresh;
    // An empty list makes Record read the file first, so the entry written earlier is found. A new
    // entry is then added to the list and written as one line at the end of the file.
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/Question/velin001.dat"), fresh),
              ClearRecord::RecordResult::AlreadyRecorded);
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/Question/nono002.dat"), fresh),
              ClearRecord::RecordResult::Appended);
    EXPECT_EQ(fresh,
              (QStringList{QStringLiteral("/d/Question/velin001.dat"), QStringLiteral("/d/Question/nono002.dat")}));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")),
              two + AnsiText::Encode(QStringLiteral("/d/Question/nono002.dat\r\n")));
}

TEST(ClearRecord, TwoGamesAtOnceRecordEachPuzzleOnceAndKeepEachOthersEntries)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("ClearPuzzle.dat"));
    const QString a = QStringLiteral("/d/Question/velin001.dat");
    const QString b = QStringLiteral("/d/Question/velin002.dat");
    const QString c = QStringLiteral("/d/Question/velin003.dat");
    QStringList first;
    QStringList second;
    // Two lists stand for two running games that share one file.
    ASSERT_EQ(ClearRecord::Record(path, a, first), ClearRecord::RecordResult::Created);
    ASSERT_EQ(ClearRecord::Record(path, b, second), ClearRecord::RecordResult::Appended);
    // The first game's list is older than the file: b is there already.
    EXPECT_EQ(ClearRecord::Record(path, b, first), ClearRecord::RecordResult::AlreadyRecorded);
    // Record refreshed the stale list from the file before comparing, so the list now holds both
    // entries in file order.
    EXPECT_EQ(first, (QStringList{a, b}));
    EXPECT_EQ(ClearRecord::Record(path, c, first), ClearRecord::RecordResult::Appended);
    // The file holds each entry once, in the order recorded, with neither game's entries lost.
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")),
              AnsiText::Encode(QStringList{ClearRecord::kMagic, a, b, c}.join(QStringLiteral("\r\n")) + "\r\n"));
}

TEST(ClearRecord, ADamagedFirstLineIsNeverAppendedTo)
{
    TempFolder folder;
    // The magic line lacks its last '*', which is enough to refuse the file.
    const QString path = folder.Write(QStringLiteral("ClearPuzzle.dat"), {QStringLiteral("*** Kab files check data **"),
                                                                          QStringLiteral("/d/velin001.dat")});
    const QByteArray before = folder.ReadBytes(QStringLiteral("ClearPuzzle.dat"));
    QStringList list;
    // Load refuses the file and leaves the list empty.
    EXPECT_EQ(ClearRecord::Load(path, list), ClearRecord::LoadResult::BadMagic);
    EXPECT_TRUE(list.isEmpty());
    // Record refuses too, and the bytes compared next show that nothing was appended.
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/velin002.dat"), list), ClearRecord::RecordResult::BadMagic);
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")), before);
    // A missing file is reported as Missing, which is kept apart from BadMagic.
    EXPECT_EQ(ClearRecord::Load(folder.Path(QStringLiteral("none.dat")), list), ClearRecord::LoadResult::Missing);
}

TEST(ClearRecord, HoldsAtMost901Entries)
{
    TempFolder folder;
    QStringList lines{ClearRecord::kMagic};
    // 905 entries, q0 to q904: four more than the list keeps.
    for (int i = 0; i < 905; ++i)
        lines << QStringLiteral("/d/q%1.dat").arg(i);
    const QString path = folder.Write(QStringLiteral("ClearPuzzle.dat"), lines);
    const QByteArray before = folder.ReadBytes(QStringLiteral("ClearPuzzle.dat"));
    QStringList list;
    ASSERT_EQ(ClearRecord::Load(path, list), ClearRecord::LoadResult::Loaded);
    // Load keeps only the first kMaxEntries entries, q0 to q900, and drops q901 to q904.
    EXPECT_EQ(list.size(), ClearRecord::kMaxEntries);
    // A full list with no empty entry gives Full, and the file is left unchanged.
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/new.dat"), list), ClearRecord::RecordResult::Full);
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")), before);
    // The 901st entry is the last one kept, and it still counts.
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/q900.dat"), list),
              ClearRecord::RecordResult::AlreadyRecorded);
}

TEST(ClearRecord, ReadsOnlyTheEntriesItKeepsAndCopiesTheRestWhole)
{
    // Two entries, an empty one (so a clear can still be recorded), then far
    // more lines than the list holds.
    TempFolder folder;
    QStringList lines{ClearRecord::kMagic, QStringLiteral("/d/a.dat"), QStringLiteral("/d/b.dat"), QString()};
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("/d/tail%1.dat").arg(i);
    const QString path = folder.Write(QStringLiteral("ClearPuzzle.dat"), lines);
    const QByteArray before = folder.ReadBytes(QStringLiteral("ClearPuzzle.dat"));

    // A damaged line past the entries kept is never read for the list ...
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::Append));
    // The added line is one byte longer than kMaxLineBytes and lies after all 2003 entry lines.
    damaged.write(QByteArray(ClearRecord::kMaxLineBytes + 1, 'x') + "\r\n");
    damaged.close();
    QStringList list;
    // Load reads no further than kMaxEntries entries, so the over-long line far beyond them does
    // not fail it. The empty third entry survives as an empty slot.
    ASSERT_EQ(ClearRecord::Load(path, list), ClearRecord::LoadResult::Loaded);
    EXPECT_EQ(list.size(), ClearRecord::kMaxEntries);
    EXPECT_TRUE(list.at(2).isEmpty());
    // ... but a copy of the whole file stops at it and replaces nothing.
    const QByteArray withDamage = folder.ReadBytes(QStringLiteral("ClearPuzzle.dat"));
    // Adding an entry copies the whole file, and that copy stops at the over-long line. Record
    // reports BadMagic and leaves the file byte for byte as it was.
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/new.dat"), list), ClearRecord::RecordResult::BadMagic);
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")), withDamage);

    // Undamaged, the new entry fills the gap in the list and ends the file.
    folder.WriteBytes(QStringLiteral("ClearPuzzle.dat"), before);
    // The new entry takes the empty slot at index 2 in the list. In the file, though, it becomes a
    // new last line after every tail line.
    ASSERT_EQ(ClearRecord::Record(path, QStringLiteral("/d/new.dat"), list), ClearRecord::RecordResult::Appended);
    EXPECT_EQ(list.at(2), QStringLiteral("/d/new.dat"));
    EXPECT_EQ(folder.ReadBytes(QStringLiteral("ClearPuzzle.dat")), before + "/d/new.dat\r\n");
}

TEST(ClearRecord, MarksByFileNameWhateverTheFolder)
{
    const QStringList list{QStringLiteral("/old/place/Question/VELIN012.dat"), QStringLiteral("C:\\NONO\\VELIN006.DAT"),
                           QString(), QStringLiteral("/d/nono005.dat")};
    // ClearedNames compares only file names, ignoring folder and letter case, and accepts both '/'
    // and '\' as folder separators.
    const ClearRecord::ClearedNames cleared(list);
    EXPECT_TRUE(cleared.Contains(QStringLiteral("velin012.dat")));
    // Entries written on the original platform.
    EXPECT_TRUE(cleared.Contains(QStringLiteral("velin006.dat")));
    // A folder name on its own never matches.
    EXPECT_FALSE(cleared.Contains(QStringLiteral("NONO")));
    EXPECT_FALSE(cleared.Contains(QStringLiteral("velin013.dat")));
    // An empty entry ends the list.
    EXPECT_FALSE(cleared.Contains(QStringLiteral("nono005.dat")));
}

TEST(ClearRecord, AFailedWriteRecordsNothing)
{
    TempFolder folder;
    // A folder where the record should be: it can be neither read nor replaced.
    const QString path = folder.Path(QStringLiteral("ClearPuzzle.dat"));
    // A folder at the record's path makes both reading the record and replacing it fail.
    ASSERT_TRUE(QDir().mkpath(path));
    QStringList list;
    EXPECT_EQ(ClearRecord::Record(path, QStringLiteral("/d/velin002.dat"), list),
              ClearRecord::RecordResult::WriteFailed);
    // On WriteFailed the list gains nothing, and the folder stays in place.
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}
