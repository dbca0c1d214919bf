/*
 * Writes numbers as text independently of the locale. A floating-point value is first reduced to
 * its shortest round-trip decimal digits, and rounding, grouping and padding then work on those
 * digits instead of on the binary value. So 2.675 to two places is a true tie and gives "2.68",
 * although the stored double lies slightly off it. Apply picks one of these routes from a suffix
 * and falls back to the shortest text.
 */
#include "engine/math/format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace engine::Format {

namespace {

// A non-negative decimal: 0.digits x 10^point. The digits live inline, since the HUD formats
// numbers every few frames and a double's shortest form can outgrow a short string.
struct Decimal {
    static constexpr int kCapacity = 32;  // 17 significant digits and a carry
    char digits[kCapacity];
    int size = 0;
    int point = 0;

    // Positions outside the stored digits read as zero. That supplies the zeros after the point in
    // 0.05 (digits "5", point -1) and the trailing ones in 1200 (digits "12", point 4).
    char DigitAt(int index) const { return index >= 0 && index < size ? digits[index] : '0'; }
    // Also true when no digits are left, as after rounding a tiny value away.
    bool IsZero() const {
        for (int i = 0; i < size; ++i)
            if (digits[i] != '0') return false;
        return true;
    }
};

// Splits the scientific form into digits and a point: 1234.5 is written as "1.2345e+03", giving
// digits "12345" and point 4. The point is the exponent plus one because the value is read as
// 0.digits, not d.ddd.
template <typename T>
Decimal ShortestDecimal(T magnitude) {
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    Decimal d;
    const char* p = buffer;
    for (; p != end && *p != 'e'; ++p) {
        // One slot is left free for the extra digit that Increment may put in front.
        if (*p != '.' && d.size < Decimal::kCapacity - 1) d.digits[d.size++] = *p;
    }
    // The exponent always carries a sign: "e+02", "e-05".
    bool negativeExponent = p[1] == '-';
    int exponent = 0;
    // from_chars does not accept a plus sign, so parsing starts after the sign.
    std::from_chars(p + 2, end, exponent);
    d.point = (negativeExponent ? -exponent : exponent) + 1;
    return d;
}

// Adds one to the last kept digit and carries leftwards. If all are nines the number grows by a
// digit: "999" with point 1 becomes "1000" with point 2, that is 9.99 to 10.00. With no digits at
// all it yields a single "1", which is how 0.6 rounds to 1.
void Increment(Decimal& d) {
    for (int i = d.size - 1; i >= 0; --i) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    std::memmove(d.digits + 1, d.digits, size_t(d.size));
    d.digits[0] = '1';
    ++d.size;
    ++d.point;
}

// Rounds to `decimals` places, halves to even on the decimal digits themselves.
void RoundDigits(Decimal& d, int decimals) {
    // The number of leading digits that survive. For 1234.5 at no decimals it is 4, so the "5" is
    // the first one dropped.
    int keep = d.point + decimals;
    if (keep >= d.size) return;
    // The first dropped place is itself a leading zero, so the value is under a tenth of the last
    // unit: 0.004 to one place is zero.
    if (keep < 0) {
        d.size = 0;
        return;
    }
    char first = d.digits[keep];
    bool restNonZero = false;
    for (int i = keep + 1; i < d.size; ++i) restNonZero = restNonZero || d.digits[i] != '0';
    // With nothing kept, the digit before the tie is an implied zero, which is even, so 0.5 rounds
    // to "0" and 1.5 to "2".
    bool lastOdd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    bool up = first > '5' || (first == '5' && (restNonZero || lastOdd));
    d.size = keep;
    if (up) Increment(d);
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Inserts "," between groups of three digits of an unsigned integer text.
std::string GroupThousands(std::string_view digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come form whole groups: in "12345" that is before
        // the "3", giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Plain digits of d with exactly `decimals` places; "-" only when a non-zero digit shows.
std::string PlainText(const Decimal& d, int decimals, bool negative, bool grouped) {
    std::string whole = "0";
    if (d.point > 0) {
        whole.clear();
        for (int i = 0; i < d.point; ++i) whole += d.DigitAt(i);
    }
    // Checked after rounding, so -0.04 to one place prints "0.0" and not "-0.0".
    std::string out = negative && !d.IsZero() ? "-" : "";
    out += grouped ? GroupThousands(whole) : whole;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += d.DigitAt(d.point + i);
    }
    return out;
}

std::string FixedText(double value, int decimals, bool grouped) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    Decimal d = ShortestDecimal(std::fabs(value));
    RoundDigits(d, decimals);
    return PlainText(d, decimals, std::signbit(value), grouped);
}

template <typename T>
std::string ShortestText(T value) {
    if (!std::isfinite(value)) return NonFinite(value);
    T magnitude = std::fabs(value);
    // Zero is admitted separately because it lies below the lower limit and would otherwise print
    // with an exponent.
    if (magnitude == 0 || (magnitude >= T(1e-5) && magnitude < T(1e15))) {
        Decimal d = ShortestDecimal(magnitude);
        // Digits to the right of the point: 12.5 has 3 digits and point 2, so one decimal. For
        // 1200 the result is negative and counts as none.
        int decimals = d.size - d.point;
        return PlainText(d, decimals > 0 ? decimals : 0, std::signbit(value), false);
    }
    char buffer[64];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string out(buffer, end);
    out[out.find('e')] = 'E';
    return out;
}

std::string IntegerText(int64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Left-pads the digits of an integer text with zeros, keeping a leading minus in front.
std::string ZeroPadded(std::string text, int width) {
    // The sign does not count towards the width: "-5" at width 3 becomes "-005".
    size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    int digits = int(text.size() - sign);
    if (digits < width) text.insert(sign, size_t(width - digits), '0');
    return text;
}

// Values that were floats print as floats ("0.1", not "0.10000000149011612"); whole numbers stay exact.
std::string ShortestOfValue(double value) {
    // Checked before the cast, since converting a double outside float's range is undefined.
    bool fitsFloat = std::fabs(value) <= std::numeric_limits<float>::max();
    // Whole numbers skip the float route because its shortest digits can be padded with zeros:
    // 1073741824 would print as 1073741800.
    if (fitsFloat && double(float(value)) == value && value != std::floor(value)) return Shortest(float(value));
    return Shortest(value);
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// "", "2" or "12" -> the number, or -1 when it is not one or two digits.
int SmallNumber(std::string_view text, int fallback) {
    // A bare letter takes the caller's default, so "F" means two decimals and "D" no padding.
    if (text.empty()) return fallback;
    if (text.size() > 2) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string Fixed(double value, int decimals) { return FixedText(value, decimals, false); }

std::string Shortest(float value) { return ShortestText(value); }

std::string Shortest(double value) { return ShortestText(value); }

std::string Grouped(int64_t value) {
    std::string text = IntegerText(value);
    // Removes the minus from the text instead of negating the value, which would overflow for the
    // smallest int64_t.
    if (value < 0) return "-" + GroupThousands(std::string_view(text).substr(1));
    return GroupThousands(text);
}

std::string Padded(int64_t value, int width) { return ZeroPadded(IntegerText(value), width); }

std::string Apply(double value, const std::string& suffix) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (suffix.empty()) return ShortestOfValue(value);
    // The suffix length is the width: 7 with "00" gives "07". The empty suffix has to be handled
    // before this test, which it would also pass.
    if (suffix.find_first_not_of('0') == std::string::npos) return ZeroPadded(Fixed(value, 0), int(suffix.size()));
    std::string_view rest = std::string_view(suffix).substr(1);
    // Letter case is ignored, so "n1" and "N1" both turn 1234.56 into "1,234.6". A letter followed
    // by anything but one or two digits leaves the switch and gets the shortest text.
    switch (Upper(suffix[0])) {
        case 'F':
            if (int n = SmallNumber(rest, 2); n >= 0) return Fixed(value, n);
            break;
        case 'N':
            if (int n = SmallNumber(rest, 2); n >= 0) return FixedText(value, n, true);
            break;
        case 'D':
            if (int n = SmallNumber(rest, 0); n >= 0) return ZeroPadded(Fixed(value, 0), n);
            break;
    }
    return ShortestOfValue(value);
}

}  // namespace engine::Format
