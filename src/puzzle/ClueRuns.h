#pragma once
// The numbers of one clue line, top to bottom or left to right: what the
// reader makes of a line of the file ("3/1/2" is {3, 1, 2}) and what the
// model, the solver and the writer take. Only the file ("/") and the board
// ("･") make text of them.
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace velin {

using ClueRuns = std::vector<int>;

namespace LineRuns {

inline constexpr QChar kFileSeparator = u'/';
inline constexpr QChar kDisplaySeparator = QChar(0xFF65); // "･"

// The runs a line written from `runs` is read back as: the file holds "0" for
// a line without a filled cell, and the reader takes that for the number 0.
inline ClueRuns AsWritten(ClueRuns runs)
{
    if (runs.empty())
        runs.push_back(0);
    return runs;
}

// The numbers joined by `separator`.
inline QString Joined(const ClueRuns& runs, QChar separator)
{
    QStringList numbers;
    numbers.reserve(static_cast<qsizetype>(runs.size()));
    for (const int n : runs)
        numbers << QString::number(n);
    return numbers.join(separator);
}

// The line as the board shows a question made from numbers ("3･1", "0").
inline QString DisplayText(const ClueRuns& runs)
{
    return Joined(AsWritten(runs), kDisplaySeparator);
}

} // namespace LineRuns

} // namespace velin
