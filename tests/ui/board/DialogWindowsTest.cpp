// The small windows of the game as the window manager and the keyboard meet
// them: Escape closes them as their close box does, from whichever control a
// person is on, and a window drawn to one size offers no maximise.
#include "BoardFixture.h"
#include "app/frmOpening.h"
#include "ui/authoring/frmEntry.h"
#include "ui/help/frmAbout.h"
#include "ui/help/frmHelp.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <functional>

using namespace velin;
using namespace velin::test;

namespace {

class DialogWindows : public BoardTest {
protected:
    void TearDown() override
    {
        UnloadEntryForm();
        UnloadHelpForm();
        BoardTest::TearDown();
    }
    // Runs a command that shows a window modally and presses Escape on the
    // control `focus` picks in it; true when that closed the window.
    bool EscapeCloses(const std::function<void()>& command, const std::function<QWidget*(QWidget*)>& focus)
    {
        bool closed = false;
        platform.dialogs.modalScripts.push_back([&](QWidget* form) {
            ASSERT_TRUE(form->isVisible());
            QTest::keyClick(focus(form), Qt::Key_Escape);
            closed = form->isHidden();
        });
        command();
        EXPECT_TRUE(platform.dialogs.modalScripts.empty()) << "the window was not shown";
        return closed;
    }
};

TEST_F(DialogWindows, EscapeClosesEachWindowOfTheMenus)
{
    frmNono& b = Board();
    const auto ok = [](QWidget* form) { return static_cast<QWidget*>(qobject_cast<dlgInformation*>(form)->cmdOk); };
    EXPECT_TRUE(EscapeCloses([&] { b.View().Comment(); }, ok)) << "comment";
    EXPECT_TRUE(EscapeCloses([&] { b.View().Difficulty(); }, ok)) << "difficulty";
    EXPECT_EQ(InformationForm().windowTitle(), QStringLiteral("インフォメーション"));

    EXPECT_TRUE(EscapeCloses([&] { b.MenuHelp_Ver_Click(); },
                             [](QWidget* form) { return qobject_cast<frmAbout*>(form)->txtLicense; }))
        << "about box";

    // In the hint list Escape is 閉じて戻る: the selected puzzle is not opened.
    WriteQuestion(QStringLiteral("velin003.dat"), {"#.", ".#"});
    const QString before = session.question.QuestionPath;
    EXPECT_TRUE(EscapeCloses([&] { b.MenuFileHintList_Click(); },
                             [](QWidget* form) {
                                 auto* hints = qobject_cast<frmHintList*>(form);
                                 hints->tmrWait_Timer();
                                 hints->lstHint->setCurrentRow(0);
                                 return hints->lstHint;
                             }))
        << "hint list";
    EXPECT_FALSE(HintListForm(settings, session).Chosen().has_value());
    EXPECT_EQ(session.question.QuestionPath, before);

    // The help window is not modal; without a window manager (opened from
    // the opening form) Escape and its own button are all that close it.
    b.MenuHelp_velin_Click();
    frmHelp& help = HelpForm();
    ASSERT_TRUE(help.isVisible());
    QTest::keyClick(help.txtPage, Qt::Key_Escape);
    EXPECT_TRUE(help.isHidden()) << "help window";
    b.MenuHelp_velin_Click();
    help.cmdClose->click();
    EXPECT_TRUE(help.isHidden());
}

TEST_F(DialogWindows, FormsOfOneSizeOfferOnlyACloseBoxAndKeepTheSizeTheGameGives)
{
    frmOpening opening(settings, session, sizes);
    opening.UseLargeLayout();
    session.JobMode = JobMode::Private;
    frmEntry& compact = EntryForm(settings, session, sizes);
    Board().View().InfBox(QStringLiteral("ひとこと"));
    const struct {
        const char* name;
        QWidget* window;
        double width;  // twips, as the game sizes the window
        double height; // (0: not checked)
    } cases[] = {
        {"opening form, large layout", &opening, 6200, 4900},
        {"registration form, compact layout", &compact, 7800, 4360},
        {"information window", &InformationForm(), 0, 0},
        {"hint list", &HintListForm(settings, session), 9000, 6700},
        {"end message", &EndMsgForm(), 3900, 2450},
    };
    for (const auto& c : cases) {
        const Qt::WindowFlags flags = c.window->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << c.name;
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << c.name;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << c.name;
        EXPECT_EQ(c.window->minimumSize(), c.window->maximumSize()) << c.name;
        EXPECT_EQ(c.window->size(), c.window->minimumSize()) << c.name;
        if (c.width > 0) {
            EXPECT_NEAR(Twips::Width(c.window), c.width, 15) << c.name;
            EXPECT_NEAR(Twips::Height(c.window), c.height, 15) << c.name;
        }
    }
}

} // namespace
