#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

// A text laid out in the RectTransform; the renderer shapes the glyphs.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;

    // The runs to draw, starting from `color` (the draw item's colour). Without rich text
    // the whole string is one run and tags show as typed.
    void BuildRuns(Color color, std::vector<TextRun>& runs) const;

    // The values it draws with; the characters start at 0 of its own string.
    TextLook Look() const;
    // Its values; the draw list sets where its characters are.
    void Describe(UIDrawItem& item) const override;
};

// The runs of `text` drawn with `look`, starting from `color`. Without rich text the whole
// string is one run and tags show as typed.
void BuildTextRuns(std::string_view text, const TextLook& look, Color color, std::vector<TextRun>& runs);

TextAlign HorizontalAlign(TextAnchor anchor);

}  // namespace engine
