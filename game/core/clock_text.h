#pragma once

namespace game {

// How the game writes times into the store: two-digit year, month, day, 24-hour clock.
inline constexpr const char* kClockTextPattern = "yy:MM:dd:HH:mm:ss";

}  // namespace game
