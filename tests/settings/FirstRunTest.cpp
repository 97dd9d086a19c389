/*
 * Tests first-run setup of a user's game data. FirstRun::InstalledData finds the shared data
 * folder from the program's folder. InstallUserData then copies the shared files into the user's
 * data folder, keeping any file already there, and builds the settings file from a template with
 * the data folder filled in. WriteSettings must refuse a folder that the settings format cannot
 * hold, and leave no output file behind.
 */
#include "settings/FirstRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velin;

namespace {

// Creates any missing parent folders first, so a test can write a nested path in one call; the
// ASSERT inside this void helper returns only from the helper.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array for a missing file, so an absent file never equals written content.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FirstRun, InstalledGameSetsUpTheUsersDataWithoutOverwritingAnything)
{
    QTemporaryDir dir;
    const QString share = dir.filePath(QStringLiteral("prefix/share/velin"));
    Write(share + QStringLiteral("/velin.ini.in"), "Question=@DATA@Question/\n");
    Write(share + QStringLiteral("/Question/velin000.dat"), "new");
    Write(share + QStringLiteral("/Question/velin001.dat"), "new");
    Write(share + QStringLiteral("/Sound/start.wav"), "wav");
    QDir().mkpath(dir.filePath(QStringLiteral("prefix/bin")));
    // A bin folder under a prefix resolves to the sibling share/velin folder; a build tree with no
    // such sibling gives an empty string.
    EXPECT_EQ(FirstRun::InstalledData(dir.filePath(QStringLiteral("prefix/bin"))), share);
    EXPECT_TRUE(FirstRun::InstalledData(dir.filePath(QStringLiteral("build/src"))).isEmpty());

    const QString home = dir.filePath(QStringLiteral("data/velin"));
    const QString config = dir.filePath(QStringLiteral("config/velin"));
    // A file the user already has must survive the install unchanged.
    Write(home + QStringLiteral("/Question/velin001.dat"), "the user's own");
    QString error;
    ASSERT_TRUE(FirstRun::InstallUserData(share, home, config, error)) << error.toStdString();
    EXPECT_EQ(Read(home + QStringLiteral("/Question/velin000.dat")), "new");
    EXPECT_EQ(Read(home + QStringLiteral("/Question/velin001.dat")), "the user's own");
    EXPECT_EQ(Read(home + QStringLiteral("/Sound/start.wav")), "wav");
    // @DATA@ becomes the user's data folder with its trailing slash, and the template's LF line
    // ending comes out as CRLF.
    EXPECT_EQ(Read(config + QStringLiteral("/velin.ini")), ("Question=" + home + "/Question/\r\n").toUtf8());

    // A second start, or a person with the old settings name, keeps the settings.
    Write(config + QStringLiteral("/velin.ini"), "changed");
    // A velin.ini that already exists is not rewritten on a later install.
    ASSERT_TRUE(FirstRun::InstallUserData(share, home, config, error));
    EXPECT_EQ(Read(config + QStringLiteral("/velin.ini")), "changed");
    const QString other = dir.filePath(QStringLiteral("config2"));
    Write(other + QStringLiteral("/nonogram.ini"), "old");
    // A config folder that holds only nonogram.ini counts as already set up, so no velin.ini is
    // created there.
    ASSERT_TRUE(FirstRun::InstallUserData(share, home, other, error));
    EXPECT_FALSE(QFile::exists(other + QStringLiteral("/velin.ini")));
}

TEST(FirstRun, FolderTheSettingsCannotHoldIsRefused)
{
    QTemporaryDir dir;
    const QString templ = dir.filePath(QStringLiteral("velin.ini.in"));
    Write(templ, "Question=@DATA@Question/\n");
    QString error;
    const QString output = dir.filePath(QStringLiteral("velin.ini"));
    // One folder holds a quote and a comma together, the other a character beyond the settings
    // encoding; each must fail with an error message and no output file.
    for (const QString& folder : {QStringLiteral("/a,\"b/"), QStringLiteral("/🐍/")}) {
        EXPECT_FALSE(FirstRun::WriteSettings(templ, folder, output, error)) << folder.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(output));
    }
}
