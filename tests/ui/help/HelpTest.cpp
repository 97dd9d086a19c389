/*
 * Drives the game's help window, About box and web browser through the test board and checks what
 * the player sees. HelpTest installs a URL opener that records each address handed to the desktop
 * in handedOut and reports success, so a test can tell which links leave the game and which render
 * inside it. The manual tests read the pages straight from the ":/help" resources, resolve each
 * link against Help::HomePage() and compare links, contents and menu captions with the real forms
 * and menus. Modal dialogs are driven by scripts in platform.dialogs.modalScripts, which run while
 * the dialog is up.
 */
#include "ui/help/Help.h"
#include "BoardFixture.h"
#include "ui/authoring/frmEntry.h"
#include "ui/help/frmAbout.h"
#include "ui/help/frmBrowser.h"
#include "ui/help/frmHelp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest/QTest>

using namespace velin;
using namespace velin::test;

namespace {

class HelpTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The opener reports success for every address; the failure path is tested by replacing it
        // with one that returns false.
        Help::SetUrlOpener([this](const QUrl& url) {
            handedOut << url;
            return true;
        });
    }
    void TearDown() override
    {
        // Both forms are unloaded before the opener is cleared and before BoardTest tears the
        // board down, the reverse of the order SetUp built things in.
        UnloadHelpForm();
        UnloadBrowserForm();
        Help::SetUrlOpener(nullptr);
        BoardTest::TearDown();
    }
    // Every URL the forms passed to the opener, in order; tests count it to prove that a link was
    // or was not handed out.
    QList<QUrl> handedOut;
};

TEST_F(HelpTest, HelpMenuOpensTheManualOnItsFrontPage)
{
    Board().MenuHelp_velin_Click();
    frmHelp& help = HelpForm();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.txtPage->source(), Help::HomePage());
    // On the 640 x 480 screen, whole: its buttons within reach.
    const QRectF screen(0, 0, platform.screen.width, platform.screen.height);
    // The form's position and size, read in twips, must lie wholly inside the platform screen
    // rectangle.
    EXPECT_TRUE(
        screen.contains(QRectF(Twips::Left(&help), Twips::Top(&help), Twips::Width(&help), Twips::Height(&help))));
    EXPECT_EQ(help.txtPage->documentTitle(), QStringLiteral("べりん ヘルプ"));
    EXPECT_EQ(help.lstContents->currentRow(), 0);
    EXPECT_FALSE(help.cmdBack->isEnabled());

    // setCurrentRow does not emit itemClicked, so the click is emitted by hand with the row's
    // item; the test relies on the click to navigate.
    help.lstContents->setCurrentRow(2);
    emit help.lstContents->itemClicked(help.lstContents->item(2));
    // Row 2 of the contents is expected to be modes.html; following it enables Back, and going
    // Back then enables Forward.
    EXPECT_TRUE(help.txtPage->source().toString().endsWith(QStringLiteral("modes.html")));
    EXPECT_TRUE(help.txtPage->toPlainText().contains(QStringLiteral("パソコン")));
    EXPECT_TRUE(help.cmdBack->isEnabled());
    help.cmdBack->click();
    EXPECT_EQ(help.txtPage->source(), Help::HomePage());
    EXPECT_TRUE(help.cmdForward->isEnabled());
    // Opening it again comes back to the front page.
    help.Navigate(Help::HomePage().resolved(QUrl(QStringLiteral("format.html"))));
    Board().MenuHelp_velin_Click();
    EXPECT_EQ(HelpForm().txtPage->source(), Help::HomePage());
}

TEST_F(HelpTest, EveryLinkOfTheManualResolves)
{
    const QDir pages(QStringLiteral(":/help"));
    const QStringList names = pages.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(names.size(), 6);
    // Captures the double-quoted value of every href or src attribute; single-quoted or unquoted
    // values are not matched.
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    int links = 0;
    for (const QString& name : names) {
        QFile file(pages.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        // Each page's base is its own URL under the home page, so a relative link such as
        // "play.html" becomes the same qrc URL the browser would load.
        const QUrl base = Help::HomePage().resolved(QUrl(name));
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QUrl target = base.resolved(QUrl(m.next().captured(1)));
            EXPECT_FALSE(Help::IsExternal(target)) << name.toStdString() << ": " << target.toString().toStdString();
            // Prefixing ':' to the URL path turns qrc:/help/play.html into the resource path
            // ":/help/play.html" that QFileInfo can look up.
            EXPECT_TRUE(QFileInfo::exists(QLatin1Char(':') + target.path()))
                << name.toStdString() << ": " << target.toString().toStdString();
            ++links;
        }
    }
    // Guards against the pattern matching nothing, which would let the loop pass without checking
    // a single link.
    EXPECT_GT(links, 10);
    // Every page is in the contents.
    frmHelp& help = HelpForm();
    QStringList listed;
    for (int i = 0; i < help.lstContents->count(); ++i)
        listed << help.lstContents->item(i)->data(Qt::UserRole).toUrl().fileName();
    // Both lists are sorted so order does not matter, while a page listed twice or left out still
    // makes them differ.
    listed.sort();
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(listed, sorted);
}

// The manual writes a menu as 【ﾌｧｲﾙ(F)】, an item as 「問題を開く(O)...」 (or
// in the cells of its menu tables), always with the access key the game shows.
TEST_F(HelpTest, EveryMenuCaptionTheManualNamesIsInTheGame)
{
    // Every caption of the board's and the registration form's menus, with
    // the menus it lies in.
    QHash<QString, QStringList> menusOf;
    // Walks the menus depth first; parents is the chain of menu captions above the current action,
    // passed by value so each branch gets its own copy.
    std::function<void(const QList<QAction*>&, QStringList)> collect = [&](const QList<QAction*>& actions,
                                                                           QStringList parents) {
        for (QAction* action : actions) {
            QString caption = action->text();
            // Access-key ampersands are dropped, so a caption written "Open(&O)..." is stored as
            // "Open(O)...", the form the manual uses.
            caption.remove(u'&');
            // Separators have empty captions and are skipped.
            if (caption.isEmpty())
                continue;
            // A caption found in several menus gathers all their parent chains, so the later menu
            // check accepts any of them.
            menusOf[caption] += parents;
            if (action->menu())
                collect(action->menu()->actions(), parents + QStringList{caption});
        }
    };
    collect(Board().menuBar()->actions(), {});
    // The registration form is built in Append job mode, its menus collected, and it is unloaded
    // at once so it does not linger.
    session.JobMode = JobMode::Append;
    collect(EntryForm(settings, session, sizes).menuBar()->actions(), {});
    UnloadEntryForm();

    // Matches text opened by 「, 【 or <td> and closed by 」, 】 or </td> that ends in an upper-case
    // access key in parentheses and an optional "..."; the lazy body and the excluded brackets
    // keep one match from spanning two captions, so <td>Open(O)...</td> yields "Open(O)...".
    const QRegularExpression named(
        QStringLiteral("(?:「|【|<td>)([^「」【】<>]+?\\([A-Z]\\)(?:\\.\\.\\.)?)(?=」|】|</td>)"));
    // Captures the menu and the item of the phrase 【menu】の「item」, so the item can be checked to
    // lie under that menu.
    const QRegularExpression inMenu(QStringLiteral("【([^】]+)】の「([^」]+)」"));
    const QDir pages(QStringLiteral(":/help"));
    int captions = 0;
    for (const QString& name : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(pages.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // captions is counted in the loop's step, once per matched caption, for the check at the
        // end.
        for (auto m = named.globalMatch(html); m.hasNext(); ++captions) {
            const QString caption = m.next().captured(1);
            EXPECT_TRUE(menusOf.contains(caption)) << name.toStdString() << ": " << caption.toStdString();
        }
        for (auto m = inMenu.globalMatch(html); m.hasNext();) {
            const auto match = m.next();
            // value() gives an empty list for an unknown item, so an item not in the game fails
            // this check too.
            EXPECT_TRUE(menusOf.value(match.captured(2)).contains(match.captured(1)))
                << name.toStdString() << ": " << match.captured(0).toStdString();
        }
    }
    EXPECT_GT(captions, 30);
}

TEST_F(HelpTest, AboutBoxShowsNameBannerAndLicenceWithThePointerOnOk)
{
    settings.VersionBanner = QStringLiteral("(C) 2025-2026  velin  Version 4.40");
    QString version;
    QString licence;
    QPointF okCentre;
    // Runs while the About box is modal: reads its texts, moves it, waits for the pointer, then
    // closes it with OK.
    platform.dialogs.modalScripts = {[&](QWidget* w) {
        auto* box = static_cast<frmAbout*>(w);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("バージョン情報"));
        EXPECT_EQ(box->lblName->text(), QStringLiteral("イラスト・パズル『べ り ん』"));
        version = box->lblVersion->text();
        licence = box->txtLicense->toPlainText();
        // On the screen the box stands lower than where it was placed, as
        // under a window manager that puts a caption bar above it: the
        // pointer follows once the box has been drawn.
        box->move(box->pos() + QPoint(0, 20));
        // Pumps events at most 20 times and stops once two pointer moves are recorded, so a
        // pointer that never moves cannot hang the test.
        for (int i = 0; i < 20 && platform.screen.pointerMoves.size() < 2; ++i)
            QCoreApplication::processEvents();
        const QPoint c = box->cmdOk->mapToGlobal(box->cmdOk->rect().center());
        // The OK centre is scaled from pixels by 15 into the units pointerMoves records, so a
        // centre at pixel (100, 200) is expected as (1500, 3000).
        okCentre = QPointF(c.x() * 15, c.y() * 15);
        box->cmdOk->click();
        EXPECT_TRUE(box->isHidden());
    }};
    Board().MenuHelp_Ver_Click();
    ASSERT_EQ(platform.dialogs.log.size(), 1u);
    EXPECT_EQ(platform.dialogs.log[0].text, QStringLiteral("frmAbout"));
    EXPECT_EQ(version, settings.VersionBanner);
    EXPECT_TRUE(licence.startsWith(QStringLiteral("MIT License")));
    EXPECT_TRUE(licence.contains(QStringLiteral("Copyright (c) 2026 The べりん developers")));
    ASSERT_FALSE(platform.screen.pointerMoves.empty());
    // Only the last move is compared, so a move to the box's first position beforehand does not
    // matter.
    EXPECT_EQ(platform.screen.pointerMoves.back(), okCentre);
}

TEST_F(HelpTest, BrowserShowsLocalPagesAndHandsWebAddressesToTheDesktop)
{
    Board().View().WebBrowser();
    frmBrowser& web = BrowserForm();
    EXPECT_TRUE(web.isVisible());
    EXPECT_EQ(web.webBrowser->source(), Help::HomePage());
    // The game's own pages under the game's name, not the resource path.
    EXPECT_EQ(web.txtAddress->text(), QStringLiteral("velin:help/index.html"));
    EXPECT_EQ(web.lblAddress->buddy(), web.txtAddress);

    web.txtAddress->setText(QStringLiteral("https://example.com/velin"));
    // A typed web address goes to the opener once; page, address box and message boxes are all
    // left as they were.
    QTest::keyClick(web.txtAddress, Qt::Key_Return);
    ASSERT_EQ(handedOut.size(), 1);
    EXPECT_EQ(handedOut[0], QUrl(QStringLiteral("https://example.com/velin")));
    EXPECT_EQ(web.webBrowser->source(), Help::HomePage());
    EXPECT_EQ(web.txtAddress->text(), QStringLiteral("velin:help/index.html"));
    EXPECT_TRUE(platform.dialogs.Boxes().empty());

    // A link clicked in a page goes the same way.
    emit web.webBrowser->anchorClicked(QUrl(QStringLiteral("http://example.org/")));
    EXPECT_EQ(handedOut.size(), 2);
    // A relative link resolves against the current page, here the home page, and renders inside
    // the window.
    emit web.webBrowser->anchorClicked(QUrl(QStringLiteral("play.html")));
    EXPECT_TRUE(web.webBrowser->source().toString().endsWith(QStringLiteral("/help/play.html")));
    web.cmdBack->click();
    EXPECT_EQ(web.webBrowser->source(), Help::HomePage());
    // Whatever Forward showed, Home returns to the front page.
    web.cmdForward->click();
    web.cmdHome->click();
    EXPECT_EQ(web.webBrowser->source(), Help::HomePage());

    // A local file renders in the window; a missing one says so.
    TempFolder folder;
    // A plain path on disk is loaded as a file URL and rendered, with the typed path kept in the
    // box.
    const QString page = folder.WriteBytes(QStringLiteral("page.html"),
                                           "<html><head><title>local</title></head><body>hello</body></html>");
    web.txtAddress->setText(page);
    web.txtAddress_Enter();
    EXPECT_EQ(web.webBrowser->source(), QUrl::fromLocalFile(page));
    EXPECT_EQ(web.webBrowser->toPlainText(), QStringLiteral("hello"));
    EXPECT_EQ(web.txtAddress->text(), page);
    web.txtAddress->setText(folder.File(QStringLiteral("none.html")));
    web.txtAddress_Enter();
    EXPECT_TRUE(web.webBrowser->toPlainText().contains(QStringLiteral("ページが見つかりません")));
    // Neither the local file nor the missing one reached the opener; the count is still the two
    // web links from above.
    EXPECT_EQ(handedOut.size(), 2);
}

TEST_F(HelpTest, AnAddressTheDesktopCannotOpenIsToldAndKeptInTheBox)
{
    // This opener fails every address, so each hand-out must raise a message box instead.
    Help::SetUrlOpener([](const QUrl&) { return false; });
    settings.SoundSwitch[SoundError] = QStringLiteral("On");
    settings.SoundFile[SoundError] = QStringLiteral("/nonexistent/error.wav");
    Board().View().WebBrowser();
    frmBrowser& web = BrowserForm();
    // Cleared after the browser opens, so only commands from the failed hand-out are checked.
    platform.mci.commands.clear();
    web.txtAddress->setText(QStringLiteral("https://example.com/velin"));
    web.txtAddress_Enter();
    auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("[https://example.com/velin]を開くブラウザが見つかりません。\n"
                                            "ブラウザをインストールするか、既定のブラウザを設定して下さい。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("WWW ﾌﾞﾗｳｻﾞ"));
    EXPECT_EQ(boxes[0].icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(web.webBrowser->source(), Help::HomePage());
    // The page stays on the front page while the address stays in the box for the player to
    // correct.
    EXPECT_EQ(web.txtAddress->text(), QStringLiteral("https://example.com/velin"));
    EXPECT_TRUE(platform.mci.commands.contains(QStringLiteral("close all"))) << "the Error sound";

    // A mail address names the program it needs.
    emit web.webBrowser->anchorClicked(QUrl(QStringLiteral("mailto:velin@example.com")));
    boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(
        boxes[1].text.startsWith(QStringLiteral("[mailto:velin@example.com]を開くメールソフトが見つかりません。")));
}

TEST_F(HelpTest, TypedTextIsAnAddressOrAWordToSearch)
{
    const struct {
        const char* typed;
        const char* url;
    } cases[] = {
        {"https://example.com/", "https://example.com/"},
        {"www.example.com", "http://www.example.com"},
        {"qrc:/help/play.html", "qrc:/help/play.html"},
        {"velin:help/play.html", "qrc:/help/play.html"},
        {"Velin:help/play.html#drag", "qrc:/help/play.html#drag"},
        {"/tmp/a.html", "file:///tmp/a.html"},
        {"ドラッグ", ""},
        {"two words", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmBrowser::AddressOf(QString::fromUtf8(c.typed)), QUrl(QString::fromUtf8(c.url))) << c.typed;

    frmBrowser& web = BrowserForm();
    web.txtAddress->setText(QStringLiteral("ドラッグ"));
    web.txtAddress_Enter();
    // The search for the word renders a results page in the window that links play.html and not
    // format.html, and nothing is handed out.
    const QString html = web.webBrowser->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("qrc:/help/play.html"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("format.html")));
    EXPECT_TRUE(handedOut.isEmpty());
}

} // namespace
