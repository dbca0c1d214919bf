/*
 * Checks the text produced for numbers: fixed decimals, shortest round-trip digits, digit
 * grouping, zero padding, and the suffix strings that select among these styles. Rounding works on
 * the decimal digits a reader would see, with ties going to the even digit, and a result that
 * rounds to zero carries no minus sign. Two tests watch side effects instead of text alone: one
 * counts heap allocations and one swaps the global locale, which is process-wide state that has to
 * be put back.
 */
#include "engine/math/format.h"
#include "support/alloc_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>

namespace engine {
namespace {

TEST(FormatFixed, HalvesToEvenOnTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Ties are judged on the shortest decimal digits, not on the binary value. 2.675 is stored
    // slightly below 2.675, yet it counts as a tie and goes to the even digit, 2.68; 0.125 goes
    // down to 0.12 for the same reason. 0.051 is past the tie and rounds up. Carries may add a
    // digit, as in 999.5 to 1000, and a negative number of decimals acts as zero.
    const Case cases[] = {
        {2.5, 0, "2"},           {3.5, 0, "4"},           {-2.5, 0, "-2"},         {0.5, 0, "0"},
        {1.5, 0, "2"},           {0.125, 2, "0.12"},      {0.375, 2, "0.38"},      {2.675, 2, "2.68"},
        {0.15, 1, "0.2"},        {0.25, 1, "0.2"},        {0.35, 1, "0.4"},        {0.05, 1, "0.0"},
        {0.051, 1, "0.1"},       {-1.005, 2, "-1.00"},    {9.995, 2, "10.00"},     {999.5, 0, "1000"},
        {1234.5678, 2, "1234.57"}, {123, 3, "123.000"},   {0.0006, 3, "0.001"},    {0.0004, 3, "0.000"},
        {0.000001, 2, "0.00"},   {12.3f, 1, "12.3"},      {1e21, 0, "1000000000000000000000"},
        {19000, 0, "19000"},     {7.25, -1, "7"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.expected) << c.value;
}

// The race HUD formats its read-outs every few frames: a short result must not need the heap,
// even when the value's shortest digits are long (a float widened to double has 17).
TEST(FormatFixed, ShortResultsAllocateNothing) {
    const double values[] = {0.1f, 12.3456789f, 2.345, 9.96, 1.0 / 3};
    std::string out;
    // No expectation may run between the two readings, since gtest could allocate and spoil the
    // count.
    const size_t before = test_support::AllocationCount();
    for (double v : values) out = Format::Fixed(v, 1);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    // The last value, 1.0 / 3, is what remains in the string, which also shows the loop really
    // formatted something.
    EXPECT_EQ(out, "0.3");
}

TEST(FormatFixed, NegativeZeroPrintsAsZero) {
    EXPECT_EQ(Format::Fixed(-0.0, 0), "0");
    EXPECT_EQ(Format::Fixed(-0.0, 2), "0.00");
    EXPECT_EQ(Format::Fixed(-0.4, 0), "0");
    EXPECT_EQ(Format::Fixed(-0.001, 2), "0.00");
    // The sign is decided after rounding: -0.5 ties to the even 0 and loses its minus, while -0.6
    // reaches -1 and keeps it.
    EXPECT_EQ(Format::Fixed(-0.5, 0), "0");
    EXPECT_EQ(Format::Fixed(-0.6, 0), "-1");
}

TEST(FormatFixed, NonFiniteValues) {
    EXPECT_EQ(Format::Fixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(Format::Fixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(Format::Fixed(-std::numeric_limits<double>::infinity(), 0), "-Infinity");
}

TEST(FormatShortest, FloatRoundTripsInPlainDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    // The digits are the fewest that read back as the same float, so a third needs eight. The
    // switch to exponent form is pinned on both sides: 1e14 and 1e-5 are still plain, 1e15 and
    // 1e-6 are not.
    const Case cases[] = {
        {0.1f, "0.1"},        {3.0f, "3"},       {-2.5f, "-2.5"},  {1.0f / 3, "0.33333334"}, {123456.7f, "123456.7"},
        {16777216.0f, "16777216"}, {1e-5f, "0.00001"}, {1e14f, "100000000000000"}, {1e15f, "1E+15"},
        {1e-6f, "1E-06"},     {-2.5e20f, "-2.5E+20"}, {0.0f, "0"},   {-0.0f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Shortest(c.value), c.expected) << c.value;
    EXPECT_EQ(Format::Shortest(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Format::Shortest(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FormatShortest, DoubleRoundTripsInPlainDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {42, "42"}, {-1e-5, "-0.00001"}, {1e20, "1E+20"},
        {2.5e-7, "2.5E-07"}, {123456789012.5, "123456789012.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Shortest(c.value), c.expected) << c.value;
}

TEST(FormatGrouped, ThousandsSeparators) {
    struct Case {
        int64_t value;
        const char* expected;
    };
    // The most negative int64_t has no positive counterpart in the type, so negating it before
    // grouping would overflow.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {19000, "19,000"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {1234567, "1,234,567"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Grouped(c.value), c.expected) << c.value;
}

TEST(FormatPadded, ZeroPadsDigitsAfterTheSign) {
    EXPECT_EQ(Format::Padded(5, 2), "05");
    EXPECT_EQ(Format::Padded(0, 2), "00");
    EXPECT_EQ(Format::Padded(123, 2), "123");
    // The width counts digits and leaves the sign out, so width 3 gives four characters here.
    // Longer numbers are not cut.
    EXPECT_EQ(Format::Padded(-5, 3), "-005");
    EXPECT_EQ(Format::Padded(7, 0), "7");
}

TEST(FormatApply, Suffixes) {
    struct Case {
        const char* suffix;
        double value;
        const char* expected;
    };
    // A bare F means two decimals. An empty suffix gives the shortest text, and 0.1f must still
    // print as 0.1 although widening it to double yields 0.10000000149011612. Suffixes outside the
    // known forms, such as X, Fx or F123, fall back to that same shortest text. Infinity and NaN
    // come out as words even where an integer style was asked for.
    const Case cases[] = {
        {"F0", 2.5, "2"},          {"F1", 12.34, "12.3"},      {"f1", 12.35, "12.4"},     {"F2", 1, "1.00"},
        {"F9", 0.5, "0.500000000"}, {"F", 1, "1.00"},           {"F2", -0.001, "0.00"},
        {"N0", 19000, "19,000"},   {"n0", 1234567.6, "1,234,568"}, {"N2", 1234.5, "1,234.50"},
        {"N1", -1234.56, "-1,234.6"}, {"n1", -0.04, "0.0"},       {"N0", 999.5, "1,000"},
        {"D2", 5, "05"},           {"d3", 7, "007"},           {"D2", -5, "-05"},         {"D2", 123, "123"},
        {"00", 5, "05"},           {"000", 42, "042"},         {"00", 123, "123"},        {"0", 7.5, "8"},
        {"", 3, "3"},              {"", 0.1f, "0.1"},          {"", 0.1, "0.1"},          {"", 2.75f, "2.75"},
        {"", 33554432, "33554432"}, {"", 1073741824, "1073741824"},
        {"D5", std::numeric_limits<double>::infinity(), "Infinity"}, {"000", std::nan(""), "NaN"},
        {"X", 2.5, "2.5"},         {"Fx", 1.5, "1.5"},         {"F123", 1.5, "1.5"},      {"0.0", 1.5, "1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Apply(c.value, c.suffix), c.expected) << '"' << c.suffix << '"';
}

// A locale whose decimal point is a comma and whose digits group by dots.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Each char of this string is a group size stored as a number, so groups hold three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatLocale, GlobalLocaleDoesNotChangeTheText) {
    // The new locale takes ownership of the facet, so nothing here deletes it.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::string fixed = Format::Fixed(1234.5, 1);
    std::string grouped = Format::Apply(1234.5, "N1");
    std::string shortest = Format::Shortest(0.25f);
    // Restored before the expectations, so that gtest's own output and later tests do not run
    // under the comma locale.
    std::locale::global(previous);
    EXPECT_EQ(fixed, "1234.5");
    EXPECT_EQ(grouped, "1,234.5");
    EXPECT_EQ(shortest, "0.25");
}

}  // namespace
}  // namespace engine
