#include "engine/core/natural_order.h"

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit run starting at `i`, without its leading zeros; `i` moves past it.
std::string_view DigitRun(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == '0' && i + 1 < s.size() && IsDigit(s[i + 1])) ++i;
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return s.substr(start, i - start);
}

// -1, 0 or 1 as the runs' values compare; a longer run without leading zeros is larger.
int CompareValues(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const int c = CompareValues(DigitRun(a, i), DigitRun(b, j));
            if (c != 0) return c < 0;
            continue;
        }
        if (a[i] != b[j]) return (unsigned char)a[i] < (unsigned char)b[j];
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) return i >= a.size();  // a prefix comes first
    return a < b;
}

}  // namespace engine
