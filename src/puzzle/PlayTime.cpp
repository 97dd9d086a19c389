/*
 * Formats a play time in whole seconds as zero-padded hours, minutes and seconds joined by colons.
 */
#include "puzzle/PlayTime.h"

#include <algorithm>

namespace velin {

std::array<QString, 3> PlayTime::Fields(int32_t elapsedSeconds)
{
    // Negative times show as 00:00:00; hours are padded but never capped, so 3725 gives "01:02:05"
    // and 360000 gives "100:00:00".
    const int32_t elapsed = std::max<int32_t>(elapsedSeconds, 0);
    const auto twoDigits = [](int32_t value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); };
    return {twoDigits(elapsed / 3600), twoDigits(elapsed / 60 % 60), twoDigits(elapsed % 60)};
}

QString PlayTime::Text(int32_t elapsedSeconds)
{
    return Join(Fields(elapsedSeconds));
}

QString PlayTime::Join(const std::array<QString, 3>& fields)
{
    return fields[0] + u':' + fields[1] + u':' + fields[2];
}

} // namespace velin
