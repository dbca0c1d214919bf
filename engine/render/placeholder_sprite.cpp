/*
 * Turns a sprite path into a generated texture, and can write the icons to disk ahead of time.
 * MakePlaceholderSprite asks LookFor for the kind of picture, then loads or draws an icon, fills a
 * rounded rectangle, or sets initials on a tile. The icon reader and WritePlaceholderIcons share
 * IconFile for the name and DrawIcon for the pixels, so a stored icon equals a drawn one. The
 * files are raw pixels with no header or version, so they must be written again whenever the
 * drawing changes.
 */
#include "engine/render/placeholder_sprite.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/math/mathf.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/placeholder_font.h"
#include "engine/render/placeholder_look.h"
#include "engine/render/placeholder_raster.h"

#ifndef OVERLANE_ICON_DIR
#define OVERLANE_ICON_DIR ""
#endif

namespace engine {

const std::filesystem::path kPlaceholderIconDir = OVERLANE_ICON_DIR;

namespace {

// Clamping first keeps an overshoot from wrapping round in the byte. The result is rounded, not
// cut: 0.5 gives 127.5 and so 128.
uint8_t Byte(float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255)); }

// A rounded rectangle filling the texture, its outer 2 pixels in the lighter border colour.
std::shared_ptr<Texture2D> RoundedRect(int size, float radius, Color fill) {
    auto out = std::make_shared<Texture2D>(size, size);
    // Opaque whatever the fill's alpha, so a see-through fill still gets a solid border.
    const Color edge = Palette::Lighter(fill).WithAlpha(1);
    const Vector2 lo{0, 0}, hi{float(size), float(size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured at the pixel's centre, hence the half.
            const float d = RoundedRectDistance({float(x) + 0.5f, float(y) + 0.5f}, lo, hi, radius);
            // A ramp one pixel wide across the edge: d of -0.5 gives 1, 0 gives 0.5 and 0.5 gives
            // 0.
            const float coverage = Mathf::Clamp01(0.5f - d);
            // The same ramp at the border's inner side. With a width of 2, d of -2.5 is pure fill,
            // -2 is half and half, and -1.5 is pure border.
            const float onBorder = Mathf::Clamp01(d + Palette::BorderWidth + 0.5f);
            const Color c = Color::Lerp(fill, edge, onBorder);
            uint8_t* p = &out->pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a * coverage);
        }
    out->MarkChanged();
    return out;
}

std::shared_ptr<Texture2D> DrawIcon(GlyphIcon icon) {
    auto out = std::make_shared<Texture2D>(kPlaceholderIconSize, kPlaceholderIconSize);
    PlaceholderRaster raster(kPlaceholderIconSize);
    DrawGlyph(icon, raster);
    raster.WriteTo(*out, Color::White());
    return out;
}

// Named by the enum's number, as in icon3.rgba, so reordering GlyphIcon makes files written
// earlier show the wrong pictures.
std::filesystem::path IconFile(const std::filesystem::path& dir, GlyphIcon icon) {
    return dir / ("icon" + std::to_string(int(icon)) + ".rgba");
}

// Drawing an icon takes a millisecond or two, and a screen shows a dozen as it opens.
std::shared_ptr<Texture2D> Icon(GlyphIcon icon, const std::filesystem::path& dir) {
    if (!dir.empty()) {
        auto made = std::make_shared<Texture2D>(kPlaceholderIconSize, kPlaceholderIconSize);
        if (FILE* in = std::fopen(IconFile(dir, icon).c_str(), "rb")) {
            // Only a file of exactly the icon's pixels is taken.
            const size_t size = made->pixels.size();
            // A short file fails the count and a long one still has a byte to give, so either
            // falls through to drawing.
            const bool whole = std::fread(made->pixels.data(), 1, size, in) == size && std::fgetc(in) == EOF;
            std::fclose(in);
            if (whole) {
                made->MarkChanged();
                return made;
            }
        }
    }
    return DrawIcon(icon);
}

// Slices that keep the whole rounded corner and its border unstretched.
Vector4 CornerBorder(float radius) {
    // A radius of 10 with a border of 2 gives slices of 14, two pixels past the curve.
    const float b = radius + Palette::BorderWidth + 2;
    return {b, b, b, b};
}

}  // namespace

// The weights add up to 1, so the threshold sits at mid-scale: pure green (0.587) gets black ink,
// pure red (0.299) gets white. Alpha plays no part.
uint8_t PlaceholderInk(Color background) {
    const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luminance > 0.5f ? 0 : 255;
}

std::shared_ptr<Texture2D> MakePlaceholderSprite(std::string_view path, Color tileColor, Vector4& border,
                                                 const std::filesystem::path& iconDir) {
    const PlaceholderLook look = LookFor(path);
    // Cleared first, so icons and tiles return a zero border whatever the caller passed in.
    border = {};
    switch (look.kind) {
        case PlaceholderLook::Glyph: return Icon(look.icon, iconDir);
        case PlaceholderLook::Panel:
        case PlaceholderLook::Card:
            border = CornerBorder(Palette::PanelRadius);
            return RoundedRect(kPlaceholderPanelSize, Palette::PanelRadius,
                               look.kind == PlaceholderLook::Panel ? Palette::Panel : Palette::Card);
        case PlaceholderLook::Button:
            border = CornerBorder(Palette::ButtonRadius);
            return RoundedRect(kPlaceholderPanelSize, Palette::ButtonRadius, Palette::Accent);
        case PlaceholderLook::Tile: break;
    }
    auto tile = RoundedRect(PlaceholderArt::Size, Palette::ButtonRadius, tileColor);
    PlaceholderFont::DrawCentred(*tile, PlaceholderArt::Initials(path), PlaceholderArt::GlyphScale,
                                 PlaceholderInk(tileColor));
    return tile;
}

// Stops at the first failure; icons finished before it stay in place. The loop counts from 0 to
// kLastGlyphIcon, so the enum's values must have no gaps.
bool WritePlaceholderIcons(const std::filesystem::path& dir) {
    for (int i = 0; i <= int(kLastGlyphIcon); ++i) {
        const auto icon = DrawIcon(GlyphIcon(i));
        const std::filesystem::path file = IconFile(dir, GlyphIcon(i));
        // Written beside, then moved in place: an interrupted build leaves no half icon behind.
        std::filesystem::path part = file;
        part += ".part";
        FILE* out = std::fopen(part.c_str(), "wb");
        if (!out) return false;
        const bool written = std::fwrite(icon->pixels.data(), 1, icon->pixels.size(), out) == icon->pixels.size();
        std::error_code error;
        // The file is closed before `written` is looked at, so it is closed on failure too.
        // Buffered bytes may fail to reach the disk as late as the close, so its result counts as
        // well.
        if (std::fclose(out) != 0 || !written) {
            std::filesystem::remove(part, error);
            return false;
        }
        std::filesystem::rename(part, file, error);
        if (error) return false;
    }
    return true;
}

}  // namespace engine
