#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    Color color = Color::White();
    int size = 14;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
};

// A stretch of text in one style: bytes [start, start + length) of the source string.
struct TextRun {
    size_t start = 0;
    size_t length = 0;
    TextStyle style;
};

// Splits rich text into runs, leaving the tags out: <b>, <i>, <color=#RRGGBB>,
// <color=#RRGGBBAA>, <color=name>, <size=N>, <size=N%> (of the size in force),
// <align=left|center|right> and their closing tags; a value may follow a blank instead of
// "=" (<color #FF0000>). A tag's colour replaces the base colour; its alpha is multiplied by the base alpha so
// that fading the text fades coloured runs too. A tag that is unknown, malformed or closes
// nothing open stays in the text. Allocates only to grow `runs`.
void ParseRichText(std::string_view text, const TextStyle& base, std::vector<TextRun>& runs);

// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
