/*
 * Pins down the exact text JsonWriter produces. Calls to Field and Raw chain on one writer, each
 * appending a member, and Text returns the finished object. Because the writer builds its own
 * text, number formatting, escaping and UTF-8 repair are checked here character by character, and
 * several results are parsed again with ParseOrNull to show that they are valid JSON and keep
 * their value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/json/json_text.h"
#include "engine/json/json_writer.h"

using namespace engine;

// The names are deliberately not alphabetical, so a writer that sorted its members would fail.
TEST(JsonWriter, MembersComeOutInCallOrder) {
    std::string text = JsonWriter().Field("z", 1).Field("a", 0.1f).Field("m", "x").Field("b", true).Text();
    EXPECT_EQ(text, R"({"z":1,"a":0.1,"m":"x","b":true})");
}

TEST(JsonWriter, EmptyRecordIsEmptyObject) { EXPECT_EQ(JsonWriter().Text(), "{}"); }

// A literal converts to bool by a built-in conversion, which C++ prefers over constructing a
// std::string. Without an overload that takes the literal as text, "" would be written as true,
// since its pointer isn't null.
TEST(JsonWriter, StringLiteralIsTextNotBool) {
    EXPECT_EQ(JsonWriter().Field("t", "").Text(), R"({"t":""})");
}

TEST(JsonWriter, FloatsWriteShortestRoundTripText) {
    struct Case { float value; const char* text; };
    // The text is the shortest that still reads back as the same float: a third needs eight
    // digits, 0.1f just one. Negative zero keeps its sign. Infinity and NaN have no JSON spelling
    // and become null, so they don't survive a round trip.
    const Case cases[] = {
        {0.1f, "0.1"},
        {3.0f, "3"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter().Field("f", c.value).Text(), std::string(R"({"f":)") + c.text + "}") << c.text;
    }
}

TEST(JsonWriter, FloatTextReadsBackBitExact) {
    const float values[] = {0.1f, 1.0f / 3.0f, 123456.79f, -7.0e-8f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        nlohmann::json parsed = ParseOrNull(JsonWriter().Field("f", v).Text());
        float back = parsed["f"].get<float>();
        // Comparing bytes is stricter than ==, which treats 0 and -0 as equal.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
}

TEST(JsonWriter, IntsAndBoolsAreBare) {
    std::string text = JsonWriter()
                           .Field("min", std::numeric_limits<int>::min())
                           .Field("max", std::numeric_limits<int>::max())
                           .Field("no", false)
                           .Text();
    EXPECT_EQ(text, R"({"min":-2147483648,"max":2147483647,"no":false})");
}

TEST(JsonWriter, StringsAreEscaped) {
    struct Case { std::string in; std::string out; };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir", R"("C:\\dir")"},
        {"a/b", R"("a/b")"},
        {"line\nbreak\ttab\r", R"("line\u000abreak\u0009tab\u000d")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"Fran\xC3\xA7" "ais \xE2\x82\xAC \xF0\x9F\x9A\x97", "\"Fran\xC3\xA7" "ais \xE2\x82\xAC \xF0\x9F\x9A\x97\""},
        {"<color=#fff>x</color>", R"("<color=#fff>x</color>")"},
        // Not UTF-8: a lone continuation byte, a cut sequence, an overlong slash, a surrogate.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        std::string text = JsonWriter().Field("s", c.in).Text();
        EXPECT_EQ(text, R"({"s":)" + c.out + "}") << c.in;
        // The parser rejects raw control characters and bad UTF-8, so this catches output that is
        // wrong even if the expected text were wrong too.
        EXPECT_TRUE(ParseOrNull(text).is_object()) << "not valid JSON: " << text;
    }
}

TEST(JsonWriter, NamesAreEscapedToo) {
    EXPECT_EQ(JsonWriter().Field("a\"b", 1).Text(), R"({"a\"b":1})");
}

// Elements follow the rules of single values: 2.0f is written as 2, and quotes inside strings are
// escaped. An empty vector still writes its member, as [].
TEST(JsonWriter, ArraysOfEachKind) {
    std::string text = JsonWriter()
                           .Field("i", std::vector<int>{3, -1, 0})
                           .Field("f", std::vector<float>{0.1f, 2.0f})
                           .Field("s", std::vector<std::string>{"a", "\"q\""})
                           .Field("e", std::vector<int>{})
                           .Text();
    EXPECT_EQ(text, R"({"i":[3,-1,0],"f":[0.1,2],"s":["a","\"q\""],"e":[]})");
}

TEST(JsonWriter, RawNestsAnotherRecord) {
    std::string inner = JsonWriter().Field("x", 1).Text();
    // Raw puts its text in as it stands, without quotes or escapes, so the caller must pass
    // complete JSON; the same text given to Field would come out as a string. The commas around
    // raw members are still the writer's work.
    std::string text = JsonWriter().Field("a", 1).Raw("inner", inner).Raw("list", "[1,2]").Field("b", 2).Text();
    EXPECT_EQ(text, R"({"a":1,"inner":{"x":1},"list":[1,2],"b":2})");
}
