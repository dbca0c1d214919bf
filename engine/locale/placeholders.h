#pragma once
#include <string>
#include <string_view>

#include "engine/locale/field_source.h"

namespace engine {

// How a language writes the group and decimal separators of a number.
struct NumberMarks {
    std::string group = ",";
    std::string decimal = ".";
};

// Replaces "{name}" and "{name:F1}" with fields of `args`; the suffix after ':' goes to
// Format::Apply ("F0".."F2", "n0", "D2", "00"...) and does not change texts; numbers are then
// written with `marks`. A placeholder whose field is unknown stays as written. "{{" and "}}"
// write single braces; any other text, rich-text tags included, is copied unchanged.
std::string FillPlaceholders(std::string_view text, const FieldSource& args, const NumberMarks& marks = {});

// A number as Format writes it ("-12,500.5"), with `marks` for its group and decimal separators.
std::string MarkNumber(std::string_view number, const NumberMarks& marks);

// A field as placeholder text: ints exactly unless formatted, numbers through Format::Apply,
// bools as true/false.
std::string FieldText(const FieldValue& value, const std::string& suffix);

}  // namespace engine
