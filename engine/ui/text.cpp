#include "engine/ui/text.h"

namespace engine {

TextAlign HorizontalAlign(TextAnchor anchor) {
    switch (int(anchor) % 3) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}

void Text::BuildRuns(Color runColor, std::vector<TextRun>& runs) const {
    TextStyle base;
    base.color = runColor;
    base.size = fontSize;
    base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
    base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic;
    base.align = HorizontalAlign(alignment);
    if (richText) {
        ParseRichText(text, base, runs);
        return;
    }
    runs.clear();
    if (!text.empty()) runs.push_back({0, text.size(), base});
}

}  // namespace engine
