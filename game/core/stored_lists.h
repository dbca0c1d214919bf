#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Stored lists of integers are one text with the values joined by "|".
std::string JoinIntList(std::span<const int> values);
// Every piece that is a whole decimal integer, in order; other pieces are skipped.
std::vector<int> ParseIntList(std::string_view text);

}  // namespace game
