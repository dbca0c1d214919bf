#include "engine/render/placeholder_art.h"

#include <cstdint>

#include "engine/render/placeholder_font.h"
#include "engine/render/placeholder_sprite.h"

namespace engine {

namespace {

// ASCII only, so names read the same whatever the locale.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLower(c) || IsUpper(c) || IsDigit(c); }

}  // namespace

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

std::string PlaceholderArt::Initials(std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string initials;
    char previous = ' ';
    for (char c : name) {
        const bool startsWord = IsAlnum(c) && (!IsAlnum(previous) || (IsLower(previous) && IsUpper(c)));
        if (startsWord) initials += IsLower(c) ? char(c - 'a' + 'A') : c;
        if (initials.size() == 2) break;
        previous = c;
    }
    return initials;
}

PlaceholderArt::PlaceholderArt(std::string_view path) : Texture2D(Size, Size) {
    const Color color = ColorFor(path);
    Fill(color);
    PlaceholderFont::DrawCentred(*this, Initials(path), GlyphScale, PlaceholderInk(color));
    // The sprite is drawn in the screens' look; textures and materials keep the plain square.
    texture = MakePlaceholderSprite(path, color, border);
    rect = {0, 0, float(texture->width), float(texture->height)};
    SetColor(color);
}

}  // namespace engine
