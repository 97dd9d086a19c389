/*
 * Writes and reads a saved game as text lines: a magic first line, then a label line before each
 * of the question path, row count, column count and used seconds, a last label, then one number
 * per cell, row by row. `Read` checks each value against its allowed range and reports through
 * `status` whether the file was missing, had the wrong first line, or was damaged.
 * `CheckFirstLine` opens a file only to compare its first line with the magic.
 */
#include "puzzle/BackupFile.h"

#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "puzzle/PlayTime.h"

#include <QStringList>

namespace velin::BackupFile {

namespace {

// For example, 5 is written as " 5" and -1 as "-1".
QString NumberLine(long value)
{
    // A number is stored the way the game has always printed one: a blank
    // for its sign, then the digits.
    return value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value);
}

std::optional<long> NumberOf(const QString& line, long lowest, long highest)
{
    // Trimming accepts the leading blank that `NumberLine` writes; a text longer than 12
    // characters is rejected before any conversion.
    const QString text = line.trimmed();
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A sign counts only as the first character and never alone, so "-" and "1-2" are both
        // rejected.
        const bool sign = i == 0 && (ch == u'+' || ch == u'-') && text.size() > 1;
        if (!sign && (ch < u'0' || ch > u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const long value = text.toLong(&ok);
    // A conversion failure or a value outside the range gives no value; e.g. a row count of 0
    // fails against a lowest of 1.
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

QStringList LinesOf(const BackupData& data)
{
    QStringList lines{kMagic,
                      QStringLiteral("[Question File]"),
                      data.QuestionPath,
                      QStringLiteral("[LineNumber]"),
                      NumberLine(data.RowCount),
                      QStringLiteral("[ColumnNumber]"),
                      NumberLine(data.ColumnCount),
                      QStringLiteral("[Used time]"),
                      NumberLine(data.UsedSeconds),
                      QStringLiteral("[Backup Data]")};
    // Stopping at kMaxLine keeps the indexes inside the Cells grid.
    for (int r = 1; r <= data.RowCount && r <= kMaxLine; ++r)
        for (int c = 1; c <= data.ColumnCount && c <= kMaxLine; ++c)
            lines << NumberLine(data.Cells[r][c]);
    return lines;
}

bool Write(const QString& path, const BackupData& data)
{
    return AnsiText::WriteLines(path, LinesOf(data));
}

std::optional<BackupData> Read(const QString& path, Status& status)
{
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    if (!reader.IsOpen()) {
        status = Status::Missing;
        return std::nullopt;
    }
    QString line;
    if (!reader.ReadLine(line) || line != kMagic) {
        status = Status::BadMagic;
        return std::nullopt;
    }
    // From here on, any failure reports Damaged; Missing and BadMagic have already been decided
    // above.
    status = Status::Damaged;
    BackupData data;
    QString skipped;
    // Each value is preceded by a label line, which is read but never compared with its expected
    // text.
    const auto number = [&](long lowest, long highest) -> std::optional<long> {
        if (!reader.ReadLine(skipped) || !reader.ReadLine(line))
            return std::nullopt;
        return NumberOf(line, lowest, highest);
    };
    // The skipped line is the question-file label; a path that is blank after trimming makes the
    // file Damaged.
    if (!reader.ReadLine(skipped) || !reader.ReadLine(data.QuestionPath) || data.QuestionPath.trimmed().isEmpty())
        return std::nullopt;
    const auto rows = number(1, kMaxLine);
    if (!rows)
        return std::nullopt;
    const auto columns = number(1, kMaxLine);
    if (!columns)
        return std::nullopt;
    // More time than the clock can show cannot have been played.
    const auto seconds = number(0, PlayTime::kMaxSeconds);
    if (!seconds)
        return std::nullopt;
    // This skips the label in front of the cell lines.
    if (!reader.ReadLine(skipped))
        return std::nullopt;
    // The casts cannot overflow because each value was range-checked above.
    data.RowCount = static_cast<int16_t>(*rows);
    data.ColumnCount = static_cast<int16_t>(*columns);
    data.UsedSeconds = static_cast<int32_t>(*seconds);
    for (int r = 1; r <= data.RowCount; ++r) {
        for (int c = 1; c <= data.ColumnCount; ++c) {
            if (!reader.ReadLine(line))
                return std::nullopt;
            // A missing cell line, or a cell outside kUndecided to kFilled, leaves the file
            // Damaged.
            const auto cell = NumberOf(line, kUndecided, kFilled);
            if (!cell)
                return std::nullopt;
            data.Cells[r][c] = static_cast<int16_t>(*cell);
        }
    }
    // Any lines after the last cell are never read.
    status = Status::Ok;
    return data;
}

Status CheckFirstLine(const QString& path)
{
    AnsiReader reader(Paths::Resolve(path), kMaxLineBytes);
    if (!reader.IsOpen())
        return Status::Missing;
    QString line;
    // An empty or unreadable first line is as wrong as a different one.
    if (!reader.ReadLine(line))
        return Status::BadMagic;
    // The comparison is exact, with no trimming.
    return line == kMagic ? Status::Ok : Status::BadMagic;
}

} // namespace velin::BackupFile
