/*
 * Splits, parses and rebuilds stored text lists. The list fillers cut the text at the bars and
 * send each piece through one strict parser, which writes its output only on full success; that is
 * how a bad piece leaves the old entry in place. Escaped texts have their own writer and reader,
 * which must keep to the same backslash rule.
 */
#include "game/core/stored_list_pieces.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

template <class T>
bool ParseWhole(std::string_view piece, T& out) {
    if (piece.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Parsing stops at the first unusable character, so "12x" yields 12 and is refused by the end
    // check. Overflow arrives as an error code.
    if (ec != std::errc() || end != piece.data() + piece.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as floats, so they are refused here.
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

template <class T>
void FillList(std::string_view text, std::span<T> out) {
    size_t start = 0;
    for (size_t i = 0; i < out.size() && start <= text.size(); ++i) {
        const size_t bar = text.find('|', start);
        const size_t end = bar == std::string_view::npos ? text.size() : bar;
        // The result is ignored on purpose: "7||9" read over {1, 2, 3} gives {7, 2, 9}.
        ParseWhole(text.substr(start, end - start), out[i]);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}

}  // namespace

// Gives one piece more than there are separators: empty text yields one empty piece, and "a|"
// yields "a" and an empty one.
std::vector<std::string> SplitPieces(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    return ParseWhole(text, value) ? std::optional<int>(value) : std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    return ParseWhole(text, value) ? std::optional<float>(value) : std::nullopt;
}

void FillIntList(std::string_view text, std::span<int> out) { FillList(text, out); }
void FillFloatList(std::string_view text, std::span<float> out) { FillList(text, out); }

std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is built from the two ends.
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string JoinFloatList(std::span<const float> values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += FloatText(values[i]);
    }
    return out;
}

std::string JoinEscaped(std::span<const std::string> texts) {
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += '|';
        for (char c : texts[i]) {
            // The backslash is escaped too, otherwise one that ends a text would swallow the bar
            // after it.
            if (c == '|' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out;
}

std::vector<std::string> SplitEscaped(std::string_view text) {
    // Starts with one piece, so empty text reads as a single empty string.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The character after a backslash is taken literally, bar included; a backslash at the
        // very end is kept as itself.
        if (c == '\\' && i + 1 < text.size()) {
            out.back() += text[++i];
        } else if (c == '|') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

}  // namespace game
