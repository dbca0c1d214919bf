/*
 * Turns a string and its look into the runs to draw. Text::BuildRuns goes through the free
 * BuildTextRuns with its own string and Look(), so a caller holding only a copied TextLook and the
 * characters gets the same runs from the same code.
 */
#include "engine/ui/text.h"

namespace engine {

TextAlign HorizontalAlign(TextAnchor anchor) {
    // The anchors are declared three to a row, so the remainder is the column: MiddleRight is 5,
    // and 5 % 3 = 2 gives Right.
    switch (int(anchor) % 3) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}

void BuildTextRuns(std::string_view text, const TextLook& look, Color color, std::vector<TextRun>& runs) {
    TextStyle base;
    base.color = color;
    base.size = look.fontSize;
    base.bold = look.fontStyle == FontStyle::Bold || look.fontStyle == FontStyle::BoldItalic;
    base.italic = look.fontStyle == FontStyle::Italic || look.fontStyle == FontStyle::BoldItalic;
    base.align = HorizontalAlign(look.alignment);
    if (look.richText) {
        ParseRichText(text, base, runs);
        return;
    }
    // Cleared first, so an empty string leaves no runs from an earlier call.
    runs.clear();
    if (!text.empty()) runs.push_back({0, text.size(), base});
}

TextLook Text::Look() const { return {0, uint32_t(text.size()), fontSize, fontStyle, alignment, richText, lineSpacing}; }

void Text::Describe(UIDrawItem& item) const {
    item.text = this;
    item.textLook = Look();
}

void Text::BuildRuns(Color runColor, std::vector<TextRun>& runs) const { BuildTextRuns(text, Look(), runColor, runs); }

}  // namespace engine
