#pragma once
// A time of play as the game keeps and shows it: whole seconds, at most
// 999:59:59, shown as h:m:s. The play clock (session/PlayClock) counts it;
// the backup, the personal bests and the hint list store and show it.
#include <QString>
#include <array>
#include <cstdint>

namespace velin {

struct PlayTime {
    // The longest time the clock shows: three digits of hours ("999:59:59").
    // Its place beside the grid holds no wider text, and a backup that
    // claims more is damaged.
    static constexpr int32_t kMaxSeconds = 999 * 3600 + 59 * 60 + 59;

    // Hours (any width), minutes and seconds, each at least two digits.
    static std::array<QString, 3> Fields(int32_t elapsedSeconds);
    // "h:m:s", as "00:02:05" or "100:00:00".
    static QString Text(int32_t elapsedSeconds);
    static QString Join(const std::array<QString, 3>& fields);
};

} // namespace velin
