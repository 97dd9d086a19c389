/*
 * Tests the drawing job, in which a person draws a new question cell by cell and registers it. The
 * start button reads 処 理 before drawing and 登 録 once every cell is filled or blank. Prepare sets
 * the values the registration form would store, prepares the board and saves the input switch and
 * play input so the job can restore them after a write. It then opens the board and leaves input
 * Waiting. Draw clicks each cell, and LinesOf reads the written question back so the tests can
 * compare its clues with the picture.
 */
#include "BoardFixture.h"
#include "platform/AnsiText.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace velin;
using namespace velin::test;

namespace {

// The worked example: filled-blank-filled, all blank, all filled.
const QStringList kExample{"#.#", "...", "###"};

// Adds helpers that set up a drawing, click a picture onto it and read a written question file
// back.
class DrawingBoard : public BoardTest {
protected:
    // The board as the drawing job leaves it once the registration form has
    // stored the values of a rows x columns question.
    void Prepare(int rows, int columns, const QString& path)
    {
        session.DefaultSolveMode = SolveMode::Pc;
        session.JobMode = JobMode::Private;
        session.question.QuestionTitle = QStringLiteral("かお！");
        session.question.AnswerName = QStringLiteral("えがおでした。");
        session.question.CommentText = QStringLiteral("描いた問題");
        session.question.Difficulty = 2;
        session.question.RowCount = static_cast<int16_t>(rows);
        session.question.ColumnCount = static_cast<int16_t>(columns);
        session.question.QuestionPath = path;
        session.InputSwitch = false;
        // The saved input state is taken after PrepareDrawingBoard and before OpenDrawingBoard, so
        // what is saved is the state the drawing job replaced.
        Board().Authoring().PrepareDrawingBoard();
        Board().Session().SavedInputSwitch = session.InputSwitch;
        Board().Session().SavedPlayInput = Board().Session().PlayInput;
        Board().Authoring().OpenDrawingBoard();
        Board().Session().PlayInput = PlayInputState::Waiting;
    }
    // Rows and columns count from 1 as the board does; '#' is clicked with button 1 (filled),
    // anything else with button 2 (blank). A row shorter than the board leaves its last cells
    // undecided.
    void Draw(const QStringList& picture)
    {
        for (int r = 1; r <= picture.size(); ++r)
            for (int c = 1; c <= picture[r - 1].size(); ++c)
                Click(r, c, picture[r - 1][c - 1] == u'#' ? 1 : 2);
    }
    // Reads the file through AnsiReader, so the text comes back decoded as the game wrote it. A
    // file that cannot be read gives an empty list.
    QStringList LinesOf(const QString& path)
    {
        QStringList lines;
        AnsiReader reader(path);
        QString line;
        while (!reader.AtEnd() && reader.ReadLine(line))
            lines << line;
        return lines;
    }
};

TEST_F(DrawingBoard, StartOffersRegistrationOnlyWhileEveryCellIsDecidedAndWritesTheClues)
{
    frmNono& b = Board();
    const QString path = questions.File(QStringLiteral("velin100.dat"));
    Prepare(3, 3, path);
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("処 理"));
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.StartButton()->isHidden());
    for (int r = 0; r <= 3; ++r)
        EXPECT_EQ(b.Puzzle().RowClues[r][0], 0) << "an empty clue area, row " << r;

    // "処 理": a person's start without the clock.
    b.cmdStart_Click();
    EXPECT_TRUE(b.StartButton()->isHidden());
    EXPECT_FALSE(b.ClockTimer().isActive());
    EXPECT_TRUE(b.InputLive());

    // The last row has only two cells, so cell (3,3) stays undecided and registration is not yet
    // offered.
    Draw({"#.#", "...", "##"});
    EXPECT_TRUE(b.StartButton()->isHidden()) << "one cell is still undecided";
    Click(3, 3);
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.StartButton()->isHidden());
    EXPECT_TRUE(platform.dialogs.Boxes().empty()) << "no answer check";

    Click(2, 2); // blank → undecided
    EXPECT_FALSE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.StartButton()->isHidden());
    Click(2, 2, 2);
    EXPECT_TRUE(b.StartButton()->isEnabled());
    // Nothing is written until 登 録 is pressed.
    EXPECT_FALSE(QFile::exists(path));

    bool messageShown = false;
    // The script is queued before the click because it runs when the end message is shown modally;
    // cmdEnd_Click closes it so cmdStart_Click can return.
    platform.dialogs.modalScripts.push_back([&](QWidget* form) {
        messageShown = form == &EndMsgForm();
        EXPECT_EQ(EndMsgForm().lblComent->text(), QStringLiteral("問題の新規登録処理が全て終了しました。"));
        EndMsgForm().cmdEnd_Click();
    });
    b.cmdStart_Click();
    EXPECT_TRUE(messageShown);
    // Six header lines, then row clues and column clues. Rows "#.#", "...", "###" give 1/1, 0 and
    // 3; columns "#.#", "..#", "#.#" give 1/1, 1 and 1/1.
    EXPECT_EQ(LinesOf(path), (QStringList{"かお！", "えがおでした。", "描いた問題", "2", "3", "3", "1/1", "0", "3",
                                          "1/1", "1", "1/1"}));
    EXPECT_FALSE(b.StartButton()->isHidden());
    EXPECT_FALSE(b.StartButton()->isEnabled());
    // After a registration the solve mode goes back to the default Pc set in Prepare.
    EXPECT_EQ(session.SolveMode, SolveMode::Pc);
    EXPECT_FALSE(session.InputSwitch);
    EXPECT_EQ(b.Session().PlayInput, PlayInputState::Waiting);
    EXPECT_TRUE(FileSelForm(settings, session, sizes).optMode[1]->isChecked());
    EXPECT_EQ(session.JobMode, JobMode::Private);
}

TEST_F(DrawingBoard, CompletingTheBoardAgainWritesTheSameFileAgain)
{
    frmNono& b = Board();
    const QString path = questions.File(QStringLiteral("velin101.dat"));
    Prepare(3, 3, path);
    // Started from a person's play, which takes input again after the file
    // is written.
    b.Session().SavedInputSwitch = true;
    b.Session().SavedPlayInput = PlayInputState::Live;
    session.DefaultSolveMode = SolveMode::Man;
    b.cmdStart_Click();
    Draw(kExample);
    b.cmdStart_Click();
    // Index 6 is the first row clue, so this checks that the first write happened.
    ASSERT_EQ(LinesOf(path).value(6), QStringLiteral("1/1"));

    // A filled cell clicked again becomes undecided, and a second registration waits until (1,3)
    // is decided again.
    Click(1, 3);
    EXPECT_FALSE(b.StartButton()->isEnabled());
    Click(1, 3, 2);
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));
    b.cmdStart_Click();
    // Row 1 is now "#..", giving 1, and column 3 is "..#", giving 1. The other lines keep their
    // earlier values.
    EXPECT_EQ(LinesOf(path).mid(6), (QStringList{"1", "0", "3", "1/1", "1", "1"}));
}

TEST_F(DrawingBoard, AFailedWriteLeavesTheDrawingAndTheJobAsTheyWere)
{
    frmNono& b = Board();
    // The folder "missing" is never created, so the write fails.
    const QString path = questions.File(QStringLiteral("missing/velin102.dat"));
    Prepare(3, 3, path);
    b.cmdStart_Click();
    Draw(kExample);
    b.cmdStart_Click();

    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ファイル書込"));
    EXPECT_TRUE(boxes[0].text.contains(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.StartButton()->isHidden());
    EXPECT_EQ(session.JobMode, JobMode::Private);
    // The solve mode stays Man here; in the first test only a successful write set it back to Pc.
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    // The drawn picture is kept, so the person can press 登 録 again.
    EXPECT_EQ(b.Puzzle().Board[3][2], kFilled);
}

} // namespace
