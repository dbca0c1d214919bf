/*
 * Fills the placeholders of a text in a single pass from left to right. Each name is looked up in
 * the field source, FieldText turns the value into text, and MarkNumber adapts the separators if
 * the value is a number. Filled-in text is not scanned again, so braces inside a field value stay
 * as they are.
 */
#include "engine/locale/placeholders.h"

#include <charconv>

#include "engine/math/format.h"

namespace engine {

std::string FieldText(const FieldValue& value, const std::string& suffix) {
    if (const int64_t* i = std::get_if<int64_t>(&value)) {
        if (!suffix.empty()) return Format::Apply(double(*i), suffix);
        // Avoiding double here keeps every digit of integers above 2^53. The buffer has room for
        // the longest case, a minus and 19 digits.
        char buffer[24];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *i).ptr);
    }
    if (const double* d = std::get_if<double>(&value)) return Format::Apply(*d, suffix);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return std::get<std::string>(value);
}

std::string MarkNumber(std::string_view number, const NumberMarks& marks) {
    if (marks.group == "," && marks.decimal == ".") return std::string(number);
    std::string out;
    out.reserve(number.size() + 4);
    // One pass per character lets the two marks trade places: with "." for groups and "," for
    // decimals, "1,234.5" becomes "1.234,5". Two replacements in a row would convert some marks
    // twice.
    for (char c : number) {
        if (c == ',') out += marks.group;
        else if (c == '.') out += marks.decimal;
        else out += c;
    }
    return out;
}

std::string FillPlaceholders(std::string_view text, const FieldSource& args, const NumberMarks& marks) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        bool doubled = i + 1 < text.size() && text[i + 1] == c;
        // Tested before placeholders, so "{{name}}" gives "{name}" with no lookup.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        // Stopping at either brace means an unclosed "{" is plain text: in "{a {b}" the first
        // brace is copied and only b is looked up.
        size_t close = c == '{' ? text.find_first_of("{}", i + 1) : std::string_view::npos;
        if (close == std::string_view::npos || text[close] != '}') {
            out += c;
            ++i;
            continue;
        }
        std::string_view inner = text.substr(i + 1, close - i - 1);
        size_t colon = inner.find(':');
        std::optional<FieldValue> value = args.GetField(inner.substr(0, colon));
        if (value) {
            const std::string field = FieldText(*value, colon == std::string_view::npos ? "" : std::string(inner.substr(colon + 1)));
            // Only numbers get new marks; a comma in a string field is punctuation and must stay.
            const bool number = std::holds_alternative<int64_t>(*value) || std::holds_alternative<double>(*value);
            out += number ? MarkNumber(field, marks) : field;
        } else {
            out.append(text, i, close - i + 1);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace engine
