#pragma once

namespace engine {

class PlaceholderRaster;

// Icons the generated sprites draw where a sprite's name says what it shows.
enum class GlyphIcon {
    ArrowRight, ArrowLeft, Back, Next, Close, Lock, Coin, Star, Gear, Home, Replay, Play,
    Pause, Camera, Horn, Brake, Accelerator, SteeringWheel, Trophy, Profile, Music, Sound,
    Flag, MapPin,
};
// The last icon; one added after it moves this too.
inline constexpr GlyphIcon kLastGlyphIcon = GlyphIcon::MapPin;

// The icons are designed in a square of this many units, drawn with strokes of kGlyphStroke.
inline constexpr float kGlyphBox = 96;
inline constexpr float kGlyphStroke = 6;

// Adds the icon's coverage to `raster`, scaled from the design square to the raster's size.
void DrawGlyph(GlyphIcon icon, PlaceholderRaster& raster);

}  // namespace engine
