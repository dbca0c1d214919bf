/*
 * Turns styled text into positioned glyph quads in two passes. Layout walks the runs with a pen,
 * decodes code points, looks glyphs up in the font atlas and opens lines at newlines and wraps,
 * with y still relative to each line's baseline. Finish then knows each line's width and tallest
 * ascent, and shifts the quads to their aligned, stacked places. A line owns the quads from its
 * firstQuad up to that of the next line.
 */
#include "engine/backends/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/font_atlas.h"

namespace engine {

// `i` must be inside the text. It moves on by at least one byte whatever the input, so loops over
// malformed text end.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return uint32_t(uint8_t(text[k])); };
    const uint32_t first = byte(i);
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text falls back to its single first byte.
    if (i + size_t(extra) >= text.size()) extra = 0;
    for (int k = 1; k <= extra; ++k)
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) extra = 0;
    if (extra == 0) {
        ++i;
        return first;
    }
    // The mask keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = first & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + size_t(k)) & 0x3F);
    i += size_t(extra) + 1;
    return cp;
}

void TextLayout::NewLine(size_t firstQuad, TextAlign align) {
    Line line;
    line.firstQuad = firstQuad;
    line.align = align;
    lines_.push_back(line);
}

void TextLayout::Layout(std::string_view text, const std::vector<TextRun>& runs, float scale, float width,
                        float lineSpacing, FontAtlas& font) {
    quads_.clear();
    lines_.clear();
    width_ = height_ = 0;
    if (runs.empty()) return;
    NewLine(0, runs.front().style.align);
    float penX = 0;
    // Where the line may break: the first quad after the last space and the pen there; a line
    // broken there is as wide as its last word, without the blanks after it.
    size_t breakQuad = 0;
    float breakX = 0, breakWidth = 0, wordEnd = 0;
    bool canBreak = false;

    for (const TextRun& run : runs) {
        const TextStyle& style = run.style;
        // Clamped so that tiny scales still ask the atlas for a size of at least one pixel.
        const int pixelSize = std::max(1, int(std::lround(float(style.size) * scale)));
        const FontAtlas::Metrics metrics = font.MetricsFor(pixelSize);
        Line* line = &lines_.back();
        // Runs of different sizes can share a line, so it takes the largest ascent and height
        // among them.
        line->ascent = std::max(line->ascent, metrics.ascent);
        line->lineHeight = std::max(line->lineHeight, metrics.lineHeight * lineSpacing);

        const size_t end = std::min(text.size(), run.start + run.length);
        for (size_t i = run.start; i < end;) {
            const uint32_t cp = NextCodepoint(text, i);
            if (cp == '\n') {
                line->width = penX;
                NewLine(quads_.size(), style.align);
                // NewLine may reallocate lines_, so the old pointer must not be used after it.
                line = &lines_.back();
                line->ascent = metrics.ascent;
                line->lineHeight = metrics.lineHeight * lineSpacing;
                penX = 0;
                canBreak = false;
                continue;
            }
            const FontAtlas::Glyph* g = font.Find(cp, pixelSize, style.bold, style.italic);
            if (!g) g = font.Find('?', pixelSize, style.bold, style.italic);
            // With neither the glyph nor '?' available the character takes no space.
            if (!g) continue;
            if (cp == ' ') {
                penX += g->advance;
                // Blanks add no quad, so this is the index the next word's first glyph will get.
                // After several blanks breakX lies past them all, while breakWidth stays at the
                // end of the word.
                breakQuad = quads_.size();
                breakX = penX;
                breakWidth = wordEnd;
                canBreak = true;
                continue;
            }
            // The half pixel absorbs rounding. Without a blank to break at, a word wider than the
            // box runs over its edge instead of being split.
            if (width > 0 && canBreak && penX + g->x1 > width + 0.5f) {
                // Move the overflowing word down to a line of its own.
                line->width = breakWidth;
                NewLine(breakQuad, style.align);
                line = &lines_.back();
                line->ascent = metrics.ascent;
                line->lineHeight = metrics.lineHeight * lineSpacing;
                // With a word ending at 40 and a blank of 5, breakX is 45: the glyph at 45 moves
                // to 0, and the line above keeps width 40.
                for (size_t q = breakQuad; q < quads_.size(); ++q) {
                    quads_[q].x0 -= breakX;
                    quads_[q].x1 -= breakX;
                }
                penX -= breakX;
                canBreak = false;
            }
            // A line aligns as its first glyph does, so an <align> after leading blanks still counts.
            if (quads_.size() == line->firstQuad) line->align = style.align;
            quads_.push_back({penX + g->x0, g->y0, penX + g->x1, g->y1, g->u0, g->v0, g->u1, g->v1, style.color});
            penX += g->advance;
            wordEnd = penX;
        }
    }
    lines_.back().width = penX;
    Finish(width);
}

// Runs once per layout, as it adds its offsets to the quads in place.
void TextLayout::Finish(float boxWidth) {
    for (const Line& line : lines_) width_ = std::max(width_, line.width);
    const float alignWidth = boxWidth > 0 ? boxWidth : width_;
    float top = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const size_t endQuad = l + 1 < lines_.size() ? lines_[l + 1].firstQuad : quads_.size();
        // With ascent 16 and line height 20, two lines get baselines -16 and -36, and height_ ends
        // at 40. Lines without quads still take their height.
        const float baseline = top - line.ascent;
        float shift = 0;
        // Rounded down to keep whole-pixel shifts: 33 in a box of 100 moves by 33, not 33.5.
        if (line.align == TextAlign::Center) shift = std::floor((alignWidth - line.width) * 0.5f);
        else if (line.align == TextAlign::Right) shift = alignWidth - line.width;
        for (size_t q = line.firstQuad; q < endQuad; ++q) {
            Quad& quad = quads_[q];
            quad.x0 += shift;
            quad.x1 += shift;
            quad.y0 += baseline;
            quad.y1 += baseline;
        }
        top -= line.lineHeight;
    }
    height_ = -top;
}

}  // namespace engine
