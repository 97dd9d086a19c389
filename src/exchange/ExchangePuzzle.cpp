/*
 * Reads one shared puzzle file in whichever format it is and hands every puzzle it yields to a
 * sink. ReadPuzzles first checks that the file exists, is a regular file and is small enough, then
 * opens and reads it, and each failure reaches the sink as a single puzzle with only `source` and
 * `unreadable` set. FormatOf then picks the reader: a question file goes through ReadQuestionFile,
 * XML through ParseXml (which may call the sink many times), and .non through ParseNon (exactly
 * one puzzle). SetCluesFromGoal turns a row-major picture into run clues for the readers that find
 * only a picture.
 */
#include "exchange/ExchangePuzzle.h"

#include "platform/Paths.h"
#include "puzzle/QuestionFile.h"

#include <QFile>
#include <QFileInfo>

namespace velin::Exchange {

Format FormatOf(const QString& path, const QByteArray& head)
{
    // The extension wins, compared case-insensitively, so "SET.PBN" is XML and "a.Dat" is a
    // question file.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"non")
        return Format::Non;
    if (suffix == u"xml" || suffix == u"pbn")
        return Format::Xml;
    if (suffix == u"dat")
        return Format::Question;
    // No known extension: leading white space and a UTF-8 byte order mark are skipped, so "
    // \xEF\xBB\xBF<?xml" counts as XML; anything else, even an empty head, is taken as .non.
    QByteArray start = head.trimmed();
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.mid(3).trimmed();
    return start.startsWith('<') ? Format::Xml : Format::Non;
}

Puzzle ReadQuestionFile(const QString& path)
{
    // On a failed read the puzzle keeps only `source`, `questionFile` and `unreadable`, so its
    // size stays 0 by 0.
    Puzzle puzzle;
    puzzle.source = path;
    puzzle.questionFile = true;
    const std::optional<QuestionData> question = QuestionFile::Read(path);
    if (!question) {
        puzzle.unreadable = QStringLiteral("not a question file the game can read");
        return puzzle;
    }
    puzzle.title = question->Title;
    puzzle.answer = question->Answer;
    // The reader shows "コメントはありません！" for a file without a comment;
    // the copy keeps the third line as the file had it.
    puzzle.comment = question->ThirdLine == QuestionHead::CommentLine ? question->Comment : QString();
    puzzle.difficulty = question->Difficulty;
    puzzle.rows = question->RowCount;
    puzzle.columns = question->ColumnCount;
    // "0" is the file's line without a run.
    const auto take = [](ClueRuns numbers) {
        if (numbers.size() == 1 && numbers[0] == 0)
            numbers.clear();
        return numbers;
    };
    // The file's run tables are read from index 1 up to the count, one list per line, so the clues
    // come out zero-based in the same order.
    for (int r = 1; r <= puzzle.rows; ++r)
        puzzle.rowClues.push_back(take(question->RowRuns[size_t(r)]));
    for (int c = 1; c <= puzzle.columns; ++c)
        puzzle.columnClues.push_back(take(question->ColumnRuns[size_t(c)]));
    return puzzle;
}

void SetCluesFromGoal(Puzzle& puzzle, int rows, int columns, const std::vector<bool>& filled)
{
    puzzle.rows = rows;
    puzzle.columns = columns;
    // Walks one line cell by cell; `k` goes one past the end so a run that touches the last cell
    // is still flushed. Example: a row of filled, filled, empty, filled gives {2, 1}. `filled`
    // must hold at least rows * columns cells; it is not checked.
    const auto runsOf = [&](int line, bool row) {
        std::vector<int> runs;
        int run = 0;
        const int length = row ? columns : rows;
        for (int k = 0; k <= length; ++k) {
            // A row walks consecutive cells; a column steps by `columns` through the row-major
            // picture.
            const size_t cell = row ? size_t(line) * columns + k : size_t(k) * columns + line;
            if (k < length && filled[cell]) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        return runs;
    };
    puzzle.rowClues.clear();
    puzzle.columnClues.clear();
    for (int r = 0; r < rows; ++r)
        puzzle.rowClues.push_back(runsOf(r, true));
    for (int c = 0; c < columns; ++c)
        puzzle.columnClues.push_back(runsOf(c, false));
}

void ReadPuzzles(const QString& path, const PuzzleSink& take)
{
    const auto refuse = [&](const QString& why) {
        Puzzle puzzle;
        puzzle.source = path;
        puzzle.unreadable = why;
        take(std::move(puzzle));
    };
    const QFileInfo info(Paths::Resolve(path));
    if (!info.exists())
        return refuse(QStringLiteral("no such file"));
    // Only regular files: a FIFO or a device would block or never end.
    if (!info.isFile())
        return refuse(QStringLiteral("not a regular file"));
    if (info.size() > kMaxFileBytes)
        return refuse(QStringLiteral("larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024)));
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("cannot be opened"));
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("cannot be read"));
    // The format is told from the path as given and the first 64 bytes only.
    switch (FormatOf(path, bytes.left(64))) {
    case Format::Question: {
        // Read again by the resolved path, then `source` is set back to the caller's path so
        // results name the file as it was asked for.
        Puzzle puzzle = ReadQuestionFile(info.filePath());
        puzzle.source = path;
        return take(std::move(puzzle));
    }
    case Format::Xml:
        return ParseXml(bytes, path, take);
    case Format::Non:
        break;
    }
    take(ParseNon(bytes, path));
}

} // namespace velin::Exchange
