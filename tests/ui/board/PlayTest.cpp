/*
 * Exercises the puzzle board form frmNono through the BoardTest fixture, one behaviour per test.
 * Each test writes a question file, loads it or starts it, and drives the form by clicks, drags,
 * menu handlers, timer ticks or real window events. It then checks the puzzle cells, the widgets
 * and the drawing operations the surface recorded. The drawing checks read only what the log
 * holds, so logging is switched on before the action whose drawing is inspected, or the log is
 * cleared just before it. Two helpers filter that log by kind or by exact text.
 */
#include "BoardFixture.h"
#include "platform/AnsiText.h"
#include "platform/BoardCanvas.h"
#include "platform/Colors.h"
#include "platform/Surface.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace velin;
using namespace velin::test;

namespace {

// A 5 x 5 picture whose filled cells ('#') form a cross through row 3 and column 3; '.' is an
// empty cell.
const QStringList kPlus{"..#..", "..#..", "#####", "..#..", "..#.."};

// Builds a rows x columns picture with a fixed, repeatable pattern: a cell is filled when (r*7 +
// c*3) mod 5 is 0 or 1, so about two cells in five are filled. For example, r=0,c=0 gives 0 and is
// '#', r=0,c=1 gives 3 and is '.', and r=1,c=0 gives 7 mod 5 = 2 and is '.'. The picture is square
// only when rows equals columns.
QStringList Square(int rows, int columns)
{
    QStringList picture;
    for (int r = 0; r < rows; ++r) {
        QString row;
        for (int c = 0; c < columns; ++c)
            row += ((r * 7 + c * 3) % 5 < 2) ? u'#' : u'.';
        picture << row;
    }
    return picture;
}

// Returns copies of the logged operations of one kind, in the order they were drawn, so tests can
// index them by drawing sequence.
std::vector<Surface::Op> OpsOf(const Surface& s, Surface::Op::Kind kind)
{
    std::vector<Surface::Op> ops;
    for (const Surface::Op& op : s.Log())
        if (op.kind == kind)
            ops.push_back(op);
    return ops;
}

// Returns the first logged text operation whose string matches exactly, or nullptr when none was
// drawn.
const Surface::Op* TextOp(const Surface& s, const QString& text)
{
    for (const Surface::Op& op : s.Log())
        if (op.kind == Surface::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

using Play = BoardTest;

// Loads a 12 x 11 picture with a title, then checks the loaded question, an empty board, and every
// drawing the load produced.
TEST_F(Play, LoadingDrawsGridCluesAndInformation)
{
    // Ordinary cell lines get style 0 and every fifth (block) line gets style 2; the line loop
    // below checks exactly this split.
    settings.CellLineStyle = 0;
    settings.BlockLineStyle = 2;
    frmNono& b = Board();
    // Logging starts before Load so that the grid, the clues and the information text drawn by the
    // load are all recorded.
    b.DrawingSurface().SetLogging(true);
    const QStringList picture = Square(12, 11);
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("velin003.dat"), picture, QStringLiteral("かたち"))));

    EXPECT_EQ(session.question.RowCount, 12);
    EXPECT_EQ(session.question.ColumnCount, 11);
    EXPECT_EQ(session.question.QuestionTitle, QStringLiteral("かたち"));
    EXPECT_EQ(session.question.DifficultyMark, QStringLiteral("★★★"));
    EXPECT_EQ(b.Puzzle().RowRuns, b.Puzzle().RowClues);
    // The board is indexed 0..RowCount and 0..ColumnCount inclusive, so row 0 and column 0 are
    // checked too; every entry is 0 after a load.
    for (int r = 0; r <= 12; ++r)
        for (int c = 0; c <= 11; ++c)
            EXPECT_EQ(b.Puzzle().Board[r][c], 0);
    EXPECT_TRUE(b.Idle().Picture()->isHidden());
    EXPECT_FALSE(b.StartButton()->isHidden());

    ASSERT_NE(TextOp(b.DrawingSurface(), QStringLiteral("ヒント")), nullptr);
    EXPECT_TRUE(TextOp(b.DrawingSurface(), QStringLiteral("ヒント"))->fontBold);
    ASSERT_NE(TextOp(b.DrawingSurface(), QStringLiteral("かたち")), nullptr);
    ASSERT_NE(TextOp(b.DrawingSurface(), QStringLiteral("難易度")), nullptr);
    const Surface::Op* stars = TextOp(b.DrawingSurface(), QStringLiteral("★★★"));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->color, kStarBlue);
    EXPECT_FALSE(stars->fontBold);

    const auto boxes = OpsOf(b.DrawingSurface(), Surface::Op::Box);
    // Only one box is drawn, the grid outline, in colour 9 with width 2, starting one unit left of
    // GridLeft.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].color, QBColor(9));
    EXPECT_EQ(boxes[0].drawWidth, 2);
    EXPECT_EQ(boxes[0].x1, sizes.GridLeft - 1);

    // Eleven lines between 12 rows, ten between 11 columns; every fifth dotted.
    const auto lines = OpsOf(b.DrawingSurface(), Surface::Op::Line);
    ASSERT_EQ(lines.size(), 21u);
    const int cell = b.Layout().CellSize;
    for (const Surface::Op& line : lines) {
        const bool horizontal = line.y1 == line.y2;
        // Recovers which boundary a line lies on from its position: lines sit one unit past a cell
        // edge, and integer division removes the rest. For example, with GridTop 100 and cell 200,
        // a horizontal line at y1 = 1101 gives k = (1101-1-100)/200 = 5, a block line.
        const int k =
            horizontal ? (int(line.y1) - 1 - sizes.GridTop) / cell : (int(line.x1) - 1 - sizes.GridLeft) / cell;
        // Boundaries 5 and 10 expect style 2 and all others expect style 0. The outer edges belong
        // to the box, so no line has k = 0.
        EXPECT_EQ(line.drawStyle, k % 5 == 0 ? 2 : 0) << "line after " << k;
        EXPECT_EQ(line.color, QBColor(9));
    }

    // Every row clue beside the grid; the first column clue line below it.
    for (int r = 1; r <= 12; ++r) {
        const Surface::Op* clue = TextOp(b.DrawingSurface(), session.question.RowClueText[r]);
        ASSERT_NE(clue, nullptr) << r;
    }
    // Two rows can share the same clue text, so row 5's clue is matched by text and by its y
    // position; the last match is kept.
    const Surface::Op* row5 = nullptr;
    for (const Surface::Op& op : b.DrawingSurface().Log())
        if (op.kind == Surface::Op::Text && op.text == session.question.RowClueText[5] &&
            op.y1 == b.Layout().RowClueY(5))
            row5 = &op;
    ASSERT_NE(row5, nullptr);
    EXPECT_EQ(row5->x1, b.Layout().RowClueX);
}

// A question that fails to load must leave the previously loaded question and its drawing
// untouched, and must report the failure once.
TEST_F(Play, UnreadableQuestionKeepsTheBoard)
{
    // The error sound is on but its file does not exist, so the error path has to run through a
    // sound that cannot play.
    settings.SoundSwitch[SoundError] = QStringLiteral("On");
    settings.SoundFile[SoundError] = QStringLiteral("/nonexistent/error.wav");
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus, QStringLiteral("十字"))));
    // Builds 61 rows with clue "1" against a single column; the test expects this many rows to be
    // refused.
    QStringList tooMany = QuestionLines(QStringList(61, QStringLiteral("1")), {QStringLiteral("1")});
    const QString bad = questions.WriteAnsi(QStringLiteral("nono002.dat"), tooMany);
    frmNono& b = Board();
    // Logging starts after the good load, so only drawing done by the failing load can appear in
    // the log.
    b.DrawingSurface().SetLogging(true);

    EXPECT_FALSE(Load(bad));
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    const auto box = platform.dialogs.Boxes()[0];
    // The message is matched exactly, including the quotes around the path and the trailing space.
    EXPECT_EQ(box.text, QStringLiteral("'") + bad + QStringLiteral("' を読めません "));
    EXPECT_EQ(box.title, QStringLiteral("ファイル読込"));
    EXPECT_EQ(box.icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(platform.mci.commands.contains(QStringLiteral("close all")));
    EXPECT_EQ(session.question.QuestionTitle, QStringLiteral("十字"));
    EXPECT_EQ(session.question.RowCount, 5);
    EXPECT_FALSE(session.question.QuestionState);
    EXPECT_TRUE(OpsOf(b.DrawingSurface(), Surface::Op::Clear).empty()); // nothing redrawn
}

// A 60 x 60 picture must shrink its cells until the form fits the screen. On a larger screen the
// same file must get larger cells, capped at 270.
TEST_F(Play, LargePuzzleShrinksTheCellsUntilTheFormFits)
{
    const QStringList picture = Square(60, 60);
    const QString path = WriteQuestion(QStringLiteral("velin060.dat"), picture);
    ASSERT_TRUE(Load(path));
    const int small = Board().Layout().CellSize;
    EXPECT_LT(small, 180);
    EXPECT_LT(Board().Layout().Fit.FormWidth, platform.screen.width);
    EXPECT_LT(Board().Layout().Fit.FormHeight, platform.screen.height);
    // Unloading lets the next Load build a fresh form for the larger screen.
    UnloadNonoForm();

    platform.screen.SetLarge();
    // The fixture's layout values depend on the screen height, so they are recomputed before
    // loading again.
    sizes = LayoutValues::ForScreenHeight(platform.screen.height);
    ASSERT_TRUE(Load(path));
    EXPECT_GT(Board().Layout().CellSize, small);
    EXPECT_LE(Board().Layout().CellSize, 270);
    EXPECT_LT(Board().Layout().Fit.FormHeight, platform.screen.height);
}

TEST_F(Play, ShowAnswerReplacesTheDifficultyWithTheAnswer)
{
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus)));
    frmNono& b = Board();
    b.DrawingSurface().SetLogging(true);
    b.ShowAnswer();
    const auto texts = OpsOf(b.DrawingSurface(), Surface::Op::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, QStringLiteral("難易度"));
    EXPECT_EQ(texts[0].color, b.DrawingSurface().BackColor);
    EXPECT_EQ(texts[1].text, QStringLiteral("答　え"));
    EXPECT_EQ(texts[2].color, b.DrawingSurface().BackColor);
    EXPECT_EQ(texts[3].text, QStringLiteral("こたえ"));
    EXPECT_TRUE(texts[3].fontBold);
    EXPECT_EQ(texts[3].x1, b.Layout().X1);
    EXPECT_EQ(texts[3].y1, b.Layout().Y1);

    // Not one pixel of the stars is left beside the answer.
    const QImage& image = b.DrawingSurface().Image();
    const QRgb star = qRgb(0, 0, 255); // kStarBlue is stored as BGR
    // TextWidth and TextHeight measure with the surface's current font, so the title font is set
    // first to size the area scanned for star pixels.
    b.DrawingSurface().FontSize = sizes.TitleFontSize;
    b.DrawingSurface().FontBold = true;
    // Converts the twip position and the text size to pixels and widens the area by 2 pixels on
    // each side. For example, X1 = 1500 twips at 15 twips per pixel gives a left edge of 100 - 2 =
    // 98.
    const QRect area(static_cast<int>(b.Layout().X1 / b.DrawingSurface().TwipsPerPixelX()) - 2,
                     static_cast<int>(b.Layout().Y1 / b.DrawingSurface().TwipsPerPixelY()) - 2,
                     static_cast<int>(b.DrawingSurface().TextWidth(session.question.DifficultyMark) /
                                      b.DrawingSurface().TwipsPerPixelX()) +
                         4,
                     static_cast<int>(b.DrawingSurface().TextHeight(session.question.DifficultyMark) /
                                      b.DrawingSurface().TwipsPerPixelY()) +
                         4);
    int left = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            left += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (star & 0xFFFFFF);
    EXPECT_EQ(left, 0);
}

// After Start in manual mode, the clock runs, input is live, Start is hidden, Stop is enabled and
// the clipboard holds an image.
TEST_F(Play, StartCopiesTheBoardAndStartsTheClock)
{
    StartMan(kPlus);
    frmNono& b = Board();
    EXPECT_TRUE(b.ClockTimer().isActive());
    EXPECT_EQ(b.Session().PlayInput, PlayInputState::Live);
    EXPECT_TRUE(b.StartButton()->isHidden());
    EXPECT_TRUE(b.Menus().MenuStop->isEnabled());
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

// With line marking on, the two cross lines must pass through the pointer at Start, after marking
// is switched during play, and after the form is resized.
TEST_F(Play, CrossLinesAppearThroughThePointerAsThinLines)
{
    settings.LineMarkMode = true;
    frmNono& b = Board();
    b.show();
    ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), kPlus)));
    // Each line must be at most one pixel thick and lie within one pixel of the pointer, mapped
    // into canvas coordinates.
    const auto expectThroughPointer = [&](const char* when) {
        const QPoint pointer = b.Canvas()->mapFromGlobal(QCursor::pos());
        EXPECT_TRUE(b.Aids().CrossLineX()->isVisible()) << when;
        EXPECT_LE(b.Aids().CrossLineX()->height(), 1) << when << ": a line, not a block";
        EXPECT_LE(b.Aids().CrossLineY()->width(), 1) << when;
        EXPECT_NEAR(b.Aids().CrossLineX()->y(), pointer.y(), 1) << when;
        EXPECT_NEAR(b.Aids().CrossLineY()->x(), pointer.x(), 1) << when;
    };
    const GridGeometry grid = b.Layout().Grid();
    // Converts a cell centre from twips to canvas pixels, then to global screen coordinates for
    // QCursor::setPos.
    const auto cellPoint = [&](int r, int c) {
        return b.Canvas()->mapToGlobal(
            QPoint(static_cast<int>(grid.CellCentreX(c) / b.DrawingSurface().TwipsPerPixelX()),
                   static_cast<int>(grid.CellCentreY(r) / b.DrawingSurface().TwipsPerPixelY())));
    };
    QCursor::setPos(cellPoint(3, 4));
    // Starts by hand instead of through StartMan, so the pointer is already over cell (3,4) when
    // Start runs.
    session.SolveMode = SolveMode::Man;
    session.InputSwitch = true;
    b.StartButton()->setEnabled(true);
    b.cmdStart_Click();
    expectThroughPointer("at the first Start");

    // The pointer moves while marking is switched with index 1. Switching with index 0 must then
    // place the lines at the new position without any mouse move.
    b.MarkOn_Off_Click(1);
    QCursor::setPos(cellPoint(5, 2));
    b.MarkOn_Off_Click(0);
    expectThroughPointer("switched on during play");

    // A board made larger (maximised): the lines reach across all of it
    // before the pointer moves again.
    b.resize(b.width() + 200, b.height() + 100);
    // Lets the resize events reach the form, so the lines are stretched before their sizes are
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(b.Aids().CrossLineX()->width(), b.Canvas()->width());
    EXPECT_EQ(b.Aids().CrossLineY()->height(), b.Canvas()->height());
    expectThroughPointer("after the board grew");
}

// Left click fills a cell, a right click (button 2) blanks it, and a second left click on a filled
// cell returns it to undecided. Each change is drawn as a circle.
TEST_F(Play, ClicksAndDragsChangeCells)
{
    StartMan(Square(8, 8));
    frmNono& b = Board();
    b.DrawingSurface().SetLogging(true);
    const int cell = b.Layout().CellSize;

    Click(1, 1);
    EXPECT_EQ(b.Puzzle().Board[1][1], kFilled);
    auto circles = OpsOf(b.DrawingSurface(), Surface::Op::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].fillColor, kMarkGreen);
    // A filled cell is a green disc of radius (cell - 30)/2; a cell of 180 gives 75.
    EXPECT_DOUBLE_EQ(circles[0].r, (cell - 30) / 2.0);

    Click(1, 2, 2);
    EXPECT_EQ(b.Puzzle().Board[1][2], kBlank);
    Click(1, 1);
    EXPECT_EQ(b.Puzzle().Board[1][1], kUndecided);
    circles = OpsOf(b.DrawingSurface(), Surface::Op::Circle);
    // circles[1] comes from blanking (1,2) and is a small dot of radius cell/10. circles[2] comes
    // from returning (1,1) to undecided and is painted in the background colour.
    EXPECT_DOUBLE_EQ(circles[1].r, cell / 10.0);
    EXPECT_EQ(circles[2].fillColor, b.DrawingSurface().BackColor);

    // A diagonal changes exactly its four cells; a knight's move nothing.
    Drag(2, 2, 5, 5);
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(b.Puzzle().Board[k][k], kFilled);
    EXPECT_EQ(b.Puzzle().Board[2][3], kUndecided);
    // (2,2) to (5,4) is neither a row, a column nor a diagonal, so nothing changes. (2,2) is still
    // filled from the earlier drag.
    Drag(2, 2, 5, 4);
    EXPECT_EQ(b.Puzzle().Board[2][2], kFilled);
    EXPECT_EQ(b.Puzzle().Board[4][3], kUndecided);

    // Filled, undecided, blank across a row become undecided, filled, undecided.
    Click(7, 1);
    // Makes (7,3) blank before the row drag, so the drag crosses all three states.
    Click(7, 3, 2);
    Drag(7, 1, 7, 3);
    EXPECT_EQ(b.Puzzle().Board[7][1], kUndecided);
    EXPECT_EQ(b.Puzzle().Board[7][2], kFilled);
    EXPECT_EQ(b.Puzzle().Board[7][3], kUndecided);

    // Shift: a red memo square, the cell stays undecided.
    b.DrawingSurface().ClearLog();
    Click(8, 8, 1, 1);
    EXPECT_EQ(b.Puzzle().Board[8][8], kUndecided);
    const auto squares = OpsOf(b.DrawingSurface(), Surface::Op::FilledBox);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0].color, kMemoRed);
}

// Completing the picture correctly shows the end message, records the clear, stops the clock and
// ignores any further input.
TEST_F(Play, CorrectPictureEndsWithTheAnswerAndTheMessage)
{
    settings.SoundSwitch[SoundCorrect] = QStringLiteral("On");
    settings.SoundFile[SoundCorrect] = QStringLiteral("/nonexistent/correct.wav");
    StartMan(kPlus);
    frmNono& b = Board();
    QString shown;
    bool startVisible = false;
    // Queued to run when the end message is shown modally. It records the message and whether
    // Start is visible at that moment, then presses End.
    platform.dialogs.modalScripts.push_back([&](QWidget* form) {
        shown = EndMsgForm().lblMessage->text();
        startVisible = !b.StartButton()->isHidden();
        EXPECT_EQ(form, &EndMsgForm());
        EndMsgForm().cmdEnd_Click();
    });
    // Left-clicks every '#' and right-clicks every '.' of kPlus; the last click completes the
    // picture.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            Click(r, c, kPlus[r - 1][c - 1] == u'#' ? 1 : 2);
    EXPECT_EQ(shown, QStringLiteral("正 　 解"));
    EXPECT_TRUE(startVisible);
    // The first correct answer starts the clear record.
    EXPECT_EQ(questions.ReadBytes(QStringLiteral("../ClearPuzzle.dat")),
              AnsiText::Encode(QStringLiteral("*** Kab files check data ***\r\n") + session.question.QuestionPath +
                               QStringLiteral("\r\n")));
    EXPECT_FALSE(b.ClockTimer().isActive());
    EXPECT_FALSE(session.question.QuestionState);
    EXPECT_FALSE(session.WrongAnswer);
    EXPECT_TRUE(platform.mci.commands.contains(QStringLiteral("open ")));
    // No more input once the answer is shown.
    Click(1, 1, 2);
    EXPECT_EQ(b.Puzzle().Board[1][1], kBlank);
}

// A wrong picture shows 不 正 解 with the wrong row, and Retry must leave an undecided board that is
// ready to start again.
TEST_F(Play, WrongPictureOffersARetryOnAFreshBoard)
{
    StartMan(kPlus);
    frmNono& b = Board();
    QString shown;
    QString wrongRow;
    platform.dialogs.modalScripts.push_back([&](QWidget*) {
        shown = EndMsgForm().lblMessage->text();
        wrongRow = b.Session().WrongRow;
        EXPECT_FALSE(EndMsgForm().cmdRetry->isHidden());
        EXPECT_EQ(EndMsgForm().lblComent->text(),
                  QStringLiteral("【了　　解】か【再挑戦】を選択して処理を指定して下さい。"));
        EndMsgForm().cmdRetry_Click();
    });
    // Row 3 gets a blank where its run needs a filled cell.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            Click(r, c, (kPlus[r - 1][c - 1] == u'#' && !(r == 3 && c == 5)) ? 1 : 2);
    EXPECT_EQ(shown, QStringLiteral("不 正 解"));
    // The row number is expected with a leading space.
    EXPECT_EQ(wrongRow, QStringLiteral(" 3"));
    EXPECT_TRUE(session.question.QuestionState);
    EXPECT_EQ(b.Session().PlayInput, PlayInputState::Waiting);
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_TRUE(EndMsgForm().cmdRetry->isHidden());
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(b.Puzzle().Board[r][c], kUndecided);
    // The next Start counts from zero.
    platform.clock.now = 1000;
    b.cmdStart_Click();
    platform.clock.now = 1003;
    b.tmrTimer_Timer();
    EXPECT_EQ(b.Session().Clock.ElapsedSeconds, 3);
}

TEST_F(Play, RightClickBesideTheGridOpensTheFileMenuAndItsClosingClickPaintsNothing)
{
    // Real mouse events through the window system, so the popup menu closes
    // the way it does for a person: the closing click is the menu's, and the
    // next click on a cell must paint.
    StartMan(kPlus);
    frmNono& b = Board();
    b.show();
    QApplication::setActiveWindow(&b);
    const GridGeometry grid = b.Layout().Grid();
    // Converts a twip position to canvas pixels, then to form coordinates, because QTest sends the
    // events to the form's window.
    const auto at = [&](double x, double y) {
        return b.Canvas()->mapTo(&b, QPoint(static_cast<int>(x / b.DrawingSurface().TwipsPerPixelX()),
                                            static_cast<int>(y / b.DrawingSurface().TwipsPerPixelY())));
    };
    // 200 twips right of the grid and 100 below its top, so the click lands outside every cell.
    const QPoint beside = at(grid.GridRight() + 200, grid.GridTop + 100);
    const QPoint cell = at(grid.CellCentreX(1), grid.CellCentreY(1));
    QTest::mouseClick(b.windowHandle(), Qt::RightButton, {}, beside);
    ASSERT_TRUE(b.Menus().menuFile->isVisible());
    EXPECT_TRUE(b.Session().PopupShown);

    QTest::mouseClick(b.windowHandle(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(b.Menus().menuFile->isVisible());
    EXPECT_EQ(b.Puzzle().Board[1][1], kUndecided) << "the click that closed the menu painted a cell";
    QTest::mouseClick(b.windowHandle(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(b.Puzzle().Board[1][1], kFilled) << "the first real click after the menu was lost";
}

// After Stop, the clock is halted and a click leaves the cell unchanged.
TEST_F(Play, StopEndsCellInput)
{
    StartMan(kPlus);
    frmNono& b = Board();
    b.MenuStop_Click();
    EXPECT_FALSE(b.ClockTimer().isActive());
    Click(1, 1);
    EXPECT_EQ(b.Puzzle().Board[1][1], kUndecided);
}

// The clock starts at 23:59:58, and a tick at 00:00:03 must count 5 seconds: 86400 - 86398 + 3.
TEST_F(Play, ClockRunsAcrossMidnightAndStandsStillWhileMinimised)
{
    platform.clock.now = 86398; // 23:59:58
    StartMan(kPlus);
    frmNono& b = Board();
    b.DrawingSurface().SetLogging(true);
    platform.clock.now = 3; // 00:00:03
    b.tmrTimer_Timer();
    EXPECT_EQ(b.Session().Clock.ElapsedSeconds, 5);
    const Surface::Op* text = TextOp(b.DrawingSurface(), QStringLiteral("00:00:05"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->color, kClockBlue);
    const GridGeometry grid = b.Layout().Grid();
    EXPECT_EQ(text->x1, grid.ClockX());
    EXPECT_EQ(text->y1, grid.ClockY());

    b.setWindowState(Qt::WindowMinimized);
    // Ticks from 4 to 63 arrive while the form is minimised and must not add time.
    for (int s = 4; s < 64; ++s) {
        platform.clock.now = s;
        b.tmrTimer_Timer();
    }
    b.setWindowState(Qt::WindowNoState);
    platform.clock.now = 65;
    b.DrawingSurface().ClearLog();
    b.tmrTimer_Timer();
    // The tick at 65 adds only 65 - 63 = 2 seconds, giving 7. Time spent minimised is dropped, and
    // counting resumes from the last tick.
    EXPECT_EQ(b.Session().Clock.ElapsedSeconds, 7);
    // The old time is erased in the background colour before the new one.
    const auto texts = OpsOf(b.DrawingSurface(), Surface::Op::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("00:00:05"));
    EXPECT_EQ(texts[0].color, b.DrawingSurface().BackColor);
    EXPECT_EQ(texts[1].text, QStringLiteral("00:00:07"));
}

} // namespace
