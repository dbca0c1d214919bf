/*
 * Keeps every icon as a short list of drawing steps and replays them onto a coverage raster.
 * DrawGlyph finds the design for an icon and works out the scale from design units to pixels; Draw
 * then scales each step and hands it to the matching PlaceholderRaster call. Steps only add
 * coverage, apart from Cut, which erases, so a Cut must come after the steps it bites into. The
 * table of designs is built on first use and shared by all later calls.
 */
#include "engine/render/placeholder_glyphs.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/render/placeholder_raster.h"

namespace engine {

namespace {

// One drawing step of an icon, in design units (a 96-unit square, y up).
struct Shape {
    // Draw reads points[0] for Arc, Ring, Disc and Cut without checking, so those kinds need their
    // centre in `points`.
    enum Kind { Stroke, Loop, Fill, Arc, Ring, Disc, Cut } kind = Stroke;
    std::vector<Vector2> points;  // the path; the centre for Arc, Ring, Disc and Cut
    // `radius` is in design units and serves the four round kinds; `from` and `to` serve Arc
    // alone, in degrees counter-clockwise from +x. `to` may pass 360 and `from` may be negative,
    // since the raster works with their difference: 100 to 400 is a sweep of 300 degrees.
    float radius = 0, from = 0, to = 0;
};

Shape Path(std::initializer_list<Vector2> p) { return {Shape::Stroke, p}; }
Shape Outline(std::initializer_list<Vector2> p) { return {Shape::Loop, p}; }
Shape Solid(std::initializer_list<Vector2> p) { return {Shape::Fill, p}; }
Shape ArcOf(Vector2 c, float r, float from, float to) { return {Shape::Arc, {c}, r, from, to}; }
Shape RingOf(Vector2 c, float r) { return {Shape::Ring, {c}, r}; }
Shape DiscOf(Vector2 c, float r) { return {Shape::Disc, {c}, r}; }
Shape CutOf(Vector2 c, float r) { return {Shape::Cut, {c}, r}; }

// Ten corners 36 degrees apart alternate between radius 34 and 14, starting at 90 degrees so that
// a tip points up, at (48, 79). The centre sits at y 45 rather than 48 because the two lowest tips
// reach down only to about 17.5, which leaves the star roughly centred in the square.
std::vector<Shape> StarShape() {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 34.0f : 14.0f;
        const float a = (90.0f + 36.0f * float(i)) * 3.14159265f / 180.0f;
        points.push_back({48 + r * std::cos(a), 45 + r * std::sin(a)});
    }
    return {{Shape::Fill, points}};
}

std::vector<Shape> GearShape() {
    std::vector<Shape> shapes = {RingOf({48, 48}, 21), RingOf({48, 48}, 7)};
    for (int i = 0; i < 8; ++i) {
        const float a = (22.5f + 45.0f * float(i)) * 3.14159265f / 180.0f;
        // `d` points outward along the tooth and `n` is `d` turned a quarter circle, so `at` takes
        // a distance from the gear's centre and an offset sideways.
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        auto at = [&](float along, float across) { return Vector2{48 + d.x * along + n.x * across, 48 + d.y * along + n.y * across}; };
        // Each tooth starts at 22, inside the outer ring, whose 6-unit stroke covers 18 to 24, so
        // no gap shows between them. It narrows from 10 units wide to 8.
        shapes.push_back({Shape::Fill, {at(22, 5), at(31, 4), at(31, -4), at(22, -5)}});
    }
    return shapes;
}

struct GlyphDesign {
    GlyphIcon icon;
    std::vector<Shape> shapes;
};

const std::vector<GlyphDesign>& Designs() {
    // Entries are found by icon, so their order is free, but the steps within one are not: the
    // lock's keyhole has to be cut after its body is filled.
    static const std::vector<GlyphDesign> designs = {
        {GlyphIcon::ArrowRight, {Path({{18, 48}, {76, 48}}), Path({{56, 68}, {76, 48}, {56, 28}})}},
        {GlyphIcon::ArrowLeft, {Path({{78, 48}, {20, 48}}), Path({{40, 68}, {20, 48}, {40, 28}})}},
        {GlyphIcon::Back, {Path({{58, 74}, {32, 48}, {58, 22}})}},
        {GlyphIcon::Next, {Path({{38, 74}, {64, 48}, {38, 22}})}},
        {GlyphIcon::Close, {Path({{26, 26}, {70, 70}}), Path({{26, 70}, {70, 26}})}},
        {GlyphIcon::Lock,
         {Solid({{25, 15}, {71, 15}, {71, 49}, {25, 49}}), CutOf({48, 33}, 6),
          ArcOf({48, 58}, 15, 0, 180), Path({{33, 49}, {33, 58}}), Path({{63, 49}, {63, 58}})}},
        {GlyphIcon::Coin,
         {RingOf({48, 48}, 33), ArcOf({48, 56}, 9, 0, 270), ArcOf({48, 38}, 9, 180, 450),
          Path({{48, 22}, {48, 72}})}},
        {GlyphIcon::Star, StarShape()},
        {GlyphIcon::Gear, GearShape()},
        {GlyphIcon::Home,
         {Path({{14, 46}, {48, 78}, {82, 46}}), Path({{26, 56}, {26, 18}, {70, 18}, {70, 56}}),
          Path({{42, 18}, {42, 38}, {54, 38}, {54, 18}})}},
        {GlyphIcon::Replay, {ArcOf({48, 46}, 26, 100, 400), Solid({{34, 80}, {34, 58}, {54, 69}})}},
        {GlyphIcon::Play, {Solid({{36, 24}, {36, 72}, {72, 48}})}},
        {GlyphIcon::Pause, {Solid({{31, 24}, {41, 24}, {41, 72}, {31, 72}}), Solid({{55, 24}, {65, 24}, {65, 72}, {55, 72}})}},
        {GlyphIcon::Camera,
         {Outline({{14, 22}, {82, 22}, {82, 64}, {14, 64}}), Path({{32, 64}, {38, 74}, {58, 74}, {64, 64}}),
          RingOf({48, 43}, 12)}},
        {GlyphIcon::Horn,
         {Outline({{14, 40}, {32, 40}, {70, 20}, {70, 76}, {32, 56}, {14, 56}}), ArcOf({70, 48}, 14, -40, 40)}},
        {GlyphIcon::Brake,
         {Outline({{16, 30}, {80, 30}, {80, 66}, {16, 66}}), Path({{28, 42}, {68, 42}}), Path({{28, 54}, {68, 54}})}},
        {GlyphIcon::Accelerator,
         {Outline({{32, 12}, {64, 12}, {64, 84}, {32, 84}}), Path({{42, 28}, {54, 28}}), Path({{42, 42}, {54, 42}}),
          Path({{42, 56}, {54, 56}}), Path({{42, 70}, {54, 70}})}},
        {GlyphIcon::SteeringWheel,
         {RingOf({48, 48}, 33), DiscOf({48, 48}, 8), Path({{40, 48}, {15, 48}}), Path({{56, 48}, {81, 48}}),
          Path({{48, 40}, {48, 15}})}},
        {GlyphIcon::Trophy,
         {Path({{28, 76}, {68, 76}}), Path({{28, 76}, {28, 58}}), Path({{68, 76}, {68, 58}}),
          ArcOf({48, 58}, 20, 180, 360), ArcOf({28, 66}, 9, 90, 270), ArcOf({68, 66}, 9, -90, 90),
          Path({{48, 38}, {48, 22}}), Path({{34, 18}, {62, 18}})}},
        {GlyphIcon::Profile, {RingOf({48, 62}, 14), ArcOf({48, 14}, 28, 0, 180)}},
        {GlyphIcon::Music, {Path({{58, 28}, {58, 78}, {76, 68}}), DiscOf({47, 28}, 11)}},
        {GlyphIcon::Sound,
         {Solid({{16, 38}, {28, 38}, {44, 24}, {44, 72}, {28, 58}, {16, 58}}), ArcOf({46, 48}, 16, -45, 45),
          ArcOf({46, 48}, 28, -45, 45)}},
        {GlyphIcon::Flag, {Path({{26, 14}, {26, 82}}), Solid({{26, 80}, {74, 67}, {26, 54}})}},
        {GlyphIcon::MapPin,
         {ArcOf({48, 60}, 24, -35, 215), Path({{67.7f, 46.2f}, {48, 14}, {28.3f, 46.2f}}), RingOf({48, 60}, 9)}},
    };
    return designs;
}

Vector2 Scaled(Vector2 p, float k) { return {p.x * k, p.y * k}; }

void Draw(const Shape& s, PlaceholderRaster& raster, float k) {
    // Strokes scale with the raster, so an icon keeps its proportions: at 192 pixels `k` is 2 and
    // a stroke is 12 pixels wide.
    const float width = kGlyphStroke * k;
    std::vector<Vector2> points;
    for (Vector2 p : s.points) points.push_back(Scaled(p, k));
    switch (s.kind) {
        case Shape::Stroke:
        case Shape::Loop:
            // Written as i + 1 < size because size() - 1 would wrap round for an empty path.
            for (size_t i = 0; i + 1 < points.size(); ++i) raster.Line(points[i], points[i + 1], width);
            // With only two points the closing line would just retrace the first one.
            if (s.kind == Shape::Loop && points.size() > 2) raster.Line(points.back(), points.front(), width);
            break;
        // Growing the shape by half a stroke gives it the same rounded corners as the lines. It
        // also makes it larger than its points: a pause bar set from 31 to 41 is drawn from 28 to
        // 44.
        case Shape::Fill: raster.Polygon(points, width * 0.5f); break;
        case Shape::Arc: raster.Arc(points[0], s.radius * k, s.from, s.to, width); break;
        case Shape::Ring: raster.Arc(points[0], s.radius * k, 0, 360, width); break;
        case Shape::Disc: raster.Disc(points[0], s.radius * k); break;
        case Shape::Cut: raster.Disc(points[0], s.radius * k, true); break;
    }
}

}  // namespace

void DrawGlyph(GlyphIcon icon, PlaceholderRaster& raster) {
    const float k = float(raster.size()) / kGlyphBox;
    // An icon with no entry in the table leaves the raster untouched. The raster is not cleared
    // first, so a glyph lands on top of whatever was drawn before.
    for (const GlyphDesign& design : Designs())
        if (design.icon == icon)
            for (const Shape& shape : design.shapes) Draw(shape, raster, k);
}

}  // namespace engine
