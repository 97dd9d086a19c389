#include "puzzle/QuestionFile.h"

#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "puzzle/PuzzleId.h"
#include "puzzle/QuestionValues.h"

#include <algorithm>

namespace velin::QuestionFile {

namespace {

bool IsAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

// The numeric value of a clue accumulator: its leading digits after any
// blanks, 0 when there are none. Values past `limit` are reported as
// limit + 1 so that a run of a thousand digits cannot overflow anything.
int LeadingNumber(QStringView text, int limit)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text.at(i)))
        ++i;
    int value = 0;
    for (; i < text.size() && IsAsciiDigit(text.at(i)); ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > limit)
            return limit + 1;
    }
    return value;
}

// The longest number a clue may hold: no line is longer than this.
constexpr int kMaxClueNumber = kMaxLine;

// True when every number of the runs fits a line of `length` cells.
bool FitsLine(const ClueRuns& runs, int length)
{
    return std::all_of(runs.begin(), runs.end(), [length](int n) { return n <= length; });
}

bool IsSeparator(QChar ch)
{
    return ch == LineRuns::kFileSeparator || ch == LineRuns::kDisplaySeparator;
}

// The runs of lines 1..count into the model's (line, 0) = count, (line, k)
// form; false when they do not fit it.
bool ToGrid(const std::array<ClueRuns, kMaxLine + 1>& runs, int count, Grid61& grid)
{
    for (int line = 1; line <= count; ++line) {
        const ClueRuns& numbers = runs[size_t(line)];
        if (numbers.size() > size_t(kMaxLine) ||
            std::any_of(numbers.begin(), numbers.end(), [](int n) { return n < 0 || n > kMaxClueNumber; }))
            return false;
        grid[size_t(line)][0] = static_cast<int16_t>(numbers.size());
        for (size_t k = 0; k < numbers.size(); ++k)
            grid[size_t(line)][k + 1] = static_cast<int16_t>(numbers[k]);
    }
    return true;
}

} // namespace

QString DifficultyMarkOf(int difficulty)
{
    const int stars = difficulty >= 1 && difficulty <= 7 ? difficulty : 8;
    return QString(stars, QChar(0x2605)); // "★"
}

bool IsCommentLine(const QString& thirdLine)
{
    if (thirdLine.isEmpty())
        return true;
    return thirdLine.size() >= 2 && !IsAsciiDigit(thirdLine.back());
}

std::optional<int16_t> IntegerOfLine(const QString& line)
{
    const QString text = line.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text.at(i)))
            return std::nullopt;
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

QString DisplayTextOf(const QString& fileLine)
{
    QString text = fileLine;
    text.replace(LineRuns::kFileSeparator, LineRuns::kDisplaySeparator);
    return text;
}

std::optional<ClueRuns> RunsOf(QStringView line)
{
    ClueRuns runs;
    const auto store = [&](QStringView gathered) {
        if (runs.size() >= size_t(kMaxLine))
            return false;
        const int value = LeadingNumber(gathered, kMaxClueNumber);
        if (value > kMaxClueNumber)
            return false;
        runs.push_back(value);
        return true;
    };
    qsizetype from = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!IsSeparator(line.at(i)))
            continue;
        if (!store(line.sliced(from, i - from)))
            return std::nullopt;
        from = i + 1;
    }
    if (from < line.size() && !store(line.sliced(from)))
        return std::nullopt;
    return runs;
}

void MeasureClueTexts(QuestionData& question)
{
    int width = 0;
    for (int r = 1; r <= question.RowCount && r <= kMaxLine; ++r)
        width = std::max<int>(width, question.RowClueText[r].size());
    int depth = 0;
    for (int c = 1; c <= question.ColumnCount && c <= kMaxLine; ++c)
        depth = std::max<int>(depth, question.ColumnClueText[c].count(LineRuns::kDisplaySeparator) + 1);
    question.RowClueWidth = static_cast<int16_t>(std::min(width, int{INT16_MAX}));
    question.ColumnClueDepth = static_cast<int16_t>(std::min(depth, int{INT16_MAX}));
}

bool FillClues(const QuestionData& question, BoardModel& model)
{
    const int rows = std::clamp<int>(question.RowCount, 0, kMaxLine);
    const int columns = std::clamp<int>(question.ColumnCount, 0, kMaxLine);
    Grid61 rowClues{};
    Grid61 columnClues{};
    if (!ToGrid(question.RowRuns, rows, rowClues) || !ToGrid(question.ColumnRuns, columns, columnClues))
        return false;
    model.RowClues = rowClues;
    model.RowRuns = rowClues;
    model.ColumnClues = columnClues;
    model.ColumnRuns = columnClues;
    model.RowClueWidth = question.RowClueWidth;
    model.ColumnClueDepth = question.ColumnClueDepth;
    return true;
}

QuestionData FromRuns(const std::vector<ClueRuns>& rowRuns, const std::vector<ClueRuns>& columnRuns)
{
    QuestionData q;
    q.RowCount = static_cast<int16_t>(std::min<size_t>(rowRuns.size(), kMaxLine));
    q.ColumnCount = static_cast<int16_t>(std::min<size_t>(columnRuns.size(), kMaxLine));
    for (int r = 1; r <= q.RowCount; ++r) {
        q.RowRuns[size_t(r)] = LineRuns::AsWritten(rowRuns[size_t(r) - 1]);
        q.RowClueText[size_t(r)] = LineRuns::DisplayText(q.RowRuns[size_t(r)]);
    }
    for (int c = 1; c <= q.ColumnCount; ++c) {
        q.ColumnRuns[size_t(c)] = LineRuns::AsWritten(columnRuns[size_t(c) - 1]);
        q.ColumnClueText[size_t(c)] = LineRuns::DisplayText(q.ColumnRuns[size_t(c)]);
    }
    MeasureClueTexts(q);
    return q;
}

std::optional<QuestionData> Read(const QString& path)
{
    // Names are matched ignoring letter case, as the question sets were made
    // on a system that does: a batch built as "NONO002.dat" finds "NONO002.DAT".
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    if (!reader.IsOpen())
        return std::nullopt;

    QuestionData q;
    QString line;
    if (!reader.ReadLine(q.Title) || !reader.ReadLine(q.Answer) || !reader.ReadLine(line))
        return std::nullopt;

    // The comment line is optional: a third line that looks like a number is
    // already the difficulty.
    q.Comment = kNoComment;
    q.ThirdLine = QuestionHead::NoCommentLine;
    if (IsCommentLine(line)) {
        q.ThirdLine = line.isEmpty() ? QuestionHead::EmptyLine : QuestionHead::CommentLine;
        if (!line.isEmpty())
            q.Comment = line;
        if (!reader.ReadLine(line))
            return std::nullopt;
    }
    const auto difficulty = IntegerOfLine(line);
    if (!difficulty)
        return std::nullopt;
    q.Difficulty = *difficulty;
    q.DifficultyMark = DifficultyMarkOf(q.Difficulty);

    std::optional<int16_t> rows;
    std::optional<int16_t> columns;
    if (!reader.ReadLine(line) || !(rows = IntegerOfLine(line)))
        return std::nullopt;
    if (!reader.ReadLine(line) || !(columns = IntegerOfLine(line)))
        return std::nullopt;
    // The board holds 60 lines each way; a count of 0 or less would leave a
    // board without a cell, which the play and the solver cannot handle.
    if (*rows < 1 || *rows > kMaxLine || *columns < 1 || *columns > kMaxLine)
        return std::nullopt;
    q.RowCount = *rows;
    q.ColumnCount = *columns;

    // Each clue is checked as it is read, so that a clue the board cannot hold
    // (more than 60 numbers, or a run longer than its line) refuses the file
    // here instead of overrunning the arrays later. Nothing after the last
    // column clue is read.
    const auto readLine = [&](int length, ClueRuns& runs, QString& shown) {
        if (!reader.ReadLine(line))
            return false;
        std::optional<ClueRuns> read = RunsOf(line);
        if (!read || !FitsLine(*read, length))
            return false;
        runs = std::move(*read);
        shown = DisplayTextOf(line);
        return true;
    };
    for (int r = 1; r <= q.RowCount; ++r)
        if (!readLine(q.ColumnCount, q.RowRuns[size_t(r)], q.RowClueText[size_t(r)]))
            return std::nullopt;
    for (int c = 1; c <= q.ColumnCount; ++c)
        if (!readLine(q.RowCount, q.ColumnRuns[size_t(c)], q.ColumnClueText[size_t(c)]))
            return std::nullopt;
    MeasureClueTexts(q);
    return q;
}

std::optional<QuestionHead> ReadHead(const QString& path, bool withPuzzle)
{
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    if (!reader.IsOpen())
        return std::nullopt;

    QuestionHead head;
    QString line;
    if (!reader.ReadLine(head.Title) || !reader.ReadLine(head.Answer) || !reader.ReadLine(line))
        return std::nullopt;
    head.Comment = kNoComment;
    if (line.isEmpty()) {
        head.ThirdLine = QuestionHead::EmptyLine;
    } else if (IsCommentLine(line)) {
        head.ThirdLine = QuestionHead::CommentLine;
        head.Comment = line;
    } else {
        head.ThirdLine = QuestionHead::NoCommentLine;
    }
    if (head.ThirdLine != QuestionHead::NoCommentLine && !reader.ReadLine(line))
        return std::nullopt;
    head.DifficultyLine = line;
    const auto difficulty = IntegerOfLine(line);
    head.DifficultyIsNumber = difficulty.has_value();
    head.Difficulty = difficulty.value_or(0);
    head.DifficultyMark = DifficultyMarkOf(head.Difficulty);
    // The size, for the hint list's column: a file that ends early has none.
    if (reader.ReadLine(line)) {
        const auto rows = IntegerOfLine(line);
        if (reader.ReadLine(line)) {
            const auto columns = IntegerOfLine(line);
            if (rows && columns && *rows >= 1 && *rows <= kMaxLine && *columns >= 1 && *columns <= kMaxLine) {
                head.RowCount = *rows;
                head.ColumnCount = *columns;
            }
        }
    }
    if (withPuzzle && head.RowCount > 0) {
        PuzzleId puzzle(head.RowCount, head.ColumnCount);
        QByteArrayView bytes;
        int clues = 0;
        for (; clues < head.RowCount + head.ColumnCount && reader.ReadBytes(bytes); ++clues)
            puzzle.AddClue(bytes);
        if (clues == head.RowCount + head.ColumnCount)
            head.Puzzle = puzzle.Text();
    }
    return head;
}

void TakeOver(const QuestionData& question, QuestionValues& values)
{
    values.QuestionTitle = question.Title;
    values.AnswerName = question.Answer;
    values.CommentText = question.Comment;
    values.Difficulty = question.Difficulty;
    values.DifficultyMark = question.DifficultyMark;
    values.RowCount = question.RowCount;
    values.ColumnCount = question.ColumnCount;
    values.RowRuns = question.RowRuns;
    values.ColumnRuns = question.ColumnRuns;
    values.RowClueText = question.RowClueText;
    values.ColumnClueText = question.ColumnClueText;
}

QuestionData FromValues(const QuestionValues& values)
{
    QuestionData q;
    q.Title = values.QuestionTitle;
    q.Answer = values.AnswerName;
    q.Comment = values.CommentText;
    q.Difficulty = values.Difficulty;
    q.DifficultyMark = values.DifficultyMark;
    q.RowCount = values.RowCount;
    q.ColumnCount = values.ColumnCount;
    q.RowRuns = values.RowRuns;
    q.ColumnRuns = values.ColumnRuns;
    q.RowClueText = values.RowClueText;
    q.ColumnClueText = values.ColumnClueText;
    MeasureClueTexts(q);
    return q;
}

} // namespace velin::QuestionFile
