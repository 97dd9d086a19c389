#pragma once
// The one writer of question files. The registration form, the drawing job,
// the importer and the data tools all write through it, so every file the
// game makes has the layout its reader expects: title, answer, comment (an
// empty line when there is none), difficulty, the two counts, one clue per
// row, then one per column; code page 932 with CR LF ends, replaced
// atomically.
#include "puzzle/ClueRuns.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velin {

struct QuestionText {
    QString Title;   // line 1 as written (the registration form adds its "！")
    QString Answer;  // line 2 as written ("…でした。")
    QString Comment; // empty: the third line is left empty
    int Difficulty = 0;
    // The clues' numbers, rows from the top, then columns from the left;
    // written separated by "/" ("3/1/2"), "0" for a line without a run.
    // Their numbers give the counts of rows and columns.
    std::vector<ClueRuns> RowClues;
    std::vector<ClueRuns> ColumnClues;
    // The clue lines as a person typed them into the registration form, rows
    // then columns: written as they stand ("03/1" stays so), which the
    // person's file has always been. They read as RowClues and ColumnClues.
    // Empty for a question made from numbers alone.
    QStringList TypedClues{};
    // False for a question read from a file without a comment line (its
    // third line is the difficulty), so that it is written back as it was
    // while the comment stays empty.
    bool CommentLine = true;
};

namespace QuestionWriter {

// The texts of a question; its clues are numbers, which every file holds.
enum class Field { Title, Answer, Comment };

// A text the file cannot hold as it stands.
struct Unwritable {
    Field field = Field::Title;
    // The first character at fault: one the code page lacks (written, it
    // would come back as "?"), or a line break, which would shift every
    // later line of the file.
    QString character;
};

// A line longer than the reader of question files takes: written, the whole
// file could not be read back.
struct Overlong {
    Field field = Field::Title;
    // The line's length in the code page, and the most the reader takes.
    qsizetype bytes = 0;
    qsizetype limit = 0;
};

// The file's lines, in order, without their line ends.
QStringList Lines(const QuestionText& question);

// The first text that cannot be written as it stands, in file order.
std::optional<Unwritable> FindUnwritable(const QuestionText& question);
// The first character of `text` that a line of the file cannot hold (see
// Unwritable), or empty when there is none.
QString FirstUnwritable(const QString& text);

// The first line, in file order, that is longer than the reader takes.
std::optional<Overlong> FindOverlong(const QuestionText& question);

// The clue of a line from its runs, top to bottom or left to right: the
// numbers joined by "/", and "0" for a line without a filled cell.
QString ClueText(const ClueRuns& runs);

// The PuzzleId of the question's size and clues.
QString PuzzleOf(const QuestionText& question);

// Writes the whole file, replacing any file at `path` atomically. False when
// a text is unwritable or a line overlong (nothing is written), or the write
// failed (an earlier file at `path` is left whole); `error`, when given, then
// says why. With `historyPath` (the play history of the folder's player) a
// personal best kept under the file's name that is not this puzzle's is
// removed from it once the file is written: a new puzzle never inherits an
// old one's best.
bool Write(const QString& path, const QuestionText& question, const QString& historyPath = QString(),
           QString* error = nullptr);

// What the person is told when the file at `path` could not be written (by
// the registration form, the drawing job and the generator), and its title.
QString WriteFailedText(const QString& path);
QString WriteFailedTitle();

} // namespace QuestionWriter

} // namespace velin
