#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Stable 32-bit hash of a name (FNV-1a), so generated sounds are the same on every run.
constexpr uint32_t NameHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace engine
