/*
 * Pulls one named member out of received JSON and turns it into text, an int, a float or a cash
 * amount. A failed read returns false and leaves the caller's output as it was. The integer reader
 * parses the result of the text reader, so bare and quoted numbers share one path, while the float
 * and cash readers test the JSON type themselves.
 */
#include "game/online/socket_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace game {

namespace {

const nlohmann::json* Member(const nlohmann::json& data, const char* name) {
    if (!data.is_object()) return nullptr;
    auto it = data.find(name);
    return it == data.end() ? nullptr : &*it;
}

// The limits are one wider than int and exclusive, which a double holds exactly: 2147483647 passes
// and 2147483648 fails. NaN and infinity fail too, so the caller's cast to int is defined.
bool FitsInt(double value) {
    return std::isfinite(value) && value > double(std::numeric_limits<int>::min()) - 1 &&
           value < double(std::numeric_limits<int>::max()) + 1;
}

}  // namespace

bool ReadSocketText(const nlohmann::json& data, const char* name, std::string& out) {
    const nlohmann::json* value = Member(data, name);
    if (!value || value->is_null() || value->is_object() || value->is_array()) return false;
    // A string's own characters, escapes decoded; a number or flag as its JSON text.
    std::string text = value->is_string() ? value->get<std::string>() : value->dump();
    // Quotes become blanks before the trim, so a quoted 42 ends as plain 42, while a quote in the
    // middle stays behind as a space.
    std::replace(text.begin(), text.end(), '"', ' ');
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    out = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    return true;
}

bool ReadSocketInt(const nlohmann::json& data, const char* name, int& out) {
    std::string text;
    if (!ReadSocketText(data, name, text) || text.empty()) return false;
    int value = 0;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // The parse must reach the end of the text, so 12.5 fails instead of giving 12.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ReadSocketFloat(const nlohmann::json& data, const char* name, float& out) {
    const nlohmann::json* value = Member(data, name);
    if (!value || !value->is_number()) return false;
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max())) return false;
    out = float(number);
    return true;
}

bool ReadSocketCash(const nlohmann::json& data, const char* name, bool quotedToo, int& out) {
    const nlohmann::json* value = Member(data, name);
    if (!value) return false;
    double number = 0;
    if (value->is_number()) {
        number = value->get<double>();
    } else if (quotedToo && value->is_string()) {
        std::string text;
        ReadSocketText(data, name, text);
        if (text.empty()) return false;
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size()) return false;
    } else {
        return false;
    }
    // Truncating before the range test lets 2147483647.9 pass as 2147483647.
    number = std::trunc(number);
    if (!FitsInt(number)) return false;
    out = int(number);
    return true;
}

}  // namespace game
