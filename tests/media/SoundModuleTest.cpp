#include "media/SoundModule.h"
#include "TestPlatform.h"
#include "media/QtMci.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace velin;

TEST(SoundModule, TheGameFindsThePlayerBesideItAndLoadsItOnTheFirstCommand)
{
    test::TempFolder empty;
    SoundModuleMci mci({empty.Path(), SoundModuleMci::Folders(QStringLiteral(VELIN_GAME_DIR)).first()});
    EXPECT_FALSE(mci.Loaded());
    QString reply = QStringLiteral("old");
    // QtMci's own answers, not the module-less failure.
    EXPECT_EQ(mci.SendString(QStringLiteral("open ") + empty.File(QStringLiteral("gone.wav")), reply),
              QtMci::kFileNotFound);
    EXPECT_TRUE(mci.Loaded()) << qPrintable(mci.LoadError());
    EXPECT_EQ(mci.SendString(QStringLiteral("status /no/such.wav mode"), reply), QtMci::kNotOpen);
    EXPECT_EQ(reply, "");
    EXPECT_EQ(mci.SendString(QStringLiteral("close all"), reply), 0);
}

TEST(SoundModule, WithoutTheModuleEveryCommandFailsQuietly)
{
    test::TempFolder empty;
    SoundModuleMci mci({empty.Path()});
    for (const char* command : {"play /x/opening.wav", "status /x/opening.wav mode", "close all"}) {
        QString reply = QStringLiteral("old");
        EXPECT_EQ(mci.SendString(QString::fromLatin1(command), reply), QtMci::kDeviceFailed) << command;
        EXPECT_EQ(reply, "") << command;
    }
    EXPECT_FALSE(mci.Loaded());
    EXPECT_TRUE(mci.LoadError().contains(empty.Path())) << qPrintable(mci.LoadError());
}

TEST(SoundModule, InstalledItIsLookedForOneFolderUpFromTheGame)
{
    const QString module = QStringLiteral(VELIN_SOUND_MODULE_DIR); // where cmake --install puts it
    EXPECT_EQ(SoundModuleMci::Folders(QStringLiteral("/usr/games")),
              (QStringList{QStringLiteral("/usr/games"), QStringLiteral("/usr/") + module}));
    EXPECT_EQ(SoundModuleMci::Folders(QStringLiteral("/home/a/.local/bin/")),
              (QStringList{QStringLiteral("/home/a/.local/bin"), QStringLiteral("/home/a/.local/") + module}));
}

TEST(SoundModule, TheGameItselfLinksNoSoundLibrary)
{
    // What keeps Qt Multimedia from loading before the opening window: the
    // program names it nowhere among the libraries it needs.
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty())
        GTEST_SKIP() << "no readelf";
    QProcess process;
    process.start(readelf, {QStringLiteral("--dynamic"), QStringLiteral(VELIN_GAME)});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString needed = QString::fromLocal8Bit(process.readAllStandardOutput());
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets"))) << qPrintable(needed);
    EXPECT_FALSE(needed.contains(QStringLiteral("Multimedia"))) << qPrintable(needed);
}
