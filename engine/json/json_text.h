#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses a JSON document; malformed text gives null instead of an exception.
nlohmann::json ParseOrNull(std::string_view text);

// The text with every lone UTF-16 surrogate escape in its strings ("\ud800" without its pair,
// which JavaScript writes) made "\ufffd", so that the parser takes the rest; a proper pair and
// every other escape stay.
std::string ReplaceLoneSurrogateEscapes(std::string_view text);

// Compact text of a value ("null" for a discarded one); invalid UTF-8 in strings becomes U+FFFD.
std::string RawText(const nlohmann::json& value);

}  // namespace engine
