/*
 * Checks ExtraSettings, a file of key=value lines ending in CRLF. Load reports whether the file
 * was Missing, Loaded or Damaged, and the switches read On or Off with a fallback for any other
 * value. Save rewrites only the lines this session changed, merged into the file as it stands on
 * disk. Keys of other games, and their exact bytes, therefore survive.
 */
#include "settings/ExtraSettings.h"
#include "FileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velin;

TEST(ExtraSettings, SwitchesDefaultOffAndSurviveASaveWithKeysOfANewerGame)
{
    QTemporaryDir dir;
    const QString path = ExtraSettings::PathIn(dir.path() + u'/');
    EXPECT_TRUE(path.endsWith(QStringLiteral("/velin-extra.ini")));
    ExtraSettings settings;
    EXPECT_EQ(settings.Load(path), ExtraSettings::LoadResult::Missing);
    EXPECT_FALSE(settings.ClueGreying());
    EXPECT_FALSE(settings.KeyboardCursor());

    // The file holds an unknown key, a blank line, and a value that is neither On nor Off.
    ASSERT_TRUE(test::WriteFileBytes(path, "Future=1\r\nClueGreying=Off\r\n\r\nKeyboardCursor=maybe\r\n"));
    ASSERT_EQ(settings.Load(path), ExtraSettings::LoadResult::Loaded);
    EXPECT_FALSE(settings.IsOn(ExtraSettings::kKeyboardCursor));
    EXPECT_TRUE(settings.IsOn(ExtraSettings::kKeyboardCursor, true)); // neither On nor Off
    settings.SetOn(ExtraSettings::kClueGreying, true);
    ASSERT_TRUE(settings.Save(path));
    // The blank line is gone and ClueGreying is changed in place; the Future and KeyboardCursor
    // lines keep their bytes.
    EXPECT_EQ(test::FileBytes(path), QByteArray("Future=1\r\nClueGreying=On\r\nKeyboardCursor=maybe\r\n"));
    ASSERT_EQ(settings.Load(path), ExtraSettings::LoadResult::Loaded);
    EXPECT_TRUE(settings.ClueGreying());

    // Values that would break the file are refused.
    EXPECT_FALSE(settings.SetValue(QStringLiteral("A=B"), QStringLiteral("x")));
    EXPECT_FALSE(settings.SetValue(QStringLiteral("Note"), QStringLiteral("two\nlines")));
}

TEST(ExtraSettings, ADamagedFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString path = ExtraSettings::PathIn(dir.path() + u'/');
    // Each of these makes the file Damaged: a line without '=', an empty key, a line of 10,000
    // extra bytes, and a valid line repeated 600 times.
    for (const QByteArray& bytes :
         {QByteArray("ClueGreying=On\r\nno equals sign\r\n"), QByteArray("=On\r\n"),
          QByteArray("ClueGreying=On\r\n") + QByteArray(10000, 'x'), QByteArray("ClueGreying=On\r\n").repeated(600)}) {
        ASSERT_TRUE(test::WriteFileBytes(path, bytes));
        ExtraSettings settings;
        EXPECT_EQ(settings.Load(path), ExtraSettings::LoadResult::Damaged);
        EXPECT_FALSE(settings.ClueGreying());
    }
}

TEST(ExtraSettings, LinesItDidNotChangeKeepTheirBytesAndAnotherGamesSaveIsKept)
{
    QTemporaryDir dir;
    const QString path = ExtraSettings::PathIn(dir.path() + u'/');
    // A newer game's value with bytes that are no character of the code page.
    const QByteArray future("Future=\x80\xa0\xfd\xff\x82\x41|\xed\x40\r\n");
    ASSERT_TRUE(test::WriteFileBytes(path, future + "ClueGreying=Off\r\nKeyboardCursor=Off\r\n"));
    ExtraSettings first;
    ExtraSettings second;
    ASSERT_EQ(first.Load(path), ExtraSettings::LoadResult::Loaded);
    ASSERT_EQ(second.Load(path), ExtraSettings::LoadResult::Loaded);

    first.SetOn(ExtraSettings::kClueGreying, true);
    ASSERT_TRUE(first.Save(path));
    EXPECT_EQ(test::FileBytes(path), future + "ClueGreying=On\r\nKeyboardCursor=Off\r\n");

    // The second game, started before that save, changes another switch.
    second.SetOn(ExtraSettings::kKeyboardCursor, true);
    second.SetValue(QStringLiteral("Added"), QStringLiteral("1"));
    ASSERT_TRUE(second.Save(path));
    EXPECT_EQ(test::FileBytes(path), future + "ClueGreying=On\r\nKeyboardCursor=On\r\nAdded=1\r\n");
    EXPECT_FALSE(second.ClueGreying()) << "what another game saved is not taken into this one's play";

    // A damaged file now is replaced by this game's settings whole.
    ASSERT_TRUE(test::WriteFileBytes(path, "damaged\r\n"));
    first.SetOn(ExtraSettings::kKeyboardCursor, false);
    ASSERT_TRUE(first.Save(path));
    EXPECT_EQ(test::FileBytes(path), future + "ClueGreying=On\r\nKeyboardCursor=Off\r\n");
}
