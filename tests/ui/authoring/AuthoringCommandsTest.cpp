// The authoring commands driven without the board form: a stand-in board
// records what they ask of it.
#include "ui/authoring/AuthoringCommands.h"
#include "BoardFixture.h"
#include "platform/Colors.h"
#include "platform/Surface.h"
#include "ui/files/FileCommands.h"

#include <utility>

using namespace velin;
using namespace velin::test;

namespace {

struct StandInBoard : AuthoringCommands::Board, FileCommands::Board {
    Surface surface;
    BoardModel model;
    BoardLayout layout;
    QRect frame{10, 20, 300, 200};
    std::vector<std::pair<int, int>> marked;  // cells given a memo mark, in order
    std::vector<std::pair<int, int>> redrawn; // cells drawn again as they stand
    int32_t markColor = 0;

    StandInBoard()
    {
        layout.Input.GridLeft = 100;
        layout.Input.GridTop = 200;
        layout.Input.RowCount = 2;
        layout.Input.ColumnCount = 3;
        layout.CellSize = 180;
    }

    QWidget* OwnerWindow() override { return nullptr; }
    bool SolverBusy() const override { return false; }
    void EndPlay() override {}
    bool LoadBoardQuestion() override { return true; }
    bool RestoreBackup() override { return true; }
    void SolveOnBoard() override {}
    Surface& SurfaceToDraw() override { return surface; }
    BoardModel& BoardPuzzle() override { return model; }
    const BoardLayout& Layout() const override { return layout; }
    void DrawCellMark(const CellInput::CellMark& mark) override
    {
        marked.emplace_back(mark.Row, mark.Column);
        markColor = mark.Color;
    }
    void RedrawCell(int row, int column) override { redrawn.emplace_back(row, column); }
    void LayOutKeepingPlay() override {}
    // One twip a pixel, the canvas at (1000, 2000) on the screen.
    QRect OnScreen(double x, double y, double width, double height) const override
    {
        return QRect(int(x) + 1000, int(y) + 2000, int(width), int(height));
    }
    QRect WindowFrame() const override { return frame; }
    void SetStartRole(StartRole) override {}
    void ShowStart(bool) override {}
    void EnableStart(bool) override {}
    bool StartOffered() const override { return false; }
    void OfferStart(bool) override {}
    void EnableStop() override {}
    void StopClock() override {}
    void ShowPointerLines(bool) override {}
    void RunAfterPopup() override {}
    void SetEndHeading(const QString&) override {}
    void ShowEndComment(const QString&) override {}
    // The open commands' own doors.
    void EnableFormPrint() override {}
    void TakeChosenColor() override {}
};

class AuthoringCommandsAlone : public BoardTest {
protected:
    StandInBoard board;
    FileCommands files{settings, session, sizes, board};
    AuthoringCommands commands{settings, session, sizes, files, board};
};

TEST_F(AuthoringCommandsAlone, TheReferenceStopQuestionSaysWhetherTheOrdinaryStopFollows)
{
    struct Case {
        Dialogs::Answer answer;
        bool solverRunning;
        bool dealtWith;
        bool stopRequested;
    };
    const Case cases[] = {
        {Dialogs::Answer::Yes, true, true, true},
        {Dialogs::Answer::No, true, true, true},
        // A restore left no solver running: the picker comes back through
        // the ordinary stop.
        {Dialogs::Answer::No, false, false, false},
        {Dialogs::Answer::Cancel, true, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << int(test.answer) << " running " << test.solverRunning);
        session.StopRequest = false;
        session.SetSolverRunning(test.solverRunning);
        platform.dialogs.log.clear();
        platform.dialogs.answers = {test.answer};

        EXPECT_EQ(commands.ReferenceStopQuestion(), test.dealtWith);
        EXPECT_EQ(session.StopRequest, test.stopRequested);
        EXPECT_EQ(commands.ReferenceStopAnswer, test.answer);
        // Asked beside the picture's cells and the board's window.
        ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
        const ScriptedDialogs::Shown box = platform.dialogs.Boxes().at(0);
        EXPECT_EQ(box.buttons, Dialogs::Buttons::YesNoCancel);
        EXPECT_EQ(box.options.keepClear, QRect(1100, 2200, 3 * 180, 2 * 180));
        EXPECT_EQ(box.options.keepClearWindow, board.frame);
    }
    session.SetSolverRunning(false);
}

TEST_F(AuthoringCommandsAlone, WhatTheCheckDrewIsWipedBeforeTheNextButForgottenWithAClearedBoard)
{
    using Cells = std::vector<std::pair<int, int>>;
    board.surface.BackColor = QBColor(15);
    board.surface.SetLogging(true);
    // The measured difficulty as printed: in blue, or wiped in the background colour.
    const auto measuredTexts = [&] {
        std::vector<int32_t> colors;
        for (const Surface::Op& op : board.surface.Log())
            if (op.kind == Surface::Op::Text)
                colors.push_back(op.color);
        board.surface.ClearLog();
        return colors;
    };

    commands.ShowDifferingCells({{1, 2}, {2, 3}});
    commands.ShowMeasuredDifficulty(3);
    EXPECT_EQ(board.marked, (Cells{{1, 2}, {2, 3}}));
    EXPECT_EQ(board.markColor, kMemoRed);
    EXPECT_EQ(measuredTexts(), (std::vector<int32_t>{kStarBlue}));

    // A second check: the first one's cells drawn as they stand, its
    // figure printed over in the background colour.
    commands.ShowDifferingCells({{2, 1}});
    commands.ShowMeasuredDifficulty(4);
    EXPECT_EQ(board.redrawn, (Cells{{1, 2}, {2, 3}}));
    EXPECT_EQ(measuredTexts(), (std::vector<int32_t>{QBColor(15), kStarBlue}));

    // A board wiped for a new layout took both with it: nothing is drawn
    // for them on the new one, where they would stand on another picture.
    board.redrawn.clear();
    commands.BoardCleared();
    commands.HideDifferingCells();
    commands.ShowMeasuredDifficulty(5);
    EXPECT_TRUE(board.redrawn.empty());
    EXPECT_TRUE(commands.DifferingCells.empty());
    EXPECT_EQ(measuredTexts(), (std::vector<int32_t>{kStarBlue}));
}

} // namespace
