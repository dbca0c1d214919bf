// Glyph placement: lines from newlines and word wrap, alignment within the box, and the
// colour and size of rich-text runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backends/sdl/font_atlas.h"
#include "engine/backends/sdl/text_layout.h"

using namespace engine;

namespace {

struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Extent ExtentOf(const std::vector<TextLayout::Quad>& quads, size_t from = 0, size_t to = SIZE_MAX) {
    Extent e;
    for (size_t i = from; i < std::min(to, quads.size()); ++i) {
        e.left = std::min(e.left, quads[i].x0);
        e.right = std::max(e.right, quads[i].x1);
        e.bottom = std::min(e.bottom, quads[i].y0);
        e.top = std::max(e.top, quads[i].y1);
    }
    return e;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.loaded()) << "fonts-dejavu-core is not installed"; }

    void Lay(const std::string& text, float width, TextAlign align = TextAlign::Left, bool rich = false) {
        TextStyle style;
        style.size = 20;
        style.align = align;
        style.color = Color::White();
        if (rich) ParseRichText(text, style, runs);
        else runs = {TextRun{0, text.size(), style}};
        layout.Layout(text, runs, 1, width, 1, font);
    }

    FontAtlas font;
    TextLayout layout;
    std::vector<TextRun> runs;
};

TEST_F(TextLayoutTest, WordsWrapInsideTheWidthAndNewlinesBreakLines) {
    Lay("alpha beta", 0);
    const float oneLine = layout.width();
    const float lineHeight = layout.height();
    ASSERT_GT(oneLine, 0);

    Lay("alpha beta", oneLine * 0.75f);
    ASSERT_EQ(layout.quads().size(), 9u);  // spaces leave no glyph
    const Extent first = ExtentOf(layout.quads(), 0, 5), second = ExtentOf(layout.quads(), 5);
    EXPECT_NEAR(second.left, first.left, 2) << "the wrapped word starts its line";
    EXPECT_LT(second.top, first.bottom + 1) << "and sits below the first";
    EXPECT_NEAR(layout.height(), 2 * lineHeight, 0.01f);
    EXPECT_LE(ExtentOf(layout.quads()).right, oneLine * 0.75f);

    Lay("alpha\nbeta", 0);
    EXPECT_NEAR(layout.height(), 2 * lineHeight, 0.01f);

    // A word longer than the width stays whole on its own line.
    Lay("unbreakable", 10);
    EXPECT_NEAR(layout.height(), lineHeight, 0.01f);
}

TEST_F(TextLayoutTest, LinesAlignInsideTheBox) {
    const float box = 400;
    Lay("Race", 0);
    const float left = ExtentOf(layout.quads()).left, width = layout.width();
    struct Case {
        TextAlign align;
        float shift;  // of the line from the box's left edge
    };
    for (const Case& c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, (box - width) / 2},
                          Case{TextAlign::Right, box - width}}) {
        Lay("Race", box, c.align);
        EXPECT_NEAR(ExtentOf(layout.quads()).left, left + c.shift, 1) << int(c.align);
    }
}

// A wrapped line is placed by its words: the blank where it broke takes no room at its end.
TEST_F(TextLayoutTest, WrappedLinesAlignByTheirWords) {
    Lay("alpha", 0);
    const float word = ExtentOf(layout.quads()).right - ExtentOf(layout.quads()).left;
    Lay("alpha beta", 0);
    const float box = layout.width() * 0.75f;
    for (TextAlign align : {TextAlign::Center, TextAlign::Right}) {
        Lay("alpha beta", box, align);
        const Extent first = ExtentOf(layout.quads(), 0, 5);
        const float margin = align == TextAlign::Right ? 0 : (box - word) / 2;
        EXPECT_NEAR(box - first.right, margin, 1.5f) << int(align);
    }
}

TEST_F(TextLayoutTest, RichTextRunsKeepTheirColourAndSize) {
    Lay("a<color=#FF0000>b</color><size=60>c</size>", 0, TextAlign::Left, true);
    const auto& q = layout.quads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].color, Color::White());
    EXPECT_EQ(q[1].color, Color(1, 0, 0, 1));
    const float small = q[0].y1 - q[0].y0, big = q[2].y1 - q[2].y0;
    EXPECT_GT(big, small * 2.5f);
    // The tall run makes its line taller, and every glyph stands on the same baseline.
    EXPECT_NEAR(q[0].y0, q[2].y0, 2);
    EXPECT_GT(layout.height(), 60);
}

TEST_F(TextLayoutTest, SharesOfTheSizeAndLineAlignmentFromTheFirstGlyph) {
    const float box = 600;
    Lay("Go\nGo", box, TextAlign::Left, true);
    const Extent plain = ExtentOf(layout.quads(), 0, 1);
    const float plainWidth = ExtentOf(layout.quads(), 0, 2).right - plain.left;
    // A heading after a blank, centred and half as big again; the next line keeps the left edge.
    Lay(" <align=center><size=150%>Go</size></align>\nGo", box, TextAlign::Left, true);
    const auto& q = layout.quads();
    ASSERT_EQ(q.size(), 4u);
    const Extent heading = ExtentOf(q, 0, 2), body = ExtentOf(q, 2);
    EXPECT_NEAR((heading.top - heading.bottom) / (plain.top - plain.bottom), 1.5f, 0.15f);
    const float headingWidth = heading.right - heading.left;
    EXPECT_NEAR((heading.left + heading.right) / 2, box / 2, headingWidth * 0.25f);
    EXPECT_NEAR(body.left, plain.left, 1);
    EXPECT_NEAR(body.right - body.left, plainWidth, 1);
}

TEST(Utf8, CodepointsDecodeAndMalformedBytesReadAsThemselves) {
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97\xC3";
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < text.size();) cps.push_back(NextCodepoint(text, i));
    const std::vector<uint32_t> expected = {'A', 0xE9, 0x20AC, 0x1F697, 0xC3};
    EXPECT_EQ(cps, expected);
}

}  // namespace
