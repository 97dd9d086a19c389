/*
 * Tests MistakeCheck::Run, which compares the decided cells of a board against every picture that
 * fits the clues. The helpers turn a picture drawn in '#' and '.' characters into row and column
 * clues, so each test can set cells on that model. The tests check which cells are accused and the
 * message. They also check the 60-second penalty, that Uses counts the runs and Helped stays set
 * until NewPlay, and the case where no picture fits the clues.
 */
#include "play/MistakeCheck.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace velin;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Fills the clue line at index `line`: slot 0 holds how many numbers follow, and slots 1 to n hold
// the numbers.
void SetClues(Grid61& clues, int line, std::vector<int16_t> numbers)
{
    clues[line][0] = static_cast<int16_t>(numbers.size());
    for (size_t k = 0; k < numbers.size(); ++k)
        clues[line][k + 1] = numbers[k];
}

// The model of a picture's clues ('#' filled).
BoardModel ModelOf(const QStringList& picture)
{
    BoardModel model;
    const int rows = static_cast<int>(picture.size());
    const int columns = static_cast<int>(picture[0].size());
    // Cuts a line into the lengths of its '#' runs. The appended '.' flushes a run that reaches
    // the end, so "#..##" gives {1, 2}.
    const auto runs = [](const QString& line) {
        std::vector<int16_t> numbers;
        int run = 0;
        for (const QChar ch : line + u'.') {
            if (ch == u'#') {
                ++run;
            } else if (run > 0) {
                numbers.push_back(static_cast<int16_t>(run));
                run = 0;
            }
        }
        // A line with no '#' gets the single number 0, as its clue would read.
        if (numbers.empty())
            numbers.push_back(0);
        return numbers;
    };
    for (int r = 0; r < rows; ++r)
        SetClues(model.RowClues, r + 1, runs(picture[r]));
    // Builds each column from the c-th character of every row, then takes its runs like a row's.
    for (int c = 0; c < columns; ++c) {
        QString column;
        for (int r = 0; r < rows; ++r)
            column += picture[r][c];
        SetClues(model.ColumnClues, c + 1, runs(column));
    }
    return model;
}

} // namespace

TEST(MistakeCheck, OnePictureCountsEveryDecidedCellThatDiffers)
{
    // A plus sign: row 3 and column 3 filled. The only picture these clues allow is the plus sign
    // itself.
    BoardModel model = ModelOf({"..#..", "..#..", "#####", "..#..", "..#.."});
    MistakeCheck check;
    // Right cells, and undecided ones, are no mistakes.
    model.Board[3][1] = kFilled;
    // A filled centre-row cell and a blank corner both agree with the picture.
    model.Board[1][1] = kBlank;
    MistakeCheck::Result none = check.Run(model, 5, 5);
    EXPECT_TRUE(none.Cells.empty());
    EXPECT_EQ(none.Message, QStringLiteral("間違いはありません。"));
    // The 60-second penalty is expected even when no mistake is found.
    EXPECT_EQ(none.PenaltySeconds, 60);

    model.Board[1][2] = kFilled; // should be blank
    model.Board[3][3] = kBlank;  // should be filled
    model.Board[5][5] = kFilled; // should be blank
    const MistakeCheck::Result three = check.Run(model, 5, 5);
    EXPECT_EQ(three.Cells, (Cells{{1, 2}, {3, 3}, {5, 5}}));
    EXPECT_EQ(three.Message, QStringLiteral("間違い 3 か所"));
    // Both runs count as uses, and the check is marked as having helped.
    EXPECT_EQ(check.Uses(), 2);
    EXPECT_TRUE(check.Helped());

    check.NewPlay();
    EXPECT_FALSE(check.Helped());
}

TEST(MistakeCheck, SeveralPicturesAccuseOnlyWhatNoPictureAllows)
{
    // Columns 1 and 2 hold a diagonal either way; column 3 and 5 are blank
    // and column 4 filled in every picture.
    BoardModel model = ModelOf({"#..#.", ".#.#."});
    model.Board[1][1] = kFilled; // one picture has it
    model.Board[2][1] = kFilled; // so does the other (not both, but each alone)
    model.Board[1][3] = kFilled; // never
    model.Board[2][4] = kBlank;  // never
    MistakeCheck check;
    const MistakeCheck::Result result = check.Run(model, 2, 5);
    // Only (1, 3) and (2, 4) are accused, since no fitting picture has them that way.
    EXPECT_EQ(result.Cells, (Cells{{1, 3}, {2, 4}}));
    EXPECT_EQ(result.Message, QStringLiteral("間違い 2 か所"));
}

TEST(MistakeCheck, CluesWithoutAPictureAccuseNothing)
{
    BoardModel model;
    SetClues(model.RowClues, 1, {1});
    SetClues(model.RowClues, 2, {1});
    // The rows hold two filled cells in all, but the columns ask for four, so no picture fits.
    SetClues(model.ColumnClues, 1, {2});
    SetClues(model.ColumnClues, 2, {2});
    model.Board[1][1] = kBlank;
    const MistakeCheck::Result result = MistakeCheck().Run(model, 2, 2);
    EXPECT_TRUE(result.Cells.empty());
    // The blank cell at (1, 1) is not accused. Instead, the message says the clues have no
    // picture.
    EXPECT_EQ(result.Message, QStringLiteral("この問題の数字に合う絵はありません。"));
}
