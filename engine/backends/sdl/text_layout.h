#pragma once
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/rich_text.h"

namespace engine {

class FontAtlas;

// Places the glyphs of styled runs in lines. Coordinates are pixels from the top-left of the
// text block, x to the right and y up (so lines go to negative y). Lines break at newlines
// and, when a width is given, before a word that would overflow it; each line aligns as its
// first glyph's run says. Buffers are reused.
class TextLayout {
public:
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        Color color;
    };

    // `scale` turns the runs' sizes into pixels. `width` > 0: lines align in it and wrap;
    // otherwise they align in the widest line.
    void Layout(std::string_view text, const std::vector<TextRun>& runs, float scale, float width,
                float lineSpacing, FontAtlas& font);

    const std::vector<Quad>& quads() const { return quads_; }
    float width() const { return width_; }
    float height() const { return height_; }

private:
    struct Line {
        size_t firstQuad = 0;
        float width = 0;
        float ascent = 0, lineHeight = 0;
        TextAlign align = TextAlign::Left;
    };
    void NewLine(size_t firstQuad, TextAlign align);
    void Finish(float boxWidth);

    std::vector<Quad> quads_;
    std::vector<Line> lines_;
    float width_ = 0, height_ = 0;
};

// Next code point of UTF-8 text at `i`, advancing `i`; malformed bytes read as themselves.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
