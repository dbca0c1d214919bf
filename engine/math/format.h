#pragma once
#include <cstdint>
#include <string>

// Locale-independent number text.
namespace engine::Format {

// "F0"/"F1"/"F2": fixed decimals, halves to even on the decimal value.
std::string Fixed(double value, int decimals);
// Shortest text that reads back to the same float ("0.1", "3"): plain digits for magnitudes in
// [1e-5, 1e15), "1E+15" style outside.
std::string Shortest(float value);
std::string Shortest(double value);
// "n0": integer with "," group separators ("19,000", "-1,234").
std::string Grouped(int64_t value);
// "00": zero-padded to at least `width` digits.
std::string Padded(int64_t value, int width);
// Applies a format suffix as used by texts and placeholders: "F0".."F9", "N0".."N2", "n0", "D2", "00"...;
// an unknown or empty suffix gives Shortest (of the float when the value is a non-integral float,
// so float fields print "0.1").
std::string Apply(double value, const std::string& suffix);

}  // namespace engine::Format
