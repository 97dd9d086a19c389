#pragma once
// The board's menu bar: every menu and item with the game's texts, shortcuts
// and order, the separator line under the bar, the check marks that mirror
// the settings and the background music, the File menu as a popup and the
// timer that lets a command chosen from it run once it has closed. The board
// connects the items to its commands and enables them as its play allows;
// what an item does is never decided here.
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QMetaObject>
#include <QTimer>
#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QFrame;
class QMainWindow;
class QMenu;
class QWidget;

namespace velin {

class BoardMenus {
public:
    // Builds the menu bar of `window`; the zoom's items, which have keys
    // only, are the window's own actions.
    BoardMenus(QMainWindow& window, PlaySession& session);
    ~BoardMenus();
    BoardMenus(const BoardMenus&) = delete;
    BoardMenus& operator=(const BoardMenus&) = delete;

    // Menus and items, named as the game names them (their object names too).
    QMenu* menuFile = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuView = nullptr;
    QMenu* menuCrossLine = nullptr;
    QMenu* menuOption = nullptr;
    QMenu* menuBgm = nullptr;
    QMenu* menuEndMessage = nullptr;
    QMenu* menuClueGrey = nullptr;
    QMenu* menuHelp = nullptr;
    QAction* MenuFileOpen = nullptr;
    QAction* MenuFileHintList = nullptr;
    QAction* MenuQuestionEntry = nullptr;
    QAction* MenuQuestionMake = nullptr;
    QAction* MenuQuestionGenerate = nullptr;
    QAction* MenuNextPicture = nullptr;
    QAction* MenuFileHalt = nullptr;
    QAction* MenuFileRestor = nullptr;
    QAction* MenuFilePrint = nullptr;
    QAction* MenuFilePrintForm = nullptr;
    QAction* MenuFileWhiteForm = nullptr;
    QAction* MenuStop = nullptr;
    QAction* MenuFileExit = nullptr;
    QAction* MenuEditCopy = nullptr;
    QAction* MenuEditUndo = nullptr;
    QAction* MenuEditRedo = nullptr;
    QAction* MenuEditMistake = nullptr;
    QAction* MenuZoomIn = nullptr;
    QAction* MenuZoomOut = nullptr;
    QAction* mnuViewWebBrowser = nullptr;
    QAction* mnuViewComment = nullptr;
    QAction* mnuViewDifficulty = nullptr;
    // The switches' pairs: index 0 switches on, 1 off.
    std::array<QAction*, 2> MarkOn_Off{};
    QAction* MenuOptionSound = nullptr;
    QAction* MenuOptionSoundChange = nullptr;
    std::array<QAction*, 2> BGM_On_Off{};
    QAction* MenuOptionColor = nullptr;
    QAction* MenuLineStyle = nullptr;
    std::array<QAction*, 2> On_Off{};
    std::array<QAction*, 2> ClueGrey_On_Off{};
    QAction* MenuHelp_velin = nullptr;
    QAction* MenuHelp_Ver = nullptr;
    // The separator under the menu bar, across the board (MakeLineUnderBar).
    QFrame* MenuLine = nullptr;

    // The separator made on the board's client area, and stretched to its
    // inner width `widthTwips`.
    void MakeLineUnderBar(QWidget* clientArea);
    void StretchLineUnderBar(double widthTwips);

    // The check marks of the cross lines, the end message and the clue
    // greying as the settings say.
    void ShowSettings(const Settings& settings);
    // The background music's item checked, and its menu enabled, as the
    // sound player says.
    void ShowBgm();
    // The commands a solver run must not be interrupted by: the open and
    // authoring commands, 次の絵 and the form print are disabled for the
    // run; at its end 次の絵 and the form print are left to the board, which
    // knows whether a play is on and whether a puzzle stayed to print.
    void ForSolverRun(bool running);
    // The three authoring commands.
    void EnableAuthoring(bool enabled);

    // How much the window's client area shrinks when these menus are shown,
    // that is how much taller the menu bar grows when they make it wrap.
    double WrapHeight(std::initializer_list<QMenu*> menus);

    // The File menu as a popup where the pointer is.
    void PopupFileMenu();
    // The right button (2) released on the idle board's picture or label:
    // the File menu as a popup, the session told so that an authoring
    // command chosen from it waits for the popup to close.
    void IdleBoardMouseUp(int button);
    // A command chosen from the popup runs once the popup has closed:
    // tmrPopup, started by RunAfterPopup, runs onPopupClosed once.
    void RunAfterPopup() { tmrPopup.start(); }
    void tmrPopup_Timer();
    QTimer tmrPopup;
    std::function<void()> onPopupClosed;

private:
    QMainWindow& window_;
    PlaySession& session_;
    // The sound player outlives the board: its signal must not reach a
    // menu object that is gone while the window's menus still stand.
    QMetaObject::Connection bgmChanged_;
};

} // namespace velin
