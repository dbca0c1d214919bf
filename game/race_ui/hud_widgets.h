#pragma once
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Image;
class Text;
}

namespace game {
class DynamicLocalizationKey;
}

// The race screens' building blocks in the game's look: rounded panels, outlines and labels.
// Positions are from the parent's centre on the 1920x1080 reference canvas.
namespace game::hud_widgets {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kSecondaryText{0xA9 / 255.0f, 0xB4 / 255.0f, 0xC8 / 255.0f, 1};
inline constexpr engine::Color kAccent{0xFE / 255.0f, 0xC1 / 255.0f, 0x3B / 255.0f, 1};
// The text on an accent-filled button.
inline constexpr engine::Color kNavy{0x0D / 255.0f, 0x13 / 255.0f, 0x20 / 255.0f, 1};
// Right-column panels rest flush with the right edge at x 0 and wait past it.
inline constexpr float kRightPanelHiddenX = 420;

// A sliced rounded panel ("Panel") or raised card ("Card") on `o`; it catches no touches.
engine::Image& Panel(engine::SceneObject& o, const char* look = "Panel");
engine::SceneObject& PanelBox(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                              engine::Vector2 size, const char* look = "Panel");
// A rounded frame without its inside.
engine::Image& Outline(engine::SceneObject& o, engine::Color color);
engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, engine::Color color, bool bold = false);
// Puts the text under the localisation tables, showing `key`.
DynamicLocalizationKey& LocalisedLabel(engine::Text& text, const std::string& key);

}  // namespace game::hud_widgets
