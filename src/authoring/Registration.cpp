/*
 * Checks what the author typed into the registration form and turns it into the question file's
 * values, and also supplies the form's layout figures and fixed texts. CheckEntry tests the boxes
 * and CheckClues the clue grid; each returns the first refusal found, with the box (and for clues
 * the grid cell) to make current, and every refusal text ends with kAgain through Refuse. Question
 * builds the QuestionText the writer takes, and CheckEntry also uses it so that the texts it
 * measures include their tails. NextPrefix, NextFileNumber and QuestionFileName build the name the
 * file is written to.
 */
#include "authoring/Registration.h"

#include "authoring/ClueCheck.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "puzzle/BoardModel.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velin::Registration {

namespace {

const QString kAgain = QStringLiteral("再設定して下さい。");

Refusal Refuse(Box box, const QString& text)
{
    return Refusal{box, text + kAgain};
}

QString CharacterText(const QString& character)
{
    return QStringLiteral("に登録できない文字「") + character + QStringLiteral("」があります。");
}

const QString kTooLong = QStringLiteral("が長すぎます。");

// True when the file line would be longer than the reader takes.
bool TooLong(const QString& line)
{
    // The limit is on encoded bytes, not characters, so a character that encodes to several bytes
    // counts several times.
    return AnsiText::Encode(line).size() > QuestionFile::kMaxLineBytes;
}

// True when the typed clue, read as the reader reads it, fits a line of
// `length` cells: its runs and one blank between each two of them. A 0
// stands for no run and takes no cell.
bool FitsLine(const QString& clueText, int length)
{
    // Example: "3/1/2" on 8 cells needs 3 + 1 + 2 cells and two blanks, 8 in all, so it fits; on 7
    // cells it does not. "0" needs no cell. A clue the reader rejects never fits.
    const std::optional<ClueRuns> clue = QuestionFile::RunsOf(clueText);
    if (!clue)
        return false;
    int cells = 0;
    int runs = 0;
    for (const int run : *clue) {
        if (run > 0) {
            cells += run;
            ++runs;
        }
    }
    return cells + std::max(runs - 1, 0) <= length;
}

// The numbers of typed clues, as the reader reads them.
std::vector<ClueRuns> RunsOfTyped(const QStringList& clues)
{
    std::vector<ClueRuns> runs;
    for (const QString& clue : clues)
        runs.push_back(QuestionFile::RunsOf(clue).value_or(ClueRuns{}));
    return runs;
}

// What keeps a typed clue from being numbers separated by "/" (or "0"
// alone), said after the line's name; nothing for a clue that is.
std::optional<QString> ClueFault(const QString& text)
{
    const ClueCheck::TypedLine typed = ClueCheck::ReadTyped(text);
    switch (typed.fault) {
    case ClueCheck::TypedLine::Fault::Character:
        // A half-width or full-width space gets its own message, since the character itself would
        // not show.
        if (typed.character == QLatin1String(" ") || typed.character == QStringLiteral("　"))
            return QStringLiteral("に数字と「/」以外の空白があります。");
        return QStringLiteral("に数字と「/」以外の文字「") + typed.character + QStringLiteral("」があります。");
    case ClueCheck::TypedLine::Fault::Separator:
        return QStringLiteral("の「/」の前後に数字がありません。");
    case ClueCheck::TypedLine::Fault::Zero:
        return QStringLiteral("に「0」と他の数字があります。「0」は塗る升目が無いときに、それだけで入力します。");
    case ClueCheck::TypedLine::Fault::None:
        break;
    }
    return std::nullopt;
}

// The integer value of the leading digits of `text` (0 when there are none).
int LeadingValue(const QString& text)
{
    // Digits are read after trimming and stop at the first non-digit; the value is capped at
    // INT16_MAX on every step, so it cannot overflow. Example: " 12a" gives 12, "99999" gives
    // 32767, and "x5" gives 0.
    long value = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<long>(value * 10 + (c.unicode() - u'0'), INT16_MAX);
    }
    return static_cast<int>(value);
}

} // namespace

CaptionFit CaptionAdjust(int captionPixels)
{
    struct Row {
        int height;
        CaptionFit fit;
    };
    static constexpr std::array<Row, 11> table{{{18, {1.0, 3200}},
                                                {19, {1.01, 3184}},
                                                {21, {1.02, 3170}},
                                                {23, {1.04, 3160}},
                                                {25, {1.05, 3140}},
                                                {27, {1.05, 3140}},
                                                {28, {1.06, 3110}},
                                                {30, {1.06, 3110}},
                                                {32, {1.08, 3090}},
                                                {34, {1.08, 3090}},
                                                {36, {1.096, 3080}}}};
    // The last row whose height is at most captionPixels wins, so 26 takes the row for 25, and
    // anything below 18 takes the first row.
    CaptionFit fit = table.front().fit;
    for (const Row& row : table)
        if (captionPixels >= row.height)
            fit = row.fit;
    return fit;
}

LowerLayout FullLowerLayout(double screenHeightTwips, double twipsPerPixelY)
{
    LowerLayout layout;
    layout.gridTop = 2520;
    // Example: a screen of 7200 twips at 12 twips a pixel gets height 2400, so shift is 2520 +
    // 2400 - 4800 = 120, frameTop is 4980, fileButtonTop 5480, frameHeight 480 and folderHeight
    // 480 - 2 * 40 = 400. Otherwise the height is 2280 and shift is 0.
    layout.gridHeight = screenHeightTwips >= 7200 && twipsPerPixelY < 15 ? 2400 : 2280;
    // The designed places under the designed grid, moved down by what the
    // grid has grown.
    const double shift = layout.gridTop + layout.gridHeight - 4800;
    layout.frameTop = 4860 + shift;
    layout.folderTop = 4900 + shift;
    layout.fileButtonTop = 5360 + shift;
    layout.fileBoxTop = 5390 + shift;
    layout.fileLabelTop = 5430 + shift;
    layout.frameHeight = layout.fileButtonTop - 20 - layout.frameTop;
    layout.folderHeight = layout.frameHeight - 2 * (layout.folderTop - layout.frameTop);
    return layout;
}

FullAcross FullAcrossLayout(double screenWidthTwips, double twipsPerPixelX)
{
    constexpr double kWidth = 10500;
    constexpr double kPreviewWidth = 2550;
    constexpr double kSmallestPreview = 1000;
    const double room = screenWidthTwips - 8 * twipsPerPixelX;
    // The three widths shrink together, by at most 1550, until they fit the screen. Example: 9600
    // twips at 15 a pixel leaves 9480 of room, a narrowing of 1020, and widths 9480, 7630 and
    // 1530.
    const double narrowing = std::clamp(kWidth - room, 0.0, kPreviewWidth - kSmallestPreview);
    return FullAcross{kWidth - narrowing, 8650 - narrowing, kPreviewWidth - narrowing};
}

QString FileLabel(const QString& prefix)
{
    // For nono, kabQue and velin, the prefix and its blanks take 11 characters together (4 + 7, 6
    // + 5, 5 + 6).
    const int blanks = prefix == QLatin1String("nono") ? 7 : prefix == QLatin1String("kabQue") ? 5 : 6;
    return QStringLiteral("登録ファイル名は(") + prefix + QStringLiteral("番号.dat)固定。") + QString(blanks, u' ') +
           QStringLiteral("番号３桁は");
}

QString FolderNote()
{
    return QStringLiteral("保存ホルダーは【べりん】インストール先の問題(Ｑｕｅｓｔｉｏｎ)、解答(Ａｎｓｗｅｒ)"
                          "サブフォルダー固定です。ファイル番号は[500]など大きな値にして下さい");
}

QString NextPrefix(const QString& prefix)
{
    // Cycles velin, nono, kabQue and back; any other prefix starts the cycle again at velin.
    if (prefix == QLatin1String("velin"))
        return QStringLiteral("nono");
    if (prefix == QLatin1String("nono"))
        return QStringLiteral("kabQue");
    return QStringLiteral("velin");
}

QString NextFileNumber(const QString& fileName, const QString& folder, const QString& prefix)
{
    // The three characters before ".dat" are the current number. Example: "nono012.dat" gives
    // "012", so the next is 13, written "013".
    int value = LeadingValue(fileName.right(7).left(3)) + 1;
    if (value > FileNames::kLastQuestionNumber) {
        // Past the numbers the hint list shows: the family's first free one.
        value = 0;
        // An empty path means no free number was found, and then the result is empty too.
        if (FileNames::NextFreeQuestionPath(Paths::AddDirSep(folder), prefix, value).isEmpty())
            return QString();
        --value;
    }
    // Padded to at least three digits with leading zeros.
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

// An empty box reads as 0, as does one that starts with a non-digit.
int BoxValue(const QString& text)
{
    return text.isEmpty() ? 0 : LeadingValue(text);
}

QString RefusalTitle()
{
    return QStringLiteral("登録データ再設定");
}

std::optional<Refusal> CheckEntry(const Entry& entry)
{
    // The checks stop at the first failure, in this order: file number, texts, difficulty, sizes,
    // unwritable characters, comment line, then lengths.
    if (entry.fileNumber.size() < 3 || entry.fileNumber == QLatin1String("???"))
        return Refuse(Box::File, QStringLiteral("【ファイル番号】が範囲外です。"));
    // The hint list shows three-digit numbers up to kLastQuestionNumber and
    // no others; a file numbered otherwise could not be found there.
    const bool digits =
        std::all_of(entry.fileNumber.begin(), entry.fileNumber.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (entry.fileNumber.size() > 3 || !digits || LeadingValue(entry.fileNumber) > FileNames::kLastQuestionNumber)
        return Refuse(Box::File,
                      QStringLiteral("【ファイル番号】が範囲外です（000～%1）。").arg(FileNames::kLastQuestionNumber));
    if (entry.title.isEmpty())
        return Refuse(Box::Title, QStringLiteral("【タイトル】が未設定です。"));
    if (entry.answer.isEmpty())
        return Refuse(Box::Answer, QStringLiteral("【答　え】が未設定です。"));
    if (entry.difficulty < 1)
        return Refuse(Box::Nando, QStringLiteral("【難易度】が未設定です。"));
    // The board shows eight stars for any other difficulty.
    if (entry.difficulty > 7)
        return Refuse(Box::Nando, QStringLiteral("【難易度】が範囲外です。"));
    // The board and the reader hold at most 60 lines each way.
    if (entry.rows < 1)
        return Refuse(Box::Line, QStringLiteral("【行(縦方向)枠数】が未設定です。"));
    if (entry.rows > kMaxLine)
        return Refuse(Box::Line, QStringLiteral("【行(縦方向)枠数】が範囲外です。"));
    if (entry.columns < 1)
        return Refuse(Box::Column, QStringLiteral("【桁(横方向)枠数】が未設定です。"));
    if (entry.columns > kMaxLine)
        return Refuse(Box::Column, QStringLiteral("【桁(横方向)枠数】が範囲外です。"));
    // Built without clues so that the texts carry their tails; the tails count in the character
    // and length checks below.
    const QuestionText texts = Question(entry, {}, {});
    if (const auto fault = QuestionWriter::FindUnwritable(texts)) {
        switch (fault->field) {
        case QuestionWriter::Field::Title:
            return Refuse(Box::Title, QStringLiteral("【タイトル】") + CharacterText(fault->character));
        case QuestionWriter::Field::Answer:
            return Refuse(Box::Answer, QStringLiteral("【答　え】") + CharacterText(fault->character));
        // Any other field the writer reports is taken as the comment.
        default:
            return Refuse(Box::Comment, QStringLiteral("【コメント】") + CharacterText(fault->character));
        }
    }
    // The reader takes a third line that ends with a digit, or has one
    // character only, for the difficulty line.
    if (!QuestionFile::IsCommentLine(entry.comment))
        return Refuse(Box::Comment, QStringLiteral("【コメント】は２文字以上で、数字以外の文字で終えて下さい。"));
    // Length is measured only once every character is known to be writable.
    if (TooLong(texts.Title))
        return Refuse(Box::Title, QStringLiteral("【タイトル】") + kTooLong);
    if (TooLong(texts.Answer))
        return Refuse(Box::Answer, QStringLiteral("【答　え】") + kTooLong);
    if (TooLong(texts.Comment))
        return Refuse(Box::Comment, QStringLiteral("【コメント】") + kTooLong);
    return std::nullopt;
}

std::optional<Refusal> CheckClues(const QStringList& rowClues, const QStringList& columnClues)
{
    // The refusal names the line the way the grid's headers do, and the form
    // makes its cell current.
    const auto refuse = [](bool row, int line, const QString& fault) {
        // The refusal's row carries the 1-based line number, and col is 1 for a row clue and 2 for
        // a column clue.
        Refusal refusal = Refuse(Box::Data, QStringLiteral("【縦・横方向データ】の") +
                                                (row ? QStringLiteral("行(横方向)") : QStringLiteral("桁(縦方向)")) +
                                                QString::number(line) + QStringLiteral("番目") + fault);
        refusal.row = line;
        refusal.col = row ? 1 : 2;
        return refusal;
    };
    // Unwritable characters are looked for in every line, rows then columns, before any line's
    // format is checked.
    for (const bool row : {true, false}) {
        const QStringList& lines = row ? rowClues : columnClues;
        for (int i = 0; i < lines.size(); ++i)
            if (const QString fault = QuestionWriter::FirstUnwritable(lines.at(i)); !fault.isEmpty())
                return refuse(row, i + 1, CharacterText(fault));
    }
    for (const bool row : {true, false}) {
        const QStringList& lines = row ? rowClues : columnClues;
        // A row clue must fit as many cells as there are column clues, and a column clue as many
        // as there are row clues.
        const auto length = static_cast<int>(row ? columnClues.size() : rowClues.size());
        for (int i = 0; i < lines.size(); ++i) {
            if (TooLong(lines.at(i)))
                return refuse(row, i + 1, kTooLong);
            if (const auto fault = ClueFault(lines.at(i)))
                return refuse(row, i + 1, *fault);
            if (!FitsLine(lines.at(i), length))
                return refuse(row, i + 1,
                              row ? QStringLiteral("が横方向枠数に収まりません。")
                                  : QStringLiteral("が縦方向枠数に収まりません。"));
        }
    }
    return std::nullopt;
}

Refusal MissingClues()
{
    return Refuse(Box::Data, QStringLiteral("【縦・横方向データ】が未設定です。"));
}

QString QuestionFileName(const QString& folder, const QString& prefix, const QString& number)
{
    // The folder is joined as given, so it must already end with the separator. Example: a folder,
    // "nono" and "012" give the folder followed by "nono012.dat".
    return folder + prefix + number + QStringLiteral(".dat");
}

QuestionText Question(const Entry& entry, const QStringList& rowClues, const QStringList& columnClues)
{
    QuestionText question;
    question.Title = entry.title + entry.titleTail;
    question.Answer = entry.answer + entry.answerTail;
    question.Comment = entry.comment;
    question.CommentLine = entry.commentLine;
    question.Difficulty = entry.difficulty;
    question.RowClues = RunsOfTyped(rowClues);
    question.ColumnClues = RunsOfTyped(columnClues);
    // TypedClues keeps the typed text, rows first, next to the numbers the reader took from it.
    question.TypedClues = rowClues + columnClues;
    return question;
}

QString OverwriteText()
{
    return QStringLiteral("ファイルが既に存在します。上書きして宜しいですか！");
}

QString OverwriteTitle()
{
    return QStringLiteral("ファイルの上書き確認");
}

} // namespace velin::Registration
