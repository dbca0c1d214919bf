/*
 * Checks that DateTime::Parse reads a text by a pattern of fixed-width fields, that it undoes
 * Format, and that it refuses anything else. Success is the return value and the result goes into
 * the last argument, so the tests assert the call before they look at the target.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"

using namespace engine;

namespace {
constexpr const char* kClockText = "yy:MM:dd:HH:mm:ss";
}

TEST(DateTimeParse, ReadsClockTextsWithTwoDigitYearsAfter2000) {
    DateTime t;
    ASSERT_TRUE(DateTime::Parse("26:12:27:18:05:09", kClockText, t));
    EXPECT_EQ(t, (DateTime{2026, 12, 27, 18, 5, 9, 0}));
    ASSERT_TRUE(DateTime::Parse("00:01:01:00:00:00", kClockText, t));
    EXPECT_EQ(t.year, 2000);
    ASSERT_TRUE(DateTime::Parse("99:12:31:23:59:59", kClockText, t));
    EXPECT_EQ(t, (DateTime{2099, 12, 31, 23, 59, 59, 0}));
    // Leap day only in leap years.
    EXPECT_TRUE(DateTime::Parse("28:02:29:12:00:00", kClockText, t));
    EXPECT_EQ(t.day, 29);
}

TEST(DateTimeParse, OtherPatternsAndTheRoundTripWithFormat) {
    DateTime t;
    ASSERT_TRUE(DateTime::Parse("2026-12-27 18:05:09.042", "yyyy-MM-dd HH:mm:ss.fff", t));
    EXPECT_EQ(t, (DateTime{2026, 12, 27, 18, 5, 9, 42}));
    const DateTime moment{2031, 7, 4, 6, 30, 0, 0};
    // The pattern keeps only two digits of the year, so 2031 is written as 31 and comes back
    // because two-digit years are read as 20xx.
    ASSERT_TRUE(DateTime::Parse(moment.Format(kClockText), kClockText, t));
    EXPECT_EQ(t, moment);
    // Fields the pattern leaves out keep their defaults.
    ASSERT_TRUE(DateTime::Parse("07:45", "HH:mm", t));
    // The target still held 2031-07-04 from the parse above; the date becomes 1970-01-01, so
    // defaults replace old values.
    EXPECT_EQ(t, (DateTime{1970, 1, 1, 7, 45, 0, 0}));
}

TEST(DateTimeParse, RefusesMalformedTextsAndLeavesTheTargetAlone) {
    // Wrong field counts and widths, wrong separators, values out of range, days the month lacks
    // (31 April, 29 February 2027), then signs, spaces and letters where digits belong.
    const char* bad[] = {
        "",                    "26:12:27:18:05",       "26:12:27:18:05:09:00", "26:12:27:18:05:9",
        "2026:12:27:18:05:09", "26-12-27-18-05-09",    "26:13:01:00:00:00",    "26:00:01:00:00:00",
        "26:04:31:00:00:00",   "27:02:29:00:00:00",    "26:12:00:00:00:00",    "26:12:27:24:00:00",
        "26:12:27:18:60:00",   "26:12:27:18:05:60",    "26:12:27:18:05:+9",    "26:12:27:18:05:09 ",
        "ab:12:27:18:05:09",   " 6:12:27:18:05:09",
    };
    for (const char* text : bad) {
        // Every field starts at an unusual value, so even a partial write before the failure would
        // show.
        DateTime t{1999, 3, 3, 3, 3, 3, 3};
        EXPECT_FALSE(DateTime::Parse(text, kClockText, t)) << '"' << text << '"';
        EXPECT_EQ(t, (DateTime{1999, 3, 3, 3, 3, 3, 3})) << '"' << text << '"';
    }
}
