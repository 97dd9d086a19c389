/*
 * Tests the sound settings form in its two modes, switching sounds on and off and choosing their
 * files, together with the file picker it borrows and the saving of the result. SoundForm's SetUp
 * writes sound files into their own folder, a settings file pointing at that folder and the
 * question folder, reads it, adds one question file and builds the board. Tests read the settings
 * file back line by line through SettingsOnDisk and find an event's lines with FileLine. The
 * picker is driven by Choose scripts queued in platform.dialogs.modalScripts, which run in order
 * as each modal form opens.
 */
#include "BoardFixture.h"
#include "media/SoundNames.h"
#include "platform/AnsiText.h"
#include "ui/options/SettingsCommands.h"
#include "ui/options/frmSound.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace velin;
using namespace velin::test;

namespace {

class SoundForm : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        WriteSoundFiles(sounds.Path());
        SettingsFixture fixture;
        fixture.questionFolder = questions.Path();
        fixture.soundFolder = sounds.Path();
        settingsPath = WriteSettingsFile(SettingsLines(fixture));
        ASSERT_TRUE(ReadSettings(settings));
        questions.WriteAnsi(QStringLiteral("nono001.dat"), QuestionLines({"1"}, {"1"}));
        Board();
    }

    QStringList SettingsOnDisk() const
    {
        QStringList lines;
        AnsiReader in(settingsPath);
        QString line;
        // Reads until the end or the first line that fails to read.
        while (!in.AtEnd() && in.ReadLine(line))
            lines << line;
        return lines;
    }
    // Line of the file that holds the file (or, with +1, the switch) of an event.
    static int FileLine(int event) { return 9 + 2 * event; }

    // Chooses `item` in the sound list of the picker and presses OK.
    static std::function<void(QWidget*)> Choose(const QString& item)
    {
        return [item](QWidget*) {
            // Runs while the picker is modal, so the already loaded form is used; the widget
            // argument is ignored.
            frmFileSel& picker = *FileSelFormIfLoaded();
            const auto found = picker.lstFile->findItems(item, Qt::MatchExactly);
            // Exactly one entry must carry the name, or the choice would be ambiguous.
            ASSERT_EQ(found.size(), 1) << item.toStdString();
            picker.lstFile->setCurrentItem(found.first());
            // The click handler runs after the current item is set, so the picker takes the
            // selection as a real click would.
            picker.lstFile_Click();
            picker.cmdOk_Click();
        };
    }

    TempFolder sounds;
    QString settingsPath;
};

TEST_F(SoundForm, SwitchModeFlipsAndRefusesASoundWithoutFile)
{
    settings.SoundSwitch[SoundBGM] = QStringLiteral("Off");
    settings.SoundSwitch[SoundStart] = QString();
    settings.SoundFile[SoundEnd] = QStringLiteral("Soundなし");
    settings.SoundSwitch[SoundEnd] = QStringLiteral("Off");
    // With a null picker the form opens in switch mode: On/Off titles and hidden scroll bars.
    frmSound form(settings, nullptr, PointBackToBoard);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("サウンド接続切換[On/Off]"));
    EXPECT_EQ(form.lblTitle2->text(), QStringLiteral("　状　態"));
    EXPECT_EQ(form.optKind[10]->text(), QStringLiteral("ダミー"));
    EXPECT_FALSE(form.hsbScroll[0]->isVisibleTo(&form));

    platform.mci.commands.clear();
    // Each click flips one switch in the form: Opening On to Off, BGM Off to On, Start from empty
    // to On; End's file is the Soundなし entry, so End is refused with a box, stays Off and the
    // Error sound plays.
    for (int i : {SoundOpening, SoundBGM, SoundStart, SoundEnd})
        form.optKind_Click(i);
    EXPECT_EQ(form.lblCase[SoundOpening]->text(), QStringLiteral("Off"));
    EXPECT_EQ(form.lblCase[SoundBGM]->text(), QStringLiteral("On"));
    EXPECT_EQ(form.lblCase[SoundStart]->text(), QStringLiteral("On"));
    EXPECT_EQ(form.lblCase[SoundEnd]->text(), QStringLiteral("Off"));
    // Pending switches live in SwitchEdit until OK.
    EXPECT_EQ(form.SwitchEdit[SoundBGM], QStringLiteral("On"));
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("SoundFileが設定されてません。無効にします。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("サウンド[On/Off]設定"));
    EXPECT_EQ(boxes[0].icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(platform.mci.commands.contains(QStringLiteral("play ") + settings.SoundFile[SoundError]));
    // Nothing reaches the settings until OK.
    EXPECT_EQ(settings.SoundSwitch[SoundOpening], QStringLiteral("On"));
}

TEST_F(SoundForm, SwitchModeOkAsksAndTheWriterTurnsAnEmptyFileOff)
{
    settings.SoundFile[SoundStop].clear();
    settings.SoundSwitch[SoundStop] = QStringLiteral("Off");
    frmSound form(settings, nullptr, PointBackToBoard);
    // An empty file is not refused here; only the Soundなし entry raised a box above.
    form.optKind_Click(SoundStop);
    EXPECT_EQ(form.lblCase[SoundStop]->text(), QStringLiteral("On"));
    form.optKind_Click(SoundEntry); // On -> Off
    platform.dialogs.answers = {Dialogs::Answer::Yes};
    // Yes answers the save question, so the form writes the file and hides.
    form.cmdSoundOk_Click();

    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("サウンド[On/Off]変更結果保存"));
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("変更内容をファイルに保存しますか？(保存しないと終了時に変更内容は失われます。)"));
    EXPECT_EQ(boxes[0].buttons, Dialogs::Buttons::YesNo);
    const QStringList disk = SettingsOnDisk();
    // The writer puts Stop's empty path on disk with its switch Off, and turns it Off in memory
    // too, though the form had it On.
    EXPECT_EQ(disk.value(FileLine(SoundStop)), QStringLiteral("Stop="));
    EXPECT_EQ(disk.value(FileLine(SoundStop) + 1), QStringLiteral("Off"));
    EXPECT_EQ(disk.value(FileLine(SoundEntry) + 1), QStringLiteral("Off"));
    EXPECT_EQ(settings.SoundSwitch[SoundStop], QStringLiteral("Off"));
    EXPECT_TRUE(form.isHidden());
}

TEST_F(SoundForm, NoKeepsTheChangeInMemoryAndCancelDiscardsIt)
{
    const QStringList before = SettingsOnDisk();
    {
        frmSound form(settings, nullptr, PointBackToBoard);
        form.optKind_Click(SoundCorrect);
        platform.dialogs.answers = {Dialogs::Answer::No};
        // No keeps the flipped switch in memory without touching the file.
        form.cmdSoundOk_Click();
    }
    EXPECT_EQ(settings.SoundSwitch[SoundCorrect], QStringLiteral("Off"));
    EXPECT_EQ(SettingsOnDisk(), before);

    platform.dialogs.log.clear();
    {
        frmSound form(settings, nullptr, PointBackToBoard);
        form.optKind_Click(SoundUnCorrect);
        // Closing acts as Cancel: the change is dropped without a box.
        form.close(); // the close box is Cancel
        EXPECT_TRUE(form.isHidden());
    }
    EXPECT_EQ(settings.SoundSwitch[SoundUnCorrect], QStringLiteral("On"));
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
    EXPECT_EQ(SettingsOnDisk(), before);
}

TEST_F(SoundForm, SwitchingTheBgmOffStopsTheMusicAndDisablesItsMenu)
{
    settings.SoundSwitch[SoundBGM] = QStringLiteral("On");
    // The BGM timer runs as if the music were playing.
    Sounds().tmrSound.start();
    frmSound form(settings, nullptr, PointBackToBoard);
    form.optKind_Click(SoundBGM);
    platform.mci.commands.clear();
    form.cmdSoundOk_Click();
    EXPECT_FALSE(Sounds().tmrSound.isActive());
    EXPECT_FALSE(Sounds().BgmMenuEnabled());
    // The player's BGM flag and the board's BGM menu item are both off.
    EXPECT_FALSE(Board().Menus().menuBgm->isEnabled());
    // The Entry sound is held back by the music; the music closes, and then,
    // with the music gone, the form's leaving plays the Stop sound.
    EXPECT_EQ(platform.mci.commands, (QStringList{QStringLiteral("close all"), QStringLiteral("close all"),
                                                  QStringLiteral("open ") + settings.SoundFile[SoundStop],
                                                  QStringLiteral("play ") + settings.SoundFile[SoundStop]}));
}

TEST_F(SoundForm, FileModeScrollsALongNameAndLeavesAShortOne)
{
    const QString longName = QStringLiteral("a_very_long_sound_file_name_for_testing.wav");
    // name40 keeps the last 40 of the 43 characters, still too wide for its label.
    ASSERT_EQ(longName.size(), 43);
    const QString name40 = longName.right(40);
    settings.SoundFile[SoundOpening] = sounds.File(name40);
    frmSound form(settings, &FileSelForm(settings, session, sizes), PointBackToBoard);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("サウンドファイル設定・変更"));
    EXPECT_EQ(form.lblTitle2->text(), QStringLiteral("ファイル名"));

    // The oracle: count characters with the form's own measure.
    const auto fitsFrom = [&](int start) {
        int n = 0;
        while (start + n < name40.size() && form.TextWidth(name40.mid(start, n + 1)) <= 1500)
            ++n;
        return name40.mid(start, n);
    };
    int drop = 0;
    // drop ends as the smallest start from which the rest of the name fits.
    while (form.TextWidth(name40.mid(drop)) > 1500)
        ++drop;
    ASSERT_GT(drop, 0) << "the name must be too wide for its label";

    QScrollBar* bar = form.hsbScroll[SoundOpening];
    EXPECT_TRUE(bar->isEnabled());
    // The bar's range ends at drop + 2; at drop the label shows the whole fitting tail.
    EXPECT_EQ(bar->maximum(), drop + 2);
    EXPECT_EQ(form.lblCase[SoundOpening]->text(), fitsFrom(0));
    // Position 3 shows what fits from the fourth character on.
    bar->setValue(3);
    EXPECT_EQ(form.lblCase[SoundOpening]->text(), fitsFrom(3));
    bar->setValue(drop);
    EXPECT_EQ(form.lblCase[SoundOpening]->text(), name40.mid(drop));

    // bgm.wav fits: shown whole, its bar left as it was.
    QScrollBar* shortBar = form.hsbScroll[SoundBGM];
    EXPECT_EQ(form.lblCase[SoundBGM]->text(), QStringLiteral("bgm.wav"));
    // A name that fits leaves its bar disabled with a zero range.
    EXPECT_FALSE(shortBar->isEnabled());
    EXPECT_EQ(shortBar->maximum(), 0);
}

TEST_F(SoundForm, FileModePicksWithThePickerAndSavesWithoutAsking)
{
    sounds.WriteBytes(QStringLiteral("fanfare.mid"), "MThd");
    sounds.WriteBytes(QStringLiteral("notes.txt"), "x");
    QStringList listed;
    // Three scripts run in order: the sound form, the picker opened for Correct, then the picker
    // opened for Error.
    platform.dialogs.modalScripts = {
        [&](QWidget* sound) {
            auto* form = static_cast<frmSound*>(sound);
            // In file mode each option click opens the picker for that event.
            form->optKind_Click(SoundCorrect);
            form->optKind_Click(SoundError);
            form->cmdSoundOk_Click();
        },
        [&](QWidget* picker) {
            frmFileSel& f = FileSelForm(settings, session, sizes);
            EXPECT_EQ(picker, &f);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("サウンドファイルの選択"));
            EXPECT_EQ(f.lblTitleName->text(), QStringLiteral("正解サウンド設定"));
            EXPECT_EQ(f.txtFileName[0]->text(), settings.SoundFile[SoundCorrect]);
            EXPECT_TRUE(f.filFile->isHidden());
            for (int i = 0; i < f.lstFile->count(); ++i)
                listed << f.lstFile->item(i)->text();
            Choose(QStringLiteral("fanfare.mid"))(picker);
        },
        Choose(QStringLiteral("Soundなし")),
    };
    Board().MenuOptionSound_Click();

    // The Soundなし entry heads the list; .mid files are listed, .txt files are not.
    EXPECT_EQ(listed.first(), QStringLiteral("Soundなし"));
    EXPECT_TRUE(listed.contains(QStringLiteral("fanfare.mid")));
    EXPECT_FALSE(listed.contains(QStringLiteral("notes.txt")));
    // No box at all: file mode saves on OK without asking.
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
    EXPECT_EQ(settings.SoundFile[SoundCorrect], sounds.File(QStringLiteral("fanfare.mid")));
    EXPECT_EQ(settings.SoundFile[SoundError], QStringLiteral("Soundなし"));
    const QStringList disk = SettingsOnDisk();
    EXPECT_EQ(disk.value(FileLine(SoundCorrect)), QStringLiteral("Correct Answer=") + sounds.File("fanfare.mid"));
    EXPECT_EQ(disk.value(FileLine(SoundError)), QStringLiteral("Error=Soundなし"));
    // Choosing the Soundなし entry stores it as the file and switches the event Off.
    EXPECT_EQ(disk.value(FileLine(SoundError) + 1), QStringLiteral("Off"));
}

TEST_F(SoundForm, PickerListsQuestionFilesFromTheQuestionFolderAfterwards)
{
    // Runs once ending with OK and once with Cancel; the picker must come back in question mode
    // either way.
    for (const bool ok : {true, false}) {
        platform.dialogs.modalScripts = {
            [ok](QWidget* sound) {
                auto* form = static_cast<frmSound*>(sound);
                form->optKind_Click(SoundStart);
                if (ok)
                    form->cmdSoundOk_Click();
                else
                    form->cmdSoundCancel_Click();
            },
            Choose(QStringLiteral("stop.wav")),
        };
        Board().MenuOptionSound_Click();
        frmFileSel& f = FileSelForm(settings, session, sizes);
        // After the sound form is gone the picker is back in question mode: question folder and
        // file list shown, sound list and test button hidden.
        EXPECT_FALSE(f.SoundConfiguration) << ok;
        EXPECT_EQ(f.DirPath(), questions.Path());
        EXPECT_FALSE(f.filFile->isHidden());
        EXPECT_TRUE(f.lstFile->isHidden());
        EXPECT_TRUE(f.cmdTest->isHidden());
        EXPECT_FALSE(f.fraMode->isHidden());
        EXPECT_TRUE(f.txtFileName[0]->text().isEmpty());
        ASSERT_EQ(f.filFile->count(), 1);
        EXPECT_EQ(f.filFile->item(0)->text(), QStringLiteral("nono001.dat"));
    }
    // Cancel kept the first run's choice and dropped the second.
    EXPECT_EQ(settings.SoundFile[SoundStart], sounds.File(QStringLiteral("stop.wav")));
}

TEST_F(SoundForm, PathTheSettingsCannotHoldIsRefused)
{
    // The é in the name is a character the settings file cannot hold, so the pick must be refused.
    const QString odd = sounds.WriteBytes(QStringLiteral("caf\u00e9.wav"), "RIFF");
    const QString before = settings.SoundFile[SoundFunction];
    frmSound form(settings, &FileSelForm(settings, session, sizes), PointBackToBoard);
    platform.dialogs.modalScripts = {Choose(QStringLiteral("caf\u00e9.wav"))};
    form.optKind_Click(SoundFunction);
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("サウンドファイル設定"));
    // The box names the refused path, and the form keeps the old file and its label.
    EXPECT_TRUE(boxes[0].text.contains(odd));
    EXPECT_EQ(form.FileEdit[SoundFunction], before);
    EXPECT_EQ(form.lblCase[SoundFunction]->text(), QStringLiteral("function.wav"));
    form.cmdSoundOk_Click();
    // OK writes the old file path back unchanged.
    EXPECT_EQ(SettingsOnDisk().value(FileLine(SoundFunction)), QStringLiteral("Function=") + before);
}

TEST_F(SoundForm, SoundTestPlaysTheChosenFileAndStopsTheMusicForIt)
{
    settings.SoundSwitch[SoundBGM] = QStringLiteral("On");
    Sounds().tmrSound.start();
    frmFileSel& f = FileSelForm(settings, session, sizes);
    // Sets the picker up by hand for a sound test, with the sound folder and a chosen file.
    f.SetFolder(sounds.Path());
    f.ConfigureForSound();
    f.txtFileName[0]->setText(sounds.File(QStringLiteral("entry.wav")));
    platform.mci.commands.clear();
    // The test stops the BGM timer, sends close all and plays the file without an open command.
    f.picTest_Click();
    EXPECT_TRUE(f.SoundTestActive());
    EXPECT_FALSE(Sounds().tmrSound.isActive());
    EXPECT_EQ(platform.mci.commands,
              (QStringList{QStringLiteral("close all"), QStringLiteral("play ") + sounds.File("entry.wav")}));
    // Stopping the test restarts the music timer.
    f.cmdSoundStop_Click();
    EXPECT_FALSE(f.SoundTestActive());
    EXPECT_TRUE(Sounds().tmrSound.isActive());
    // Returns the picker to its question setup before the test ends.
    f.ConfigureBackForQuestion();
}

TEST_F(SoundForm, OnOffCommandDoesNothingWithoutAnOpeningFile)
{
    settings.SoundFile[SoundOpening].clear();
    // With no Opening file the command opens nothing; once a file is set it shows the form.
    Board().MenuOptionSoundChange_Click();
    EXPECT_TRUE(platform.dialogs.log.empty());
    settings.SoundFile[SoundOpening] = sounds.File(QStringLiteral("opening.wav"));
    Board().MenuOptionSoundChange_Click();
    ASSERT_EQ(platform.dialogs.log.size(), 1u);
    EXPECT_EQ(platform.dialogs.log[0].text, QStringLiteral("frmSound"));
}

} // namespace
