/*
 * Builds the text of a JSON object piece by piece in one string. Each Field call first has Name
 * write the separator and the quoted name, then appends the value through the helper for its type.
 * The object stays open in body_ and Text adds the closing brace to a copy, so a writer can be
 * read and then extended.
 */
#include "engine/json/json_writer.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

void AppendInt(std::string& out, int value) {
    char buffer[16];
    // to_chars writes no terminator, so the returned end pointer bounds the append. The longest
    // int, -2147483648, takes 11 characters.
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendFloat(std::string& out, float value) {
    // to_chars would write "nan" or "inf" here, which JSON does not allow.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Leads below 0xC2 are continuation bytes or could only start overlong forms; those above 0xF4
    // lie past Unicode's range. The length test keeps a sequence cut off by the end of the text
    // from being read beyond it.
    if (lead < 0xC2 || lead > 0xF4 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    unsigned char second = byte(i + 1);
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    if (lead == 0xE0 && second < 0xA0) return 0;
    // ED A0 80 would decode to U+D800, a surrogate.
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    // F4 90 80 80 would be U+110000, one past the last code point.
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}

// Quotes and escapes a string; bytes that are not UTF-8 become U+FFFD so the text stays valid JSON.
void AppendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c >= 0x80) {
            size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Moves on by a single byte, so valid text after a bad one survives: C3 followed
                // by "A" gives U+FFFD and then "A". The three bytes ED A0 80 give three
                // replacements.
                ++i;
                continue;
            }
            out.append(text, i, length);
            i += length;
            continue;
        } else {
            out += char(c);
        }
        ++i;
    }
    out += '"';
}

template <class T, class Append>
void AppendArray(std::string& out, const std::vector<T>& values, Append append) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        // The comma goes before every element but the first, so an empty list gives "[]".
        if (i > 0) out += ',';
        append(out, values[i]);
    }
    out += ']';
}

}  // namespace

void JsonWriter::Name(std::string_view name) {
    // body_ starts as "{", so a size of 1 means no member yet. After Field("a", 1) it holds {"a":1
    // and the next name brings its own comma. Names are not compared, so one used twice is written
    // twice.
    if (body_.size() > 1) body_ += ',';
    AppendString(body_, name);
    body_ += ':';
}

JsonWriter& JsonWriter::Field(std::string_view name, int value) {
    Name(name);
    AppendInt(body_, value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, float value) {
    Name(name);
    AppendFloat(body_, value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, bool value) {
    Name(name);
    body_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, std::string_view value) {
    Name(name);
    AppendString(body_, value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<int>& values) {
    Name(name);
    AppendArray(body_, values, AppendInt);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<float>& values) {
    Name(name);
    // A NaN or infinite element becomes null and keeps its place: 1, NaN, 2 gives [1,null,2].
    AppendArray(body_, values, AppendFloat);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<std::string>& values) {
    Name(name);
    AppendArray(body_, values, [](std::string& out, const std::string& s) { AppendString(out, s); });
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view name, std::string_view json) {
    Name(name);
    // Nothing is quoted or escaped: [1,2] goes in as an array, and a string must bring its own
    // quotes. An empty `json` would leave the name without a value and the object malformed.
    body_ += json;
    return *this;
}

}  // namespace engine
