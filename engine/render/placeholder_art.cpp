#include "engine/render/placeholder_art.h"

#include <cstdint>

#include "engine/render/placeholder_font.h"

namespace engine {

namespace {

// ASCII only, so names read the same whatever the locale.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLower(c) || IsUpper(c) || IsDigit(c); }

// Grey level of the initials: black on light colours, white on dark ones.
uint8_t InkFor(Color background) {
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luminance > 0.5f ? 0 : 255;
}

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
    DrawInitials(Initials(path), InkFor(color));
    texture = std::make_shared<Texture2D>(static_cast<const Texture2D&>(*this));
    rect = {0, 0, float(Size), float(Size)};
    SetColor(color);
}

void PlaceholderArt::DrawInitials(std::string_view initials, uint8_t ink) {
    constexpr int advance = (PlaceholderFont::kGlyphWidth + 1) * GlyphScale;
    const int count = int(initials.size());
    const int textWidth = count * advance - GlyphScale;
    const int left = (Size - textWidth) / 2;
    const int bottom = (Size - PlaceholderFont::kGlyphHeight * GlyphScale) / 2;
    for (int i = 0; i < count; ++i) {
        const PlaceholderFont::Glyph* glyph = PlaceholderFont::Find(initials[size_t(i)]);
        if (!glyph) continue;
        for (int row = 0; row < PlaceholderFont::kGlyphHeight; ++row) {
            // Glyph rows run from the top, texture rows from the bottom.
            const int y = bottom + (PlaceholderFont::kGlyphHeight - 1 - row) * GlyphScale;
            for (int column = 0; column < PlaceholderFont::kGlyphWidth; ++column) {
                const bool set = ((*glyph)[size_t(row)] >> (PlaceholderFont::kGlyphWidth - 1 - column)) & 1;
                if (set) FillBlock(left + i * advance + column * GlyphScale, y, ink);
            }
        }
    }
}

void PlaceholderArt::FillBlock(int x, int y, uint8_t ink) {
    const uint8_t rgba[4] = {ink, ink, ink, 255};
    for (int dy = 0; dy < GlyphScale; ++dy)
        for (int dx = 0; dx < GlyphScale; ++dx) {
            uint8_t* p = &pixels[(size_t(y + dy) * Size + size_t(x + dx)) * 4];
            for (int k = 0; k < 4; ++k) p[k] = rgba[k];
        }
}

}  // namespace engine
