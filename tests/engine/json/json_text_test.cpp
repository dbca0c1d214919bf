/*
 * Covers turning text into a JSON value and back. ParseOrNull maps refused input to a null value
 * instead of throwing, and ParseOrDiscarded marks the same refusals with the library's discarded
 * state, which a valid "null" document can't be confused with. Nesting is limited by
 * kMaxJsonDepth. RawText is the opposite direction and must yield text even for values the library
 * would refuse to print.
 */
#include <gtest/gtest.h>

#include "engine/json/json_text.h"

using namespace engine;

TEST(JsonText, ParsesValidDocuments) {
    nlohmann::json j = ParseOrNull(R"({"a":[1,2.5,"x"],"b":{"c":null}})");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["a"][1].get<double>(), 2.5);
    EXPECT_TRUE(j["b"]["c"].is_null());
}

TEST(JsonText, MalformedInputGivesNullWithoutThrowing) {
    // The row with \0 passes its length, 7, because the string constructor would otherwise stop at
    // the zero byte and test a shorter text.
    const std::string inputs[] = {
        "",
        "   ",
        "{",
        R"({"a":1,})",
        R"({"a" 1})",
        "[1,2",
        R"("unterminated)",
        "nul",
        "{} trailing",
        "// comment\n{}",
        "'single'",
        "\"bad utf8 \xC3\"",
        R"("\ud800")",
        std::string("{\"a\":\0}", 7),
        std::string(100000, '['),
    };
    for (const std::string& in : inputs) {
        nlohmann::json j;
        EXPECT_NO_THROW(j = ParseOrNull(in)) << in.substr(0, 40);
        EXPECT_TRUE(j.is_null()) << in.substr(0, 40);
        // A discarded value is not the same as null in this library, so callers of ParseOrNull
        // have just one failure state to test for.
        EXPECT_FALSE(j.is_discarded());
    }
}

TEST(JsonText, NestingDeeperThanTheBoundIsRefusedBeforeItIsBuilt) {
    // Alternates objects and arrays so both kinds count towards the depth: nested(3, "1") gives
    // {"k":[{"k":1}]}. The closing loop runs backwards to match the brackets.
    auto nested = [](int levels, const std::string& inner) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += i % 2 ? "[" : "{\"k\":";
        text += inner;
        for (int i = levels - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
        return text;
    };
    // The limit is inclusive: kMaxJsonDepth levels are read, one more is refused. Depth is what
    // counts, not length, so 40 spaces between two brackets still make two levels.
    const struct {
        std::string text;
        bool read;
    } cases[] = {
        {nested(kMaxJsonDepth, "1"), true},
        {nested(kMaxJsonDepth + 1, "1"), false},
        // Brackets inside strings, escaped quotes included, are text.
        {nested(kMaxJsonDepth, R"("[[[{{{\"[[[")"), true},
        {"[" + std::string(40, ' ') + "[]]", true},
        {std::string(1000000, '[') + std::string(1000000, ']'), false},
        {"{\"a\":" + std::string(1000000, '{') + "}", false},
    };
    for (const auto& c : cases) {
        const nlohmann::json j = ParseOrNull(c.text);
        EXPECT_EQ(!j.is_null(), c.read) << c.text.substr(0, 60);
        EXPECT_EQ(ParseOrDiscarded(c.text).is_discarded(), !c.read) << c.text.substr(0, 60);
    }
}

TEST(JsonText, RawTextIsCompactAndKeepsUnicode) {
    nlohmann::json j = ParseOrNull(R"({ "name" : "Fran\u00e7ois", "n" : [ 1, 2 ] })");
    // "n" comes before "name" although the input has them reversed, because the library's default
    // object keeps its keys sorted.
    EXPECT_EQ(RawText(j), "{\"n\":[1,2],\"name\":\"Fran\xC3\xA7ois\"}");
    EXPECT_EQ(RawText(j["name"]), "\"Fran\xC3\xA7ois\"");
    EXPECT_EQ(RawText(j["n"][0]), "1");
    EXPECT_EQ(RawText(nlohmann::json()), "null");
}

TEST(JsonText, RawTextNeverThrowsOnBadStrings) {
    // The byte FF can't occur in UTF-8, and the library's default dump throws on it; RawText puts
    // U+FFFD, the bytes EF BF BD, in its place.
    nlohmann::json bad = std::string("a\xFF");
    std::string text;
    EXPECT_NO_THROW(text = RawText(bad));
    EXPECT_EQ(text, "\"a\xEF\xBF\xBD\"");
    EXPECT_EQ(RawText(nlohmann::json(nlohmann::json::value_t::discarded)), "null");
}
