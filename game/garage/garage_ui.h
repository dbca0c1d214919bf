#pragma once
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;

// Layout helpers of the garage's screens, in the screens' look (generated rounded panels,
// buttons and glyph icons; reference canvas 1920x1080).
namespace garage_ui {

inline constexpr engine::Color kNavy{0x0D / 255.0f, 0x13 / 255.0f, 0x20 / 255.0f, 1};
inline constexpr engine::Color kPanel{0x18 / 255.0f, 0x23 / 255.0f, 0x3A / 255.0f, 0.9f};
inline constexpr engine::Color kCard{0x22 / 255.0f, 0x30 / 255.0f, 0x4D / 255.0f, 1};
inline constexpr engine::Color kAccent{0xFE / 255.0f, 0xC1 / 255.0f, 0x3B / 255.0f, 1};
inline constexpr engine::Color kSecondaryText{0xA9 / 255.0f, 0xB4 / 255.0f, 0xC8 / 255.0f, 1};

// A box of `size` whose pivot sits at `anchor` of the parent (both 0..1), moved by `position`.
engine::SceneObject& Anchored(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
// A centred box.
engine::SceneObject& Box(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                         engine::Vector2 size);
// A rounded panel, card or button image, sliced ("Panel", "Card" or "Button" sprites).
engine::Image& Rounded(engine::SceneObject& o, const char* kind, engine::Color color, bool catchesTouches = true);
// A glyph image by its word ("Lock", "Coin", "ArrowLeft", "Next", "Back", "Star").
engine::Image& Glyph(engine::SceneObject& o, const char* word, engine::Color color);
engine::Text& Label(engine::SceneObject& o, const std::string& text, int fontSize, engine::Color color = engine::Color::White());
DynamicLocalizationKey& Localised(engine::SceneObject& o, const char* key, int fontSize,
                                  engine::Color color = engine::Color::White());
// A rounded button with a localised label; primary buttons are accent with navy text.
engine::Button& TextButton(engine::SceneObject& o, const char* key, bool primary, int fontSize = 36);

}  // namespace garage_ui
}  // namespace game
