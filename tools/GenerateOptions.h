#pragma once
// The option values velin-generate reads in each of its modes, read one way.
#include "puzzle/FileNames.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace velin::tools {

// A whole number from low to high; nothing when the text is not one.
inline std::optional<int> NumberIn(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// The game's hint list shows the numbers 000 to 900 and no others: no mode
// numbers a file past them.
inline constexpr char kFirstNumberUsage[] = "the first number is 0 to 900, the numbers the hint list shows";

// A seed, 0 to 2^64 - 1, without a sign.
inline std::optional<uint64_t> SeedOf(const QString& text)
{
    bool ok = false;
    const uint64_t seed = text.toULongLong(&ok);
    if (!ok || text.startsWith(u'-') || text.startsWith(u'+'))
        return std::nullopt;
    return seed;
}

// The family prefix as the game spells it, matched ignoring letter case;
// empty when it is none of them.
inline QString PrefixOf(const QString& text)
{
    for (const QString& known : FileNames::kFamilyPrefixes)
        if (known.compare(text, Qt::CaseInsensitive) == 0)
            return known;
    return {};
}

} // namespace velin::tools
