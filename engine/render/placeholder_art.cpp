#include "engine/render/placeholder_art.h"

#include <cstdint>

namespace engine {

Color PlaceholderArt::ColorFor(std::string_view path) {
    // FNV-1a: fixed across platforms, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (char c : path) {
        hash ^= uint8_t(c);
        hash *= 16777619u;
    }
    // Mid-range channels keep placeholders visible on both dark and light backgrounds.
    auto channel = [&](int shift) { return (64.0f + float((hash >> shift) & 0x7f)) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1};
}

PlaceholderArt::PlaceholderArt(std::string_view path) : Texture2D(Size, Size) {
    const Color color = ColorFor(path);
    Fill(color);
    texture = std::make_shared<Texture2D>(static_cast<const Texture2D&>(*this));
    rect = {0, 0, float(Size), float(Size)};
    SetColor(color);
}

}  // namespace engine
