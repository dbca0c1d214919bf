#include "engine/audio/spoken_words.h"

namespace engine {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsUpper(c) || IsLower(c) || IsDigit(c); }

// A word starts at `i` when the case or the kind of character changes there: "aB", "a1", "1a",
// and the last capital of a run before a small letter ("IAm").
bool StartsWord(std::string_view s, size_t i) {
    const char before = s[i - 1], c = s[i];
    if (IsLower(before) && IsUpper(c)) return true;
    if (IsDigit(before) != IsDigit(c)) return true;
    return IsUpper(before) && IsUpper(c) && i + 1 < s.size() && IsLower(s[i + 1]);
}

}  // namespace

std::string SpokenWords(std::string_view clipName) {
    std::string words;
    bool inWord = false;
    for (size_t i = 0; i < clipName.size(); ++i) {
        const char c = clipName[i];
        if (!IsWordChar(c)) {
            inWord = false;
            continue;
        }
        if (!words.empty() && (!inWord || StartsWord(clipName, i))) words += ' ';
        words += IsUpper(c) ? char(c - 'A' + 'a') : c;
        inWord = true;
    }
    return words;
}

}  // namespace engine
