/*
 * Tests the reader and writer of the game's settings file. The file has a fixed line layout: a
 * header, the data folder, the form colour, two boolean sections, then sound entries, each a
 * key=file line followed by a switch line, all encoded through AnsiText. Table-driven cases edit a
 * valid line list, then check either the parsed record or a BadValue status. Other tests check
 * byte-exact writing, round trips of Japanese text, switching off sounds that have no file,
 * refusal of values that would not read back, and how the file is located. A randomised damage
 * test requires that any file the reader accepts reads back the same after it is rewritten.
 */
#include "settings/SettingsFile.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"

#include "FileBytes.h"
#include "QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace velin;
using SettingsFile::ReadStatus;

namespace {

// A settings file as the game writes it, every event with a file.
QStringList ValidLines()
{
    // The cases below use these indexes: 0 is the header, 2 Question, 3 FormColor, 5 and 7 the two
    // booleans and 8 the sound section heading. From 9 on come file/switch pairs, so 11 is BGM's
    // file line.
    QStringList lines{QStringLiteral("【べ り ん】イニシャルデータ"),
                      QStringLiteral("[Data Folder]"),
                      QStringLiteral("Question=/data/question/"),
                      QStringLiteral("FormColor= 15794175"),
                      QStringLiteral("[Line Mark Mode]"),
                      QStringLiteral("True"),
                      QStringLiteral("[EndWindow Display Mode]"),
                      QStringLiteral("False"),
                      QStringLiteral("[Sound Files List]")};
    // Each file name carries its event index (event 9 gets /snd/9.wav), and only BGM is switched
    // Off, so a check can tell the entries apart.
    for (int i = 0; i < kSoundEvents; ++i)
        lines << SettingsFile::kSoundKeys[static_cast<size_t>(i)] + QStringLiteral("/snd/%1.wav").arg(i)
              << (i == SoundBGM ? QStringLiteral("Off") : QStringLiteral("On"));
    return lines;
}

class SettingsFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Every helper defaults to velin.ini inside the fixture's temporary folder, which is removed
    // along with the fixture.
    QString Path(const QString& name = QStringLiteral("velin.ini")) const { return dir.filePath(name); }
    QString Write(const QStringList& lines, const QString& name = QStringLiteral("velin.ini")) const
    {
        // Goes through AnsiText so the bytes match the encoding the reader decodes.
        AnsiText::WriteLines(Path(name), lines);
        return Path(name);
    }
    // Missing files give an empty array, so a comparison against expected bytes simply fails.
    QByteArray Bytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// Each case changes the valid file a little and says what reading it gives.
TEST_F(SettingsFileTest, ReadsEachItemAndItsVariants)
{
    // The name feeds SCOPED_TRACE, so a failing check reports which edit caused it.
    struct Case {
        const char* name;
        std::function<void(QStringList&)> edit;
        std::function<void(const SettingsRecord&)> check;
    };
    const Case cases[] = {
        {"valid file", [](QStringList&) {},
         [](const SettingsRecord& r) {
             // The solid-cells header gives cell style 0 and block style 2; a star header reverses
             // them, as the next case shows.
             EXPECT_EQ(r.SettingsHeader, SettingsFile::kSolidCellsHeader);
             EXPECT_EQ(r.CellLineStyle, 0);
             EXPECT_EQ(r.BlockLineStyle, 2);
             EXPECT_EQ(r.QuestionFolder, "/data/question/");
             EXPECT_EQ(r.FormColor, 15794175);
             EXPECT_TRUE(r.LineMarkMode);
             EXPECT_FALSE(r.EndMessageDisplay);
             // Event 9 is the last of the ten events and keeps its file and switch.
             EXPECT_EQ(r.SoundFile[SoundError], "/snd/9.wav");
             EXPECT_EQ(r.SoundSwitch[SoundBGM], "Off");
             EXPECT_EQ(r.SoundSwitch[SoundError], "On");
             // Slot 10 lies past the ten events, so it stays empty when the file has no extra
             // entries.
             EXPECT_TRUE(r.SoundFile[10].isEmpty());
         }},
        {"any star header gives dotted cell lines", [](QStringList& l) { l[0] = QStringLiteral("★何でも"); },
         [](const SettingsRecord& r) {
             // Only the leading star matters; the rest of the header text is free.
             EXPECT_EQ(r.CellLineStyle, 2);
             EXPECT_EQ(r.BlockLineStyle, 0);
         }},
        {"quoted header keeps its comma", [](QStringList& l) { l[0] = QStringLiteral("  \"★a, b\""); },
         [](const SettingsRecord& r) {
             // Leading blanks and the surrounding quotes are stripped, and the comma inside the
             // quotes does not split the field.
             EXPECT_EQ(r.SettingsHeader, QStringLiteral("★a, b"));
             EXPECT_EQ(r.CellLineStyle, 2);
         }},
        {"folder gets its separator", [](QStringList& l) { l[2] = QStringLiteral("Question=/Data/NONO"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.QuestionFolder, "/Data/NONO/"); }},
        {"empty folder", [](QStringList& l) { l[2] = QStringLiteral("Question="); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.QuestionFolder, ""); }},
        {"quoted folder with a comma", [](QStringList& l) { l[2] = QStringLiteral("\"Question=/a,b/\""); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.QuestionFolder, "/a,b/"); }},
        {"key and one digit mean 15", [](QStringList& l) { l[3] = QStringLiteral("FormColor=7"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, 15); }},
        {"blank and 15", [](QStringList& l) { l[3] = QStringLiteral("FormColor= 15"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, 15); }},
        {"grey", [](QStringList& l) { l[3] = QStringLiteral("FormColor= 8421504"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, 8421504); }},
        // The eleventh character is the sign position, so a sign there is cut off.
        {"sign in the sign position", [](QStringList& l) { l[3] = QStringLiteral("FormColor=-255"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, 255); }},
        {"negative colour", [](QStringList& l) { l[3] = QStringLiteral("FormColor= -255"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, -255); }},
        {"number then text", [](QStringList& l) { l[3] = QStringLiteral("FormColor=   12abc"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, 12); }},
        {"no number is 0", [](QStringList& l) { l[3] = QStringLiteral("FormColor= abc"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, 0); }},
        {"largest colour", [](QStringList& l) { l[3] = QStringLiteral("FormColor= 2147483647"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, 2147483647); }},
        {"smallest colour", [](QStringList& l) { l[3] = QStringLiteral("FormColor= -2147483648"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, INT32_MIN); }},
        // Its digits alone do not fit, so the sign written in the sign position stays.
        {"smallest colour as the writer writes it",
         [](QStringList& l) { l[3] = QStringLiteral("FormColor=-2147483648"); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.FormColor, INT32_MIN); }},
        {"older Answer= line is skipped", [](QStringList& l) { l.insert(3, QStringLiteral("ANSWER=/data/answer/")); },
         [](const SettingsRecord& r) {
             // Inserted at index 3, the extra line sits between Question and FormColor. It is
             // skipped, so every later field still lands in place.
             EXPECT_EQ(r.QuestionFolder, "/data/question/");
             EXPECT_EQ(r.FormColor, 15794175);
             EXPECT_TRUE(r.LineMarkMode);
         }},
        {"booleans in any case or as numbers",
         [](QStringList& l) {
             // Boolean lines accept True/False in any letter case, and numbers too: -1 reads as
             // true here and 0 as false in the next case.
             l[5] = QStringLiteral("fALSE");
             l[7] = QStringLiteral("-1");
         },
         [](const SettingsRecord& r) {
             EXPECT_FALSE(r.LineMarkMode);
             EXPECT_TRUE(r.EndMessageDisplay);
         }},
        {"zero is false",
         [](QStringList& l) {
             l[5] = QStringLiteral("0");
             l[7] = QStringLiteral("TRUE");
         },
         [](const SettingsRecord& r) {
             EXPECT_FALSE(r.LineMarkMode);
             EXPECT_TRUE(r.EndMessageDisplay);
         }},
        {"file ends after the sound section", [](QStringList& l) { l = l.mid(0, 9); },
         [](const SettingsRecord& r) {
             // Nine lines keep the [Sound Files List] heading with no entries. That still reads Ok
             // and leaves every switch empty.
             for (const QString& s : r.SoundSwitch)
                 EXPECT_TRUE(s.isEmpty());
         }},
        {"a bare key is an empty file", [](QStringList& l) { l[11] = QStringLiteral("BGM="); },
         [](const SettingsRecord& r) { EXPECT_EQ(r.SoundFile[SoundBGM], ""); }},
        {"21 entries, the extra ones cut by six",
         [](QStringList& l) {
             // Adds entries from index 10 up to kSoundEntries - 1, the most the reader accepts.
             for (int i = kSoundEvents; i < kSoundEntries; ++i)
                 l << QStringLiteral("Extra=/snd/x%1.wav").arg(i) << QStringLiteral("On");
         },
         [](const SettingsRecord& r) {
             // The reader drops the first six characters of an extra entry, whatever its key;
             // "Extra=" is six long, so "Extra=/snd/x10.wav" leaves "/snd/x10.wav".
             EXPECT_EQ(r.SoundFile[10], "/snd/x10.wav");
             EXPECT_EQ(r.SoundFile[20], "/snd/x20.wav");
             EXPECT_EQ(r.SoundSwitch[20], "On");
         }},
    };
    // Every case starts from a fresh copy of the valid lines, so edits never leak from one case
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = ValidLines();
        c.edit(lines);
        SettingsRecord record;
        // ASSERT ends the loop at the first case that fails to read, because checking its record
        // would mean nothing.
        ASSERT_EQ(SettingsFile::Read(Write(lines), record), ReadStatus::Ok);
        c.check(record);
    }
}

TEST_F(SettingsFileTest, DamagedFilesFail)
{
    struct Case {
        const char* name;
        std::function<void(QStringList&)> edit;
    };
    // The colour bounds are exact: 2147483648 and -2147483649 fail here, while 2147483647 and
    // -2147483648 read above.
    const Case cases[] = {
        {"empty file", [](QStringList& l) { l.clear(); }},
        {"colour does not fit 32 bits",
         [](QStringList& l) { l[3] = QStringLiteral("FormColor= 99999999999999999999"); }},
        {"colour just past the largest", [](QStringList& l) { l[3] = QStringLiteral("FormColor= 2147483648"); }},
        {"colour just past the smallest", [](QStringList& l) { l[3] = QStringLiteral("FormColor= -2147483649"); }},
        {"past the smallest, sign in the sign position",
         [](QStringList& l) { l[3] = QStringLiteral("FormColor=-2147483649"); }},
        {"boolean that is a word", [](QStringList& l) { l[5] = QStringLiteral("yes"); }},
        {"empty boolean", [](QStringList& l) { l[7] = QString(); }},
        // The rest of the folder is taken as the colour item and everything shifts.
        {"bare folder with a comma", [](QStringList& l) { l[2] = QStringLiteral("Question=/a,b/"); }},
        {"sound line shorter than its key", [](QStringList& l) { l[11] = QStringLiteral("BGM"); }},
        {"missing switch line", [](QStringList& l) { l.removeLast(); }},
        {"blank line at the end", [](QStringList& l) { l << QString(); }},
        {"22 sound entries",
         [](QStringList& l) {
             // The loop runs once more than the accepted 21-entry case (<= where that case uses
             // <), giving one entry past the limit.
             for (int i = kSoundEvents; i <= kSoundEntries; ++i)
                 l << QStringLiteral("Extra=/snd/x.wav") << QStringLiteral("On");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = ValidLines();
        c.edit(lines);
        SettingsRecord record;
        // EXPECT rather than ASSERT, so every damaged case gets reported rather than just the
        // first.
        EXPECT_EQ(SettingsFile::Read(Write(lines), record), ReadStatus::BadValue);
    }
    // Cut short anywhere before the sound section.
    for (int n = 1; n < 9; ++n) {
        SettingsRecord record;
        // Any prefix of one to eight lines stops before the sound heading and gives BadValue. Nine
        // lines, heading included, read Ok.
        EXPECT_EQ(SettingsFile::Read(Write(ValidLines().mid(0, n)), record), ReadStatus::BadValue) << n << " lines";
    }
}

TEST_F(SettingsFileTest, MissingFileAndMalformedNamesAreToldApart)
{
    SettingsRecord record;
    // A missing file and a folder both give BadValue. BadPath is kept for names that cannot be
    // paths at all: an empty one, a 300-character file name, or one with an embedded NUL.
    EXPECT_EQ(SettingsFile::Read(Path(QStringLiteral("absent.ini")), record), ReadStatus::BadValue);
    EXPECT_EQ(SettingsFile::Read(dir.path(), record), ReadStatus::BadValue); // a folder
    EXPECT_EQ(SettingsFile::Read(QString(), record), ReadStatus::BadPath);
    EXPECT_EQ(SettingsFile::Read(Path(QString(300, u'x')), record), ReadStatus::BadPath);
    EXPECT_EQ(SettingsFile::Read(Path(QStringLiteral("a")) + QChar(u'\0') + QStringLiteral("b"), record),
              ReadStatus::BadPath);
}

TEST_F(SettingsFileTest, FailureKeepsWhatWasReadBefore)
{
    QStringList lines = ValidLines();
    // The file line of entry 10 is present, but the file ends before its switch line.
    lines << QStringLiteral("Extra=/snd/x.wav"); // entry 10 without its switch
    SettingsRecord record;
    ASSERT_EQ(SettingsFile::Read(Write(lines), record), ReadStatus::BadValue);
    // The record is filled in place as lines are read, so fields read before the failure stay set,
    // including the partial entry's file.
    EXPECT_EQ(record.SoundSwitch[SoundError], "On");
    EXPECT_EQ(record.SoundFile[10], "/snd/x.wav");
}

TEST_F(SettingsFileTest, WritesTheLayoutByteForByte)
{
    SettingsRecord r;
    r.SettingsHeader = SettingsFile::kDottedCellsHeader;
    r.QuestionFolder = QStringLiteral("/Data/NONO/");
    r.FormColor = 15;
    r.LineMarkMode = true;
    r.EndMessageDisplay = false;
    for (size_t i = 0; i < kSoundEvents; ++i) {
        r.SoundFile[i] = QStringLiteral("/S/%1.wav").arg(i);
        r.SoundSwitch[i] = QStringLiteral("On");
    }
    // The third argument true also switches off sounds that have no file; every event here has
    // one, so all stay On.
    ASSERT_TRUE(SettingsFile::Write(Path(), r, true));
    // The header goes through AnsiText, every line ends in CRLF, a non-negative colour gets a
    // blank after '=', and only the ten events are written.
    QByteArray expected = AnsiText::Encode(SettingsFile::kDottedCellsHeader) +
                          "\r\n[Data Folder]\r\nQuestion=/Data/NONO/\r\nFormColor= 15\r\n[Line Mark Mode]\r\nTrue\r\n"
                          "[EndWindow Display Mode]\r\nFalse\r\n[Sound Files List]\r\n"
                          "Opening=/S/0.wav\r\nOn\r\nBGM=/S/1.wav\r\nOn\r\nStart=/S/2.wav\r\nOn\r\n"
                          "End=/S/3.wav\r\nOn\r\nStop=/S/4.wav\r\nOn\r\nEntry=/S/5.wav\r\nOn\r\n"
                          "Function=/S/6.wav\r\nOn\r\nCorrect Answer=/S/7.wav\r\nOn\r\n"
                          "UnCorrect Answer=/S/8.wav\r\nOn\r\nError=/S/9.wav\r\nOn\r\n";
    EXPECT_EQ(Bytes(Path()), expected);

    // The sign position of the colour.
    for (const auto& [color, text] :
         {std::pair{0, "FormColor= 0"}, std::pair{-1, "FormColor=-1"}, std::pair{INT32_MIN, "FormColor=-2147483648"}}) {
        r.FormColor = color;
        // Lines builds the same list that Write encodes; index 3 is the colour line.
        EXPECT_EQ(SettingsFile::Lines(r).at(3), QLatin1String(text));
    }
    // Entries beyond the ten events are read but never written.
    r.SoundFile[12] = QStringLiteral("/x.wav");
    // 9 fixed lines plus 10 events times 2 lines gives 29; the file set in slot 12 adds none.
    EXPECT_EQ(SettingsFile::Lines(r).size(), 29);
}

TEST_F(SettingsFileTest, JapaneseHeaderAndFullWidthPathsRoundTrip)
{
    QStringList lines = ValidLines();
    // Full-width and half-width Japanese text in the header, the folder and the sound lines, plus
    // a sound value with no path, must all pass through unchanged.
    lines[0] = QStringLiteral("★【べ り ん】イニシャルデータ★");
    lines[2] = QStringLiteral("Question=/home/ゆーざー/ｸｲｽﾞ～①/");
    lines[9] = QStringLiteral("Opening=/home/ゆーざー/サウンド/ＢＧＭ　曲～①･ｱ.wav");
    lines[11] = QStringLiteral("BGM=Soundなし");
    const QString path = Write(lines);
    const QByteArray before = Bytes(path);

    SettingsRecord record;
    ASSERT_EQ(SettingsFile::Read(path, record), ReadStatus::Ok);
    ASSERT_TRUE(SettingsFile::Write(path, record, true));
    // Whole-file equality means the writer reproduces every field the reader kept, line endings
    // and colour spacing included.
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(SettingsFileTest, SoundsWithoutFileAreSwitchedOffExceptForTheCrossLineSave)
{
    SettingsRecord r;
    r.SettingsHeader = SettingsFile::kSolidCellsHeader;
    // Every switch starts On, including the slots past the ten events.
    r.SoundSwitch.fill(QStringLiteral("On"));
    // Both this value and Opening's empty file name count as no file.
    r.SoundFile[SoundStart] = QStringLiteral("Soundなし");
    r.SoundFile[SoundEnd] = QStringLiteral("/snd/end.wav");
    r.SoundFile[15] = QString(); // beyond the ten events: left alone

    // Write is given a copy, so r still holds its On switches for the second write. With false,
    // neither the file nor the record passed in gets any switch turned Off.
    SettingsRecord keep = r;
    ASSERT_TRUE(SettingsFile::Write(Path(), keep, false));
    SettingsRecord back;
    ASSERT_EQ(SettingsFile::Read(Path(), back), ReadStatus::Ok);
    EXPECT_EQ(back.SoundSwitch[SoundOpening], "On");
    EXPECT_EQ(keep.SoundSwitch[SoundOpening], "On");

    // With true the record passed in is changed as well as the file, so r and the re-read copy
    // both show Off for events without a file.
    ASSERT_TRUE(SettingsFile::Write(Path(), r, true));
    ASSERT_EQ(SettingsFile::Read(Path(), back), ReadStatus::Ok);
    for (SettingsRecord* s : {&r, &back}) {
        EXPECT_EQ(s->SoundSwitch[SoundOpening], "Off");
        EXPECT_EQ(s->SoundSwitch[SoundStart], "Off");
        EXPECT_EQ(s->SoundSwitch[SoundEnd], "On");
    }
    // Slot 15 lies beyond the ten events, so its switch stays On even though it has no file.
    EXPECT_EQ(r.SoundSwitch[15], "On");
}

TEST_F(SettingsFileTest, ValuesThatWouldNotReadBackAreNotWritten)
{
    SettingsRecord r;
    r.SettingsHeader = SettingsFile::kSolidCellsHeader;
    // A bare comma fails to read (see DamagedFilesFail), so the writer must produce a form that
    // keeps this folder intact.
    r.QuestionFolder = QStringLiteral("/data/a,b/");
    ASSERT_TRUE(SettingsFile::Write(Path(), r, true));
    SettingsRecord back;
    ASSERT_EQ(SettingsFile::Read(Path(), back), ReadStatus::Ok);
    EXPECT_EQ(back.QuestionFolder, "/data/a,b/");
    // The default colour must survive a write and a read unchanged.
    EXPECT_EQ(back.FormColor, r.FormColor);
    const QByteArray good = Bytes(Path());

    // Each refused record must leave the earlier good file byte for byte, so Write checks the
    // record before it touches the file.
    const auto refused = [&](const std::function<void(SettingsRecord&)>& edit) {
        SettingsRecord bad = r;
        edit(bad);
        EXPECT_FALSE(SettingsFile::Write(Path(), bad, true));
        EXPECT_EQ(Bytes(Path()), good);
    };
    // None of these would read back as written: a character the encoding cannot hold, a line break
    // inside a value, and a quote next to a comma.
    refused([](SettingsRecord& s) { s.QuestionFolder = QStringLiteral("/home/josé/"); });
    refused([](SettingsRecord& s) { s.SoundFile[SoundEnd] = QStringLiteral("/snd/a\nb.wav"); });
    refused([](SettingsRecord& s) { s.QuestionFolder = QStringLiteral("/a,\"b/"); });
    // Write fails when the target folder does not exist, rather than creating it.
    EXPECT_FALSE(SettingsFile::Write(Path(QStringLiteral("no-such-folder/velin.ini")), r, true));
}

TEST_F(SettingsFileTest, LocatePrefersVelinIniIgnoringCase)
{
    // Locate takes a folder ending in a slash and returns that folder joined with a file name.
    const QString folder = QDir(dir.path()).absolutePath() + u'/';
    // With no settings file present, the nonogram.ini name is returned.
    EXPECT_EQ(SettingsFile::Locate(folder), folder + "nonogram.ini");
    Write(ValidLines(), QStringLiteral("NONOGRAM.INI"));
    // ForgetListings drops the cached folder listings, so Locate sees the file that was just
    // written.
    Paths::ForgetListings();
    // The match ignores letter case and returns the name as it is spelled on disk.
    EXPECT_EQ(SettingsFile::Locate(folder), folder + "NONOGRAM.INI");
    Write(ValidLines(), QStringLiteral("Velin.ini"));
    Paths::ForgetListings();
    // When both files exist, velin.ini in any letter case wins over nonogram.ini.
    EXPECT_EQ(SettingsFile::Locate(folder), folder + "Velin.ini");
}

namespace {

// A damaged settings file: a valid one (in one of a few shapes) with lines
// dropped, doubled or cut, and bytes changed, put in or taken out, most of
// them the bytes the reader splits and trims on, or bytes that are no
// character of the code page.
QByteArray DamagedSettings(QRandomGenerator& random)
{
    QStringList lines = ValidLines();
    // Five starting shapes: an extra Answer line, a quoted header with a comma, the smallest
    // colour, an eleventh sound entry, or the plain file. The reading cases above accept each of
    // them.
    switch (random.bounded(5)) {
    case 0:
        lines.insert(3, QStringLiteral("Answer=/data/answer/"));
        break;
    case 1:
        lines[0] = QStringLiteral("\" ★a, b\"");
        break;
    case 2:
        lines[3] = QStringLiteral("FormColor= -2147483648");
        break;
    case 3:
        lines << QStringLiteral("Extra=/snd/x.wav") << QStringLiteral("On");
        break;
    default:
        break;
    }
    // One round in eight drops, doubles or cuts one or two whole lines; the others keep the line
    // structure, so more of them stay readable.
    for (int n = random.bounded(8) == 0 ? 1 + random.bounded(2) : 0; n > 0; --n) {
        const int at = random.bounded(int(lines.size()));
        switch (random.bounded(3)) {
        case 0:
            lines.removeAt(at);
            break;
        case 1:
            lines.insert(at, lines.at(at));
            break;
        default:
            lines[at].truncate(random.bounded(int(lines.at(at).size()) + 1));
        }
        // Stops once removals have emptied the list, so the next position is never drawn from an
        // empty range.
        if (lines.isEmpty())
            break;
    }
    QByteArray bytes;
    // Lines are joined with CRLF, as the writer does.
    for (const QString& line : lines)
        bytes += AnsiText::Encode(line) + "\r\n";
    static const QByteArray alphabet("\r\n,,\"\"  \t\t--09aT=\x81\x82\x9a\xa0\x80\xfd\xff\xed");
    // One to four byte edits: a quarter of the bytes come from all 256 values, the rest from the
    // alphabet above.
    for (int n = 1 + random.bounded(4); n > 0; --n) {
        // The position may equal the size, which allows an insert at the very end; the replace
        // branch checks that it stays in range.
        const int at = random.bounded(int(bytes.size()) + 1);
        const char c =
            random.bounded(4) == 0 ? char(random.bounded(256)) : alphabet.at(random.bounded(int(alphabet.size())));
        switch (random.bounded(3)) {
        case 0:
            bytes.insert(at, c);
            break;
        case 1:
            // Removes one to eight bytes at once, which can join or split lines.
            bytes.remove(at, 1 + random.bounded(8));
            break;
        default:
            if (at < bytes.size())
                bytes[at] = c;
        }
    }
    return bytes;
}

} // namespace

// Damaged files never crash the reader, and whatever it accepts the writer
// writes so that reading it again gives the same settings. The one
// exception is the sign of a negative colour: the writer puts it in the
// sign position, which the reader cuts off.
TEST_F(SettingsFileTest, MangledFilesReadSafelyAndWhatIsAcceptedRoundTrips)
{
    // A fixed seed means every run sees the same 3000 files, so any failure can be reproduced.
    QRandomGenerator random(20240611);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const QByteArray bytes = DamagedSettings(random);
        const QString path = Path(QStringLiteral("mangled.ini"));
        // Raw bytes are written directly, bypassing AnsiText, so bytes outside the code page reach
        // the reader.
        ASSERT_TRUE(test::WriteFileBytes(path, bytes));

        SettingsRecord record;
        // A rejected file only has to be read without crashing; only accepted files go on to the
        // round-trip checks.
        if (SettingsFile::Read(path, record) != ReadStatus::Ok)
            continue;
        ++accepted;
        // The hex of the damaged file is attached to any failure, so the case can be rebuilt.
        SCOPED_TRACE(bytes.toHex().constData());
        // The writer's own lines; through the writer itself now and then (it
        // syncs every file to the disk, which thousands of rounds wait for).
        ASSERT_TRUE(SettingsFile::Writable(record));
        // Accepted files 1, 101, 201 and so on go through Write itself; the rest use the encoded
        // Lines.
        if (accepted % 100 == 1) {
            SettingsRecord written = record;
            ASSERT_TRUE(SettingsFile::Write(Path(QStringLiteral("rewritten.ini")), written, false));
        } else {
            QByteArray rewritten;
            for (const QString& line : SettingsFile::Lines(record))
                rewritten += AnsiText::Encode(line) + "\r\n";
            QFile::remove(Path(QStringLiteral("rewritten.ini")));
            ASSERT_TRUE(test::WriteFileBytes(Path(QStringLiteral("rewritten.ini")), rewritten));
        }
        SettingsRecord back;
        // The rewritten file must read Ok, or the writer has produced something its own reader
        // rejects.
        ASSERT_EQ(SettingsFile::Read(Path(QStringLiteral("rewritten.ini")), back), ReadStatus::Ok);
        EXPECT_EQ(back.SettingsHeader, record.SettingsHeader);
        EXPECT_EQ(back.CellLineStyle, record.CellLineStyle);
        EXPECT_EQ(back.QuestionFolder, record.QuestionFolder);
        const int32_t color = record.FormColor;
        // For example, -255 is written "FormColor=-255" and reads back as 255. INT32_MIN keeps its
        // sign because its digits alone do not fit.
        EXPECT_EQ(back.FormColor, color < 0 && color != INT32_MIN ? -color : color);
        EXPECT_EQ(back.LineMarkMode, record.LineMarkMode);
        EXPECT_EQ(back.EndMessageDisplay, record.EndMessageDisplay);
        // Only the ten events are compared, since extra entries are read but never written.
        for (size_t i = 0; i < kSoundEvents; ++i) {
            EXPECT_EQ(back.SoundFile[i], record.SoundFile[i]) << i;
            EXPECT_EQ(back.SoundSwitch[i], record.SoundSwitch[i]) << i;
        }
        // Stops at the first failing round, so one fault does not repeat across thousands of
        // reports.
        if (HasFailure())
            break;
    }
    RecordProperty("accepted", accepted);
    // At least 300 of the 3000 rounds must be accepted, so the round-trip checks really run.
    EXPECT_GT(accepted, 300); // the damage leaves many files readable
}
