/*
 * Converts between calendar fields and counts of days and seconds, formats and parses dates by
 * pattern, and reads the system clock. AddSeconds turns the fields into seconds, adds, and
 * rebuilds them through FromEpochSeconds, so carries into days, months and years need no code of
 * their own. That path applies no zone; the local zone enters in LocalNow. Parse checks that a
 * date exists before handing it out, while the conversions and Format take the fields as they are.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
// Days since 1970-01-01 for a proleptic Gregorian date.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years run from March here, which puts the leap day last: 2024-02-29 is day 365 of year 2023,
    // counted from 0.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years, so yoe stays within 0 to
    // 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, gives 145999
    // / 365 = 399; undivided leap days would push it to 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

DateTime FromTm(const std::tm& t, int ms) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, ms};
}

// The month must be 1 to 12 because it indexes the table; Exists tests that first.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The field a pattern token writes, and how many digits it takes.
struct Field {
    const char* token;
    int DateTime::*member;
    int digits;
};

// Parse takes the first token that matches, so "yyyy" has to stand before "yy".
constexpr Field kFields[] = {
    {"yyyy", &DateTime::year, 4}, {"yy", &DateTime::year, 2},   {"MM", &DateTime::month, 2},
    {"dd", &DateTime::day, 2},    {"HH", &DateTime::hour, 2},   {"mm", &DateTime::minute, 2},
    {"ss", &DateTime::second, 2}, {"fff", &DateTime::millisecond, 3},
};

// Needs exactly `digits` digits and moves `at` only on success.
bool ReadDigits(std::string_view text, size_t& at, int digits, int& value) {
    if (at + size_t(digits) > text.size()) return false;
    value = 0;
    for (int k = 0; k < digits; ++k) {
        const char c = text[at + size_t(k)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += size_t(digits);
    return true;
}

// The time fields need no lower bound, since ReadDigits accepts no sign.
bool Exists(const DateTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) && t.hour < 24 &&
           t.minute < 60 && t.second < 60;
}

void AppendPadded(std::string& out, int v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    while (int(s.size()) < width) s.insert(s.begin(), '0');
    out += s;
}
}  // namespace

int64_t DateTime::ToEpochSeconds() const {
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(int64_t s, int ms) {
    // Rounds down, so times before 1970 keep a non-negative remainder: -1 gives day -1 and 86399
    // seconds, which is 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    DateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = int(rem / 3600);
    dt.minute = int(rem % 3600 / 60);
    dt.second = int(rem % 60);
    dt.millisecond = ms;
    return dt;
}

DateTime DateTime::AddSeconds(double seconds) const {
    double total = double(ToEpochSeconds()) + millisecond / 1000.0 + seconds;
    double whole = std::floor(total);
    // Floor keeps the fraction non-negative, also before 1970: -0.25 becomes second -1 and 750 ms.
    // A fraction such as 0.9996 rounds to 1000 ms, which is carried into the next second below.
    int ms = int(std::lround((total - whole) * 1000.0));
    if (ms >= 1000) { whole += 1; ms -= 1000; }
    return FromEpochSeconds(int64_t(whole), ms);
}

std::string DateTime::Format(const std::string& p) const {
    std::string out;
    for (size_t i = 0; i < p.size();) {
        auto starts = [&](const char* tok) { return p.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
        // The longer token is tried first; otherwise "yyyy" would match "yy" twice and 2024 would
        // print as 2424.
        if (starts("yyyy")) { AppendPadded(out, year, 4); i += 4; }
        else if (starts("yy")) { AppendPadded(out, year % 100, 2); i += 2; }
        else if (starts("MM")) { AppendPadded(out, month, 2); i += 2; }
        else if (starts("dd")) { AppendPadded(out, day, 2); i += 2; }
        else if (starts("HH")) { AppendPadded(out, hour, 2); i += 2; }
        else if (starts("mm")) { AppendPadded(out, minute, 2); i += 2; }
        else if (starts("ss")) { AppendPadded(out, second, 2); i += 2; }
        else if (starts("fff")) { AppendPadded(out, millisecond, 3); i += 3; }
        else { out += p[i]; ++i; }
    }
    return out;
}

// With pattern "yy:MM:dd", the text "24:02:29" gives 2024-02-29, while "23:02:29" is refused
// because that February has 28 days.
bool DateTime::Parse(std::string_view text, std::string_view p, DateTime& out) {
    DateTime parsed;
    size_t at = 0;
    for (size_t i = 0; i < p.size();) {
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (p.substr(i, std::char_traits<char>::length(f.token)) == f.token) {
                field = &f;
                break;
            }
        if (!field) {
            if (at >= text.size() || text[at] != p[i]) return false;
            ++at;
            ++i;
            continue;
        }
        int value = 0;
        if (!ReadDigits(text, at, field->digits, value)) return false;
        // Both tests are needed: months and days have two digits too, and a four-digit year is
        // already complete.
        parsed.*field->member = field->digits == 2 && field->member == &DateTime::year ? 2000 + value : value;
        i += std::char_traits<char>::length(field->token);
    }
    // Text left over after the pattern ends is a failure as well.
    if (at != text.size() || !Exists(parsed)) return false;
    out = parsed;
    return true;
}

DateTime SystemClock::LocalNow() const {
    // One reading supplies both seconds and milliseconds; two readings could fall on either side
    // of a second boundary.
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, ms);
}

DateTime SystemClock::UtcNow() const {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm, ms);
}

}  // namespace engine
