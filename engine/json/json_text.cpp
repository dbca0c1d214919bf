/*
 * Guards and repairs JSON text around the nlohmann parser. A quick scan of the brackets refuses
 * deep nesting before parsing starts, and failures come back as a discarded or null value.
 * ReplaceLoneSurrogateEscapes is a separate step that a caller runs on the text before parsing,
 * and RawText goes the other way, from value to text.
 */
#include "engine/json/json_text.h"

namespace engine {

bool NestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[1]]" passes and the third bracket of "[[[1]]]" is refused.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

nlohmann::json ParseOrDiscarded(std::string_view text) {
    if (!NestsWithin(text, kMaxJsonDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

nlohmann::json ParseOrNull(std::string_view text) {
    nlohmann::json parsed = ParseOrDiscarded(text);
    // Text that is literally "null" gives the same result, so use ParseOrDiscarded where the
    // difference matters.
    if (parsed.is_discarded()) return {};
    return parsed;  // moved: a copy of a large document costs time and stack
}

namespace {

// The code unit of a "\uXXXX" escape starting at `at`, or -1.
int EscapeAt(std::string_view text, size_t at) {
    // The length test comes first, so `at` may lie past the end, as it can when the caller looks
    // for a second half.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    int unit = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The -1 of a failed EscapeAt lies in neither range, so it counts as no half of a pair.
bool IsHigh(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string ReplaceLoneSurrogateEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (!inString) {
            inString = c == '"';
            out += c;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
            out += c;
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const int unit = EscapeAt(text, i);
        if (unit < 0) {  // another escape: copied whole, so that "\\u" is not read as one
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        // Both halves are taken together; otherwise the low one would look lone on the next round.
        if (IsHigh(unit) && IsLow(EscapeAt(text, i + 6))) {
            out.append(text.substr(i, 12));
            i += 12;
            continue;
        }
        out.append(IsHigh(unit) || IsLow(unit) ? std::string_view("\\ufffd") : text.substr(i, 6));
        i += 6;
    }
    return out;
}

std::string RawText(const nlohmann::json& value) {
    // dump would write a discarded value as "<discarded>", which is not JSON.
    if (value.is_discarded()) return "null";
    return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
