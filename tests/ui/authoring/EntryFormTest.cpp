/*
 * Drives the question-entry form, frmEntry, the way a person would. Each test opens a form for a
 * job mode, types a question and its clues with Fill, and clicks Register, Load or Cancel. It then
 * checks the message boxes recorded by platform.dialogs, the files in the questions folder, and
 * the session and settings the form changes. A box's answer or a modal form's script must be
 * queued in platform.dialogs before the click that shows it. The board-level tests go through
 * Board().MenuQuestionEntry_Click, whose modal form runs the queued script and is unloaded when it
 * returns.
 */
#include "BoardFixture.h"
#include "platform/Twips.h"
#include "puzzle/QuestionFile.h"
#include "ui/authoring/PreviewPicture.h"
#include "ui/authoring/frmEntry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace velin;
using namespace velin::test;

namespace {

// Fixture for the entry form on top of BoardTest. TearDown unloads the form first, so that a form
// built from the fixture's settings and session is gone before BoardTest tears those down.
class Entry : public BoardTest {
protected:
    void TearDown() override
    {
        UnloadEntryForm();
        BoardTest::TearDown();
    }
    // A fresh form for `jobMode`.
    frmEntry& Open(JobMode jobMode = JobMode::Append)
    {
        // Any earlier form is unloaded so EntryForm builds a new one. JobMode is set before that,
        // because the form lays itself out for the mode it finds (full for Append, compact for
        // Private).
        UnloadEntryForm();
        session.JobMode = jobMode;
        return EntryForm(settings, session, sizes);
    }
    // Types the values of a question and its clues, leaving the count boxes
    // as a person does.
    static void Fill(frmEntry& f, const QString& file, const QStringList& rows, const QStringList& columns,
                     const QString& title = QStringLiteral("さかな"), const QString& answer = QStringLiteral("イルカ"))
    {
        // The title and answer go in as typed; the register test shows "！" and "でした。" appended to
        // them in the written file.
        f.txtTitle->setText(title);
        f.txtAnswer->setText(answer);
        // The difficulty is always 2 here, which Private turns into two stars.
        f.txtNando->setText(QStringLiteral("2"));
        f.txtLine->setText(QString::number(rows.size()));
        f.txtColumn->setText(QString::number(columns.size()));
        // setText does not move focus, so the count boxes' focus-loss handler is called by hand;
        // it sizes the clue grid before the cells below are set.
        f.txtCount_LostFocus();
        // Grid cells are 1-based: row clues go in grid column 1 and column clues in grid column 2,
        // one clue line per grid row.
        for (int i = 0; i < rows.size(); ++i)
            f.grid.SetCell(i + 1, 1, rows.at(i));
        for (int i = 0; i < columns.size(); ++i)
            f.grid.SetCell(i + 1, 2, columns.at(i));
        f.txtFile->setText(file);
    }
    // Texts of the message boxes shown so far, in order, for tests that only check wording.
    QStringList Boxes() const
    {
        QStringList texts;
        for (const auto& box : platform.dialogs.Boxes())
            texts << box.text;
        return texts;
    }
    // Files only, no folders, so the "other" subfolder made by one test does not count; tests
    // compare this list before and after to show nothing was written.
    QStringList QuestionFiles() const { return QDir(questions.Path()).entryList(QDir::Files); }
};

// A 2 x 3 picture: .#. / ###
const QStringList kRows{"1", "3"};
// Row clues 1 and 3 and column clues 1, 2, 1 give the picture .#. over ###: the middle column
// holds the two filled cells.
const QStringList kColumns{"1", "2", "1"};

} // namespace

TEST_F(Entry, RegisterWritesTheQuestionTheGameReadsAndListsIt)
{
    // Pointing the file picker at the questions folder lets its list be searched for the new file
    // at the end.
    FileSelForm(settings, session, sizes).SetFolder(questions.Path());
    frmEntry& f = Open();
    Fill(f, QStringLiteral("007"), kRows, kColumns);
    f.cmdSet_Click();

    EXPECT_TRUE(platform.dialogs.Boxes().empty());
    EXPECT_TRUE(f.ClosingByProgram);
    EXPECT_EQ(session.JobMode, JobMode::Append);
    // The name is the prefix kabQue, the three digits typed and .dat; for "007" that is
    // kabQue007.dat.
    const QString path = questions.File(QStringLiteral("kabQue007.dat"));
    EXPECT_EQ(session.question.QuestionPath, path);
    // The line order is title, answer, an empty comment, difficulty 2, rows 2, columns 3, then the
    // two row clues and the three column clues, each ended by CR LF.
    EXPECT_EQ(questions.ReadBytes(QStringLiteral("kabQue007.dat")),
              QByteArray::fromHex("82b382a982c88149") + "\r\n" +        // さかな！
                  QByteArray::fromHex("8343838b834a82c582b582bd8142") + // イルカでした。
                  "\r\n\r\n2\r\n2\r\n3\r\n1\r\n3\r\n1\r\n2\r\n1\r\n");
    // Reading the file back through the game's own reader shows the appended "！" and "でした。" are
    // kept, and that the sizes survive.
    const auto back = QuestionFile::Read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Title, QStringLiteral("さかな！"));
    EXPECT_EQ(back->Answer, QStringLiteral("イルカでした。"));
    EXPECT_EQ(back->RowCount, 2);
    EXPECT_EQ(back->ColumnCount, 3);
    // A new picker form lists the registered file, so the picker rereads the folder.
    EXPECT_FALSE(FileSelForm(settings, session, sizes)
                     .filFile->findItems(QStringLiteral("kabQue007.dat"), Qt::MatchExactly)
                     .isEmpty());

    // The hint list shows no number above 900, nor four digits: such a
    // number is refused and nothing is written.
    const QStringList before = QuestionFiles();
    // "1234" is four digits and "901" is above 900. Each is refused with the range box, and the
    // number box is emptied.
    for (const char* number : {"1234", "901"}) {
        frmEntry& g = Open();
        Fill(g, QString::fromLatin1(number), kRows, kColumns);
        g.cmdSet_Click();
        EXPECT_EQ(platform.dialogs.Boxes().back().text,
                  QStringLiteral("【ファイル番号】が範囲外です（000～900）。再設定して下さい。"));
        EXPECT_TRUE(g.txtFile->text().isEmpty());
        EXPECT_EQ(QuestionFiles(), before) << number;
    }
}

// A puzzle registered while the hint list is kept in memory is in it at the
// next opening: the list is built again.
TEST_F(Entry, ARegisteredPuzzleIsInTheHintListAtOnce)
{
    // The hint list is loaded, filled by its wait timer and returned from. HintListResume shows it
    // is kept in memory for the next opening.
    HintListForm(settings, session).Form_Load();
    HintListForm(settings, session).tmrWait_Timer();
    HintListForm(settings, session).cmdReturn_Click();
    ASSERT_TRUE(session.HintListResume);
    const int listedBefore = HintListForm(settings, session).lstHint->count();

    frmEntry& f = Open();
    Fill(f, QStringLiteral("580"), kRows, kColumns);
    f.cmdSet_Click();
    // The file name is built from settings.QuestionPrefix, so the check holds whatever prefix the
    // fixture uses.
    ASSERT_TRUE(QFile::exists(questions.File(settings.QuestionPrefix + QStringLiteral("580.dat"))));
    HintListForm(settings, session).Form_Load();
    // Whether the reload waits on its timer depends on the form; the timer is run only when it was
    // started.
    if (HintListForm(settings, session).tmrWait.isActive())
        HintListForm(settings, session).tmrWait_Timer();
    ASSERT_EQ(HintListForm(settings, session).lstHint->count(), listedBefore + 1);
    // Compared in lower case, so the check holds whatever letter case the prefix has.
    EXPECT_EQ(HintListForm(settings, session).Memory().Entries().back().FileName.toLower(),
              QStringLiteral("kabque580.dat"));
}

// Nothing is written for a refused registration: whatever would make a file
// the game cannot read back (or shows with eight stars) is refused with the
// box or the clue line named and focused.
TEST_F(Entry, RefusalsNameTheBoxAndKeepTheFormOpen)
{
    // Each case starts from a valid Fill and spoils one value. row and col give the clue cell the
    // refusal makes current, and 0 means the focus goes to a box. For example, "3" in column 2
    // cannot fit two rows, and "1/1/1" needs five cells in a three-column row.
    struct Case {
        const char* name;
        void (*spoil)(frmEntry&);
        QString text;
        const char* focus;
        int row; // the clue cell made current, 0 for a box
        int col;
    };
    const Case cases[] = {
        {"file number 7", [](frmEntry& f) { f.txtFile->setText("7"); },
         QStringLiteral("【ファイル番号】が範囲外です。再設定して下さい。"), "txtFile", 0, 0},
        {"hint typed and emptied", [](frmEntry& f) { f.txtTitle->setText(""); },
         QStringLiteral("【タイトル】が未設定です。再設定して下さい。"), "txtTitle", 0, 0},
        {"a clue left empty", [](frmEntry& f) { f.grid.SetCell(2, 2, ""); },
         QStringLiteral("【縦・横方向データ】が未設定です。再設定して下さい。"), "txtData", 0, 0},
        {"an emoji in a clue", [](frmEntry& f) { f.grid.SetCell(1, 1, QStringLiteral("1🙂")); },
         QStringLiteral("【縦・横方向データ】の行(横方向)"
                        "1番目に登録できない文字「🙂」があります。再設定して下さい。"),
         "txtData", 1, 1},
        {"an emoji in the answer", [](frmEntry& f) { f.txtAnswer->setText(QStringLiteral("🐬")); },
         QStringLiteral("【答　え】に登録できない文字「🐬」があります。再設定して下さい。"), "txtAnswer", 0, 0},
        {"a run longer than its column", [](frmEntry& f) { f.grid.SetCell(2, 2, QStringLiteral("3")); },
         QStringLiteral("【縦・横方向データ】の桁(縦方向)2番目が縦方向枠数に収まりません。再設定して下さい。"),
         "txtData", 2, 2},
        {"letters the reader takes for an empty line", [](frmEntry& f) { f.grid.SetCell(1, 1, QStringLiteral("abc")); },
         QStringLiteral(
             "【縦・横方向データ】の行(横方向)1番目に数字と「/」以外の文字「a」があります。再設定して下さい。"),
         "txtData", 1, 1},
        {"a blank for the slash", [](frmEntry& f) { f.grid.SetCell(3, 2, QStringLiteral("1 1")); },
         QStringLiteral("【縦・横方向データ】の桁(縦方向)3番目に数字と「/」以外の空白があります。再設定して下さい。"),
         "txtData", 3, 2},
        {"runs and blanks longer than the row", [](frmEntry& f) { f.grid.SetCell(2, 1, QStringLiteral("1/1/1")); },
         QStringLiteral("【縦・横方向データ】の行(横方向)2番目が横方向枠数に収まりません。再設定して下さい。"),
         "txtData", 2, 1},
        {"a comment the reader takes for the difficulty",
         [](frmEntry& f) { f.txtComment->setText(QStringLiteral("だい2")); },
         QStringLiteral("【コメント】は２文字以上で、数字以外の文字で終えて下さい。再設定して下さい。"), "txtComment",
         0, 0},
        {"difficulty 43", [](frmEntry& f) { f.txtNando->setText(QStringLiteral("43")); },
         QStringLiteral("【難易度】が範囲外です。再設定して下さい。"), "txtNando", 0, 0},
        {"61 rows", [](frmEntry& f) { f.txtLine->setText(QStringLiteral("61")); },
         QStringLiteral("【行(縦方向)枠数】が範囲外です。再設定して下さい。"), "txtLine", 0, 0},
        {"a hint of 8,240 bytes", [](frmEntry& f) { f.txtTitle->setText(QString(4100, QChar(0x3042))); },
         QStringLiteral("【タイトル】が長すぎます。再設定して下さい。"), "txtTitle", 0, 0},
    };
    // The form is shown and made active so QApplication::focusWidget can report where the refusal
    // put the focus.
    for (const Case& c : cases) {
        frmEntry& f = Open();
        f.show();
        QApplication::setActiveWindow(&f);
        Fill(f, QStringLiteral("010"), kRows, kColumns);
        c.spoil(f);
        // The log is cleared after Fill, so the one box counted is the refusal itself.
        platform.dialogs.log.clear();
        f.cmdSet_Click();
        ASSERT_EQ(platform.dialogs.Boxes().size(), 1u) << c.name;
        const auto box = platform.dialogs.Boxes().front();
        EXPECT_EQ(box.text, c.text) << c.name;
        EXPECT_EQ(box.title, QStringLiteral("登録データ再設定")) << c.name;
        EXPECT_EQ(box.icon, Dialogs::Icon::Exclamation) << c.name;
        EXPECT_FALSE(f.ClosingByProgram) << c.name;
        EXPECT_FALSE(f.isHidden()) << c.name;
        ASSERT_TRUE(QApplication::focusWidget()) << c.name;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.name;
        EXPECT_TRUE(QuestionFiles().isEmpty()) << c.name;
        if (c.row > 0) {
            EXPECT_EQ(f.grid.CurrentRow(), c.row) << c.name;
            EXPECT_EQ(f.grid.CurrentCol(), c.col) << c.name;
            // For a clue refusal, the edit box carries the text of the cell made current, ready to
            // be corrected.
            EXPECT_EQ(f.txtData->text(), f.grid.Cell(c.row, c.col)) << c.name;
        }
    }
}

// KABQUE020.dat is found as the file for number 020 although the form builds kabQue020.dat. No
// leaves its contents alone.
TEST_F(Entry, OverwriteQuestionFindsAFileThatDiffersInLetterCase)
{
    questions.WriteAnsi(QStringLiteral("KABQUE020.dat"), {"old"});
    frmEntry& f = Open();
    Fill(f, QStringLiteral("020"), kRows, kColumns);
    platform.dialogs.answers.push_back(Dialogs::Answer::No);
    f.cmdSet_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].text, QStringLiteral("ファイルが既に存在します。上書きして宜しいですか！"));
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("ファイルの上書き確認"));
    EXPECT_EQ(platform.dialogs.Boxes()[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_FALSE(f.ClosingByProgram);
    EXPECT_EQ(questions.ReadBytes(QStringLiteral("KABQUE020.dat")), QByteArray("old\r\n"));

    // Yes writes over the same file: the folder still holds the single upper-case name, with no
    // second file beside it, and the game can read it.
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    f.cmdSet_Click();
    EXPECT_TRUE(f.ClosingByProgram);
    EXPECT_EQ(QuestionFiles(), QStringList{QStringLiteral("KABQUE020.dat")});
    EXPECT_TRUE(QuestionFile::Read(questions.File(QStringLiteral("KABQUE020.dat"))));
}

TEST_F(Entry, AFailedWriteIsReportedAndTheFormKeepsTheWork)
{
    // A subfolder that was never created, so the write fails.
    settings.QuestionFolder = questions.File(QStringLiteral("missing/"));
    frmEntry& f = Open();
    Fill(f, QStringLiteral("030"), kRows, kColumns);
    f.cmdSet_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("ファイル書込"));
    EXPECT_TRUE(platform.dialogs.Boxes()[0].text.contains(QStringLiteral("kabQue030.dat")));
    EXPECT_FALSE(f.ClosingByProgram);
    // The clue grid and the boxes keep what was typed, so the author can try again.
    EXPECT_EQ(f.grid.Cell(2, 1), QStringLiteral("3"));
    EXPECT_EQ(f.txtTitle->text(), QStringLiteral("さかな"));
}

TEST_F(Entry, TheAppendJobTestSolvesTheNewQuestion)
{
    // The script runs when the board shows the entry form modally; registering closes the form and
    // the menu command goes on.
    platform.dialogs.modalScripts.push_back([](QWidget* form) {
        auto& f = static_cast<frmEntry&>(*form);
        Fill(f, QStringLiteral("007"), kRows, kColumns);
        f.cmdSet_Click();
    });
    Board().MenuQuestionEntry_Click();
    // The form is unloaded once the job returns, and the new question is loaded with its appended
    // "！".
    EXPECT_EQ(EntryFormIfLoaded(), nullptr);
    EXPECT_EQ(session.question.QuestionPath, questions.File(QStringLiteral("kabQue007.dat")));
    EXPECT_EQ(session.question.QuestionTitle, QStringLiteral("さかな！"));
    // The Append job sets the solver to Pc for the test solve, and Start is offered.
    EXPECT_EQ(session.SolveMode, SolveMode::Pc);
    EXPECT_TRUE(Board().StartButton()->isEnabled());

    Board().cmdStart_Click();
    EXPECT_EQ(EndMsgForm().lblComent->text(), QStringLiteral("問題の追加登録処理が全て終了しました。"));
    EXPECT_EQ(EndMsgForm().lblMessage->text(), QStringLiteral("終　　了"));
    // The two cells checked are the filled middle cell and the empty first cell of the top row .#.
    EXPECT_EQ(Board().Puzzle().Board[1][2], 2);
    EXPECT_EQ(Board().Puzzle().Board[1][1], 1);
}

TEST_F(Entry, AQuestionThatCannotBeReadBackEndsTheJobWithoutATestSolve)
{
    // Man is both the default and the current mode, so the check at the end shows the mode left
    // unchanged.
    session.DefaultSolveMode = SolveMode::Man;
    session.SolveMode = SolveMode::Man;
    platform.dialogs.modalScripts.push_back([this](QWidget* form) {
        auto& f = static_cast<frmEntry&>(*form);
        Fill(f, QStringLiteral("007"), kRows, kColumns);
        f.cmdSet_Click();
        // Something spoils the file before the board reads it back.
        questions.WriteAnsi(QStringLiteral("kabQue007.dat"), {"x"});
    });
    Board().MenuQuestionEntry_Click();
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes().at(0).endsWith(QStringLiteral("' を読めません ")));
    // No Start that would solve the board shown before and report the
    // registration as done.
    EXPECT_FALSE(Board().StartButton()->isEnabled());
    // The job falls back to Play, and the solve mode stays as it was rather than being switched to
    // Pc.
    EXPECT_TRUE(session.JobMode == JobMode::Play);
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
}

// 15 rows and 20 columns, the column clues typed with Enter down to row 13:
// the grid shows rows 6 to 13, the row being typed and the one just typed.
TEST_F(Entry, TheClueGridKeepsTheTypedCellInView)
{
    frmEntry& f = Open();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // shown is how many whole rows fit the grid's viewport. At least two are needed so that the
    // typed row and the next can both be in view.
    const int rowHeight = f.grdData->verticalHeader()->defaultSectionSize();
    const int shown = f.grdData->viewport()->height() / rowHeight;
    ASSERT_GE(shown, 2);
    EXPECT_EQ(f.grid.VisibleRows(), shown);
    // Fifteen row clues of "1" and twenty empty column clues. Typing starts in the column clues,
    // at grid row 1 of grid column 2.
    Fill(f, QStringLiteral("050"), QStringList(15, "1"), QStringList(20, QString()));
    f.grid.MakeCurrent(1, 2);
    f.ShowGrid();
    f.txtData->setFocus();
    const auto inView = [&f](int row) {
        // Grid rows are 1-based and the model is 0-based, hence row - 1; model column 1 is the
        // column clues.
        const QRect cell = f.grdData->visualRect(f.grdData->model()->index(row - 1, 1));
        return f.grdData->viewport()->rect().contains(cell);
    };
    for (int row = 1; row <= 13; ++row) {
        QTest::keyClicks(f.txtData, QStringLiteral("1"));
        QTest::keyClick(f.txtData, Qt::Key_Return);
        EXPECT_TRUE(inView(row)) << "typed " << row;
        EXPECT_TRUE(inView(row + 1)) << "typing " << row + 1;
    }
    // After thirteen clues, each entered with Return, the current row is 14.
    EXPECT_EQ(f.grid.CurrentRow(), 14);
    // Scrolled away by the person, the next move brings the cell back.
    f.grdData->verticalScrollBar()->setValue(0);
    // Down moves to row 15 and scrolls back, so both the row moved to and the one left are in
    // view.
    QTest::keyClick(f.txtData, Qt::Key_Down);
    EXPECT_TRUE(inView(15));
    EXPECT_TRUE(inView(14));
}

// At 96 and 120 dpi (15 and 12 twips to the pixel) no control of either
// layout covers another; the folder note sits inside its frame, whose text
// fits it.
TEST_F(Entry, NoControlCoversAnotherAtEitherPixelSize)
{
    struct Screen {
        double tpp;
        int width;
        int height;
    };
    // 96 and 120 dpi, and a 640 x 480 screen narrower than the full layout.
    for (const Screen screen : {Screen{15, 1280, 1024}, Screen{12, 1280, 1024}, Screen{15, 640, 480}}) {
        // Twips per pixel is 15 at 96 dpi and 12 at 120 dpi; the screen size is given in pixels
        // and stored in twips.
        platform.screen.tppX = platform.screen.tppY = screen.tpp;
        platform.screen.width = screen.width * screen.tpp;
        platform.screen.height = screen.height * screen.tpp;
        for (const auto& [jobName, job] :
             {std::pair{"Append", JobMode::Append}, std::pair{"Private", JobMode::Private}}) {
            SCOPED_TRACE(screen.tpp);
            SCOPED_TRACE(screen.width);
            SCOPED_TRACE(jobName);
            frmEntry& f = Open(job);
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
            // The form's right edge, in twips, stays on the screen, including the 640-pixel one.
            EXPECT_LE(Twips::Left(&f) + Twips::Width(&f), platform.screen.width);
            const auto name = [](const QWidget* w) {
                const auto* label = qobject_cast<const QLabel*>(w);
                return (label ? label->text() : w->objectName()).toStdString();
            };
            QList<QWidget*> shown;
            // The folder label lies inside its frame on purpose, so both are left out of the
            // overlap check and tested on their own below.
            for (QWidget* w : f.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisible() && w != f.fraFolder && w != f.lblFolder)
                    shown << w;
            for (qsizetype i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(f.centralWidget()->rect().contains(shown[i]->geometry())) << name(shown[i]);
                for (qsizetype j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                        << name(shown[i]) << " / " << name(shown[j]);
                EXPECT_FALSE(shown[i]->geometry().intersects(f.fraFolder->geometry())) << name(shown[i]);
            }
            EXPECT_TRUE(f.fraFolder->geometry().contains(f.lblFolder->geometry()));
            // The wrapped text's bounding box inside the label's contents shows the folder text is
            // not clipped.
            const QRect text = QFontMetrics(f.lblFolder->font())
                                   .boundingRect(f.lblFolder->contentsRect(), Qt::TextWordWrap, f.lblFolder->text());
            EXPECT_TRUE(f.lblFolder->contentsRect().contains(text));
        }
    }
}

TEST_F(Entry, ACancelledJobLeavesTheShownQuestionAndModesAsTheyWere)
{
    session.DefaultSolveMode = SolveMode::Man;
    session.SolveMode = SolveMode::Man;
    session.InputSwitch = true;
    // A 3 x 2 picture is shown before the job, so the sizes after the cancel can be told from the
    // typed 9.
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), {"#.", ".#", "##"}, QStringLiteral("ねこ"))));
    const QuestionValues before = session.question;

    platform.dialogs.modalScripts.push_back([this](QWidget* form) {
        auto& f = static_cast<frmEntry&>(*form);
        // While the form is open the shown question has no title: the form starts from an empty
        // question.
        EXPECT_TRUE(session.question.QuestionTitle.isEmpty());
        f.txtTitle->setText(QStringLiteral("いぬ"));
        f.txtLine->setText(QStringLiteral("9"));
        f.close(); // the close box is Cancel
    });
    Board().MenuQuestionEntry_Click();
    EXPECT_TRUE(session.JobMode == JobMode::Play);
    EXPECT_EQ(session.question.QuestionTitle, before.QuestionTitle);
    EXPECT_EQ(session.question.AnswerName, before.AnswerName);
    EXPECT_EQ(session.question.Difficulty, before.Difficulty);
    // 3 rows and 2 columns come from the picture loaded before, not from the 9 typed.
    EXPECT_EQ(session.question.RowCount, 3);
    EXPECT_EQ(session.question.ColumnCount, 2);
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    EXPECT_TRUE(session.InputSwitch);
    // The picker's first mode option is still checked after the cancel.
    EXPECT_TRUE(FileSelForm(settings, session, sizes).optMode[0]->isChecked());
}

TEST_F(Entry, ACancelAfterEveryValueWasTypedStillPutsTheShownQuestionBack)
{
    // The form stores each box as it is typed; a cancel must not leave the
    // shown question with a title and sizes that were never registered.
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), {"#.", ".#", "##"}, QStringLiteral("ねこ"))));
    const QuestionValues before = session.question;
    platform.dialogs.modalScripts.push_back([](QWidget* form) {
        auto& f = static_cast<frmEntry&>(*form);
        f.txtTitle->setText(QStringLiteral("いぬ"));
        f.txtAnswer->setText(QStringLiteral("しば"));
        f.txtNando->setText(QStringLiteral("4"));
        f.txtLine->setText(QStringLiteral("9"));
        f.txtColumn->setText(QStringLiteral("8"));
        // Reset is the form's cancel command; it runs after every box has been typed and stored.
        f.cmdReset_Click();
    });
    Board().MenuQuestionEntry_Click();
    EXPECT_TRUE(session.JobMode == JobMode::Play);
    EXPECT_EQ(session.question.QuestionTitle, before.QuestionTitle);
    EXPECT_EQ(session.question.AnswerName, before.AnswerName);
    EXPECT_EQ(session.question.Difficulty, before.Difficulty);
    EXPECT_EQ(session.question.RowCount, before.RowCount);
    EXPECT_EQ(session.question.ColumnCount, before.ColumnCount);
}

TEST_F(Entry, ThePopupRunsTheJobOnceTheMenuHasClosed)
{
    // With a popup menu open, the command is not run at once but kept for the popup timer.
    Board().Session().PopupShown = true;
    Board().MenuQuestionEntry_Click();
    EXPECT_FALSE(Board().Session().PopupShown);
    // The command waits in PendingCommand, the timer is running and no box or form has been shown
    // yet.
    EXPECT_EQ(Board().Authoring().PendingCommand, PopupCommand::QuestionEntry);
    EXPECT_TRUE(Board().Menus().tmrPopup.isActive());
    EXPECT_TRUE(platform.dialogs.log.empty());

    bool shown = false;
    platform.dialogs.modalScripts.push_back([&shown, this](QWidget* form) {
        shown = form->objectName() == QLatin1String("frmEntry") && session.JobMode == JobMode::Append;
        static_cast<frmEntry*>(form)->cmdReset_Click();
    });
    // Firing the timer runs the deferred command: the entry form opens in Append mode, and Reset
    // closes it.
    Board().Menus().tmrPopup_Timer();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Board().Menus().tmrPopup.isActive());
    // Afterwards the timer is stopped, nothing is pending and the form is unloaded.
    EXPECT_FALSE(Board().Authoring().PendingCommand);
    EXPECT_EQ(EntryFormIfLoaded(), nullptr);
}

TEST_F(Entry, FullAndCompactLayouts)
{
    // The tolerance of 15 twips used below is one pixel at 96 dpi.
    platform.screen.captionPixels = 23;
    frmEntry& full = Open();
    EXPECT_EQ(full.windowTitle(), QStringLiteral("問題ファイル登録"));
    EXPECT_NEAR(Twips::Height(&full), 6420 * 1.04, 15);
    EXPECT_NEAR(Twips::Top(&full), 420, 15);
    EXPECT_NEAR(Twips::ControlTop(full.cmdSet), 240, 15);
    EXPECT_TRUE(full.cmdReference->isHidden());
    EXPECT_FALSE(full.grdData->isHidden());
    EXPECT_TRUE(full.lblAttention->isHidden());
    EXPECT_NEAR(Twips::ControlTop(full.txtFile), 5390, 15);
    // The grid's column width is in pixels; times 15 gives twips.
    EXPECT_NEAR(full.grdData->columnWidth(0) * 15.0, 3160, 15);
    EXPECT_NEAR(Twips::ControlHeight(full.filFile), 2000, 15);
    // The file list ends 40 twips above the bottom of the client area: its top plus its 2000-twip
    // height plus 40.
    EXPECT_NEAR(Twips::ControlTop(full.filFile) + 2040, full.ClientHeight(), 15);
    EXPECT_EQ(full.lblFile->text(), QStringLiteral("登録ファイル名は(kabQue番号.dat)固定。     番号３桁は"));
    EXPECT_EQ(full.cmdSet->text(), QStringLiteral("登　　録"));
    EXPECT_EQ(full.cmdSet->toolTip(), QStringLiteral("設定したデータを登録します"));
    EXPECT_EQ(full.lblTitle->buddy(), full.txtTitle);

    frmEntry& compact = Open(JobMode::Private);
    EXPECT_NEAR(Twips::Height(&compact), 4360 * 1.04, 15);
    EXPECT_NEAR(Twips::ControlTop(compact.cmdSet), 100, 15);
    EXPECT_FALSE(compact.cmdReference->isHidden());
    EXPECT_TRUE(compact.grdData->isHidden());
    EXPECT_FALSE(compact.lblAttention->isHidden());
    const double attention = Twips::ControlTop(compact.lblAttention);
    EXPECT_NEAR(Twips::ControlTop(compact.lblFolder) - attention, 610, 15);
    EXPECT_NEAR(Twips::ControlTop(compact.cmdFile) - attention, 1160, 15);
    EXPECT_NEAR(Twips::ControlHeight(compact.filFile), 1800, 15);
    // Private registers the values only, with their stars.
    Fill(compact, QStringLiteral("100"), {"1"}, {"1"});
    compact.cmdSet_Click();
    EXPECT_TRUE(compact.ClosingByProgram);
    EXPECT_EQ(session.JobMode, JobMode::Private);
    EXPECT_EQ(session.question.DifficultyMark, QStringLiteral("★★"));
    EXPECT_TRUE(QuestionFiles().isEmpty());

    // ReferenceOk takes the row count from the shown question. It opens as Private with the column
    // box disabled and the full layout's Register position.
    session.question.RowCount = 12;
    session.question.ColumnCount = 15;
    frmEntry& reference = Open(JobMode::ReferenceOk);
    EXPECT_EQ(session.JobMode, JobMode::Private);
    EXPECT_EQ(reference.txtLine->text(), QStringLiteral("12"));
    EXPECT_FALSE(reference.txtColumn->isEnabled());
    EXPECT_NEAR(Twips::ControlTop(reference.cmdSet), 240, 15);
    EXPECT_TRUE(reference.cmdReference->isHidden());

    frmEntry& again = Open(JobMode::Private);
    // The reference command switches the job to Reference and closes the form.
    again.cmdReference_Click();
    EXPECT_EQ(session.JobMode, JobMode::Reference);
    EXPECT_TRUE(again.ClosingByProgram);
}

TEST_F(Entry, FileListProposesTheNextNumberAndF12CyclesThePrefix)
{
    // With kabQue123.dat the only question, a double click proposes the next number, 124.
    questions.WriteAnsi(QStringLiteral("kabQue123.dat"), {"x"});
    frmEntry& f = Open();
    f.cmdFile_Click();
    EXPECT_FALSE(f.filFile->isHidden());
    EXPECT_TRUE(f.cmdFile->isHidden());
    ASSERT_EQ(f.filFile->count(), 1);
    platform.screen.pointerMoves.clear();
    f.filFile_DblClick(f.filFile->item(0)->text());
    EXPECT_EQ(f.txtFile->text(), QStringLiteral("124"));
    // The pointer is moved once, onto Register: half way across it and a third of the way down.
    ASSERT_EQ(platform.screen.pointerMoves.size(), 1u);
    // captionAndBar is the form's outer height minus its central widget's inner height, so the y
    // includes the caption and the menu bar.
    const double captionAndBar = Twips::Height(&f) - Twips::InnerHeight(f.centralWidget());
    EXPECT_NEAR(platform.screen.pointerMoves[0].x(),
                Twips::Left(&f) + Twips::ControlLeft(f.cmdSet) + Twips::ControlWidth(f.cmdSet) / 2, 1);
    EXPECT_NEAR(platform.screen.pointerMoves[0].y(),
                Twips::Top(&f) + captionAndBar + Twips::ControlTop(f.cmdSet) + Twips::ControlHeight(f.cmdSet) / 3, 1);

    settings.QuestionPrefix = QStringLiteral("velin");
    // The prefix changes on F12's release, not its press: from velin it goes to nono.
    QTest::keyRelease(f.txtFile, Qt::Key_F12);
    EXPECT_EQ(settings.QuestionPrefix, QStringLiteral("nono"));
    // The label pads the prefix: kabQue's 6 letters and 5 spaces, nono's 4 letters and 7 spaces,
    // both 11 characters.
    EXPECT_EQ(f.lblFile->text(), QStringLiteral("登録ファイル名は(nono番号.dat)固定。       番号３桁は"));
}

TEST_F(Entry, KeysOfTheBoxesAndTheEditor)
{
    frmEntry& f = Open();
    f.show();
    QApplication::setActiveWindow(&f);
    // Of "0819" only "1" stays, and the session's difficulty follows the box as it is typed.
    QTest::keyClicks(f.txtNando, QStringLiteral("0819"));
    EXPECT_EQ(f.txtNando->text(), QStringLiteral("1"));
    EXPECT_EQ(session.question.Difficulty, 1);
    // One digit: "43" cannot be typed.
    f.txtNando->clear();
    // Of "43" only the first digit stays, so a difficulty of 43 cannot be typed here.
    QTest::keyClicks(f.txtNando, QStringLiteral("43"));
    EXPECT_EQ(f.txtNando->text(), QStringLiteral("4"));
    EXPECT_EQ(session.question.Difficulty, 4);
    // The row box drops the letter and keeps 5, which sizes the grid below.
    QTest::keyClicks(f.txtLine, QStringLiteral("a5"));
    EXPECT_EQ(f.txtLine->text(), QStringLiteral("5"));

    struct Move {
        QLineEdit* from;
        QWidget* to;
    };
    // Return moves the focus along the boxes; from the file number it goes to Register.
    for (const Move& m :
         {Move{f.txtTitle, f.txtAnswer}, Move{f.txtAnswer, f.txtComment}, Move{f.txtComment, f.txtNando},
          Move{f.txtNando, f.txtLine}, Move{f.txtLine, f.txtColumn}, Move{f.txtFile, f.cmdSet}}) {
        m.from->setFocus();
        QTest::keyClick(m.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), m.to) << m.from->objectName().toStdString();
    }
    // The editor wants a puzzle of at least 2 x 2: the column count first.
    f.txtColumn->setText(QStringLiteral("1"));
    f.txtColumn->setFocus();
    QTest::keyClick(f.txtColumn, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtColumn);
    EXPECT_TRUE(f.txtColumn->text().isEmpty());

    QTest::keyClicks(f.txtColumn, QStringLiteral("3"));
    QTest::keyClick(f.txtColumn, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.txtData);
    // With 5 rows typed earlier and 3 columns, the grid has 5 clue lines.
    EXPECT_EQ(f.grid.GridLineCount, 5);
    QTest::keyClicks(f.txtData, QStringLiteral("3/1"));
    // Return stores the line in the current cell, moves to the next row and empties the edit box;
    // Up brings the stored text back.
    QTest::keyClick(f.txtData, Qt::Key_Return);
    EXPECT_EQ(f.grdData->item(0, 0)->text(), QStringLiteral("3/1"));
    EXPECT_EQ(f.grid.CurrentRow(), 2);
    EXPECT_TRUE(f.txtData->text().isEmpty());
    QTest::keyClick(f.txtData, Qt::Key_Up);
    EXPECT_EQ(f.txtData->text(), QStringLiteral("3/1"));
    // Blocked cells show their text in the grid.
    EXPECT_EQ(f.grdData->item(4, 1)->text(), ClueGrid::BlockedText);

    f.Menu_Coment_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("編集機能解説"));
    EXPECT_EQ(platform.dialogs.Boxes()[0].text, ClueGrid::HelpText());
    EXPECT_EQ(f.Menu_Paste->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    // The help menu opens the board's about box.
    f.MenuHelp_Ver->trigger();
    // The about box is shown through the dialogs, which log it by its form name.
    EXPECT_EQ(platform.dialogs.log.back().text, QStringLiteral("frmAbout"));
}

namespace {

// Exactly two pictures: the bottom two rows can be drawn mirrored.
const QStringList kTwoRows{"3", "1/1", "2", "2"};
// A 4 x 4 puzzle: rows 3, 1/1, 2, 2 and columns 1/1, 4, 1/1, 1. Only the bottom two rows differ
// between its two pictures.
const QStringList kTwoColumns{"1/1", "4", "1/1", "1"};
// One picture, but line logic stalls: it needs probing or guessing.
const QStringList kHardPicture{"..###.", "......", "#.##.#", "##.##.", "#.....", ".#...#"};

// Builds a side x side picture from a fixed seed, so each run gets the same noise. Each step of
// the linear congruential state wraps modulo 2^32, and bit 16 picks filled or empty.
QStringList RandomPicture(int side)
{
    QStringList picture;
    uint32_t seed = 60;
    for (int r = 0; r < side; ++r) {
        QString row;
        for (int c = 0; c < side; ++c) {
            seed = seed * 1103515245 + 12345;
            row += (seed >> 16) & 1 ? u'#' : u'.';
        }
        picture << row;
    }
    return picture;
}

// The clues of a half-filled 60 x 60 noise picture, with the first two
// unequal runs of column 31 swapped: the analysis finds pictures of the
// noise itself within its time, but not whether these clues have any (it
// is still searching after 30 s).
QStringList UndecidedColumns(const QStringList& noise)
{
    // Index 30 is column 31. Swapping two unequal neighbouring runs keeps the column's total, so
    // the totals still match.
    QStringList columns = ColumnCluesOf(noise);
    QStringList runs = columns[30].split(u'/');
    // Only the first pair of unequal runs is swapped; a column whose runs are all equal stays as
    // it was.
    for (qsizetype k = 0; k + 1 < runs.size(); ++k) {
        if (runs[k] != runs[k + 1]) {
            runs.swapItemsAt(k, k + 1);
            break;
        }
    }
    columns[30] = runs.join(u'/');
    return columns;
}

} // namespace

// Each verdict of the check through Register: its box, what is written, and
// what the form shows. No keeps everything typed.
TEST_F(Entry, RegisterTellsTheAuthorTheVerdictBeforeWriting)
{
    // measured is the expected difficulty label. When it is empty, a figure of 6 or 7 is accepted.
    struct Case {
        const char* name;
        QStringList rows;
        QStringList columns;
        QString text; // empty: no box
        Dialogs::Icon icon;
        QString measured;
    };
    const QStringList noise = RandomPicture(60);
    const Case cases[] = {
        {"two pictures", kTwoRows, kTwoColumns,
         QStringLiteral(
             "この問題には答えが複数あります。このまま登録しますか？\r\n（もう一つの答えとの違いを赤で示しています）"),
         Dialogs::Icon::Question, QStringLiteral("計測難易度 −")},
        {"needs guessing", RowCluesOf(kHardPicture), ColumnCluesOf(kHardPicture),
         QStringLiteral("この問題は推測しないと解けません（パソコンでは解き終わりません）。このまま登録しますか？"),
         Dialogs::Icon::Question, QString()},
        {"no verdict in 2 s", RowCluesOf(noise), UndecidedColumns(noise),
         QStringLiteral("答えが一つかどうか、時間内に確かめられませんでした。このまま登録しますか？"),
         Dialogs::Icon::Question, QStringLiteral("計測難易度 −")},
        {"no picture",
         {"3", "0", "3"},
         {"2", "2", "2"},
         QStringLiteral("この縦・横方向データに合う絵はありません。\r\n再設定して下さい。"),
         Dialogs::Icon::Exclamation,
         QStringLiteral("計測難易度 −")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmEntry& f = Open();
        f.show();
        QApplication::setActiveWindow(&f);
        Fill(f, QStringLiteral("040"), c.rows, c.columns);
        platform.dialogs.log.clear();
        // No is queued for each case, so a question box keeps the form open with the work as
        // typed.
        platform.dialogs.answers.push_back(Dialogs::Answer::No);
        f.cmdSet_Click();
        ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
        const auto box = platform.dialogs.Boxes().front();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, c.icon);
        const bool question = c.icon == Dialogs::Icon::Question;
        EXPECT_EQ(box.title, question ? QStringLiteral("問題の確認") : QStringLiteral("登録データ再設定"));
        EXPECT_EQ(box.buttons, question ? Dialogs::Buttons::YesNo : Dialogs::Buttons::Ok);
        // Return does not register a puzzle with a second picture.
        EXPECT_EQ(box.options.defaultButton == Dialogs::Answer::No, QString::fromUtf8(c.name) == "two pictures");
        // The box stands beside the preview it speaks of.
        EXPECT_EQ(box.options.keepClear, QRect(f.picPreview->mapToGlobal(QPoint(0, 0)), f.picPreview->size()));
        EXPECT_FALSE(box.options.keepClear.isEmpty());
        EXPECT_EQ(box.options.keepClearWindow, f.frameGeometry());
        // Nothing written, the form open with every clue as typed.
        EXPECT_TRUE(QuestionFiles().isEmpty());
        EXPECT_FALSE(f.ClosingByProgram);
        EXPECT_EQ(f.grid.RowClues(), c.rows);
        EXPECT_EQ(f.grid.ColumnClues(), c.columns);
        if (!c.measured.isEmpty())
            EXPECT_EQ(f.lblMeasured->text(), c.measured);
        else
            EXPECT_TRUE(f.lblMeasured->text() == QStringLiteral("計測難易度 6") ||
                        f.lblMeasured->text() == QStringLiteral("計測難易度 7"));
    }

    // The two pictures' differing cells are red on the preview; they stay
    // while the clues do, and Yes writes the file.
    frmEntry& f = Open();
    f.show();
    Fill(f, QStringLiteral("041"), kTwoRows, kTwoColumns);
    platform.dialogs.answers.push_back(Dialogs::Answer::No);
    f.cmdSet_Click();
    // The bottom two rows mirrored differ in columns 1 and 3, which gives the four red cells.
    const std::vector<ClueCheck::Cell> red{{3, 1}, {3, 3}, {4, 1}, {4, 3}};
    EXPECT_EQ(f.picPreview->RedCells(), red);
    EXPECT_TRUE(
        f.picPreview->accessibleDescription().endsWith(QStringLiteral("赤の4マスは、もう一つの答えと違うマスです。")));
    // Redrawing with the same clues keeps the red cells.
    f.UpdatePreview();
    EXPECT_EQ(f.picPreview->RedCells(), red);
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    f.cmdSet_Click();
    EXPECT_TRUE(f.ClosingByProgram);
    EXPECT_TRUE(QFile::exists(questions.File(QStringLiteral("kabQue041.dat"))));

    // No picture: the focus goes to the column in contradiction.
    frmEntry& g = Open();
    g.show();
    QApplication::setActiveWindow(&g);
    // Column 3's clue of 2 cannot be met when row 2 is empty, so the contradiction is in that
    // column.
    Fill(g, QStringLiteral("042"), {"3", "0", "3"}, {"1/1", "1/1", "2"});
    g.cmdSet_Click();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget(), g.txtData);
    // Column clues are grid column 2, and column 3 is grid row 3.
    EXPECT_EQ(g.grid.CurrentCol(), 2);
    EXPECT_EQ(g.grid.CurrentRow(), 3);
}

// Two pictures, registered all the same: the test solve decides what line
// logic can and ends there by itself with the end message of a solver run,
// rather than cycling until Stop.
TEST_F(Entry, TheTestSolveOfAPuzzleLineLogicCannotFinishEndsWhereItStalls)
{
    platform.dialogs.modalScripts.push_back([](QWidget* form) {
        auto& f = static_cast<frmEntry&>(*form);
        Fill(f, QStringLiteral("008"), kTwoRows, kTwoColumns);
        f.cmdSet_Click();
    });
    // Yes registers the two-picture puzzle at its question box.
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    Board().MenuQuestionEntry_Click();
    ASSERT_TRUE(QFile::exists(questions.File(QStringLiteral("kabQue008.dat"))));

    // Were it to cycle, the author's Stop after many rounds of events ends
    // it, without the end message.
    int rounds = 0;
    QTimer author;
    author.setInterval(0);
    // A 0-interval timer counts rounds of events; after 2000 rounds it presses Stop, which would
    // end the solve without the end message.
    QObject::connect(&author, &QTimer::timeout, [this, &rounds] {
        if (++rounds == 2000)
            Board().MenuStop_Click();
    });
    author.start();
    platform.dialogs.log.clear();
    Board().cmdStart_Click();
    author.stop();
    EXPECT_LT(rounds, 2000);
    ASSERT_FALSE(platform.dialogs.log.empty());
    EXPECT_EQ(platform.dialogs.log.back().text, QStringLiteral("frmEndMsg"));
    EXPECT_EQ(EndMsgForm().lblComent->text(), QStringLiteral("問題の追加登録処理が全て終了しました。"));
    EXPECT_EQ(EndMsgForm().lblMessage->text(), QStringLiteral("終　　了"));
    // What line logic decides of the two pictures (the top two rows), and
    // the undecided rest.
    EXPECT_EQ(Board().Puzzle().Board[1][1], kFilled);
    EXPECT_EQ(Board().Puzzle().Board[2][1], kBlank);
    EXPECT_EQ(Board().Puzzle().Board[3][1], kUndecided);
}

// velin004 with "/1" added to its first row: the box says the totals differ
// and names that row first, and the cursor goes there, not to row 6 where
// line logic first meets the contradiction.
TEST_F(Entry, DifferentTotalsSendTheCursorToTheLineThatExplainsThem)
{
    QFile::copy(QStringLiteral(VELIN_DATA_DIR "/Question/velin004.dat"),
                questions.File(QStringLiteral("velin004.dat")));
    const QByteArray before = questions.ReadBytes(QStringLiteral("velin004.dat"));
    frmEntry& f = Open();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.LoadQuestionFile(questions.File(QStringLiteral("velin004.dat"))));
    // "/1" is added to row 1's clue and the current cell is set elsewhere, at (5,2), so the move
    // to row 1 can be seen.
    f.grid.SetCell(1, 1, f.grid.Cell(1, 1) + QStringLiteral("/1"));
    f.grid.MakeCurrent(5, 2);
    // Yes answers the overwrite box, which comes first; the totals box is the second.
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes); // overwrite
    f.cmdSet_Click();
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_TRUE(Boxes().at(1).startsWith(QStringLiteral("行の合計 ")));
    EXPECT_TRUE(Boxes().at(1).contains(QStringLiteral("が違います。\r\n行(横方向)1番目、")));
    EXPECT_EQ(f.grid.CurrentRow(), 1);
    EXPECT_EQ(f.grid.CurrentCol(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.txtData);
    // The refused registration leaves the file byte for byte as it was.
    EXPECT_EQ(questions.ReadBytes(QStringLiteral("velin004.dat")), before);
}

TEST_F(Entry, ThePreviewFollowsTheCluesTyped)
{
    frmEntry& f = Open();
    f.show();
    EXPECT_EQ(f.picPreview->accessibleName(), QStringLiteral("縦・横方向データのプレビュー"));
    // Rows 1, 3, 1 total 5 and columns 1, 3, 2 total 6. The preview marks column 3 as
    // contradicting, and no difficulty is measured.
    Fill(f, QStringLiteral("050"), {"1", "3", "1"}, {"1", "3", "2"});
    // It follows once the events of the change have run.
    QApplication::processEvents();
    EXPECT_EQ(f.picPreview->Shown().contradicting, (std::vector<ClueCheck::ClueLine>{{false, 3}}));
    EXPECT_TRUE(f.picPreview->accessibleDescription().contains(QStringLiteral("矛盾する桁(縦方向)：3。")));
    EXPECT_TRUE(f.lblMeasured->text().isEmpty());
    // Changing column 3 to 1 makes both totals 5; the picture is complete and measured at
    // difficulty 1.
    f.grid.SetCell(3, 2, QStringLiteral("1"));
    f.ShowGrid();
    QApplication::processEvents();
    EXPECT_TRUE(f.picPreview->Shown().Complete());
    EXPECT_EQ(f.lblMeasured->text(), QStringLiteral("計測難易度 1"));
    EXPECT_FALSE(f.picPreview->isHidden());
    // The compact Private layout hides the preview.
    EXPECT_TRUE(Open(JobMode::Private).picPreview->isHidden());
}

TEST_F(Entry, AnExistingQuestionLoadedAndRegisteredAgainIsTheSameFile)
{
    // A default puzzle (its hint without "！") and a file the form wrote.
    QFile::copy(QStringLiteral(VELIN_DATA_DIR "/Question/velin001.dat"),
                questions.File(QStringLiteral("velin001.dat")));
    frmEntry& w = Open();
    Fill(w, QStringLiteral("007"), kRows, kColumns);
    // The comment is set so the written file has a non-empty comment line to load back.
    w.txtComment->setText(QStringLiteral("海の仲間"));
    w.cmdSet_Click();
    ASSERT_TRUE(QFile::exists(questions.File(QStringLiteral("kabQue007.dat"))));

    for (const QString& name : {QStringLiteral("velin001.dat"), QStringLiteral("kabQue007.dat")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = questions.ReadBytes(name);
        frmEntry& f = Open();
        f.show();
        // The picker opened for Load hides its mode frame; the script picks the named file and
        // confirms.
        platform.dialogs.modalScripts.push_back([name](QWidget* form) {
            auto* picker = static_cast<frmFileSel*>(form);
            EXPECT_TRUE(picker->fraMode->isHidden());
            const auto items = picker->filFile->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            picker->filFile->setCurrentItem(items.first());
            picker->filFile_Click();
            picker->cmdOk_Click();
        });
        f.MenuFileLoad->trigger();
        const auto back = QuestionFile::Read(questions.File(name));
        ASSERT_TRUE(back);
        EXPECT_EQ(f.txtLine->text(), QString::number(back->RowCount));
        EXPECT_EQ(f.txtColumn->text(), QString::number(back->ColumnCount));
        EXPECT_EQ(f.txtNando->text(), QString::number(back->Difficulty));
        // The number box takes the three digits before ".dat".
        EXPECT_EQ(f.txtFile->text(), name.mid(name.size() - 7, 3));
        // The title read back carries the "！" added on writing, so the box text is its start.
        EXPECT_TRUE(back->Title.startsWith(f.txtTitle->text()));
        EXPECT_FALSE(f.txtComment->text().isEmpty());
        // The file's U+FF65 separators show as "/" in the grid.
        EXPECT_EQ(f.grid.Cell(1, 1), QString(back->RowClueText[1]).replace(QChar(0xFF65), u'/'));
        platform.dialogs.log.clear();
        platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
        f.cmdSet_Click();
        ASSERT_EQ(Boxes(), QStringList{QStringLiteral("ファイルが既に存在します。上書きして宜しいですか！")});
        EXPECT_TRUE(f.ClosingByProgram);
        // Loading and registering again writes the file back byte for byte as it was.
        EXPECT_EQ(questions.ReadBytes(name), before);
    }

    // A file the reader refuses is said so, and the form keeps its boxes.
    questions.WriteAnsi(QStringLiteral("velin002.dat"), {"x", "y", "z!", "3", "1", "61", "1"});
    frmEntry& f = Open();
    f.txtTitle->setText(QStringLiteral("さかな"));
    platform.dialogs.log.clear();
    platform.dialogs.modalScripts.push_back([](QWidget*) {});
    ASSERT_FALSE(f.LoadQuestionFile(questions.File(QStringLiteral("velin002.dat"))));
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(platform.dialogs.Boxes()[0].text,
              QStringLiteral("'") + questions.File(QStringLiteral("velin002.dat")) + QStringLiteral("' を読めません "));
    EXPECT_EQ(platform.dialogs.Boxes()[0].title, QStringLiteral("ファイル読込"));
    EXPECT_EQ(f.txtTitle->text(), QStringLiteral("さかな"));
    // The title box keeps its text and the row box stays empty: a failed load changes no box.
    EXPECT_TRUE(f.txtLine->text().isEmpty());
}

// A question loaded from another folder is written back there, but a
// registration cancelled after the load leaves the folder and the prefix
// where the next registrations, typed or drawn, go as they were.
TEST_F(Entry, ACancelledLoadFromAnotherFolderChangesNothing)
{
    const QString folder = settings.QuestionFolder;
    // The prefix is set to kabQue so its return after the cancel can be seen.
    settings.QuestionPrefix = QStringLiteral("kabQue");
    ASSERT_TRUE(QDir(questions.Path()).mkdir(QStringLiteral("other")));
    const QString other = questions.File(QStringLiteral("other/velin001.dat"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELIN_DATA_DIR "/Question/velin001.dat"), other));

    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "closed with the close box" : "中止");
        platform.dialogs.modalScripts.push_back([&](QWidget* form) {
            auto& f = static_cast<frmEntry&>(*form);
            // Loading from the other folder moves QuestionFolder there and takes the file's
            // prefix, velin, which the label shows.
            ASSERT_TRUE(f.LoadQuestionFile(other));
            EXPECT_EQ(settings.QuestionFolder, questions.File(QStringLiteral("other/")));
            EXPECT_EQ(settings.QuestionPrefix, QStringLiteral("velin"));
            EXPECT_TRUE(f.lblFile->text().contains(QStringLiteral("velin")));
            if (closeBox)
                f.close();
            else
                f.cmdReset_Click();
        });
        Board().MenuQuestionEntry_Click();
        // After either cancel, the folder and prefix are back as they were before the job.
        EXPECT_EQ(settings.QuestionFolder, folder);
        EXPECT_EQ(settings.QuestionPrefix, QStringLiteral("kabQue"));
    }

    platform.dialogs.modalScripts.push_back([](QWidget* form) {
        auto& f = static_cast<frmEntry&>(*form);
        EXPECT_TRUE(f.lblFile->text().contains(QStringLiteral("kabQue")));
        Fill(f, QStringLiteral("581"), kRows, kColumns);
        f.cmdSet_Click();
    });
    Board().MenuQuestionEntry_Click();
    // The next registration goes to the first folder under kabQue, and the other folder still
    // holds only velin001.dat.
    EXPECT_TRUE(QFile::exists(questions.File(QStringLiteral("kabQue581.dat"))));
    EXPECT_EQ(QDir(questions.File(QStringLiteral("other"))).entryList(QDir::Files),
              QStringList{QStringLiteral("velin001.dat")});
}

// Ctrl+L over work typed since the form opened (or since the last load)
// asks first; No keeps the work and shows no picker.
TEST_F(Entry, ALoadOverTypedWorkAsksFirst)
{
    QFile::copy(QStringLiteral(VELIN_DATA_DIR "/Question/velin001.dat"),
                questions.File(QStringLiteral("velin001.dat")));
    // Queues a picker script that selects velin001.dat and confirms; it is queued before each Load
    // that reaches the picker.
    const auto pick = [this] {
        platform.dialogs.modalScripts.push_back([](QWidget* form) {
            auto* picker = static_cast<frmFileSel*>(form);
            const auto items = picker->filFile->findItems(QStringLiteral("velin001.dat"), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            picker->filFile->setCurrentItem(items.first());
            picker->filFile_Click();
            picker->cmdOk_Click();
        });
    };
    frmEntry& f = Open();
    f.show();
    // Nothing typed: nothing to ask.
    pick();
    f.MenuFileLoad->trigger();
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
    const QString loaded = f.grid.Cell(1, 1);
    ASSERT_FALSE(loaded.isEmpty());
    // Loaded and untouched: nothing to ask either.
    pick();
    f.MenuFileLoad->trigger();
    EXPECT_TRUE(platform.dialogs.Boxes().empty());

    // The loaded cell is changed, so the next Load asks first.
    f.grid.SetCell(1, 1, QStringLiteral("5"));
    platform.dialogs.answers.push_back(Dialogs::Answer::No);
    platform.dialogs.log.clear();
    f.MenuFileLoad->trigger();
    ASSERT_EQ(platform.dialogs.log.size(), 1u);
    const auto box = platform.dialogs.log.front();
    EXPECT_EQ(box.text, QStringLiteral("入力中のデータは失われます。よろしいですか？"));
    EXPECT_EQ(box.buttons, Dialogs::Buttons::YesNo);
    // No is the default button, and No keeps the typed 5 without opening the picker, so no picker
    // script is queued.
    EXPECT_EQ(box.options.defaultButton, Dialogs::Answer::No);
    EXPECT_EQ(f.grid.Cell(1, 1), QStringLiteral("5"));

    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    pick();
    f.MenuFileLoad->trigger();
    EXPECT_EQ(f.grid.Cell(1, 1), loaded);

    // A typed hint counts as much as a clue.
    frmEntry& g = Open();
    // Only a title is typed, yet the Load still asks before anything is replaced.
    g.txtTitle->setText(QStringLiteral("さかな"));
    platform.dialogs.answers.push_back(Dialogs::Answer::No);
    platform.dialogs.log.clear();
    g.MenuFileLoad->trigger();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(g.txtTitle->text(), QStringLiteral("さかな"));
}
