/*
 * Builds a puzzle's digest by feeding bytes one at a time into a 64-bit FNV-1a hash: first the
 * size as "rowsxcolumns:", then each clue line as its nonzero numbers joined by "," and closed by
 * ";". Clue lines arrive as text, as code-page-932 bytes or as parsed runs, and all three forms
 * reduce a line to its numbers before hashing. Text renders the hash as 16 lower-case hexadecimal
 * digits, and Of runs the whole sequence for one question.
 */
#include "puzzle/PuzzleId.h"

#include "platform/AnsiText.h"
#include "puzzle/QuestionFile.h"

namespace velin {

PuzzleId::PuzzleId(int rows, int columns)
{
    // For 15 rows and 20 columns this feeds "15x20:".
    for (const char byte : QByteArray::number(rows) + 'x' + QByteArray::number(columns) + ':')
        Add(byte);
}

void PuzzleId::Add(char byte)
{
    // The FNV-1a step: xor the byte in, then multiply by the 64-bit FNV prime, wrapping modulo
    // 2^64.
    hash_ = (hash_ ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
}

void PuzzleId::AddNumber(int number)
{
    // A 0 stands for no run: the picture is the same without it.
    if (number == 0)
        return;
    // The comma goes only between numbers, so "3/1" feeds "3,1;" and "0/3" feeds "3;".
    if (lineStarted_)
        Add(',');
    // Digits are collected least significant first and fed back in reverse; 12 places hold any
    // positive int.
    char digits[12];
    int count = 0;
    for (; number > 0; number /= 10)
        digits[count++] = char('0' + number % 10);
    while (count > 0)
        Add(digits[--count]);
    lineStarted_ = true;
}

void PuzzleId::EndLine()
{
    // The semicolon closes every line, so an empty line and "0" both feed just ";".
    Add(';');
    lineStarted_ = false;
}

void PuzzleId::AddRuns(const ClueRuns& runs)
{
    for (const int number : runs)
        AddNumber(number);
    EndLine();
}

void PuzzleId::AddClue(const QString& text)
{
    if (const std::optional<ClueRuns> runs = QuestionFile::RunsOf(text)) {
        for (const int number : *runs)
            AddNumber(number);
    } else {
        // No reader takes such a line; the text itself tells it apart.
        Add('!');
        for (const char byte : text.toUtf8())
            Add(byte);
    }
    EndLine();
}

void PuzzleId::AddClue(QByteArrayView bytes)
{
    // Digits and "/" only, each number within a line's length: the numbers
    // are what the reader makes of them. Anything else goes the long way.
    int numbers[kMaxLine + 1];
    int count = 0;
    int value = 0;
    bool digits = false;
    for (const char ch : bytes) {
        if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            digits = true;
            // A number past kMaxLine, too many numbers, or any other byte such as a blank hands
            // the decoded line to the text path, which yields the same numbers or the "!" form.
            if (value > kMaxLine)
                return AddClue(AnsiText::Decode(bytes.toByteArray()));
        } else if (ch == '/') {
            // count never passes kMaxLine, keeping numbers[] with its kMaxLine + 1 places in
            // bounds.
            if (count == kMaxLine)
                return AddClue(AnsiText::Decode(bytes.toByteArray()));
            numbers[count++] = value;
            value = 0;
            digits = false;
        } else {
            return AddClue(AnsiText::Decode(bytes.toByteArray()));
        }
    }
    // A trailing "/" leaves digits false, so "3/" adds no extra number.
    if (digits) {
        if (count == kMaxLine)
            return AddClue(AnsiText::Decode(bytes.toByteArray()));
        numbers[count++] = value;
    }
    for (int k = 0; k < count; ++k)
        AddNumber(numbers[k]);
    EndLine();
}

QString PuzzleId::Text() const
{
    // Zero-padded to 16 hexadecimal digits, the form IsPuzzleId in the play history accepts.
    return QStringLiteral("%1").arg(hash_, 16, 16, QLatin1Char('0'));
}

QString PuzzleId::Of(int rows, int columns, const QStringList& rowClues, const QStringList& columnClues)
{
    PuzzleId id(rows, columns);
    for (const QString& clue : rowClues)
        id.AddClue(clue);
    for (const QString& clue : columnClues)
        id.AddClue(clue);
    return id.Text();
}

QString PuzzleId::Of(const QuestionData& question)
{
    PuzzleId id(question.RowCount, question.ColumnCount);
    // Counts above kMaxLine stop at kMaxLine, so RowRuns and ColumnRuns are never read past it.
    for (int r = 1; r <= question.RowCount && r <= kMaxLine; ++r)
        id.AddRuns(question.RowRuns[size_t(r)]);
    for (int c = 1; c <= question.ColumnCount && c <= kMaxLine; ++c)
        id.AddRuns(question.ColumnRuns[size_t(c)]);
    return id.Text();
}

} // namespace velin
