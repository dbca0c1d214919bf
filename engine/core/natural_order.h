#pragma once
#include <string_view>

namespace engine {

// Orders names as people count: runs of digits compare by their value, so "Set2" comes before
// "Set10"; everything else compares byte by byte. Equal values with different leading zeros
// ("Set01", "Set1") fall back to plain order, so the order stays strict.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace engine
