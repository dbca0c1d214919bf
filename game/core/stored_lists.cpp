/*
 * Writes integers as joined text and reads them back into a list that closes up over unusable
 * pieces, so it suits sets of values rather than fixed positions.
 */
#include "game/core/stored_lists.h"

#include <charconv>

namespace game {

std::string JoinIntList(std::span<const int> values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(values[i]);
    }
    return out;
}

std::vector<int> ParseIntList(std::string_view text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        std::string_view piece = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        int value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // "4|x|7" gives {4, 7}. Empty pieces, trailing characters and values too large for an int
        // are all left out.
        if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size()) out.push_back(value);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

}  // namespace game
