#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// Received socket values are read from the member's decoded text with every double quote made
// a blank and the ends trimmed, so an integer may arrive bare or quoted. False when `data` has
// no such member, when it is an object, an array or null, or (for an integer) when the text is
// not a decimal integer.
bool ReadSocketText(const nlohmann::json& data, const char* name, std::string& out);
bool ReadSocketInt(const nlohmann::json& data, const char* name, int& out);
// A float is a finite JSON number.
bool ReadSocketFloat(const nlohmann::json& data, const char* name, float& out);
// Cash: a decimal that may carry a fraction or an exponent, truncated toward zero; quoted only
// when `quotedToo`. False when it does not fit an int.
bool ReadSocketCash(const nlohmann::json& data, const char* name, bool quotedToo, int& out);

}  // namespace game
