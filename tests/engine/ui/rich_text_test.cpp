/*
 * Checks how tagged text is cut into runs of one style, how tags are stripped, and how a text
 * component feeds its own style into the parser. A run is a start and a length in the tagged
 * input, so the tests recover its text with a substring of what they passed in. Table cases cover
 * nesting, relative sizes and tags that are left as typed. The component test then shows the same
 * parsing with the tags switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// A run as text plus the parts of its style a case checks.
struct ExpectedRun {
    std::string text;
    Color color;
    int size;
    bool bold, italic;
    TextAlign align;
};

// An alpha below 1 lets the cases show that a colour tag keeps or scales the base alpha instead of
// replacing it.
const Color kBase{0.5f, 0.5f, 0.5f, 0.8f};
constexpr int kSize = 20;

struct Case {
    const char* input;
    std::vector<ExpectedRun> runs;
};

const Color kGold{254 / 255.0f, 193 / 255.0f, 59 / 255.0f, 0.8f};
const Color kRed{1, 0, 0, 0.8f};
// The tag's alpha of 80 hex is 128 / 255, and it is multiplied by the base's 0.8, giving about
// 0.4.
const Color kHalfGreen{0, 1, 0, 128 / 255.0f * 0.8f};

// A closing tag returns to the style in force before its opening tag, so c in the nested colour
// case is red again. Percentages apply to the enclosing size: 50% of 20 is 10, and 200% inside
// that is 20. A tag that is left open holds to the end, and a pair with nothing inside gives no
// run. Sizes of zero or below are not accepted as tags.
const Case kCases[] = {
    {"plain", {{"plain", kBase, kSize, false, false, TextAlign::Left}}},
    {"<color=#FEC13B><size= 35>Title</size></color> body",
     {{"Title", kGold, 35, false, false, TextAlign::Left}, {" body", kBase, kSize, false, false, TextAlign::Left}}},
    {"HighScore <color=#00FF0080>:</color><b>12<i>3</i></b>",
     {{"HighScore ", kBase, kSize, false, false, TextAlign::Left},
      {":", kHalfGreen, kSize, false, false, TextAlign::Left},
      {"12", kBase, kSize, true, false, TextAlign::Left},
      {"3", kBase, kSize, true, true, TextAlign::Left}}},
    {"<color=red>a<color=\"#FEC13B\">b</color>c</color>",
     {{"a", kRed, kSize, false, false, TextAlign::Left},
      {"b", kGold, kSize, false, false, TextAlign::Left},
      {"c", kRed, kSize, false, false, TextAlign::Left}}},
    {"<align=center>mid</align>", {{"mid", kBase, kSize, false, false, TextAlign::Center}}},
    // Unknown, malformed and unmatched tags stay as typed.
    {"a < b > c", {{"a < b > c", kBase, kSize, false, false, TextAlign::Left}}},
    {"<color=nope>x</b><size=0>", {{"<color=nope>x</b><size=0>", kBase, kSize, false, false, TextAlign::Left}}},
    {"<u>x</u><b>open", {{"<u>x</u>", kBase, kSize, false, false, TextAlign::Left},
                         {"open", kBase, kSize, true, false, TextAlign::Left}}},
    {"<b></b>", {}},
    // Sizes as a share of the size in force, and colours after a blank.
    {"<align=center> <size=150%>INSTRUCTIONS</size></align>",
     {{" ", kBase, kSize, false, false, TextAlign::Center},
      {"INSTRUCTIONS", kBase, 30, false, false, TextAlign::Center}}},
    {"<size=50%>a<size=200%>b</size></size><size=40><size=25%>q</size></size>",
     {{"a", kBase, 10, false, false, TextAlign::Left},
      {"b", kBase, 20, false, false, TextAlign::Left},
      {"q", kBase, 10, false, false, TextAlign::Left}}},
    {"avoid <color #FF0000>Crash Penalty Time</color> added",
     {{"avoid ", kBase, kSize, false, false, TextAlign::Left},
      {"Crash Penalty Time", kRed, kSize, false, false, TextAlign::Left},
      {" added", kBase, kSize, false, false, TextAlign::Left}}},
    {"<size=%>x<size=-5%>y<color #F00>z", {{"<size=%>x<size=-5%>y<color #F00>z", kBase, kSize, false, false, TextAlign::Left}}},
};

}  // namespace

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    TextStyle base;
    base.color = kBase;
    base.size = kSize;
    // Shared by the cases on purpose: the parser has to clear old runs, or the case that expects
    // none would fail.
    std::vector<TextRun> runs;
    for (const Case& c : kCases) {
        ParseRichText(c.input, base, runs);
        // Asserted rather than expected, because the loop below indexes the expected runs by the
        // parser's count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        std::string_view input = c.input;
        for (size_t i = 0; i < runs.size(); ++i) {
            const ExpectedRun& e = c.runs[i];
            const TextStyle& s = runs[i].style;
            EXPECT_EQ(input.substr(runs[i].start, runs[i].length), e.text) << c.input << " run " << i;
            EXPECT_NEAR(s.color.r, e.color.r, 1e-4f) << c.input << " run " << i;
            EXPECT_NEAR(s.color.g, e.color.g, 1e-4f) << c.input << " run " << i;
            EXPECT_NEAR(s.color.b, e.color.b, 1e-4f) << c.input << " run " << i;
            EXPECT_NEAR(s.color.a, e.color.a, 1e-3f) << c.input << " run " << i;
            EXPECT_EQ(s.size, e.size) << c.input << " run " << i;
            EXPECT_EQ(s.bold, e.bold) << c.input << " run " << i;
            EXPECT_EQ(s.italic, e.italic) << c.input << " run " << i;
            EXPECT_EQ(s.align, e.align) << c.input << " run " << i;
        }
    }
}

TEST(RichTextTest, StripLeavesThePlainText) {
    // The blank and the line break after the tags are plain text and stay.
    EXPECT_EQ(StripRichText("<color=#FEC13B><size= 35>Tip</size></color> \nDrive"), "Tip \nDrive");
    EXPECT_EQ(StripRichText("5 < 6 <i>really</i>"), "5 < 6 really");
}

TEST(RichTextTest, TextComponentUsesItsOwnStyleAndCanShowTagsAsTyped) {
    Text text;
    text.text = "<b>go</b>";
    text.fontSize = 30;
    text.fontStyle = FontStyle::Italic;
    text.alignment = TextAnchor::LowerRight;
    std::vector<TextRun> runs;
    text.BuildRuns(Color::White(), runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].length, 2u);
    // Bold comes from the tag and italic from the component, so the two styles add up instead of
    // one replacing the other.
    EXPECT_TRUE(runs[0].style.bold);
    EXPECT_TRUE(runs[0].style.italic);
    EXPECT_EQ(runs[0].style.size, 30);
    // A run takes just the horizontal part of the component's anchor.
    EXPECT_EQ(runs[0].style.align, TextAlign::Right);

    text.richText = false;
    text.BuildRuns(Color::White(), runs);
    ASSERT_EQ(runs.size(), 1u);
    // With tags off, the single run covers all 9 characters, markup included, and the b tag no
    // longer makes it bold.
    EXPECT_EQ(runs[0].length, text.text.size());
    EXPECT_FALSE(runs[0].style.bold);
}
