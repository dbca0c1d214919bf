#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing "|"-joined stored lists by position: a piece that is missing or not a
// number leaves its entry as it was, and pieces beyond the array are ignored.
namespace game {

std::vector<std::string> SplitPieces(std::string_view text, char separator = '|');
// A whole decimal number, or nothing (floats must be finite).
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
void FillIntList(std::string_view text, std::span<int> out);
void FillFloatList(std::string_view text, std::span<float> out);
// Shortest text of each float that reads back to the same value.
std::string JoinFloatList(std::span<const float> values);
std::string FloatText(float value);

// Texts joined by "|" with "|" and "\" inside a text escaped by "\", so that any text
// survives the trip; SplitEscaped reads both this and plain joined lists.
std::string JoinEscaped(std::span<const std::string> texts);
std::vector<std::string> SplitEscaped(std::string_view text);

}  // namespace game
