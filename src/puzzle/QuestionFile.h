#pragma once
// The question file: title, answer, an optional comment, difficulty, the two
// counts and one clue per row and per column ("3/1/2"), code page 932 with
// CR LF ends. The reader validates everything before anything is taken over,
// so a damaged file never leaves half a question behind.
#include "puzzle/BoardModel.h"
#include "puzzle/ClueRuns.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace velin {

struct QuestionValues;

// The head of a question file (lines 1 to 4), as the file preview and the
// hint list read it.
struct QuestionHead {
    // What the third line turned out to be. The hint list and the preview
    // treat the comment differently: the hint list always sets one (`Comment`),
    // while the preview only resets the board's comment to "コメントはありません！"
    // when the third line was the difficulty line (NoCommentLine) and leaves
    // it alone in the other two cases.
    enum ThirdLineKind { EmptyLine, CommentLine, NoCommentLine };

    QString Title;
    QString Answer;
    QString Comment; // "コメントはありません！" when there is none
    ThirdLineKind ThirdLine = EmptyLine;
    QString DifficultyLine; // the difficulty line as it stands
    // The line's integer value; 0 (eight stars) when it is not an integer.
    int16_t Difficulty = 0;
    bool DifficultyIsNumber = false;
    QString DifficultyMark;
    // The two lines after the difficulty line, the grid's size; 0 when
    // they are missing or no numbers.
    int RowCount = 0;
    int ColumnCount = 0;
    // The puzzle's PuzzleId when it was asked for and the clues that follow
    // the size could be read; empty otherwise.
    QString Puzzle;
};

struct QuestionData {
    QString Title;
    QString Answer;
    QString Comment; // "コメントはありません！" when the file has none
    // What the third line was: the comment kept as the file has it, or an
    // empty line, or none at all (the third line was the difficulty).
    QuestionHead::ThirdLineKind ThirdLine = QuestionHead::EmptyLine;
    int16_t Difficulty = 0;
    QString DifficultyMark;
    int16_t RowCount = 0;
    int16_t ColumnCount = 0;
    // The clues' numbers, lines 1..RowCount and 1..ColumnCount, as the
    // reader took them from the file; the model, the solver and the writer
    // take these.
    std::array<ClueRuns, kMaxLine + 1> RowRuns;
    std::array<ClueRuns, kMaxLine + 1> ColumnRuns;
    // The clues as the board shows them: the file's own line with its "/"
    // shown as "･" (a hand-made "3//1" is shown as it stands), or the
    // numbers joined for a question made from numbers.
    std::array<QString, kMaxLine + 1> RowClueText;
    std::array<QString, kMaxLine + 1> ColumnClueText;
    int16_t RowClueWidth = 0;
    int16_t ColumnClueDepth = 0;
};

namespace QuestionFile {

inline const QString kNoComment = QStringLiteral("コメントはありません！");
// Lines longer than this mean a damaged file; real lines are a few dozen characters.
inline constexpr qsizetype kMaxLineBytes = 8192;

// Both readers find the file ignoring the letter case of its name.
// Reads a whole question file; nullopt on any failure (missing file, early
// end, a difficulty or count that is not an integer, a count outside 1..60,
// a clue of more than 60 numbers or with a number longer than its line).
std::optional<QuestionData> Read(const QString& path);
// Reads lines 1 to 4 and the size; nullopt when the file cannot be opened or
// read. With `withPuzzle` it reads on through the clues for the PuzzleId.
std::optional<QuestionHead> ReadHead(const QString& path, bool withPuzzle = false);
// "★" repeated for 1..7, eight stars for any other value.
QString DifficultyMarkOf(int difficulty);
// The comment rule for the third line: a comment when it is empty, or when it
// is at least two characters long and does not end with an ASCII digit.
bool IsCommentLine(const QString& thirdLine);
// The integer value of a number line, surrounding blanks ignored; nullopt when
// the line holds anything else or the value does not fit 16 bits.
std::optional<int16_t> IntegerOfLine(const QString& line);
// A clue line of the file as it is displayed: every "/" replaced by "･".
QString DisplayTextOf(const QString& fileLine);
// The numbers of a clue line, as the file ("3/1") or the board ("3･1") has
// it. The walk the game has always used: a separator stores what has been
// gathered since the previous one (0 when nothing), and the text's last
// character closes the last number; so "3//1" gives 3, 0, 1, a trailing
// separator adds nothing and an empty text gives no numbers. Nothing when the
// line holds more numbers than a line has room for or a number larger than
// the longest line.
std::optional<ClueRuns> RunsOf(QStringView line);
// Fills RowClues/RowRuns and ColumnClues/ColumnRuns (every entry; lines
// beyond the counts are cleared) from the question's runs, and the model's
// RowClueWidth and ColumnClueDepth from its measured texts; false, with the
// model untouched, when a line holds more numbers than the board has room
// for or a number larger than the longest line.
bool FillClues(const QuestionData& question, BoardModel& model);
// Sets RowClueWidth and ColumnClueDepth from the display texts.
void MeasureClueTexts(QuestionData& question);
// The question of a size and runs (index 0 is line 1), shown as the numbers
// joined: what the reader gives back for the file written from them.
QuestionData FromRuns(const std::vector<ClueRuns>& rowRuns, const std::vector<ClueRuns>& columnRuns);
// Copies a question that was read (or made on the board) into the loaded
// question's values: title, answer, comment, difficulty and its mark, the
// counts, the clues' runs and their display texts.
void TakeOver(const QuestionData& question, QuestionValues& values);
// The question held by the loaded question's values, for a job that sets them itself.
QuestionData FromValues(const QuestionValues& values);

} // namespace QuestionFile

} // namespace velin
