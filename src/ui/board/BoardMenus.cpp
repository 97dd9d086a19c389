/*
 * Builds the board's menu bar item by item through a small helper that gives each action its
 * caption and object name, then makes the on/off pairs checkable, sets the shortcuts and readies
 * the popup timer. The check marks follow the settings through ShowSettings and the sound player
 * through a signal connection that the destructor cuts. ForSolverRun and EnableAuthoring switch
 * items on and off for the board. WrapHeight measures the bar's growth by hiding and showing
 * menus. A right click on the idle board sets the session's PopupShown and pops up the File menu;
 * tmrPopup_Timer clears the flag before calling onPopupClosed.
 */
#include "ui/board/BoardMenus.h"

#include "media/SoundPlayer.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace velin {

BoardMenus::BoardMenus(QMainWindow& window, PlaySession& session) : window_(window), session_(session)
{
    QMenuBar* bar = window.menuBar();
    // Each action gets its caption and the game's name as object name, and is returned so the
    // caller can keep it in its member.
    const auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };

    menuFile = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    // The click that closes the File menu's popup must not paint a cell.
    // Qt hands that click on to the window beneath on some platforms and not
    // on others; with the hand-on switched off it never reaches the board,
    // so the flag that would skip it is cleared as the menu closes (left
    // set, it swallowed the person's next real click).
    menuFile->setAttribute(Qt::WA_NoMouseReplay);
    // With menuFile as the context object, the connection ends when the menu is destroyed.
    QObject::connect(menuFile, &QMenu::aboutToHide, menuFile, [this] { session_.SkipNextClick = false; });
    MenuFileOpen = item(menuFile, "MenuFileOpen", "問題を開く(&O)...");
    MenuFileHintList = item(menuFile, "MenuFileHintList", "問題のヒントリスト表示(&L)");
    menuFile->addSeparator();
    MenuQuestionEntry = item(menuFile, "MenuQuestionEntry", "問題の追加登録(&E)");
    MenuQuestionMake = item(menuFile, "MenuQuestionMake", "問題を作成(&M)");
    MenuQuestionGenerate = item(menuFile, "MenuQuestionGenerate", "問題を自動作成(&G)...");
    MenuNextPicture = item(menuFile, "MenuNextPicture", "次の絵(&N)");
    menuFile->addSeparator();
    MenuFileHalt = item(menuFile, "MenuFileHalt", "パズルの中断保存(&H)");
    MenuFileRestor = item(menuFile, "MenuFileRestor", "中断パズルの復元(&R)");
    menuFile->addSeparator();
    MenuFilePrint = item(menuFile, "MenuFilePrint", "表示画面印刷(&P)");
    MenuFilePrintForm = item(menuFile, "MenuFilePrintForm", "表示フォーム印刷(&F)");
    MenuFileWhiteForm = item(menuFile, "MenuFileWhiteForm", "升目枠フォーム印刷(&W)");
    menuFile->addSeparator();
    MenuStop = item(menuFile, "MenuStop", "処理の中止(&S)");
    menuFile->addSeparator();
    MenuFileExit = item(menuFile, "MenuFileExit", "終了(&X)");

    menuEdit = bar->addMenu(QStringLiteral("編集(&E)"));
    MenuEditCopy = item(menuEdit, "MenuEditCopy", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&C)");
    menuEdit->addSeparator();
    MenuEditUndo = item(menuEdit, "MenuEditUndo", "元に戻す(&U)");
    MenuEditRedo = item(menuEdit, "MenuEditRedo", "やり直し(&R)");
    menuEdit->addSeparator();
    MenuEditMistake = item(menuEdit, "MenuEditMistake", "間違いチェック(&K)");
    // The zoom has keys only (Ctrl+plus, Ctrl+minus, and Ctrl with the wheel).
    MenuZoomIn = new QAction(&window);
    MenuZoomOut = new QAction(&window);
    window.addAction(MenuZoomIn);
    window.addAction(MenuZoomOut);

    menuView = bar->addMenu(QStringLiteral("表示(&V)"));
    mnuViewWebBrowser = item(menuView, "mnuViewWebBrowser", "WWW ﾌﾞﾗｳｻﾞ(&W)");
    menuView->addSeparator();
    mnuViewComment = item(menuView, "mnuViewComment", "問題への「一言」(&C)");
    mnuViewDifficulty = item(menuView, "mnuViewDifficulty", "難易度(&D)");
    menuView->addSeparator();
    menuCrossLine = menuView->addMenu(QStringLiteral("ｸﾛｽ･ﾗｲﾝ On/Off(&L)"));
    MarkOn_Off[0] = item(menuCrossLine, "MarkOn_Off0", "有り(&O)");
    MarkOn_Off[1] = item(menuCrossLine, "MarkOn_Off1", "無し(&F)");

    menuOption = bar->addMenu(QStringLiteral("変更(&C)"));
    MenuOptionSound = item(menuOption, "MenuOptionSound", "ｻｳﾝﾄﾞﾌｧｲﾙ変更(&F)");
    MenuOptionSoundChange = item(menuOption, "MenuOptionSoundChange", "ｻｳﾝﾄﾞOn/Off(&C)");
    menuBgm = menuOption->addMenu(QStringLiteral("BGMのＯn/Ｏff(&B)"));
    BGM_On_Off[0] = item(menuBgm, "BGM_On_Off0", "Ｏn(&O)");
    BGM_On_Off[1] = item(menuBgm, "BGM_On_Off1", "Ｏff(&F)");
    menuOption->addSeparator();
    MenuOptionColor = item(menuOption, "MenuOptionColor", "背景色変更(&S)");
    MenuLineStyle = item(menuOption, "MenuLineStyle", "升目線種変更(&L)");
    menuOption->addSeparator();
    menuEndMessage = menuOption->addMenu(QStringLiteral("終了ﾒｯｾｰｼﾞ表示(&M)"));
    On_Off[0] = item(menuEndMessage, "On_Off0", "On(&O)");
    On_Off[1] = item(menuEndMessage, "On_Off1", "Off(&F)");
    menuClueGrey = menuOption->addMenu(QStringLiteral("数字の完成表示 On/Off(&G)"));
    ClueGrey_On_Off[0] = item(menuClueGrey, "ClueGrey_On_Off0", "On(&O)");
    ClueGrey_On_Off[1] = item(menuClueGrey, "ClueGrey_On_Off1", "Off(&F)");

    menuHelp = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    MenuHelp_velin = item(menuHelp, "MenuHelp_velin", "べりんﾍﾙﾌﾟ(&M)");
    MenuHelp_Ver = item(menuHelp, "MenuHelp_Ver", "ﾊﾞｰｼﾞｮﾝ情報(&A)");

    // One loop over pointers to the four arrays makes all eight switch items checkable. There is
    // no action group, so only ShowSettings and ShowBgm, which set both items of a pair, keep
    // exactly one of each pair checked.
    for (auto* pair : {&MarkOn_Off, &BGM_On_Off, &On_Off, &ClueGrey_On_Off})
        for (QAction* a : *pair)
            a->setCheckable(true);

    MenuQuestionEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    MenuQuestionMake->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    MenuQuestionGenerate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    MenuNextPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    MenuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuFilePrintForm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuFileWhiteForm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // From the keyboard too: a solver that cycles on a puzzle needing a guess
    // runs until it is stopped.
    MenuStop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuEditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    MenuEditMistake->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // Three keys zoom in: Ctrl with plus, Ctrl with the unshifted equals key, and Ctrl+Shift with
    // semicolon, for layouts on which plus is typed as Shift with the semicolon key.
    MenuZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Semicolon)});
    MenuZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));

    // Started by RunAfterPopup and stopped at its first timeout, so each start runs onPopupClosed
    // once, about 100 ms later.
    tmrPopup.setInterval(100);
    QObject::connect(&tmrPopup, &QTimer::timeout, [this] { tmrPopup_Timer(); });
    // The handle is kept so that the destructor can cut the connection; the first ShowBgm below
    // sets the marks before any signal arrives.
    bgmChanged_ = QObject::connect(&Sounds(), &SoundPlayer::BgmMenuChanged, menuBgm, [this] { ShowBgm(); });
    ShowBgm();
}

BoardMenus::~BoardMenus()
{
    // menuBgm belongs to the window and may outlive this object; left connected, the lambda would
    // call ShowBgm through a dangling this.
    QObject::disconnect(bgmChanged_);
}

void BoardMenus::MakeLineUnderBar(QWidget* clientArea)
{
    // Parented to the client area, which owns it; MenuLine stays null until this runs, which
    // StretchLineUnderBar checks.
    MenuLine = new QFrame(clientArea);
    MenuLine->setFrameShape(QFrame::HLine);
    MenuLine->setFrameShadow(QFrame::Sunken);
}

void BoardMenus::StretchLineUnderBar(double widthTwips)
{
    // Two pixels high in twips: at 15 twips per pixel the line is 30 twips tall.
    if (MenuLine)
        Twips::PlaceControl(MenuLine, 0, 0, widthTwips, 2 * Platform::screen().TwipsPerPixelY());
}

void BoardMenus::ShowSettings(const Settings& settings)
{
    // Both items of each pair are set, so exactly one of them shows the check.
    MarkOn_Off[0]->setChecked(settings.LineMarkMode);
    MarkOn_Off[1]->setChecked(!settings.LineMarkMode);
    On_Off[0]->setChecked(settings.EndMessageDisplay);
    On_Off[1]->setChecked(!settings.EndMessageDisplay);
    ClueGrey_On_Off[0]->setChecked(settings.Extra.ClueGreying());
    ClueGrey_On_Off[1]->setChecked(!settings.Extra.ClueGreying());
}

void BoardMenus::ShowBgm()
{
    const SoundPlayer& sounds = Sounds();
    BGM_On_Off[0]->setChecked(sounds.BgmOnChecked());
    BGM_On_Off[1]->setChecked(!sounds.BgmOnChecked());
    menuBgm->setEnabled(sounds.BgmMenuEnabled());
}

void BoardMenus::ForSolverRun(bool running)
{
    MenuFileOpen->setEnabled(!running);
    EnableAuthoring(!running);
    // Only the start of a run disables these two; when it ends they are left as they are for the
    // board to set.
    if (running) {
        MenuFilePrintForm->setEnabled(false);
        MenuNextPicture->setEnabled(false);
    }
}

void BoardMenus::EnableAuthoring(bool enabled)
{
    for (QAction* a : {MenuQuestionEntry, MenuQuestionMake, MenuQuestionGenerate})
        a->setEnabled(enabled);
}

double BoardMenus::WrapHeight(std::initializer_list<QMenu*> menus)
{
    const QWidget* clientArea = window_.centralWidget();
    // Hiding the menus' own bar actions narrows the bar so that it may wrap onto fewer rows.
    for (QMenu* menu : menus)
        menu->menuAction()->setVisible(false);
    // Lets the layout settle so that the client area's height reflects the shorter bar before it
    // is measured.
    QApplication::processEvents();
    const double without = Twips::InnerHeight(clientArea);
    for (QMenu* menu : menus)
        menu->menuAction()->setVisible(true);
    QApplication::processEvents();
    // For example, an inner height of 6000 twips without the menus and 5700 with them gives 300.
    return without - Twips::InnerHeight(clientArea);
}

void BoardMenus::PopupFileMenu()
{
    menuFile->popup(QCursor::pos());
}

void BoardMenus::IdleBoardMouseUp(int button)
{
    // Only button 2, the right one, opens the popup; any other release is ignored.
    if (button != 2)
        return;
    // Set before the popup opens; tmrPopup_Timer clears it again once a chosen command is due to
    // run.
    session_.PopupShown = true;
    PopupFileMenu();
}

void BoardMenus::tmrPopup_Timer()
{
    // Cleared and the timer stopped before the callback, so a callback that starts the timer again
    // is not cut short.
    session_.PopupShown = false;
    tmrPopup.stop();
    if (onPopupClosed)
        onPopupClosed();
}

} // namespace velin
