/*
 * Checks the board window's shell. The tests cover the captions of the window and of every menu,
 * the idle state the board opens in, both exit routes with their end sound, the option menus that
 * save settings, the background-music menu and the separator under the menu bar. Each test builds
 * the board through the BoardTest fixture and drives it through the fake platform: the dialog
 * answers and log, the MCI command list and the clock.
 */
#include "BoardFixture.h"
#include "platform/BoardCanvas.h"
#include "platform/Paths.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace velin;
using namespace velin::test;

namespace {

using BoardShell = BoardTest;

TEST_F(BoardShell, CaptionAndEveryMenuCaption)
{
    frmNono& b = Board();
    EXPECT_EQ(b.windowTitle(), QStringLiteral("イラスト・パズル『べ り ん』"));
    QStringList top;
    // Only the menu bar's top-level actions are collected here; the items below them are checked
    // one by one against the captions in the table.
    for (QAction* a : b.menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "変更(&C)", "ﾍﾙﾌﾟ(&H)"}));

    const BoardMenus& m = b.Menus();
    const std::pair<QAction*, const char*> items[] = {
        {m.MenuFileOpen, "問題を開く(&O)..."},
        {m.MenuFileHintList, "問題のヒントリスト表示(&L)"},
        {m.MenuQuestionEntry, "問題の追加登録(&E)"},
        {m.MenuQuestionMake, "問題を作成(&M)"},
        {m.MenuQuestionGenerate, "問題を自動作成(&G)..."},
        {m.MenuFileHalt, "パズルの中断保存(&H)"},
        {m.MenuFileRestor, "中断パズルの復元(&R)"},
        {m.MenuFilePrint, "表示画面印刷(&P)"},
        {m.MenuFilePrintForm, "表示フォーム印刷(&F)"},
        {m.MenuFileWhiteForm, "升目枠フォーム印刷(&W)"},
        {m.MenuStop, "処理の中止(&S)"},
        {m.MenuFileExit, "終了(&X)"},
        {m.MenuEditCopy, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&C)"},
        {m.mnuViewWebBrowser, "WWW ﾌﾞﾗｳｻﾞ(&W)"},
        {m.mnuViewComment, "問題への「一言」(&C)"},
        {m.mnuViewDifficulty, "難易度(&D)"},
        {m.menuCrossLine->menuAction(), "ｸﾛｽ･ﾗｲﾝ On/Off(&L)"},
        {m.MarkOn_Off[0], "有り(&O)"},
        {m.MarkOn_Off[1], "無し(&F)"},
        {m.MenuOptionSound, "ｻｳﾝﾄﾞﾌｧｲﾙ変更(&F)"},
        {m.MenuOptionSoundChange, "ｻｳﾝﾄﾞOn/Off(&C)"},
        {m.menuBgm->menuAction(), "BGMのＯn/Ｏff(&B)"},
        {m.BGM_On_Off[0], "Ｏn(&O)"},
        {m.BGM_On_Off[1], "Ｏff(&F)"},
        {m.MenuOptionColor, "背景色変更(&S)"},
        {m.MenuLineStyle, "升目線種変更(&L)"},
        {m.menuEndMessage->menuAction(), "終了ﾒｯｾｰｼﾞ表示(&M)"},
        {m.On_Off[0], "On(&O)"},
        {m.On_Off[1], "Off(&F)"},
        {m.MenuHelp_velin, "べりんﾍﾙﾌﾟ(&M)"},
        {m.MenuHelp_Ver, "ﾊﾞｰｼﾞｮﾝ情報(&A)"},
    };
    // Captions are kept as UTF-8 literals and compared after conversion to QString.
    for (const auto& [action, caption] : items)
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
}

TEST_F(BoardShell, StartsIdleWithTheOpeningPicture)
{
    frmNono& b = Board();
    // The board opens idle, showing the opening picture with its hint and bold answer; Start and
    // Stop are disabled until a puzzle is loaded.
    EXPECT_FALSE(b.Idle().Picture()->isHidden());
    EXPECT_EQ(b.Idle().Hint()->text(), QStringLiteral("ヒント　爬虫類"));
    EXPECT_EQ(b.Idle().Answer()->text(), QStringLiteral("答　え　へ　び"));
    EXPECT_TRUE(b.Idle().Answer()->font().bold());
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("開 始"));
    EXPECT_FALSE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.Menus().MenuStop->isEnabled());
    EXPECT_EQ(session.SolveMode, SolveMode::Pc);
    EXPECT_EQ(b.ClockTimer().interval(), 1000);
}

TEST_F(BoardShell, ExitAndTheCloseBoxLeaveWithTheEndSound)
{
    TempFolder sounds;
    WriteSoundFiles(sounds.Path());
    settings.SoundFile[SoundEnd] = sounds.File(QStringLiteral("end.wav"));
    settings.SoundSwitch[SoundEnd] = QStringLiteral("On");
    settings.SoundSwitch[SoundBGM] = QStringLiteral("On");
    // Both routes run in turn, with the MCI log and the ended flag reset so each pass is judged on
    // its own.
    for (int viaCloseBox = 0; viaCloseBox < 2; ++viaCloseBox) {
        platform.mci.commands.clear();
        platform.ended = false;
        const double before = platform.clock.now;
        if (viaCloseBox)
            Board().close();
        else
            Board().MenuFileExit_Click();
        EXPECT_TRUE(platform.ended);
        // Every MCI device is closed before the end sound is played, so the background music stops
        // first.
        EXPECT_EQ(platform.mci.commands,
                  (QStringList{QStringLiteral("close all"), QStringLiteral("play ") + settings.SoundFile[SoundEnd]}));
        EXPECT_GE(platform.clock.now - before, 2.0); // waited for the sound
    }
}

TEST_F(BoardShell, OptionMenusRewriteTheSettings)
{
    TempFolder config;
    settings.SettingsPath = config.File(QStringLiteral("velin.ini"));
    settings.SettingsHeader = QStringLiteral("【べ り ん】イニシャルデータ");
    settings.LineMarkMode = true;
    settings.EndMessageDisplay = true;
    frmNono& b = Board();
    // The menus must first show the settings, so that the checked items match LineMarkMode and
    // EndMessageDisplay before the clicks.
    b.Menus().ShowSettings(settings);

    // Yes answers the save question, so the settings file is written with the section header and
    // the value on separate CRLF lines.
    platform.dialogs.answers = {Dialogs::Answer::Yes};
    b.MarkOn_Off_Click(1);
    EXPECT_FALSE(settings.LineMarkMode);
    EXPECT_FALSE(b.Menus().MarkOn_Off[0]->isChecked());
    EXPECT_TRUE(b.Menus().MarkOn_Off[1]->isChecked());
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("クロスライン[有・無]変更結果保存"));
    ASSERT_TRUE(QFile::exists(settings.SettingsPath));
    EXPECT_TRUE(config.ReadBytes(QStringLiteral("velin.ini")).contains("[Line Mark Mode]\r\nFalse\r\n"));

    // Choosing the item that is already checked keeps it checked.
    platform.dialogs.answers = {Dialogs::Answer::No};
    b.MarkOn_Off_Click(1);
    EXPECT_TRUE(b.Menus().MarkOn_Off[1]->isChecked());

    // No answer is queued for this click, and the file is still expected to hold the new
    // end-message value.
    b.On_Off_Click(1);
    EXPECT_FALSE(settings.EndMessageDisplay);
    EXPECT_TRUE(b.Menus().On_Off[1]->isChecked());
    EXPECT_FALSE(b.Menus().On_Off[0]->isChecked());
    EXPECT_TRUE(config.ReadBytes(QStringLiteral("velin.ini")).contains("[EndWindow Display Mode]\r\nFalse\r\n"));

    // The log is cleared so that the line-style menu's box is the only one counted.
    platform.dialogs.log.clear();
    platform.dialogs.answers = {Dialogs::Answer::No};
    b.Menus().MenuLineStyle->trigger();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("升目区切り線種変更"));
}

TEST_F(BoardShell, MusicMenuFollowsTheSoundPlayer)
{
    frmNono& b = Board();
    // The music submenu's enabled state is set by the sound player, not by the settings.
    Sounds().SetBgmMenuEnabled(false);
    EXPECT_FALSE(b.Menus().menuBgm->isEnabled());
    Sounds().SetBgmMenuEnabled(true);
    settings.SoundSwitch[SoundBGM] = QStringLiteral("On");
    // Index 1 is the Off item: clicking it checks Off and unchecks On.
    b.BGM_On_Off_Click(1);
    EXPECT_TRUE(b.Menus().BGM_On_Off[1]->isChecked());
    EXPECT_FALSE(b.Menus().BGM_On_Off[0]->isChecked());
}

TEST_F(BoardShell, SeparatorUnderTheMenuBarFollowsTheWidth)
{
    frmNono& b = Board();
    b.resize(700, 400);
    // Layout runs in Form_Resize, which is called directly after the resize; the separator then
    // spans the canvas width.
    b.Form_Resize();
    EXPECT_EQ(b.Menus().MenuLine->width(), b.Canvas()->width());
}

} // namespace
