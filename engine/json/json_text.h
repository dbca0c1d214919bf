#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// How deep arrays and objects of outside input may nest; the game's records are a few levels
// deep, and a deeper document is refused before anything of it is built.
constexpr int kMaxJsonDepth = 16;

// Whether no array or object of the text opens more than `limit` levels deep (brackets inside
// strings do not count). Only meaningful for well-formed text; the parse judges the rest.
bool NestsWithin(std::string_view text, int limit);

// Parses a JSON document; malformed text, or text nested deeper than kMaxJsonDepth, gives a
// discarded value instead of an exception.
nlohmann::json ParseOrDiscarded(std::string_view text);

// The same, with null for what cannot be read.
nlohmann::json ParseOrNull(std::string_view text);

// The text with every lone UTF-16 surrogate escape in its strings ("\ud800" without its pair,
// which JavaScript writes) made "\ufffd", so that the parser takes the rest; a proper pair and
// every other escape stay.
std::string ReplaceLoneSurrogateEscapes(std::string_view text);

// Compact text of a value ("null" for a discarded one); invalid UTF-8 in strings becomes U+FFFD.
std::string RawText(const nlohmann::json& value);

}  // namespace engine
