#pragma once
#include <cstdio>
#include <string>

// Everything written to a temporary stream so far.
inline std::string Contents(FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
    return text;
}
