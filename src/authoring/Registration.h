#pragma once
// The registration form's rules without a window: the layout figures that
// follow the window caption's height, the file label, the file number's
// prefix and proposal, the values of the number boxes and Register's checks
// in their order with the texts the user is shown.
#include "puzzle/QuestionWriter.h"

#include <QString>
#include <optional>

namespace velin::Registration {

// The form height's factor and the clue grid's data column width (twips)
// for a caption `captionPixels` high.
struct CaptionFit {
    double factor = 1.0;
    int dataColumnWidth = 3200;
};
// The designed table has rows for 18, 19, 21, 23, 25, 27, 28, 30, 32, 34 and
// 36 pixels. A height between two rows takes the row below it (the caption
// is at least that tall), one below 18 the first row and one above 36 the last.
CaptionFit CaptionAdjust(int captionPixels);

// Where the full layout's clue grid and the controls under it go, in twips
// from the client area's top. The grid is 2280 high, 2400 on a screen of at
// least 7200 twips with pixels finer than 15 twips. Under it come the folder
// note in its frame, then the file button, the file box and the file label
// on one line; they follow the grid's bottom, and the frame ends above the
// file line, so that nothing covers anything at any pixel size.
struct LowerLayout {
    double gridTop = 0;
    double gridHeight = 0;
    double frameTop = 0;
    double frameHeight = 0;
    double folderTop = 0;
    double folderHeight = 0;
    double fileButtonTop = 0;
    double fileBoxTop = 0;
    double fileLabelTop = 0;
};
LowerLayout FullLowerLayout(double screenHeightTwips, double twipsPerPixelY);

// Across the full layout: the form's width, the left of Register and
// Cancel, and the preview's width, in twips. The form is 10500 wide, the
// buttons at 8650 and the preview 2550 wide beside the clue grid; on a
// screen narrower than that (640 pixels at 96 dpi) the form is as wide as
// the screen less 8 pixels for the window's frame, which is not known
// before it is shown; the preview gives up the difference (down to 1000)
// and the buttons move in with the form's right edge.
struct FullAcross {
    double formWidth = 0;
    double buttonLeft = 0;
    double previewWidth = 0;
};
FullAcross FullAcrossLayout(double screenWidthTwips, double twipsPerPixelX);

// "登録ファイル名は(" + prefix + "番号.dat)固定。", the blanks that line the
// next text up for that prefix, then "番号３桁は".
QString FileLabel(const QString& prefix);
// The note under it, on the folder the file goes to.
QString FolderNote();
// F12 in the file box: "velin" → "nono" → "kabQue" → "velin"; any other
// prefix becomes "velin".
QString NextPrefix(const QString& prefix);
// The number proposed by a double click on a listed file: the three
// characters before ".dat" (characters 1-3 of its last seven), plus one, with
// at least three digits. "kabQue123.dat" gives "124". Past the last number
// the hint list shows (900), the first number `prefix` has free in `folder`;
// empty when none is.
QString NextFileNumber(const QString& fileName, const QString& folder, const QString& prefix);
// The value of a number box: 0 when it is empty, else its integer value
// (kept within the 16-bit range the values are held in).
int BoxValue(const QString& text);

// The boxes a refusal names; the form focuses that box.
enum class Box { File, Title, Answer, Comment, Nando, Line, Column, Data };

struct Refusal {
    Box box = Box::File;
    // The whole text of the message, "再設定して下さい。" included.
    QString text;
    // For a clue: the grid row and column at fault.
    int row = 0;
    int col = 0;
};
// The message box's title for every refusal.
QString RefusalTitle();

// What the form holds when Register is pressed.
struct Entry {
    QString fileNumber;
    QString title;  // the hint box, without its "！"
    QString answer; // the answer box, without its "でした。"
    QString comment;
    int difficulty = 0;
    int rows = 0;
    int columns = 0;
    // What the file's first two lines add to the boxes. An existing question
    // loaded into the form keeps its own (a hint without "！", an answer
    // without "でした。", no comment line), so that registering it again
    // unchanged writes the same file.
    QString titleTail = QStringLiteral("！");
    QString answerTail = QStringLiteral("でした。");
    bool commentLine = true;
};

// The checks before the overwrite question, in order: the file number (at
// least three characters, not "???"; then three digits from 000 to 900, the
// numbers the hint list shows), the hint, the answer, the difficulty
// (1 to 7), the two counts (1 to 60), the hint, answer and comment texts
// that code page 932 cannot store (written, they would come back as "?"), a
// comment the reader would take for the difficulty line, and a hint, answer
// or comment line longer than the reader takes. Whatever passes is a file
// the game can read back.
std::optional<Refusal> CheckEntry(const Entry& entry);
// The clue lines, rows first, then columns: a text code page 932 cannot
// store, a line longer than the reader takes, a clue that is not numbers
// separated by single "/" or "0" alone (the reader would read "abc" as 0
// and "1 1" as 1, and the board show them as typed), and a clue whose runs
// and the blanks between them need more cells than its line has (the reader
// refuses a run longer than its line; no picture fits the others). A row's
// line is as long as there are columns, a column's as there are rows.
std::optional<Refusal> CheckClues(const QStringList& rowClues, const QStringList& columnClues);
// The message when every clue is not filled.
Refusal MissingClues();

// QuestionFolder + prefix + number + ".dat".
QString QuestionFileName(const QString& folder, const QString& prefix, const QString& number);
// The file's values: the hint with "！", the answer with "でした。" (or the
// tails the entry keeps), and the numbers of the clues as typed (checked by
// CheckClues before), which the file holds as bare numbers.
QuestionText Question(const Entry& entry, const QStringList& rowClues, const QStringList& columnClues);
// The overwrite question and its title.
QString OverwriteText();
QString OverwriteTitle();

} // namespace velin::Registration
