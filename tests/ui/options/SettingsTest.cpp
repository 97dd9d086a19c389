/*
 * Tests reading, writing and merging the velin.ini settings file, and the commands that ask before
 * saving line styles and cross lines. ValidLines builds a minimal valid file: a header, the data
 * folder section with a colour, the two mode sections and a file line plus a switch line for every
 * sound event. SettingsTest connects the sound player to its settings for the test's life, so
 * sounds played while reading use the values read so far. Each looped case builds a fresh
 * TestPlatform and fresh Settings, so its dialogs, end code and mci commands are counted from
 * zero.
 */
#include "settings/Settings.h"
#include "TestPlatform.h"
#include "media/SoundPlayer.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "settings/SettingsFile.h"
#include "ui/options/SettingsCommands.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace velin;
using Answer = Dialogs::Answer;

namespace {

// Title of every message box raised while reading the file.
const QString kReadTitle = QStringLiteral("初期設定値読込");

QStringList ValidLines()
{
    QStringList lines{QStringLiteral("【べ り ん】イニシャルデータ"),
                      QStringLiteral("[Data Folder]"),
                      QStringLiteral("Question=/data/Question/"),
                      QStringLiteral("FormColor= 15"),
                      QStringLiteral("[Line Mark Mode]"),
                      QStringLiteral("True"),
                      QStringLiteral("[EndWindow Display Mode]"),
                      QStringLiteral("True"),
                      QStringLiteral("[Sound Files List]")};
    // Start gets an empty path and every other event i gets /snd/i.wav, e.g. /snd/3.wav for event
    // 3; every switch is On.
    for (size_t i = 0; i < kSoundEvents; ++i)
        lines << SettingsFile::kSoundKeys[i] + (i == SoundStart ? QString() : QStringLiteral("/snd/%1.wav").arg(i))
              << QStringLiteral("On");
    return lines;
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        // The config folder must exist before WriteIni writes into it.
        QDir().mkpath(Paths::ConfigFolder());
        Sounds().Reset();
        Sounds().UseSettings(&settings);
    }
    // Disconnects the player so it does not keep pointing at this fixture's settings.
    ~SettingsTest() override { Sounds().UseSettings(nullptr); }

    test::TestPlatform platform;
    // The run's settings, which the sound player follows as in the game.
    Settings settings;

    QString Ini(const QString& name = QStringLiteral("velin.ini")) const { return Paths::ConfigFolder() + name; }
    // Writes through AnsiText, then clears the listings Paths remembers so the new file is found.
    QString WriteIni(const QStringList& lines, const QString& name = QStringLiteral("velin.ini")) const
    {
        AnsiText::WriteLines(Ini(name), lines);
        Paths::ForgetListings();
        return Ini(name);
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        // A missing file reads as empty bytes rather than failing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList ConfigFiles() const { return QDir(Paths::ConfigFolder()).entryList(QDir::Files); }
};

} // namespace

TEST_F(SettingsTest, ReadsTheConfigFolderFileAtStartup)
{
    WriteIni(ValidLines());
    ASSERT_TRUE(ReadSettings(settings));
    // The file's path and its folder are both recorded; HomeFolder starts as the question folder.
    EXPECT_EQ(settings.SettingsPath, Ini());
    EXPECT_EQ(settings.WindowsFolder, Paths::ConfigFolder());
    EXPECT_EQ(settings.QuestionFolder, "/data/Question/");
    EXPECT_EQ(settings.HomeFolder, "/data/Question/");
    EXPECT_TRUE(platform.dialogs.log.empty());
    EXPECT_FALSE(platform.ended);
}

TEST_F(SettingsTest, FallsBackToTheOlderName)
{
    // Only nonogram.ini exists, and ReadSettings reads that file instead.
    WriteIni(ValidLines(), QStringLiteral("nonogram.ini"));
    ASSERT_TRUE(ReadSettings(settings));
    EXPECT_EQ(settings.SettingsPath, Ini(QStringLiteral("nonogram.ini")));
}

TEST_F(SettingsTest, MissingOrDamagedFileEndsTheProgramWithoutWritingAnything)
{
    struct Case {
        const char* name;
        std::optional<QStringList> file; // none: no file at all
    };
    QStringList tooMany = ValidLines();
    // Adds entries until there are kSoundEntries + 1 in all, one more than the file may hold.
    for (int i = kSoundEvents; i <= kSoundEntries; ++i)
        tooMany << QStringLiteral("Extra=/snd/x.wav") << QStringLiteral("On");
    const Case cases[] = {
        {"no file", std::nullopt},
        {"cut short", ValidLines().mid(0, 5)},
        {"22 sound entries", tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestPlatform fresh;
        settings = Settings(); // and a fresh start's settings
        QDir().mkpath(Paths::ConfigFolder());
        QByteArray before;
        if (c.file)
            before = Bytes(WriteIni(*c.file));
        // The folder listing before the read, to show that a failed read creates no file.
        const QStringList filesBefore = ConfigFiles();

        EXPECT_FALSE(ReadSettings(settings));
        EXPECT_TRUE(fresh.ended);
        EXPECT_EQ(fresh.endCode, 1) << "a forced end is a failure to the shell";
        ASSERT_EQ(fresh.dialogs.Boxes().size(), 1u);
        const auto box = fresh.dialogs.Boxes().front();
        EXPECT_EQ(box.text, QStringLiteral("[velin.ini]の値が不正です。\n\n　　強制終了します！"));
        EXPECT_EQ(box.title, kReadTitle);
        EXPECT_EQ(box.icon, Dialogs::Icon::Exclamation);
        // The folder's files stay as they were, and a damaged file keeps its bytes.
        EXPECT_EQ(ConfigFiles(), filesBefore);
        if (c.file) {
            EXPECT_EQ(Bytes(Ini()), before);
        }
    }
}

TEST_F(SettingsTest, ErrorSoundOnlyWhenItWasAlreadyReadAsOn)
{
    QStringList lines = ValidLines();
    // Every valid entry, Error among them, is read before this lone line makes the read fail, so
    // the Error sound plays with its switch already On.
    lines << QStringLiteral("Extra=/snd/x.wav"); // an entry without its switch line
    WriteIni(lines);
    EXPECT_FALSE(ReadSettings(settings));
    // The file does not exist, so its short path is empty; the commands are sent anyway.
    EXPECT_EQ(platform.mci.commands, (QStringList{"close all", "open ", "play "}));

    test::TestPlatform fresh;
    settings = Settings(); // and a fresh start's settings
    QDir().mkpath(Paths::ConfigFolder());
    // Twenty lines end inside the sound list, before Error's entry, so no sound is played and the
    // mci log stays empty.
    WriteIni(ValidLines().mid(0, 20)); // fails before the Error entry
    EXPECT_FALSE(ReadSettings(settings));
    EXPECT_TRUE(fresh.mci.commands.isEmpty());
}

TEST_F(SettingsTest, MalformedNameHasItsOwnMessage)
{
    // A config folder whose name the file system cannot hold.
    qputenv("XDG_CONFIG_HOME", (QStringLiteral("/tmp/") + QString(300, u'x')).toUtf8());
    // The read fails with its own cannot-read message rather than the invalid-values one, and
    // still ends the program with code 1.
    EXPECT_FALSE(ReadSettings(settings));
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.endCode, 1);
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes().front().text, QStringLiteral("[velin.ini]を読めません。\n　　強制終了します！"));
    EXPECT_EQ(platform.dialogs.Boxes().front().title, kReadTitle);
}

TEST_F(SettingsTest, FailedWriteTellsThePlayerAndKeepsFileAndMemory)
{
    WriteIni(ValidLines());
    ASSERT_TRUE(ReadSettings(settings));
    const QByteArray before = Bytes(Ini());
    settings.QuestionFolder = QStringLiteral("/home/josé/"); // not in code page 932
    // The failed write keeps the new value in memory and leaves the file's bytes as they were.
    EXPECT_FALSE(WriteSettings(settings));
    EXPECT_EQ(settings.QuestionFolder, "/home/josé/");
    EXPECT_EQ(Bytes(Ini()), before);
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes().front().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(platform.dialogs.Boxes().front().title, QStringLiteral("初期設定値保存"));
    EXPECT_FALSE(platform.ended);
}

TEST_F(SettingsTest, LineStyleCommandAsksTwiceAndSavesOnYes)
{
    const QString toDotted =
        QStringLiteral("変更線種は次の問題から有効です。\r升目線種を点線に、５升目毎の区切り線を実線に変更します。\r"
                       "変更内容をファイルに保存しますか？(保存しないと終了時に変更内容は失われます。)");
    const QString toSolid =
        QStringLiteral("変更線種は次の問題から有効です。\r升目線種を実線に、５升目毎の区切り線を点線に変更します。\r"
                       "変更内容をファイルに保存しますか？(保存しないと終了時に変更内容は失われます。)");
    struct Case {
        const char* name;
        bool dottedBefore;
        // Yes/No answers given in order; their count is the number of boxes expected.
        std::vector<Answer> answers;
        bool changed;
        bool saved;
    };
    const Case cases[] = {
        {"solid, no", false, {Answer::No}, false, false},
        {"solid, yes, keep in memory", false, {Answer::Yes, Answer::No}, true, false},
        {"solid, yes, save", false, {Answer::Yes, Answer::Yes}, true, true},
        {"dotted, yes, save", true, {Answer::Yes, Answer::Yes}, true, true},
        {"dotted, no", true, {Answer::No}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestPlatform fresh;
        settings = Settings(); // and a fresh start's settings
        QDir().mkpath(Paths::ConfigFolder());
        QStringList lines = ValidLines();
        // The file's first line is the header that records the line style.
        lines[0] = c.dottedBefore ? SettingsFile::kDottedCellsHeader : SettingsFile::kSolidCellsHeader;
        WriteIni(lines);
        ASSERT_TRUE(ReadSettings(settings));
        const QByteArray before = Bytes(Ini());
        fresh.dialogs.answers.assign(c.answers.begin(), c.answers.end());

        LineStyleCommand(settings);

        const auto boxes = fresh.dialogs.Boxes();
        ASSERT_EQ(boxes.size(), c.answers.size());
        EXPECT_EQ(boxes[0].title, QStringLiteral("升目区切り線種変更"));
        EXPECT_EQ(boxes[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(boxes[0].icon, Dialogs::Icon::None);
        EXPECT_EQ(boxes[0].text,
                  (c.dottedBefore ? QStringLiteral("現在の線種は升目線=点線、５升毎の区切り線=実線です。")
                                  : QStringLiteral("現在の線種は升目線=実線、５升毎の区切り線=点線です。")) +
                      QStringLiteral("\r升目の線種を現在の逆に変更しますか？"));
        if (boxes.size() > 1) {
            EXPECT_EQ(boxes[1].title, QStringLiteral("升目区切り線種情報保存"));
            EXPECT_EQ(boxes[1].text, c.dottedBefore ? toSolid : toDotted);
        }
        // A change flips the style, so dotted now is the exclusive-or of before and changed:
        // dotted before and changed gives solid, with CellLineStyle 0 and BlockLineStyle 2.
        const bool dottedNow = c.dottedBefore != c.changed;
        EXPECT_EQ(settings.SettingsHeader,
                  dottedNow ? SettingsFile::kDottedCellsHeader : SettingsFile::kSolidCellsHeader);
        EXPECT_EQ(settings.CellLineStyle, dottedNow ? 2 : 0);
        EXPECT_EQ(settings.BlockLineStyle, dottedNow ? 0 : 2);
        if (c.saved) {
            SettingsRecord back;
            // On two Yes answers the file read back carries the new header.
            ASSERT_EQ(SettingsFile::Read(Ini(), back), SettingsFile::ReadStatus::Ok);
            EXPECT_EQ(back.SettingsHeader, settings.SettingsHeader);
            EXPECT_EQ(back.SoundSwitch[SoundStart], "Off"); // an ordinary save
        } else {
            // A No at either box leaves the file byte for byte as read.
            EXPECT_EQ(Bytes(Ini()), before);
        }
    }
}

TEST_F(SettingsTest, CrossLineSaveKeepsTheSwitchesAsTheyStand)
{
    WriteIni(ValidLines());
    ASSERT_TRUE(ReadSettings(settings));
    const QByteArray before = Bytes(Ini());
    settings.LineMarkMode = false;

    // With No the changed mode is not written.
    platform.dialogs.answers = {Answer::No};
    AskSaveCrossLine(settings);
    EXPECT_EQ(Bytes(Ini()), before);

    platform.dialogs.answers = {Answer::Yes};
    AskSaveCrossLine(settings);
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("次回パズルより有効となります。変更内容をファイルに保存しますか？\r\n"
                                            "保存しないと終了時に変更内容は失われます。"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("クロスライン[有・無]変更結果保存"));
    EXPECT_EQ(boxes[1].icon, Dialogs::Icon::Question);
    SettingsRecord back;
    ASSERT_EQ(SettingsFile::Read(Ini(), back), SettingsFile::ReadStatus::Ok);
    EXPECT_FALSE(back.LineMarkMode);
    EXPECT_EQ(back.SoundSwitch[SoundStart], "On"); // no file, still On
}

TEST_F(SettingsTest, TwoGamesAtOnceKeepEachOthersSavedChanges)
{
    WriteIni(ValidLines());
    ASSERT_TRUE(ReadSettings(settings));
    // Another game, started from the same file, saves its colour and a sound.
    SettingsRecord other;
    // A second record read from the same file stands for another running game; otherOnFile is its
    // copy of the file as read.
    ASSERT_EQ(SettingsFile::Read(Ini(), other), SettingsFile::ReadStatus::Ok);
    SettingsRecord otherOnFile = other;
    other.FormColor = 8421504;
    other.SoundFile[SoundEnd] = QStringLiteral("/snd/other.wav");
    // Save gets the record and the copy it started from, so it writes what changed between them
    // onto the file as it now stands.
    ASSERT_TRUE(SettingsFile::Save(Ini(), other, otherOnFile, true));

    // This game saves the cross lines from the copy it read at its start.
    settings.LineMarkMode = false;
    // The file keeps the other game's colour and sound file while taking this game's cross-line
    // change.
    ASSERT_TRUE(WriteSettings(settings, false));
    SettingsRecord back;
    ASSERT_EQ(SettingsFile::Read(Ini(), back), SettingsFile::ReadStatus::Ok);
    EXPECT_FALSE(back.LineMarkMode);
    EXPECT_EQ(back.FormColor, 8421504);
    EXPECT_EQ(back.SoundFile[SoundEnd], "/snd/other.wav");
    EXPECT_EQ(settings.FormColor, 15) << "the other game's colour is not taken into this one's play";

    // Each later save again writes only what its game changed since.
    other.EndMessageDisplay = false;
    // otherOnFile is not updated after the first save, so this save again counts the colour and
    // sound as changed, along with the end message setting.
    ASSERT_TRUE(SettingsFile::Save(Ini(), other, otherOnFile, true));
    settings.FormColor = 255;
    // This game's colour, changed since its last save, overwrites the 8421504 the other game
    // wrote.
    ASSERT_TRUE(WriteSettings(settings));
    ASSERT_EQ(SettingsFile::Read(Ini(), back), SettingsFile::ReadStatus::Ok);
    EXPECT_EQ(back.FormColor, 255);
    EXPECT_FALSE(back.LineMarkMode);
    EXPECT_FALSE(back.EndMessageDisplay);
    EXPECT_EQ(back.SoundFile[SoundEnd], "/snd/other.wav");
    EXPECT_EQ(back.SoundSwitch[SoundStart], "Off"); // an ordinary save: no file, switched off

    // A file that cannot be read now is replaced by this game's settings whole.
    WriteIni({QStringLiteral("damaged")});
    settings.LineMarkMode = true;
    ASSERT_TRUE(WriteSettings(settings));
    ASSERT_EQ(SettingsFile::Read(Ini(), back), SettingsFile::ReadStatus::Ok);
    EXPECT_TRUE(back.LineMarkMode);
    EXPECT_EQ(back.FormColor, 255);
    // ValidLines wrote /snd/3.wav for event 3, the End file this game read, so the whole rewrite
    // replaced the other game's /snd/other.wav.
    EXPECT_EQ(back.SoundFile[SoundEnd], "/snd/3.wav");
}
