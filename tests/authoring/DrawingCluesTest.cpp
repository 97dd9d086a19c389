/*
 * Checks how a hand-drawn board becomes clues and comes back again. Drawing turns text rows into a
 * BoardModel, and DrawingClues reads each row and column into runs within the counts it is given,
 * with a blank line shown as 0. The round trip writes a question made from the drawing with
 * QuestionWriter and reads it back with QuestionFile. It then fills those clues into a fresh board
 * and lets AutoSolve, which stops if line logic stalls, redraw the picture cell by cell.
 * DrawingPicture::PutOnBoard is checked for the cells it sets and the marks it returns.
 */
#include "authoring/DrawingClues.h"
#include "QuestionFixture.h"
#include "authoring/DrawingPicture.h"
#include "platform/Colors.h"
#include "puzzle/QuestionFile.h"
#include "puzzle/QuestionWriter.h"
#include "solver/AutoSolve.h"
#include "solver/HeadlessHost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace velin;

namespace {

// A drawing from text rows: "#" filled, "." blank, "?" undecided.
std::unique_ptr<BoardModel> Drawing(const std::vector<std::string>& rows)
{
    auto model = std::make_unique<BoardModel>();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            // Text row r, column c lands on Board[r + 1][c + 1], so row and column 0 stay
            // untouched and match the 1-based loops below. Any character other than '#' or '.'
            // becomes kUndecided.
            model->Board[r + 1][c + 1] = ch == '#' ? kFilled : ch == '.' ? kBlank : kUndecided;
        }
    return model;
}

// A 60 x 60 drawing: nested square rings one cell apart, with a diagonal
// cut through the upper left quarter, so lines hold many runs of mixed
// lengths.
std::vector<std::string> Rings60()
{
    std::vector<std::string> rows(60, std::string(60, '.'));
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 60; ++c) {
            // ring is the distance to the nearest edge, so ring 0 is the outer border. Even rings
            // are filled, which gives alternating filled and blank squares.
            const int ring = std::min(std::min(r, c), std::min(59 - r, 59 - c));
            bool filled = ring % 2 == 0;
            // Cells on the diagonal of the upper left quarter are flipped. For example, (0, 0) on
            // the filled border turns blank and (1, 1) on a blank ring turns filled.
            if (r < 30 && c < 30 && r == c)
                filled = !filled;
            rows[r][c] = filled ? '#' : '.';
        }
    return rows;
}

} // namespace

TEST(DrawingClues, CluesOfEveryLineAsTheWriterTakesThem)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        QStringList rowClues;
        QStringList columnClues;
    };
    // A filled cell sits at every even index: the row reads as 30 runs of 1, and each one-cell
    // column reads 1 or 0 by its parity.
    const std::string alternating = [] {
        std::string line;
        for (int c = 0; c < 60; ++c)
            line += c % 2 == 0 ? '#' : '.';
        return line;
    }();
    QStringList thirtyOnes;
    for (int i = 0; i < 30; ++i)
        thirtyOnes << QStringLiteral("1");
    QStringList alternatingColumns;
    for (int c = 0; c < 60; ++c)
        alternatingColumns << (c % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));

    const Case cases[] = {
        {"blank drawing", {"...", "...", "..."}, {"0", "0", "0"}, {"0", "0", "0"}},
        {"the worked 3 x 3", {"#.#", "...", "###"}, {"1/1", "0", "3"}, {"1/1", "1", "1/1"}},
        {"a run ending at the last cell", {"##.#"}, {"2/1"}, {"1", "1", "0", "1"}},
        {"a full line", {"####"}, {"4"}, {"1", "1", "1", "1"}},
        {"60 alternating cells", {alternating}, {thirtyOnes.join(u'/')}, alternatingColumns},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto model = Drawing(test.rows);
        // The row count is the number of text rows and the column count is the first row's length,
        // so every row in a case must have the same length.
        const int rows = static_cast<int>(test.rows.size());
        const int columns = static_cast<int>(test.rows.front().size());
        EXPECT_EQ(test::ClueTexts(DrawingClues::RowClues(*model, rows, columns)), test.rowClues);
        EXPECT_EQ(test::ClueTexts(DrawingClues::ColumnClues(*model, rows, columns)), test.columnClues);
    }
}

TEST(DrawingClues, CellsOutsideTheCountsAreNotRead)
{
    // The board keeps an earlier, larger picture beyond the new sizes.
    const auto model = Drawing({"#.##", "..##", "####"});
    // Only the top-left 2 x 2 is read. Rows "#." and ".." give 1 and 0, and the columns give the
    // same, whatever the wider board holds.
    EXPECT_EQ(test::ClueTexts(DrawingClues::RowClues(*model, 2, 2)), (QStringList{"1", "0"}));
    EXPECT_EQ(test::ClueTexts(DrawingClues::ColumnClues(*model, 2, 2)), (QStringList{"1", "0"}));
}

// A made question read back by the game's reader carries the drawing's
// clues, and the solver, given only those, draws the picture again.
TEST(DrawingClues, AMadeQuestionRoundTripsThroughTheReaderAndTheSolver)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"the worked 3 x 3", {"#.#", "...", "###"}},
        {"blank 2 x 5", {".....", "....."}},
        {"a 1 x 1 cell", {"#"}},
        {"a 5 x 7 house", {"...#...", "..###..", ".#####.", ".#...#.", ".#.#.#."}},
        {"60 x 60 rings", Rings60()},
    };
    // QTemporaryDir removes the directory and its files when dir goes out of scope.
    QTemporaryDir dir;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto drawing = Drawing(test.rows);
        const int rows = static_cast<int>(test.rows.size());
        const int columns = static_cast<int>(test.rows.front().size());
        // Each case writes the same file name and replaces the previous case's file.
        const QString path = dir.filePath(QStringLiteral("velin100.dat"));
        // The final 3 is the difficulty that the reader must return unchanged.
        const QuestionText made =
            DrawingClues::Question(*drawing, rows, columns, QStringLiteral("えのかお！"), QStringLiteral("えでした。"),
                                   QStringLiteral("手描きの問題"), 3);
        ASSERT_TRUE(QuestionWriter::Write(path, made));

        const std::optional<QuestionData> read = QuestionFile::Read(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Title, made.Title);
        EXPECT_EQ(read->Answer, made.Answer);
        EXPECT_EQ(read->Comment, made.Comment);
        EXPECT_EQ(read->Difficulty, 3);
        ASSERT_EQ(read->RowCount, rows);
        ASSERT_EQ(read->ColumnCount, columns);
        // The reader's text for each line must equal LineRuns' display text of the drawing's runs.
        for (int r = 1; r <= rows; ++r)
            EXPECT_EQ(read->RowClueText[r], LineRuns::DisplayText(made.RowClues.at(size_t(r) - 1))) << "row " << r;
        for (int c = 1; c <= columns; ++c)
            EXPECT_EQ(read->ColumnClueText[c], LineRuns::DisplayText(made.ColumnClues.at(size_t(c) - 1)))
                << "column " << c;

        auto board = std::make_unique<BoardModel>();
        ASSERT_TRUE(QuestionFile::FillClues(*read, *board));
        for (int r = 1; r <= rows; ++r) {
            const std::vector<int> runs = DrawingClues::RowRuns(*drawing, r, columns);
            // FillClues keeps a line's run count in slot 0 and its runs from slot 1. A blank line
            // comes back as one run of 0, while RowRuns gives no runs, hence the expected {0}.
            const int count = board->RowClues[r][0];
            std::vector<int> parsed;
            for (int k = 1; k <= count; ++k)
                parsed.push_back(board->RowClues[r][k]);
            EXPECT_EQ(parsed, runs.empty() ? std::vector<int>{0} : runs) << "row " << r;
        }

        // With stopWhenStalled set, a false stopped means the clues alone settled every cell, and
        // each of those cells must equal the drawing's.
        HeadlessHost host(/*stopWhenStalled=*/true);
        const SolveOutcome outcome = AutoSolve(*board, rows, columns, host);
        ASSERT_FALSE(outcome.stopped) << "the drawing should be solvable line by line";
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                ASSERT_EQ(board->Board[r][c], drawing->Board[r][c]) << "cell " << r << ", " << c;
    }
}

namespace {

TEST(DrawingPicture, PutsAPictureOnTheBoardWithItsChangedCellsInOrange)
{
    using generator::FromTextRows;
    // Only two cells differ from original: (2, 2), now filled, and (3, 5), now blank.
    const generator::Picture original = FromTextRows({"##...", "#.#..", ".####"});
    const generator::Picture picture = FromTextRows({"##...", "###..", ".###."});
    GridGeometry grid;
    grid.RowCount = 3;
    grid.ColumnCount = 5;
    auto model = std::make_unique<BoardModel>();
    const auto marks = DrawingPicture::PutOnBoard(picture, original, grid, *model);
    // One mark is returned for each cell of the 3 x 5 grid.
    ASSERT_EQ(marks.size(), 15u);
    for (const CellInput::CellMark& mark : marks) {
        // picture is indexed from 0 while marks count from 1.
        const bool filled = picture.At(mark.Row - 1, mark.Column - 1);
        EXPECT_EQ(model->Board[size_t(mark.Row)][size_t(mark.Column)], filled ? kFilled : kBlank);
        const bool changed = (mark.Row == 2 && mark.Column == 2) || (mark.Row == 3 && mark.Column == 5);
        // A filled cell takes the full radius even when changed, as at (2, 2). The changed blank
        // cell (3, 5) takes half of that, and every other blank cell takes the small radius.
        EXPECT_EQ(mark.Radius, filled ? grid.FilledRadius() : changed ? grid.FilledRadius() / 2 : grid.SmallRadius());
        EXPECT_EQ(mark.CentreX, grid.CellCentreX(mark.Column));
        EXPECT_EQ(mark.Color, changed ? DrawingPicture::kChangedOrange : kMarkGreen) << mark.Row << "," << mark.Column;
    }
    // Registered from the board, the drawing gives the picture's own clues.
    EXPECT_EQ(test::ClueTexts(DrawingClues::RowClues(*model, 3, 5)), (QStringList{"2", "3", "3"}));
    EXPECT_EQ(test::ClueTexts(DrawingClues::ColumnClues(*model, 3, 5)), (QStringList{"2", "3", "2", "1", "0"}));
    // Without a picture to compare with, nothing shows as changed.
    for (const CellInput::CellMark& mark : DrawingPicture::PutOnBoard(picture, {}, grid, *model))
        EXPECT_EQ(mark.Color, kMarkGreen);
}

} // namespace
