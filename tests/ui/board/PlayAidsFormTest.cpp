#include "BoardFixture.h"
#include "FileBytes.h"
#include "platform/AnsiText.h"
#include "platform/BoardCanvas.h"
#include "platform/Colors.h"
#include "platform/Surface.h"
#include "ui/options/SettingsCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>

using namespace velin;
using namespace velin::test;

namespace {

const QStringList kPlus{"..#..", "..#..", "#####", "..#..", "..#.."};

using PlayAidsForm = BoardTest;

// What the end message said of a person's correct answer.
struct EndTimes {
    QString play;
    QString best;
    QString newBest;
};

// Plays the whole picture with clicks, the answer check's end message
// closed with 了　解; returns the end message's time texts.
EndTimes Solve(TestPlatform& platform, const QStringList& picture, const std::function<void(int, int, int)>& click)
{
    EndTimes times;
    platform.dialogs.modalScripts.push_back([&](QWidget*) {
        times = {EndMsgForm().lblPlayTime->text(), EndMsgForm().lblBest->text(), EndMsgForm().lblNewBest->text()};
        EndMsgForm().cmdEnd_Click();
    });
    for (int r = 1; r <= picture.size(); ++r)
        for (int c = 1; c <= picture[r - 1].size(); ++c)
            click(r, c, picture[r - 1][c - 1] == u'#' ? 1 : 2);
    return times;
}

EndTimes SolvePlus(TestPlatform& platform, const std::function<void(int, int, int)>& click)
{
    return Solve(platform, kPlus, click);
}

// A 1920 x 1080 screen and the layout values that go with it.
void OnALargeScreen(TestPlatform& platform, LayoutValues& sizes)
{
    platform.screen.SetLarge();
    sizes = LayoutValues::ForScreenHeight(platform.screen.height);
}

// 10 x 10, every cell filled but those of the diagonal.
QStringList FullButTheDiagonal()
{
    QStringList picture;
    for (int r = 0; r < 10; ++r)
        picture << QString(10, u'#').replace(r, 1, u'.');
    return picture;
}

} // namespace

TEST_F(PlayAidsForm, UndoAndRedoFromTheEditMenuRestoreWholeBoards)
{
    StartMan(kPlus);
    frmNono& b = Board();
    EXPECT_FALSE(b.Menus().MenuEditUndo->isEnabled());
    EXPECT_FALSE(b.Menus().MenuEditRedo->isEnabled());
    EXPECT_EQ(b.Menus().MenuEditUndo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(b.Menus().MenuEditRedo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                                        QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));

    Drag(3, 1, 3, 5);  // a row
    Click(1, 1, 1, 2); // a memo mark (Ctrl)
    const Grid61 before = b.Puzzle().Board;
    Drag(1, 1, 4, 4); // a diagonal over the memo and the row
    const Grid61 after = b.Puzzle().Board;
    ASSERT_NE(before, after);
    EXPECT_TRUE(b.Menus().MenuEditUndo->isEnabled());
    b.Menus().MenuEditUndo->trigger();
    EXPECT_EQ(b.Puzzle().Board, before);
    EXPECT_EQ(b.Session().Memos.At(1, 1), Memo::Disc);
    EXPECT_TRUE(b.Menus().MenuEditRedo->isEnabled());
    b.Menus().MenuEditRedo->trigger();
    EXPECT_EQ(b.Puzzle().Board, after);
    EXPECT_EQ(b.Session().Memos.At(1, 1), Memo::None);

    // Stopped, the board takes back nothing.
    b.MenuStop_Click();
    EXPECT_FALSE(b.Menus().MenuEditUndo->isEnabled());
    b.Menus().MenuEditUndo->trigger();
    EXPECT_EQ(b.Puzzle().Board, after);
}

TEST_F(PlayAidsForm, AFinishedBoardIsNotTakenBackAndALoadClearsTheHistory)
{
    StartMan(kPlus);
    frmNono& b = Board();
    SolvePlus(platform, [this](int r, int c, int button) { Click(r, c, button); });
    EXPECT_FALSE(b.Menus().MenuEditUndo->isEnabled());
    EXPECT_TRUE(b.Session().History.Closed());
    ASSERT_TRUE(Load(session.question.QuestionPath));
    EXPECT_EQ(b.Session().History.Steps(), 0u);
    EXPECT_FALSE(b.Session().History.Closed());
}

TEST_F(PlayAidsForm, APuzzlePlayedWithTheKeyboardAloneIsRight)
{
    StartMan(kPlus);
    frmNono& b = Board();
    BoardCanvas* canvas = b.Canvas();
    QString shown;
    platform.dialogs.modalScripts.push_back([&](QWidget*) {
        shown = EndMsgForm().lblMessage->text();
        EndMsgForm().cmdEnd_Click();
    });
    // The pointer is off the board: the cursor shows at row 1, column 1.
    QCursor::setPos(0, 0);
    QTest::keyClick(canvas, Qt::Key_Down);
    ASSERT_FALSE(b.Aids().CursorFrame()->isHidden());
    EXPECT_EQ(canvas->accessibleName(), QStringLiteral("1行 1桁 未定"));
    EXPECT_EQ(canvas->accessibleDescription(), QStringLiteral("行の数字 1、桁の数字 1"));
    // A held key drags along the row; Z alone is one click.
    const auto drag = [canvas](Qt::Key button, Qt::Key move) {
        QTest::keyPress(canvas, button);
        QTest::keyClick(canvas, move);
        QTest::keyRelease(canvas, button);
    };
    for (int r = 1; r <= 5; ++r) {
        QTest::keyClick(canvas, Qt::Key_Home);
        if (r == 3) {
            drag(Qt::Key_Space, Qt::Key_End);
        } else {
            drag(Qt::Key_X, Qt::Key_Right);
            QTest::keyClick(canvas, Qt::Key_Right);
            QTest::keyClick(canvas, Qt::Key_Z);
            if (r == 2) {
                EXPECT_EQ(canvas->accessibleName(), QStringLiteral("2行 3桁 塗り"));
            }
            QTest::keyClick(canvas, Qt::Key_Right);
            drag(Qt::Key_X, Qt::Key_End);
        }
        QTest::keyClick(canvas, Qt::Key_Down);
    }
    EXPECT_EQ(shown, QStringLiteral("正 　 解"));
    EXPECT_TRUE(b.Aids().CursorFrame()->isHidden());
}

TEST_F(PlayAidsForm, TheMistakeCheckCountsBlinksAndCostsAMinute)
{
    StartMan(kPlus);
    frmNono& b = Board();
    EXPECT_EQ(b.Menus().MenuEditMistake->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    ASSERT_TRUE(b.Menus().MenuEditMistake->isEnabled());
    b.Menus().MenuEditMistake->trigger();
    EXPECT_EQ(b.Aids().MistakesLabel()->text(), QStringLiteral("間違いはありません。"));
    EXPECT_EQ(session.CarriedSeconds, 60);

    Click(1, 1);    // filled, should be blank
    Click(3, 3, 2); // blank, should be filled
    Click(5, 3);    // right
    b.Menus().MenuEditMistake->trigger();
    EXPECT_EQ(b.Aids().MistakesLabel()->text(), QStringLiteral("間違い 2 か所"));
    EXPECT_FALSE(b.Aids().MistakesLabel()->isHidden());
    EXPECT_EQ(session.CarriedSeconds, 120);
    EXPECT_TRUE(b.Aids().Mistakes().Helped());
    // Three seconds of blinking, then the cells are as they were.
    for (int i = 0; i < 13 && b.Aids().BlinkTimer().isActive(); ++i)
        b.Aids().BlinkTick();
    EXPECT_FALSE(b.Aids().BlinkTimer().isActive());
    EXPECT_TRUE(b.Aids().MistakesLabel()->isHidden());
    EXPECT_EQ(b.Puzzle().Board[1][1], kFilled);
}

TEST_F(PlayAidsForm, ABestTimeIsWrittenBeatenAndShown)
{
    const auto play = [&](int seconds) {
        StartMan(kPlus);
        platform.clock.now += seconds;
        return SolvePlus(platform, [this](int r, int c, int button) { Click(r, c, button); });
    };
    // The time of this play beside the best.
    const auto first = play(125);
    EXPECT_EQ(first.play, QStringLiteral("今回 00:02:05"));
    EXPECT_EQ(first.best, QStringLiteral("自己ベスト 00:02:05"));
    EXPECT_TRUE(first.newBest.isEmpty());
    const auto slower = play(300);
    EXPECT_EQ(slower.play, QStringLiteral("今回 00:05:00"));
    EXPECT_EQ(slower.best, QStringLiteral("自己ベスト 00:02:05"));
    EXPECT_TRUE(slower.newBest.isEmpty());
    const auto faster = play(61);
    EXPECT_EQ(faster.play, QStringLiteral("今回 00:01:01"));
    EXPECT_EQ(faster.best, QStringLiteral("自己ベスト 00:01:01"));
    EXPECT_EQ(faster.newBest, QStringLiteral("新記録！"));
    EXPECT_EQ(questions.ReadBytes(QStringLiteral("../PlayHistory.dat")).split('\n').value(1).left(17),
              QByteArray("nono001.dat\t61\t3\t"));
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
}

// Another puzzle saved under the same file name (here by hand) does not
// inherit the best: its first clear is its own best, and the file keeps one
// record, of the new puzzle.
TEST_F(PlayAidsForm, ANewPuzzleUnderAnOldNameStartsWithoutABest)
{
    StartMan(kPlus);
    platform.clock.now += 48;
    SolvePlus(platform, [this](int r, int c, int button) { Click(r, c, button); });

    const QStringList corner{"##...", "#....", ".....", ".....", "....#"};
    StartMan(corner);
    platform.clock.now += 60;
    const EndTimes times = Solve(platform, corner, [this](int r, int c, int button) { Click(r, c, button); });
    EXPECT_EQ(times.play, QStringLiteral("今回 00:01:00"));
    EXPECT_EQ(times.best, QStringLiteral("自己ベスト 00:01:00"));
    EXPECT_TRUE(times.newBest.isEmpty());
    const QList<QByteArray> lines = questions.ReadBytes(QStringLiteral("../PlayHistory.dat")).split('\n');
    ASSERT_EQ(lines.size(), 3); // the magic, one record, the last line break
    EXPECT_TRUE(lines[1].startsWith("nono001.dat\t60\t1\t")) << lines[1].constData();
}

// A damaged history is copied beside it and the person told where before the
// clear starts it again; the box comes while the file is still as it was.
TEST_F(PlayAidsForm, ADamagedHistoryIsCopiedAndSaidBeforeItIsStartedAgain)
{
    const QByteArray damaged("*** velin play history 1 ***\r\nvelin012.dat\t3725\tmany\r\n");
    const QString path = questions.Parent() + QStringLiteral("PlayHistory.dat");
    ASSERT_TRUE(test::WriteFileBytes(path, damaged));
    QByteArray seenByTheBox;
    platform.dialogs.onMsgBox = [&](const ScriptedDialogs::Shown&) { seenByTheBox = test::FileBytes(path); };
    StartMan(kPlus);
    platform.clock.now += 30;
    const EndTimes times = SolvePlus(platform, [this](int r, int c, int button) { Click(r, c, button); });
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("自己ベストの記録ファイル[PlayHistory.dat]が壊れていたため、"
                                            "[PlayHistory.dat.damaged]に写して残し、記録を新しく始めます。"));
    EXPECT_EQ(seenByTheBox, damaged);
    EXPECT_EQ(test::FileBytes(path + QStringLiteral(".damaged")), damaged);
    EXPECT_TRUE(test::FileBytes(path).startsWith("*** velin play history 1 ***\r\nnono001.dat\t30\t1\t"));
    EXPECT_EQ(times.best, QStringLiteral("自己ベスト 00:00:30"));
}

TEST_F(PlayAidsForm, GreyingIsSavedBesideVelinIniWhichStaysAsItWas)
{
    const QStringList lines = SettingsLines({});
    const QString ini = WriteSettingsFile(lines);
    ASSERT_TRUE(ReadSettings(settings));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    frmNono& b = Board();
    EXPECT_TRUE(b.Menus().ClueGrey_On_Off[1]->isChecked());
    b.Menus().ClueGrey_On_Off[0]->trigger();
    EXPECT_TRUE(b.Menus().ClueGrey_On_Off[0]->isChecked());
    QFile extra(settings.ExtraSettingsPath);
    ASSERT_TRUE(extra.open(QIODevice::ReadOnly));
    EXPECT_EQ(extra.readAll(), QByteArray("ClueGreying=On\r\n"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    // On the board: the row whose run is placed is printed again in grey.
    StartMan(kPlus);
    b.DrawingSurface().SetLogging(true);
    b.DrawingSurface().ClearLog();
    Drag(3, 1, 3, 5);
    bool grey = false;
    for (const Surface::Op& op : b.DrawingSurface().Log())
        grey |= op.kind == Surface::Op::Text && op.text == QStringLiteral("5") && op.color != kWindowText;
    EXPECT_TRUE(grey);
}

TEST_F(PlayAidsForm, AMaximisedBoardGrowsAndItsCluesKeepApart)
{
    OnALargeScreen(platform, sizes);
    const QStringList picture = FullButTheDiagonal();
    StartMan(picture);
    frmNono& b = Board();
    const int fitted = b.Layout().CellSize;
    // Ctrl+plus up to the largest board the screen holds.
    for (int i = 0; i < 20; ++i)
        b.Aids().ZoomStep(1);
    EXPECT_GE(b.Layout().CellSize, fitted * 3 / 2) << b.ScaleWidth() << " x " << b.ScaleHeight();
    EXPECT_LE(b.FormWidth(), platform.screen.width);
    // The clues' text boxes stay inside their cells' columns and rows.
    const int cell = b.Layout().CellSize;
    for (const ClueNumber& number : b.ColumnClues().Numbers) {
        b.DrawingSurface().FontSize = number.FontSize;
        const double width = b.DrawingSurface().TextWidth(number.Text) * number.ScaleX;
        const double left = b.Layout().Input.GridLeft + (number.Column - 1) * cell;
        EXPECT_GE(number.X, left);
        EXPECT_LE(number.X + width, left + cell);
    }
    // Ctrl+minus steps back towards the fitted size, never below it.
    for (int i = 0; i < 20; ++i)
        b.Aids().ZoomStep(-1);
    EXPECT_EQ(b.Layout().CellSize, fitted);
}

TEST_F(PlayAidsForm, AZoomOrALargerWindowBeforeStartKeepsStartWhereTheLayoutPutsIt)
{
    OnALargeScreen(platform, sizes);
    session.SolveMode = SolveMode::Man;
    session.DefaultSolveMode = SolveMode::Man;
    session.InputSwitch = true;
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus)));
    frmNono& b = Board();
    b.StartButton()->setEnabled(true);
    const int fitted = b.Layout().CellSize;
    const auto startLaidOut = [&](const char* after) {
        EXPECT_FALSE(b.StartButton()->isHidden()) << after;
        EXPECT_NEAR(Twips::ControlLeft(b.StartButton()), b.Layout().StartLeft, 15) << after;
        EXPECT_NEAR(Twips::ControlTop(b.StartButton()), b.Layout().StartTop, 15) << after;
    };
    b.Aids().ZoomStep(1);
    ASSERT_GT(b.Layout().CellSize, fitted);
    startLaidOut("Ctrl+plus");
    b.Aids().ZoomStep(-1);
    ASSERT_EQ(b.Layout().CellSize, fitted);
    startLaidOut("Ctrl+minus");
    // The window made as large as the screen, as a maximise does.
    b.show();
    Twips::MoveWindow(&b, 0, 0, platform.screen.width, platform.screen.height);
    QCoreApplication::processEvents();
    b.Aids().ZoomToWindow();
    ASSERT_GT(b.Layout().CellSize, fitted);
    startLaidOut("a larger window");

    b.cmdStart_Click();
    EXPECT_TRUE(b.InputLive());
    EXPECT_TRUE(b.StartButton()->isHidden());
    // During the play a zoom keeps it hidden.
    b.Aids().ZoomStep(-1);
    EXPECT_TRUE(b.StartButton()->isHidden());
}

TEST_F(PlayAidsForm, AWrongLineStaysBlackAndARightOneGreysWithItsSeparators)
{
    settings.Extra.SetOn(ExtraSettings::kClueGreying, true);
    // Row 1 is "2･2".
    const QStringList picture{"##......##", "..........", "..........", "..........", ".........."};
    StartMan(picture);
    frmNono& b = Board();
    const int y = b.Layout().RowClueY(1);
    ASSERT_EQ(session.question.RowClueText[1], QStringLiteral("2･2"));
    // The texts of row 1's clue printed since the last look, and their colours.
    const auto row1 = [&] {
        QStringList printed;
        for (const Surface::Op& op : b.DrawingSurface().Log())
            if (op.kind == Surface::Op::Text && op.y1 == y && op.color != b.DrawingSurface().BackColor)
                printed << op.text + (op.color == kWindowText ? QStringLiteral("黒") : QStringLiteral("灰"));
        b.DrawingSurface().ClearLog();
        return printed;
    };
    b.DrawingSurface().SetLogging(true);
    // "##..#...##": both ends look right, the line is wrong.
    Drag(1, 1, 1, 2);
    Drag(1, 3, 1, 4, 2);
    Click(1, 5);
    Drag(1, 6, 1, 8, 2);
    Drag(1, 9, 1, 10);
    // The first 2 greyed while it was sure; the line drawn last is all black.
    const QStringList wrong = row1();
    ASSERT_GE(wrong.size(), 3);
    EXPECT_EQ(wrong.mid(wrong.size() - 3),
              (QStringList{QStringLiteral("2黒"), QStringLiteral("･黒"), QStringLiteral("2黒")}))
        << wrong.join(u' ').toStdString();
    // Put right, the numbers and the "･" between them grey together.
    Click(1, 5);
    Click(1, 5, 2);
    EXPECT_EQ(row1(), (QStringList{QStringLiteral("2灰"), QStringLiteral("･灰"), QStringLiteral("2灰")}));
}

TEST_F(PlayAidsForm, GridLinesStayWholeBesideTheMarksAtEveryCellSize)
{
    OnALargeScreen(platform, sizes);
    const QStringList picture = FullButTheDiagonal();
    const QRgb gridColour = Surface::ToQColor(QBColor(9)).rgb();
    for (const double ratio : {1.0, 2.0}) {
        // A fresh board for each ratio.
        UnloadNonoForm();
        Board();
        StartMan(picture);
        frmNono& b = Board();
        b.DrawingSurface().SetDevicePixelRatio(ratio);
        b.Aids().ZoomStep(1);
        b.Aids().ZoomStep(-1);
        // The grid alone at each cell size, from the fitted one up.
        std::map<int, QImage> bare;
        for (int i = 0; i < 8; ++i) {
            bare[b.Layout().CellSize] = b.DrawingSurface().Image().copy();
            b.Aids().ZoomStep(1);
        }
        for (int i = 0; i < 8; ++i)
            b.Aids().ZoomStep(-1);
        // Row 1 blank, row 2 filled, row 3 filled and cleared again.
        Drag(1, 1, 1, 10, 2);
        Drag(2, 1, 2, 10);
        Drag(3, 1, 3, 10);
        Drag(3, 1, 3, 10);
        ASSERT_EQ(b.Puzzle().Board[2][5], kFilled);
        std::set<int> sizes;
        for (int i = 0; i < 8; ++i) {
            const auto found = bare.find(b.Layout().CellSize);
            ASSERT_NE(found, bare.end()) << b.Layout().CellSize;
            const QImage& grid = found->second;
            const QImage& now = b.DrawingSurface().Image();
            int lost = 0;
            for (int y = 0; y < grid.height(); ++y)
                for (int x = 0; x < grid.width(); ++x)
                    lost += grid.pixel(x, y) == gridColour && now.pixel(x, y) != gridColour;
            EXPECT_EQ(lost, 0) << "cell " << b.Layout().CellSize << " at " << ratio << " device pixels a pixel";
            sizes.insert(b.Layout().CellSize);
            b.Aids().ZoomStep(1);
        }
        EXPECT_GE(sizes.size(), 6u) << ratio;
    }
}
