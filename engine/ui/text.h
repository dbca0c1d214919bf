#pragma once
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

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

    void Describe(UIDrawItem& item) const override { item.text = this; }
};

TextAlign HorizontalAlign(TextAnchor anchor);

}  // namespace engine
