#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    // Whole seconds since 1970-01-01 00:00:00 of the same calendar (no zone applied).
    int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(int64_t seconds, int millisecond = 0);
    DateTime AddSeconds(double seconds) const;
    // "yy:MM:dd:HH:mm:ss"-style formatting with yyyy, yy, MM, dd, HH, mm, ss, fff.
    std::string Format(const std::string& pattern) const;
    // The reverse of Format: every field has exactly its pattern's digits, every other
    // character must match, and the date must exist. A two-digit year is 2000 + yy. Fields the
    // pattern lacks keep their defaults. Leaves `out` alone and returns false otherwise.
    static bool Parse(std::string_view text, std::string_view pattern, DateTime& out);
    bool operator==(const DateTime&) const = default;
};

// Wall clock as the game sees it; injected so tests control "now".
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
};

// The machine's clock. The only place that reads the wall clock.
class SystemClock : public Clock {
public:
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
};

// A settable clock for tests and deterministic runs; local = UTC + offset.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime utc = {2026, 1, 1, 12, 0, 0, 0}, int utcOffsetMinutes = 0)
        : utc_(utc), offsetMinutes_(utcOffsetMinutes) {}
    DateTime LocalNow() const override { return utc_.AddSeconds(offsetMinutes_ * 60.0); }
    DateTime UtcNow() const override { return utc_; }
    void Set(DateTime utc) { utc_ = utc; }
    void Advance(double seconds) { utc_ = utc_.AddSeconds(seconds); }

private:
    DateTime utc_;
    int offsetMinutes_;
};

}  // namespace engine
