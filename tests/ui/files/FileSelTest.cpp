/*
 * Drives the file picker form against a temporary question folder, clicking its lists and buttons
 * directly and checking what it shows, what it chose and what it wrote into the session and
 * settings. Each test gets the one shared form from FileSelForm and resets its folder and question
 * setup through Form() before use. Message boxes and modal forms go through platform.dialogs, so a
 * test reads back the boxes shown and scripts what a modal form does while it is open. In Check
 * mode the same form is accepted twice, once for the first file of a range and once for the last.
 */
#include "BoardFixture.h"
#include "platform/Colors.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velin;
using namespace velin::test;

namespace {

// Form() returns the shared picker after resetting its folder and question setup, so a loop that
// reopens it starts each pass from the same listing.
class FileSel : public BoardTest {
protected:
    frmFileSel& Form()
    {
        frmFileSel& f = FileSelForm(settings, session, sizes);
        f.SetFolder(questions.Path());
        f.ConfigureForQuestion();
        return f;
    }
    // Clicks the file of that name in the file list.
    static void ClickFile(frmFileSel& f, const QString& name)
    {
        // An exact match that must find exactly one item; a missing or duplicate name fails the
        // assertion, which stops only this helper and not the calling test.
        const auto items = f.filFile->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        f.filFile->setCurrentItem(items.first());
        // The click handler is called directly, as a mouse click on the list would call it, so the
        // preview and the name boxes update.
        f.filFile_Click();
    }
};

// Five files but only three listed: other.dat has no known family prefix and nono004.txt has the
// wrong extension; the expected order kabQue, nono, VELIN sorts the names without regard to case.
TEST_F(FileSel, ListsQuestionFilesOfEveryFamilyIgnoringCase)
{
    for (const char* name : {"nono001.dat", "VELIN002.DAT", "kabQue003.dat", "other.dat", "nono004.txt"})
        questions.WriteAnsi(QString::fromLatin1(name), {"x"});
    frmFileSel& f = Form();
    QStringList listed;
    for (int i = 0; i < f.filFile->count(); ++i)
        listed << f.filFile->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"kabQue003.dat", "nono001.dat", "VELIN002.DAT"}));
}

TEST_F(FileSel, HiddenFoldersAreListedAndTheGamesQuestionFolderIsOneChoiceAway)
{
    // The default question folder lives under ~/.local/share: a person who
    // climbed above it must find the way back without typing a path.
    const QString hidden = questions.Path() + QStringLiteral(".local/");
    // HomeFolder is set inside the hidden folder so the home entry of the drive box leads there,
    // and one file in it shows that the form arrived.
    QDir().mkpath(hidden + QStringLiteral("share"));
    settings.HomeFolder = hidden + QStringLiteral("share/");
    {
        QFile f(settings.HomeFolder + QStringLiteral("velin001.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    frmFileSel& f = Form();
    // The hidden .local folder must appear in the folder list rather than being dropped for its
    // leading dot.
    EXPECT_EQ(f.DirFile->findItems(QStringLiteral(".local"), Qt::MatchEndsWith).size(), 1);

    // From the root, picking the home entry by its text and calling DrvFile_Change must land in
    // HomeFolder, which holds just velin001.dat.
    f.SetFolder(QStringLiteral("/"));
    const int home = f.DrvFile->findText(QStringLiteral("べりんの問題フォルダー"));
    ASSERT_GE(home, 0);
    f.DrvFile->setCurrentIndex(home);
    f.DrvFile_Change();
    ASSERT_EQ(f.filFile->count(), 1);
    EXPECT_EQ(f.filFile->item(0)->text(), QStringLiteral("velin001.dat"));
}

TEST_F(FileSel, PreviewShowsHintAndStarsAndReportsUnreadableFiles)
{
    questions.WriteAnsi(QStringLiteral("nono001.dat"),
                        QuestionLines({"1"}, {"1"}, QStringLiteral("ちいさな点"), QStringLiteral("点"), QString(), 9));
    // A file of a single line cannot be read as a question, so clicking it must raise the read
    // box.
    questions.WriteAnsi(QStringLiteral("nono002.dat"), {QStringLiteral("だけ")});
    frmFileSel& f = Form();
    ClickFile(f, QStringLiteral("nono001.dat"));
    EXPECT_EQ(f.lblTitleName->text(), QStringLiteral("ちいさな点"));
    EXPECT_EQ(f.lblNandoMark->text(), QStringLiteral("★★★★★★★★"));
    // Both name boxes take the full path of the clicked file.
    EXPECT_EQ(f.txtFileName[0]->text(), questions.File(QStringLiteral("nono001.dat")));
    EXPECT_EQ(f.txtFileName[1]->text(), f.txtFileName[0]->text());
    EXPECT_TRUE(platform.dialogs.Boxes().empty());

    ClickFile(f, QStringLiteral("nono002.dat"));
    // The readable file raised no box, so the only box here comes from nono002.
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("ファイル読込"));
    EXPECT_EQ(platform.dialogs.Boxes()[0].text,
              QStringLiteral("[") + questions.File(QStringLiteral("nono002.dat")) + QStringLiteral("]を読めません。"));
    // A failed read leaves the preview of the last readable file in place.
    EXPECT_EQ(f.lblTitleName->text(), QStringLiteral("ちいさな点")); // kept
}

TEST_F(FileSel, ReturnOnTheFocusedSelectButtonChoosesTheFile)
{
    questions.WriteAnsi(QStringLiteral("nono001.dat"), QuestionLines({"1"}, {"1"}));
    frmFileSel& f = Form();
    f.show();
    // The window must be active for setFocus and the key click to reach cmdOk; Return is sent as a
    // key, so this checks the keyboard path rather than cmdOk_Click.
    QApplication::setActiveWindow(&f);
    ClickFile(f, QStringLiteral("nono001.dat"));
    f.cmdOk->setFocus();
    QTest::keyClick(f.cmdOk, Qt::Key_Return);
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(f.Chosen(), questions.File(QStringLiteral("nono001.dat")));
}

TEST_F(FileSel, OnlyDatInOneCaseIsAccepted)
{
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {{"NONO001.DAT", true}, {"nono002.dat", true}, {"nono003.Dat", false}};
    for (const Case& c : cases) {
        questions.WriteAnsi(QString::fromLatin1(c.name), {"x"});
        frmFileSel& f = Form();
        f.show();
        // The log is cleared on each pass so Boxes() counts only this case's box.
        platform.dialogs.log.clear();
        f.txtFileName[0]->setText(questions.File(QString::fromLatin1(c.name)));
        f.cmdOk_Click();
        EXPECT_EQ(f.isHidden(), c.accepted) << c.name;
        EXPECT_EQ(f.Chosen().has_value(), c.accepted) << c.name;
        if (!c.accepted) {
            ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
            EXPECT_EQ(platform.dialogs.Boxes()[0].text,
                      QStringLiteral("ファイル名の指定が違います。\n再度ファイル名を設定して下さい。！"));
            EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("問題ファイル指定"));
        } else {
            // An accepted name also stores its folder as the question folder.
            EXPECT_EQ(settings.QuestionFolder, questions.Path());
        }
    }
}

TEST_F(FileSel, ModeOptionsIgnoreTheFirstClickAndSetTheMode)
{
    frmFileSel& f = Form(); // setting the initial option took the first click
    f.optMode[0]->setChecked(true);
    // Checking the first option and calling its handler sets all three mode fields to Man.
    f.optMode_Click(0);
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    EXPECT_EQ(session.DefaultSolveMode, SolveMode::Man);
    EXPECT_EQ(session.ResumeSolveMode, SolveMode::Man);
    // The third option sets Check mode, which turns the title and label into the start-file prompt
    // without an underline.
    f.optMode_Click(2);
    EXPECT_EQ(session.SolveMode, SolveMode::Check);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ファイル名の指定"));
    EXPECT_EQ(f.lblTitleName->text(), QStringLiteral("開始ファイル名の指定"));
    EXPECT_FALSE(f.lblTitleName->font().underline());
}

// In Check mode the first OK keeps the form open and relabels it for the last file; the second OK
// closes it and splits the range out of the two names, e.g. nono005 to nono012 gives 5 and 12, a
// width of 3 digits and the prefix path plus nono, while velin05 to velin09 gives 5, 9 and width
// 2.
TEST_F(FileSel, BatchRangeIsPickedInTwoSteps)
{
    struct Case {
        const char* first;
        const char* last;
        int firstNo, lastNo, width;
        const char* prefix;
    } cases[] = {{"nono005.dat", "nono012.dat", 5, 12, 3, "nono"}, {"velin05.dat", "velin09.dat", 5, 9, 2, "velin"}};
    for (const Case& c : cases) {
        questions.WriteAnsi(QString::fromLatin1(c.first), {"x"});
        questions.WriteAnsi(QString::fromLatin1(c.last), {"x"});
        // Mode and pick counters are reset on each pass so every case starts at the first pick.
        session.SolveMode = SolveMode::Check;
        session.CheckPickStep = 0;
        session.CheckCount = 0;
        frmFileSel& f = Form();
        f.show();
        ClickFile(f, QString::fromLatin1(c.first));
        f.cmdOk_Click();
        EXPECT_FALSE(f.isHidden()) << "stays open for the last file";
        EXPECT_EQ(f.lblTitleName->text(), QStringLiteral("終了ファイル名の指定"));
        ClickFile(f, QString::fromLatin1(c.last));
        f.cmdOk_Click();
        EXPECT_TRUE(f.isHidden());
        EXPECT_EQ(session.CheckFirstNo, c.firstNo);
        EXPECT_EQ(session.CheckFileNo, c.firstNo);
        EXPECT_EQ(session.CheckLastNo, c.lastNo);
        EXPECT_EQ(session.CheckNumberWidth, c.width);
        EXPECT_EQ(session.CheckPathPrefix, questions.Path() + QString::fromLatin1(c.prefix));
        // The file chosen is the first of the range, and CheckFileNo starts at its number.
        EXPECT_EQ(f.Chosen(), questions.File(QString::fromLatin1(c.first)));
        EXPECT_EQ(session.CheckCount, 2);
    }
}

TEST_F(FileSel, CancelAndTheCloseBoxChooseNothing)
{
    // A mixed-case .Dat name is refused, as the test above shows, so the OK before the cancel
    // leaves the form open.
    questions.WriteAnsi(QStringLiteral("nono003.Dat"), {"x"});
    for (int viaCloseBox = 0; viaCloseBox < 2; ++viaCloseBox) {
        frmFileSel& f = Form();
        f.show();
        // Mid-batch counters are set so the cancel can be seen to reset them to zero.
        session.CheckPickStep = 2;
        session.CheckCount = 1;
        // A refused name first, then the cancel.
        f.txtFileName[0]->setText(questions.File(QStringLiteral("nono003.Dat")));
        f.cmdOk_Click();
        // Pass 0 cancels by the button and pass 1 by close(); both must clear the choice and the
        // counters.
        if (viaCloseBox)
            f.close();
        else
            f.CmdCancel_Click();
        EXPECT_TRUE(f.isHidden());
        EXPECT_FALSE(f.Chosen().has_value());
        EXPECT_EQ(session.CheckPickStep, 0);
        EXPECT_EQ(session.CheckCount, 0);
    }
}

TEST_F(FileSel, OpenCommandLoadsTheChosenQuestionAndFocusesStart)
{
    WriteQuestion(QStringLiteral("nono001.dat"), {"#.", ".#"});
    session.SolveMode = SolveMode::Man;
    session.DefaultSolveMode = SolveMode::Man;
    frmNono& b = Board();
    // A pending colour change and a form colour are set so the load can be seen to apply the
    // colour and clear the pending flag.
    b.Options().ColorChangePending = true;
    settings.FormColor = Rgb(200, 230, 255);
    // The picker is shown modally, so the script runs while it is open: it checks the title, picks
    // the file and accepts.
    platform.dialogs.modalScripts.push_back([&](QWidget* form) {
        auto* f = static_cast<frmFileSel*>(form);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("問題ファイルを指定"));
        ClickFile(*f, QStringLiteral("nono001.dat"));
        f->cmdOk_Click();
    });
    // Cleared so that only this opening's pointer moves are recorded.
    platform.screen.pointerMoves.clear();
    b.MenuFileOpen_Click();
    EXPECT_EQ(session.question.QuestionPath, questions.File(QStringLiteral("nono001.dat")));
    EXPECT_EQ(session.question.RowCount, 2);
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_TRUE(session.InputSwitch);
    EXPECT_EQ(b.DrawingSurface().BackColor, settings.FormColor);
    EXPECT_FALSE(b.Options().ColorChangePending);
    EXPECT_EQ(b.DrawingSurface().FillColor, QBColor(2));
    ASSERT_FALSE(platform.screen.pointerMoves.empty());
    // Pointer onto the start button last.
    const QPointF last = platform.screen.pointerMoves.back();
    // The last move's x is the start button's left, plus the form's left, plus half the button's
    // width, all in Twips units.
    EXPECT_NEAR(last.x(), Twips::ControlLeft(b.StartButton()) + b.FormLeft() + Twips::ControlWidth(b.StartButton()) / 2,
                1e-6);

    // Cancelling loads nothing and leaves Start disabled.
    platform.dialogs.modalScripts.push_back([](QWidget* form) { static_cast<frmFileSel*>(form)->CmdCancel_Click(); });
    // The second opening is cancelled: the question path is emptied and Start is disabled again.
    b.MenuFileOpen_Click();
    EXPECT_TRUE(session.question.QuestionPath.isEmpty());
    EXPECT_FALSE(b.StartButton()->isEnabled());
}

// Where the pointer first goes depends on the folder's set: a nono000 file sends it to the middle
// of the file list, a kabQue000 file to the folder list.
TEST_F(FileSel, PointerGoesToTheFileListForANonoSet)
{
    struct Case {
        const char* first;
        bool onFiles;
    } cases[] = {{"nono000.dat", true}, {"kabQue000.dat", false}};
    for (const Case& c : cases) {
        // A fresh folder on each pass, so each holds only its one file.
        TempFolder folder;
        folder.WriteAnsi(QString::fromLatin1(c.first), {"x"});
        settings.QuestionFolder = folder.Path();
        platform.screen.pointerMoves.clear();
        platform.dialogs.modalScripts.push_back(
            [](QWidget* form) { static_cast<frmFileSel*>(form)->CmdCancel_Click(); });
        Board().MenuFileOpen_Click();
        ASSERT_FALSE(platform.screen.pointerMoves.empty());
        // This is the same form the menu command showed and the script cancelled, so its controls'
        // positions can be read here.
        frmFileSel& f = FileSelForm(settings, session, sizes);
        QWidget* target = c.onFiles ? static_cast<QWidget*>(f.filFile) : static_cast<QWidget*>(f.DirFile);
        const double x = Twips::ControlLeft(target) + Twips::Left(&f) + Twips::ControlWidth(target) / 2;
        EXPECT_NEAR(platform.screen.pointerMoves.front().x(), x, 1e-6) << c.first;
    }
}

} // namespace
