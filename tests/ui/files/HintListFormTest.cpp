// The hint list form: the build with its progress bar, the marks, the
// selection, opening a question on the board, and the later openings from
// memory.
#include "BoardFixture.h"
#include "FileBytes.h"
#include "platform/AnsiText.h"
#include "puzzle/ClearRecord.h"
#include "puzzle/FileNames.h"
#include "puzzle/PlayHistory.h"
#include "puzzle/PuzzleId.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>

using namespace velin;
using namespace velin::test;

namespace {

// A 5×5 plus sign; its row and column clues are derived for the velin003 file and for the puzzle
// id in the history.
const QStringList kPlus{"..#..", "..#..", "#####", "..#..", "..#.."};

// Three question files: nono003 holds the plus titled じゅうじ, velin003 the same clues titled たす with
// a hint comment and a last argument of 2, and velin901 the plus again; the lists expected below
// have only two rows.
class HintListForm_ : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        WriteQuestion(QStringLiteral("nono003.dat"), kPlus, QStringLiteral("じゅうじ"));
        questions.WriteAnsi(QStringLiteral("velin003.dat"),
                            QuestionLines(RowCluesOf(kPlus), ColumnCluesOf(kPlus), QStringLiteral("たす"),
                                          QStringLiteral("こたえ"), QStringLiteral("足し算の記号"), 2));
        WriteQuestion(QStringLiteral("velin901.dat"), kPlus);
    }
    QStringList Items()
    {
        QStringList items;
        // Reads the rows of the shared hint list form, whichever opening filled it.
        const QListWidget* list = HintListForm(settings, session).lstHint;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // Opens the hint list from the File menu; `user` acts while it is shown.
    void Open(const std::function<void(frmHintList&)>& user)
    {
        // The script is pushed before the menu click because the hint list runs modally; after the
        // user callback, a form still shown is closed with cmdReturn so the modal call returns.
        platform.dialogs.modalScripts.push_back([user](QWidget* form) {
            auto* hints = qobject_cast<frmHintList*>(form);
            ASSERT_NE(hints, nullptr);
            user(*hints);
            if (hints->isVisible())
                hints->cmdReturn_Click();
        });
        Board().MenuFileHintList_Click();
    }
};

TEST_F(HintListForm_, BuildsOnceMarksClearedAndOpensTheChosenQuestion)
{
    // The record names NONO003.DAT in another folder and in upper case, yet the star lands on the
    // row of nono003.
    AnsiText::WriteLines(questions.Parent() + FileNames::kClearRecordName,
                         {ClearRecord::kMagic, QStringLiteral("/another/folder/NONO003.DAT")});
    session.SolveMode = SolveMode::Man;
    Open([&](frmHintList& f) {
        // The build waits on the timer; firing it by hand builds the list.
        EXPECT_TRUE(f.tmrWait.isActive());
        f.tmrWait_Timer();
        // After the description's columns, the size, lined up.
        EXPECT_EQ(Items(), (QStringList{QStringLiteral("　　2　　　　　たす　　　　5×5"),
                                        QStringLiteral("* 　3　　　　　じゅうじ　　5×5")}));
        // HintLast is 1, the index of the last of the two rows.
        EXPECT_EQ(f.HintLast, 1);
        f.lstHint->setCurrentRow(0);
        EXPECT_EQ(f.lblFileName->text(), QStringLiteral("velin003.dat"));
        EXPECT_EQ(f.lblAdviceValue->text(), QStringLiteral("足し算の記号"));
        f.lstHint->setCurrentRow(1);
        // A question without a comment shows the no-comment text instead.
        EXPECT_EQ(f.lblAdviceValue->text(), QStringLiteral("コメントはありません！"));
        f.cmdOpen_Click();
        EXPECT_FALSE(f.isVisible());
    });
    // Opening from the list sets HintListResume and loads the question with its state ready, which
    // enables Start.
    EXPECT_TRUE(session.HintListResume);
    EXPECT_EQ(session.question.QuestionPath, questions.Path() + QStringLiteral("nono003.dat"));
    EXPECT_EQ(session.question.QuestionTitle, QStringLiteral("じゅうじ"));
    EXPECT_TRUE(session.question.QuestionState);
    EXPECT_TRUE(Board().StartButton()->isEnabled());

    // Later openings come from memory, with the marks as the record now says.
    // The personal best as it stands now follows the size.
    session.ClearList = QStringList{QStringLiteral("/x/velin003.dat")};
    QFile::remove(questions.File(QStringLiteral("velin003.dat")));
    AnsiText::WriteLines(questions.Parent() + FileNames::kPlayHistoryName,
                         {PlayHistory::kMagic, QStringLiteral("NONO003.DAT\t65\t2\t2026-12-01\t0")});
    Open([&](frmHintList& f) {
        EXPECT_FALSE(f.tmrWait.isActive());
        EXPECT_EQ(Items(), (QStringList{QStringLiteral("* 　2　　　　　たす　　　　5×5"),
                                        QStringLiteral("　　3　　　　　じゅうじ　　5×5　　00:01:05")}));
    });
    // The last opening was closed by cmdReturn inside Open, so nothing is chosen.
    EXPECT_FALSE(HintListForm(settings, session).Chosen().has_value());
}

// In the list's own font every column starts at the same place on every row:
// marked or not, a generator's hint with its "×", sizes of one and two
// digits, with a best or without.
TEST_F(HintListForm_, ColumnsLineUpOnEveryRow)
{
    QStringList corner{"##...", "#....", ".....", ".....", "....#"};
    WriteQuestion(QStringLiteral("nono004.dat"), corner, QStringLiteral("自動作成 5×5 No.4！"));
    // A 20×20 grid with a single filled cell at the top left gives a two-digit size.
    QStringList big(20, QString(20, u'.'));
    big[0][0] = u'#';
    WriteQuestion(QStringLiteral("nono005.dat"), big, QStringLiteral("自動作成 20×20 No.5！"));
    // The record marks nono003 and nono005; the history gives bests to nono003, nono005 and
    // velin003, leaving nono004 without one.
    AnsiText::WriteLines(questions.Parent() + FileNames::kClearRecordName,
                         {ClearRecord::kMagic, QStringLiteral("/q/nono003.dat"), QStringLiteral("/q/nono005.dat")});
    AnsiText::WriteLines(questions.Parent() + FileNames::kPlayHistoryName,
                         {PlayHistory::kMagic, QStringLiteral("nono003.dat\t65\t2\t2026-12-01\t0"),
                          QStringLiteral("nono005.dat\t3600\t1\t2026-12-01\t0"),
                          QStringLiteral("velin003.dat\t5\t1\t2026-12-01\t0")});
    Open([&](frmHintList& f) {
        f.tmrWait_Timer();
        const QStringList items = Items();
        ASSERT_EQ(items.size(), 4);
        const QFontMetricsF metrics(f.lstHint->font());
        const QStringList hints{QStringLiteral("たす"), QStringLiteral("じゅうじ"), QStringLiteral("自動作成 5×5"),
                                QStringLiteral("自動作成 20×20")};
        const QStringList sizes{QStringLiteral("5×5"), QStringLiteral("5×5"), QStringLiteral("5×5"),
                                QStringLiteral("20×20")};
        // x(item, at) is the width of the text before index at, measured in the list's own font.
        const auto x = [&](const QString& item, qsizetype at) { return metrics.horizontalAdvance(item.left(at)); };
        std::vector<double> difficulty, hint, size, best;
        for (int i = 0; i < items.size(); ++i) {
            const QString& item = items[i];
            SCOPED_TRACE(item.toStdString());
            // The first digit of a row starts its number column.
            difficulty.push_back(x(item, item.indexOf(QRegularExpression(QStringLiteral("[0-9]")))));
            const qsizetype hintAt = item.indexOf(hints[i]);
            ASSERT_GE(hintAt, 0);
            hint.push_back(x(item, hintAt));
            // The size is searched only after the hint, because a generator's hint holds a size of
            // its own.
            const qsizetype sizeAt = item.indexOf(sizes[i], hintAt + hints[i].size());
            ASSERT_GE(sizeAt, 0);
            size.push_back(x(item, sizeAt));
            const qsizetype bestAt = item.indexOf(u':');
            if (bestAt > 0)
                best.push_back(x(item, bestAt));
        }
        // Every row's start of each column must lie within half a pixel of the first row's.
        for (const std::vector<double>* column : {&difficulty, &hint, &size, &best})
            for (double at : *column)
                EXPECT_NEAR(at, column->front(), 0.5) << "column " << (column - &difficulty);
        // Three of the four rows have a best; nono004 has none.
        EXPECT_EQ(best.size(), 3u);
    });
}

// A best kept under a file name that now holds another puzzle is not shown;
// a best recorded since the list was built is shown at its next opening.
TEST_F(HintListForm_, ABestOfAnotherPuzzleUnderTheNameIsNotShown)
{
    // The plus's id, from its size and clues.
    const QString plus = PuzzleId::Of(5, 5, RowCluesOf(kPlus), ColumnCluesOf(kPlus));
    const QString history = questions.Parent() + FileNames::kPlayHistoryName;
    // The recorded id is not the plus's, so this 65 seconds is not shown.
    AnsiText::WriteLines(history,
                         {PlayHistory::kMagic, QStringLiteral("nono003.dat\t65\t2\t2026-12-01\t0\t0123456789abcdef")});
    Open([&](frmHintList& f) {
        f.tmrWait_Timer();
        EXPECT_EQ(Items(), (QStringList{QStringLiteral("　　2　　　　　たす　　　　5×5"),
                                        QStringLiteral("　　3　　　　　じゅうじ　　5×5")}));
    });
    // Now both lines carry the plus's id; the next opening, without a rebuild, shows velin003's 48
    // seconds as 00:00:48 and nono003's 65 as 00:01:05.
    AnsiText::WriteLines(history, {PlayHistory::kMagic, QStringLiteral("nono003.dat\t65\t2\t2026-12-01\t0\t") + plus,
                                   QStringLiteral("velin003.dat\t48\t2\t2026-12-01\t0\t") + plus});
    Open([&](frmHintList& f) {
        EXPECT_FALSE(f.tmrWait.isActive());
        EXPECT_EQ(Items(), (QStringList{QStringLiteral("　　2　　　　　たす　　　　5×5　　00:00:48"),
                                        QStringLiteral("　　3　　　　　じゅうじ　　5×5　　00:01:05")}));
    });
}

// A damaged history is said once and read as none; the list never writes it.
TEST_F(HintListForm_, ADamagedHistoryIsSaidOnceAndLeftAsItIs)
{
    const QString path = questions.Parent() + FileNames::kPlayHistoryName;
    // The third field holds a word where a number belongs, which makes the history damaged.
    const QByteArray damaged("*** velin play history 1 ***\r\nnono003.dat\t65\tmany\r\n");
    ASSERT_TRUE(test::WriteFileBytes(path, damaged));
    for (int opening = 0; opening < 2; ++opening)
        Open([&](frmHintList& f) {
            // The timer runs only when the list is built; an opening from memory leaves it idle.
            if (f.tmrWait.isActive())
                f.tmrWait_Timer();
            EXPECT_EQ(Items().value(1), QStringLiteral("　　3　　　　　じゅうじ　　5×5"));
        });
    const auto boxes = platform.dialogs.Boxes();
    // Two openings but a single box: the damage is reported once.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("自己ベストの記録ファイル[PlayHistory.dat]が壊れているため、読み飛ばします。"
                             "次に正解した時に写しを残して作り直します。"));
    // The damaged file's bytes are unchanged.
    EXPECT_EQ(test::FileBytes(path), damaged);
}

TEST_F(HintListForm_, ReturnOpensTheSelectedPuzzleUnlessAButtonHasTheFocus)
{
    session.SolveMode = SolveMode::Man;
    Open([](frmHintList& f) {
        f.tmrWait_Timer();
        // Return with no row selected leaves the form open.
        QTest::keyClick(f.lstHint, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "nothing is selected yet";
        f.lstHint->setCurrentRow(1);
        QTest::keyClick(f.lstHint, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(session.question.QuestionPath, questions.Path() + QStringLiteral("nono003.dat"));
    EXPECT_EQ(session.question.QuestionTitle, QStringLiteral("じゅうじ"));

    // On 閉じて戻る, Return is that button's.
    Open([](frmHintList& f) {
        f.lstHint->setCurrentRow(0);
        // The window must be active for the focus and the key click to reach the button.
        QApplication::setActiveWindow(&f);
        f.cmdReturn->setFocus();
        QTest::keyClick(f.cmdReturn, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(HintListForm(settings, session).Chosen().has_value());
}

TEST_F(HintListForm_, BatchCheckTakesTheChosenFileAsItsRange)
{
    session.SolveMode = SolveMode::Check;
    Open([](frmHintList& f) {
        f.tmrWait_Timer();
        f.lstHint->setCurrentRow(1);
        f.cmdOpen_Click();
    });
    // In Check mode a choice from the list becomes a range of one file, numbered 3 after nono003.
    EXPECT_EQ(session.CheckFirstNo, 3);
    EXPECT_EQ(session.CheckFileNo, 3);
    EXPECT_EQ(session.CheckLastNo, 3);
    EXPECT_TRUE(session.InputSwitch);
}

TEST_F(HintListForm_, RefusalsOfTheFolderAndTheRecord)
{
    // With no question folder the command shows an error box, and the form is neither shown nor
    // starts its timer.
    settings.QuestionFolder.clear();
    Board().MenuFileHintList_Click();
    auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("問題ファイルのフォルダが不明です。ヒントリストのフォームを閉じて戻ります。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
    EXPECT_FALSE(HintListForm(settings, session).isVisible());
    EXPECT_FALSE(HintListForm(settings, session).tmrWait.isActive());

    // A damaged record: the box, and the form stays open with an empty list.
    settings.QuestionFolder = questions.Path();
    // A record whose first line is not ClearRecord::kMagic counts as damaged.
    AnsiText::WriteLines(questions.Parent() + FileNames::kClearRecordName, {QStringLiteral("*** Kab files check ***")});
    bool shownEmpty = false;
    // Shown with an empty list and no build running.
    Open([&](frmHintList& f) { shownEmpty = f.lstHint->count() == 0 && !f.tmrWait.isActive(); });
    EXPECT_TRUE(shownEmpty);
    boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, QStringLiteral("ファイル選択エラー"));
}

TEST_F(HintListForm_, ProgressBarInvertsTheTextItCovers)
{
    frmHintList& f = HintListForm(settings, session);
    // A bar filling half the status image.
    f.UpdateStatus(0.5, false);
    const QImage image = f.StatusImage().convertToFormat(QImage::Format_RGB32);
    const QRgb navy = qRgb(0, 0, 0x80);
    const QRgb white = qRgb(255, 255, 255);
    const int mid = image.height() / 2;
    // The left corner lies under the bar and the right corner beyond it.
    EXPECT_EQ(image.pixel(1, 1), navy);
    EXPECT_EQ(image.pixel(image.width() - 2, 1), white);
    // Inside the text: on the bar's half the text is white, on the other navy.
    bool whiteOnBar = false;
    bool navyBeyond = false;
    // Scans 40 pixels to each side of the middle along the middle row, where the status text lies.
    for (int x = image.width() / 2 - 40; x < image.width() / 2; ++x)
        whiteOnBar |= image.pixel(x, mid) == white;
    for (int x = image.width() / 2; x < image.width() / 2 + 40; ++x)
        navyBeyond |= image.pixel(x, mid) == navy;
    EXPECT_TRUE(whiteOnBar);
    EXPECT_TRUE(navyBeyond);

    // At 0 with the flag set, the left corner is white, so no bar covers it.
    f.UpdateStatus(0, true);
    EXPECT_EQ(f.StatusImage().pixel(1, 1), white);
}

} // namespace
