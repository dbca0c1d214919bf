#pragma once
#include <charconv>
#include <string>

namespace game {

// Screen objects whose index matters carry it after a fixed prefix ("Car_3", "Paint_11",
// "LockImage_7"); -1 when the rest of the name is not a whole number.
inline int IndexInName(const std::string& name, size_t prefixLength) {
    if (name.size() <= prefixLength) return -1;
    int index = -1;
    const char* first = name.data() + prefixLength;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(first, last, index);
    return error == std::errc() && end == last ? index : -1;
}

}  // namespace game
