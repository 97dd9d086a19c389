#pragma once
// Lets test failures show Qt texts as they are, and the modes by their names.
#include "session/Modes.h"

#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace velin {
inline void PrintTo(SolveMode mode, std::ostream* os)
{
    constexpr const char* names[] = {"Man", "Pc", "Check"};
    *os << "SolveMode::" << names[static_cast<int>(mode)];
}
inline void PrintTo(JobMode mode, std::ostream* os)
{
    constexpr const char* names[] = {"Play", "Append", "Private", "Reference", "ReferenceOk", "ReferenceCancel"};
    *os << "JobMode::" << names[static_cast<int>(mode)];
}
} // namespace velin
