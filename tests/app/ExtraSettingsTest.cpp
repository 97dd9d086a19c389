#include "app/ExtraSettings.h"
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

    ASSERT_TRUE(test::WriteFileBytes(path, "Future=1\r\nClueGreying=Off\r\n\r\nKeyboardCursor=maybe\r\n"));
    ASSERT_EQ(settings.Load(path), ExtraSettings::LoadResult::Loaded);
    EXPECT_FALSE(settings.IsOn(ExtraSettings::kKeyboardCursor));
    EXPECT_TRUE(settings.IsOn(ExtraSettings::kKeyboardCursor, true)); // neither On nor Off
    settings.SetOn(ExtraSettings::kClueGreying, true);
    ASSERT_TRUE(settings.Save(path));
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
    for (const QByteArray& bytes :
         {QByteArray("ClueGreying=On\r\nno equals sign\r\n"), QByteArray("=On\r\n"),
          QByteArray("ClueGreying=On\r\n") + QByteArray(10000, 'x'), QByteArray("ClueGreying=On\r\n").repeated(600)}) {
        ASSERT_TRUE(test::WriteFileBytes(path, bytes));
        ExtraSettings settings;
        EXPECT_EQ(settings.Load(path), ExtraSettings::LoadResult::Damaged);
        EXPECT_FALSE(settings.ClueGreying());
    }
}
