#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// Received socket values are read from the member's text (a string's characters, any other
// value's JSON text) with every double quote made a blank and the ends trimmed, so a value may
// arrive bare or quoted. False when `data` has no such member (or, for an integer, when the
// text is not a decimal integer).
bool ReadSocketText(const nlohmann::json& data, const char* name, std::string& out);
bool ReadSocketInt(const nlohmann::json& data, const char* name, int& out);

}  // namespace game
