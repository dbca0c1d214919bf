#include "game/online/socket_values.h"

#include <algorithm>
#include <charconv>

#include "engine/json/json_text.h"

namespace game {

bool ReadSocketText(const nlohmann::json& data, const char* name, std::string& out) {
    if (!data.is_object()) return false;
    auto it = data.find(name);
    if (it == data.end()) return false;
    // A string's own characters, not its escaped JSON form: a quoted "E" reads as E.
    std::string text = it->is_string() ? it->get<std::string>() : engine::RawText(*it);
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
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace game
