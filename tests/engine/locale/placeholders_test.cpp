/*
 * Tests the template language behind localized texts. FillPlaceholders scans a text for {name} or
 * {name:format}, asks a FieldSource for the value and lets the rest through; FieldText, tested
 * directly at the end, turns one value into text. Names that the source doesn't know and malformed
 * braces remain as written, so an error stays visible in the output instead of dropping text.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/locale/placeholders.h"

using namespace engine;

namespace {

struct Fields : FieldSource {
    std::map<std::string, FieldValue, std::less<>> values;
    // Matching is exact, which is why {N} and { n } below don't find "n".
    std::optional<FieldValue> GetField(std::string_view name) const override {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace

TEST(Placeholders, FillsNamedFieldsWithFormats) {
    Fields f;
    // The values are chosen to expose rounding. double(0.1f) is slightly more than 0.1 yet must
    // print as 0.1, and 9007199254740993 is 2^53 + 1, which a double can't hold, so integers
    // mustn't pass through one.
    f.values = {{"intValues", int64_t(19000)}, {"floatValues", double(2.5f)},  {"floatValues1", double(0.1f)},
                {"neg", -3.14159},              {"stringValues", "12,500"},     {"on", true},
                {"big", int64_t(9007199254740993)}};
    struct Case { const char* text; const char* expected; };
    // n0 groups thousands and F sets the number of decimals. 2.5 with F0 gives 2, since an exact
    // half goes to the even neighbour. Strings ignore the format, so "12,500" is unchanged by F2.
    const Case cases[] = {
        {"{intValues}", "19000"},
        {"{intValues:n0} coins", "19,000 coins"},
        {"{intValues:F2}", "19000.00"},
        {"{floatValues}", "2.5"},
        {"{floatValues:F0}", "2"},
        {"{floatValues:F1}", "2.5"},
        {"{floatValues1}", "0.1"},
        {"{floatValues1:F2}", "0.10"},
        {"{neg:F2}", "-3.14"},
        {"{neg:F0}", "-3"},
        {"{stringValues}", "12,500"},
        {"{stringValues:F2}", "12,500"},
        {"{on}/{big}", "true/9007199254740993"},
        {"Add {floatValues:F1} s, {intValues:n0} left", "Add 2.5 s, 19,000 left"},
        {"{intValues}{intValues}", "1900019000"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.text, f), c.expected) << c.text;
}

TEST(Placeholders, UnknownAndMalformedPlaceholdersStayAsWritten) {
    Fields f;
    f.values = {{"n", int64_t(5)}};
    struct Case { const char* text; const char* expected; };
    // In {a{n}} the outer brace finds no valid name and stays, while the inner {n} is still
    // filled, giving {a5}. An empty format after the colon counts as no format.
    const Case cases[] = {
        {"{missing}", "{missing}"},
        {"{missing:F1} and {n}", "{missing:F1} and 5"},
        {"{N}", "{N}"},
        {"{}", "{}"},
        {"{ n }", "{ n }"},
        {"open {n", "open {n"},
        {"close n}", "close n}"},
        {"{a{n}}", "{a5}"},
        {"{n:}", "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.text, f), c.expected) << c.text;
}

TEST(Placeholders, DoubledBracesEscape) {
    Fields f;
    f.values = {{"n", int64_t(5)}};
    EXPECT_EQ(FillPlaceholders("{{n}}", f), "{n}");
    // Read from the left: {{ gives {, then {n} gives 5, then }} gives }.
    EXPECT_EQ(FillPlaceholders("{{{n}}}", f), "{5}");
    EXPECT_EQ(FillPlaceholders("a {{ b }} c", f), "a { b } c");
    EXPECT_EQ(FillPlaceholders("}}{{", f), "}{");
}

TEST(Placeholders, RichTextTagsPassThrough) {
    Fields f;
    f.values = {{"n", int64_t(3)}, {"c", "#ff0"}};
    EXPECT_EQ(FillPlaceholders("<color=#fff>{n}</color> <b>x</b> <size=40>\xE2\x82\xAC</size>", f),
              "<color=#fff>3</color> <b>x</b> <size=40>\xE2\x82\xAC</size>");
    // Tags have no meaning to the filler, so a placeholder works inside one too.
    EXPECT_EQ(FillPlaceholders("<color={c}>go</color>", f), "<color=#ff0>go</color>");
}

TEST(Placeholders, ValuesOfEachKindAsText) {
    EXPECT_EQ(FieldText(int64_t(-42), ""), "-42");
    // A format of zeros sets a minimum number of digits, so 7 becomes 07.
    EXPECT_EQ(FieldText(int64_t(7), "00"), "07");
    EXPECT_EQ(FieldText(100.0, ""), "100");
    // Without a format a double is written with float precision: 2.0f / 3.0f widened to double
    // prints seven digits, not the long tail of the double.
    EXPECT_EQ(FieldText(double(2.0f / 3.0f), ""), "0.6666667");
    EXPECT_EQ(FieldText(2.346, "F2"), "2.35");
    EXPECT_EQ(FieldText(false, ""), "false");
    EXPECT_EQ(FieldText(std::string("t"), "n0"), "t");
}
