// A question folder below a folder with capitals, as under a home folder
// named "Taro": the settings keep its letter case through a save, a folder
// stored lower-cased by an earlier version is found and written back in its
// real case, and the backup and the clear record are created in the real
// folder above it.
#include "BoardFixture.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "ui/options/SettingsCommands.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velin;
using namespace velin::test;

namespace {

const QStringList kPlus{"..#..", "..#..", "#####", "..#..", "..#.."};

class FolderCase : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        data = home.path() + QStringLiteral("/Taro/.local/share/velin/");
        folder = data + QStringLiteral("Question/");
        ASSERT_TRUE(QDir().mkpath(folder));
        AnsiText::WriteLines(folder + QStringLiteral("velin000.dat"),
                             QuestionLines(RowCluesOf(kPlus), ColumnCluesOf(kPlus), QStringLiteral("じゅうじ")));
    }
    // The folder line of the settings file as it stands.
    static QString StoredFolder()
    {
        QFile file(Paths::ConfigFolder() + QStringLiteral("velin.ini"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return AnsiText::Decode(file.readAll()).split(QStringLiteral("\r\n")).value(2);
    }

    QTemporaryDir home;
    QString data;
    QString folder;
};

TEST_F(FolderCase, SettingsSuspendAndClearRecordUseTheRealFolder)
{
    struct Case {
        const char* name;
        bool storedLowerCased;
    };
    for (const Case& c : {Case{"stored as it is", false}, Case{"stored lower-cased by an earlier version", true}}) {
        SCOPED_TRACE(c.name);
        SettingsFixture stored;
        stored.questionFolder = c.storedLowerCased ? folder.toLower() : folder;
        WriteSettingsFile(SettingsLines(stored));
        Paths::ForgetListings();

        // Start, change a setting and save it, start again.
        ASSERT_TRUE(ReadSettings(settings));
        EXPECT_EQ(settings.QuestionFolder, folder);
        EXPECT_EQ(StoredFolder(), QStringLiteral("Question=") + folder) << "written back in its real case";
        settings.FormColor = 8421504;
        ASSERT_TRUE(WriteSettings(settings));
        EXPECT_EQ(StoredFolder(), QStringLiteral("Question=") + folder);
        ASSERT_TRUE(ReadSettings(settings));
        EXPECT_EQ(settings.QuestionFolder, folder);
        EXPECT_EQ(settings.HomeFolder, folder);

        // The file selection's way back to the question folder is there.
        UnloadFileSelForm();
        const QComboBox* drives = FileSelForm(settings, session, sizes).DrvFile;
        const int entry = drives->findText(QStringLiteral("べりんの問題フォルダー"));
        ASSERT_GE(entry, 0);
        EXPECT_EQ(drives->itemData(entry).toString(), folder);

        // Play two rows, suspend, then finish the puzzle.
        session.SolveMode = SolveMode::Man;
        session.InputSwitch = true;
        ASSERT_TRUE(Load(settings.QuestionFolder + QStringLiteral("velin000.dat")));
        Board().StartButton()->setEnabled(true);
        Board().cmdStart_Click();
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 5; ++c)
                Click(r, c, kPlus[r - 1][c - 1] == u'#' ? 1 : 2);
        Board().MenuFileHalt_Click();
        for (int r = 3; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                Click(r, c, kPlus[r - 1][c - 1] == u'#' ? 1 : 2);
        EXPECT_TRUE(platform.dialogs.Boxes().empty()) << platform.dialogs.Boxes().front().text.toStdString();
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("haltdata.bak")).isFile());
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("ClearPuzzle.dat")).isFile());
        EXPECT_FALSE(QFileInfo::exists(data.toLower()));

        QFile::remove(data + QStringLiteral("haltdata.bak"));
        QFile::remove(data + QStringLiteral("ClearPuzzle.dat"));
        session.ClearList.clear();
        platform.dialogs.log.clear();
    }
}

} // namespace
