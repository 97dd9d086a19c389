// The View menu's comment and difficulty in the information window, the
// right-click popup of the idle board and the popup timer.
#include "BoardFixture.h"
#include "platform/Screen.h"
#include "ui/board/dlgInformation.h"

#include <QLabel>
#include <QPushButton>
#include <optional>

using namespace velin;
using namespace velin::test;

namespace {

// Drives View commands through the modal information window and loads small questions with a
// chosen comment and difficulty.
class InfoWindow : public BoardTest {
protected:
    // What the window held while it was shown, taken before OK closes it.
    struct Shown {
        QStringList lines;
        QString caption;
        QRect geometry;
        QRect ok;
    };
    // Runs a View command and records what the information window showed.
    template <typename F> Shown Run(F command)
    {
        Shown shown;
        // Queued before the command, this script runs when the window is shown modally, records it
        // and presses OK so the command returns. If no window is shown, every field of Shown stays
        // empty.
        platform.dialogs.modalScripts.push_back([&](QWidget* form) {
            auto* dlg = qobject_cast<dlgInformation*>(form);
            ASSERT_NE(dlg, nullptr);
            shown.lines = dlg->Lines();
            shown.caption = dlg->windowTitle();
            shown.geometry = dlg->geometry();
            shown.ok = dlg->cmdOk->geometry();
            dlg->cmdOk_Click();
        });
        command();
        return shown;
    }
    // Writes a 2 x 2 question titled て, with answer こ, to velin007.dat and loads it. A failed load
    // is reported but the test goes on.
    QString LoadWithComment(const QString& comment, int difficulty)
    {
        const QStringList picture{"#.", ".#"};
        const QString path =
            questions.WriteAnsi(QStringLiteral("velin007.dat"),
                                QuestionLines(RowCluesOf(picture), ColumnCluesOf(picture), QStringLiteral("て"),
                                              QStringLiteral("こ"), comment, difficulty));
        EXPECT_TRUE(Load(path));
        return path;
    }
};

TEST_F(InfoWindow, CommentTexts)
{
    frmNono& b = Board();
    // With no question loaded, the window shows only this line.
    EXPECT_EQ(Run([&] { b.View().Comment(); }).lines, QStringList{QStringLiteral("「一言」は登録されていません...！")});

    // An empty comment still brings the difficulty lines, with one star for each level: 3 gives
    // ★★★.
    LoadWithComment(QString(), 3);
    EXPECT_EQ(Run([&] { b.View().Comment(); }).lines,
              (QStringList{QStringLiteral("コメントはありません！"), QStringLiteral("問題[velin007.dat]の難易度！"),
                           QStringLiteral("難易度は★★★で～す！")}));

    // The 50 characters wrap at 24 a line: 24 ね, then 2 ね and 22 こ, then the last 2 こ.
    const QString comment = QString(26, u'ね') + QString(24, u'こ');
    LoadWithComment(comment, 1);
    const Shown shown = Run([&] { b.View().Comment(); });
    ASSERT_EQ(shown.lines.size(), 5);
    EXPECT_EQ(shown.lines[0], QString(24, u'ね'));
    EXPECT_EQ(shown.lines[1], QString(2, u'ね') + QString(22, u'こ'));
    EXPECT_EQ(shown.lines[2], QString(2, u'こ'));
    // Without a title the window keeps its own caption.
    EXPECT_EQ(shown.caption, InformationForm().windowTitle());
}

TEST_F(InfoWindow, DifficultyUnderItsOwnTitleCentredOnTheBoard)
{
    frmNono& b = Board();
    b.show();
    LoadWithComment(QStringLiteral("ひとこと"), 5);
    const QString caption = InformationForm().windowTitle();
    const Shown shown = Run([&] { b.View().Difficulty(); });
    EXPECT_EQ(shown.lines,
              (QStringList{QStringLiteral("問題[velin007.dat]の難易度！"), QStringLiteral("難易度は★★★★★で～す！")}));
    EXPECT_EQ(shown.caption, QStringLiteral("難易度情報"));
    // The 難易度情報 caption lasts only for that one showing.
    EXPECT_EQ(InformationForm().windowTitle(), caption);

    // Centred on the board, the OK button centred across the window and
    // inside it, under the text.
    const dlgInformation& dlg = InformationForm();
    const QRect board = b.frameGeometry();
    EXPECT_NEAR(shown.geometry.center().x(), board.center().x(), 2);
    EXPECT_NEAR(shown.geometry.center().y(), board.center().y(), 2);
    EXPECT_NEAR(shown.ok.center().x(), shown.geometry.width() / 2, 2);
    EXPECT_LE(shown.ok.bottom(), shown.geometry.height());
    EXPECT_GT(shown.ok.top(), dlg.lblText->geometry().bottom());
    const double tpp = platform.screen.tppX;
    // The width in twips is the picture width plus the text width plus 800, within two pixels;
    // tppX converts pixels to twips.
    EXPECT_NEAR(shown.geometry.width() * tpp, dlg.picInformation->width() * tpp + dlg.TextWidth() + 800, 2 * tpp);
}

TEST_F(InfoWindow, PopupTimerRunsThePendingCommandOnce)
{
    frmNono& b = Board();
    // The last: the timer ran with no command pending.
    const std::optional<PopupCommand> commands[] = {PopupCommand::QuestionEntry, PopupCommand::QuestionMake,
                                                    std::nullopt};
    // Each case, including the one with no command pending, must end with one tick leaving no
    // popup, no running timer and nothing pending.
    for (const std::optional<PopupCommand>& command : commands) {
        SCOPED_TRACE(command ? static_cast<int>(*command) : -1);
        b.Authoring().PendingCommand = command;
        b.Session().PopupShown = true;
        b.Menus().tmrPopup.start();
        b.Menus().tmrPopup_Timer();
        EXPECT_FALSE(b.Session().PopupShown);
        EXPECT_FALSE(b.Menus().tmrPopup.isActive());
        EXPECT_FALSE(b.Authoring().PendingCommand);
    }
}

TEST_F(InfoWindow, RightButtonOnTheIdleBoardOpensTheFileMenu)
{
    frmNono& b = Board();
    b.show();
    // Button 1 (left) does nothing on the idle board; only button 2 opens the File menu.
    b.Menus().IdleBoardMouseUp(1);
    EXPECT_FALSE(b.Session().PopupShown);
    b.Menus().IdleBoardMouseUp(2);
    EXPECT_TRUE(b.Session().PopupShown);
    EXPECT_TRUE(b.Menus().menuFile->isVisible());
    // The menu is closed so it does not stay open into later tests.
    b.Menus().menuFile->hide();
}

} // namespace
