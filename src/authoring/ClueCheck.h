#pragma once
// What an author is told about a clue set before it is registered, without a
// window: the verdict of the analysis of velin-check --analyse (no picture,
// several pictures, one picture with the difficulty it measured, or no
// verdict within the budget), and the preview of the registration form, the
// board as complete line logic sees it from the clues typed so far.
#include "puzzle/BoardModel.h"
#include "solver/search/Analysis.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velin::ClueCheck {

// The processor time the analysis may take before a registration is
// written; the author never waits longer than search::kWindowCeilingMs.
inline constexpr int kBudgetMs = 2000;

// A clue line: row `line` (from 1, top down) or column `line` (from 1, left
// to right).
struct ClueLine {
    bool row = true;
    int line = 0;
    bool operator==(const ClueLine&) const = default;
};

// A cell, (row, column) from 1.
struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};

enum class Verdict { NoPicture, Several, Unique, Unknown };

struct Outcome {
    Verdict verdict = Verdict::Unknown;
    // The README's rule on the work the analysis measured (1 to 7; 7 for
    // several pictures, none, or no verdict).
    int measuredDifficulty = 7;
    // No picture: the line to put right. When the row clues and the column
    // clues fill different totals, the first line whose change alone could
    // explain it (below); otherwise the first clue line found in
    // contradiction (rows before columns, as line logic sweeps them), and
    // when line logic from the empty board finds none and only the search
    // proved it, the first row.
    std::optional<ClueLine> contradiction;
    // No picture: the filled cells the row clues and the column clues add up
    // to (both 0 when a line could not be read), and when they differ, the
    // lines that a change of their clue's total by the difference would
    // reconcile: left out, the other lines meet no contradiction in line
    // logic, and the total that line then needs fits what they decide of it.
    int rowTotal = 0;
    int columnTotal = 0;
    std::vector<ClueLine> explaining;
    // Several pictures: the cells where a second picture differs, row by row.
    std::vector<Cell> differing;
    // Up to two pictures as the analysis gave them, rows of '#' and '.'.
    std::vector<QStringList> pictures;
    qint64 micros = 0;

    // One picture that the game's own solver cannot finish: it needs
    // probing or guessing.
    bool NeedsGuessing() const { return verdict == Verdict::Unique && measuredDifficulty >= 6; }
};

// The analysis of typed clue lines ("3/1/2", "0" for an empty line), read
// as the question file's reader reads them; a line the reader would refuse
// (or a 0 among other numbers) is a line in contradiction.
Outcome OfTyped(const QStringList& rowClues, const QStringList& columnClues, int budgetMs = kBudgetMs);

// The analysis of a drawing on the board (rows 1..rows, columns 1..columns,
// every cell decided): its own clues, and for several pictures the cells
// where another picture differs from the drawing.
Outcome OfDrawing(const BoardModel& model, int rows, int columns, int budgetMs = kBudgetMs);

// The analysis of clues already read.
Outcome OfClues(const search::PuzzleClues& clues, int budgetMs = kBudgetMs);

// The cells where two pictures of the same size differ, row by row.
std::vector<Cell> Differences(const QStringList& one, const QStringList& other);

// A typed clue: numbers of digits separated by single "/" ("3/1/2"), or
// "0" alone for an empty line. Anything else is not read at all, so that
// what is checked is what the file holds and the board shows (the game's
// reader would take "abc" for 0 and "1 1" for 1).
struct TypedLine {
    enum class Fault {
        None,
        Character, // a character other than a digit or "/"
        Separator, // a "/" at either end or next to another
        Zero,      // a 0 among other numbers
    };
    // Not an empty text.
    bool typed = false;
    bool readable = false;
    // When readable: the runs, none for an empty line. Numbers above 10000
    // are held as 10000.
    std::vector<int> numbers;
    Fault fault = Fault::None;
    // Fault::Character: the first such character (a whole code point).
    QString character;
};
TypedLine ReadTyped(const QString& text);

// The preview: each cell kUndecided, kBlank or kFilled (row-major, rows x
// columns), and the lines outlined in red.
struct Preview {
    int rows = 0;
    int columns = 0;
    std::vector<int8_t> cells;
    // Lines whose clue cannot fit its line: unreadable, a 0 among other
    // numbers, or runs that need more cells than the line has.
    std::vector<ClueLine> unfit;
    // Lines found without a placement that agrees with what the other
    // lines decided (each then left out, and line logic run again).
    std::vector<ClueLine> contradicting;
    int filled = 0;
    int blank = 0;
    // Sweeps of line logic that decided something, counted as the analysis
    // counts them.
    int sweeps = 0;
    // Every line typed, fitting, and in no contradiction.
    bool allTyped = false;

    int8_t At(int row, int column) const { return cells[static_cast<size_t>((row - 1) * columns + column - 1)]; }
    int Decided() const { return filled + blank; }
    bool Complete() const { return Decided() == rows * columns && rows * columns > 0; }
    // Whether `line` is outlined (cannot fit or contradicts).
    bool Outlined(const ClueLine& line) const;
    // The difficulty the analysis would measure, known already when every
    // line is typed and line logic decides the whole picture without a
    // contradiction (the README's rule on its sweeps); 0 otherwise.
    int MeasuredDifficulty() const;
};

// Complete line logic from the empty board on the clues typed so far (an
// untyped line constrains nothing). At most 60 x 60; larger counts, or
// fewer clue texts than lines, are read as far as they go.
Preview PreviewOf(int rows, int columns, const QStringList& rowClues, const QStringList& columnClues);

// Where the preview's cells go in a picture `width` x `height` (twips):
// square cells as large as fit beside `numberRoom` kept free at the right
// and the bottom for the numbers of outlined lines, the grid centred in
// what is left.
struct PreviewLayout {
    double cell = 0;
    double left = 0;
    double top = 0;
    double CellLeft(int column) const { return left + (column - 1) * cell; }
    double CellTop(int row) const { return top + (row - 1) * cell; }
};
PreviewLayout LayoutPreview(int rows, int columns, double width, double height, double numberRoom);

// For a screen reader: the preview's name, and what it shows in words: how
// many cells are decided, and which lines cannot fit or contradict.
QString PreviewName();
QString PreviewDescription(const Preview& preview);
// Added to it while a second picture's cells are shown in red.
QString DifferingDescription(int cells);

// The box the check shows before the file is written: for no picture the
// refusal (exclamation icon, OK), for several pictures, a picture that
// needs guessing or no verdict the question whether to register anyway
// (question icon, Yes/No); none for one picture that line logic finishes.
struct Box {
    QString text;
    QString title;
    bool question = true;
    // Return answers No: the safe answer when a second picture was found.
    bool defaultNo = false;
};
std::optional<Box> BoxOf(const Outcome& outcome);

// The texts of the check's boxes.
QString NoPictureText();
QString NoPictureTitle();
QString SeveralText();
QString GuessingText();
QString UnknownText();
QString QuestionTitle();
// The start of the no-picture box when the totals differ:
// "行の合計 N と桁の合計 M が違います。"
QString TotalsText(int rowTotal, int columnTotal);
// The lines named after it: "行(横方向)1番目の数字を見直して下さい。"
QString ExplainingText(const std::vector<ClueLine>& lines);

// What "計測難易度" shows for an analysis: the difficulty measured for a
// puzzle with exactly one picture, kNotOnePicture for any other verdict.
inline constexpr int kNotOnePicture = -1;
int ShownDifficulty(const Outcome& outcome);
// "計測難易度 N", "計測難易度 −" for kNotOnePicture; empty for 0, before
// any analysis.
QString MeasuredText(int difficulty);

} // namespace velin::ClueCheck
