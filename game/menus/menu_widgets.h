#pragma once
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
}

// The menus' building blocks in the screens' look: rounded panels and cards, primary and
// secondary buttons, labels and glyph icons. Positions are from the parent's centre on the
// 1920x1080 reference canvas.
namespace game {
class DynamicLocalizationKey;
}

namespace game::menu_widgets {

inline constexpr engine::Color kNavy{0x0D / 255.0f, 0x13 / 255.0f, 0x20 / 255.0f, 1};
inline constexpr engine::Color kSecondaryText{0xA9 / 255.0f, 0xB4 / 255.0f, 0xC8 / 255.0f, 1};
inline constexpr engine::Color kAccent{0xFE / 255.0f, 0xC1 / 255.0f, 0x3B / 255.0f, 1};
inline constexpr engine::Color kMaleColor{0.0901f, 0.5294f, 0.745f, 1};
inline constexpr engine::Color kFemaleColor{0.898f, 0.5098f, 0.5725f, 1};

// A sliced rounded panel ("Panel") or raised card ("Card").
engine::Image& Panel(engine::SceneObject& o, const char* look = "Panel");
// A box with a rounded panel.
engine::SceneObject& PanelBox(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, const char* look = "Panel");
engine::Text& Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    engine::Vector2 size, const std::string& text, int fontSize,
                    engine::Color color = {1, 1, 1, 1});
// A button with a centred label: primary (accent fill, navy text) or secondary (card fill, accent text).
engine::Button& TextButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& text, bool primary = true, int fontSize = 36);
// The text shows the key's entry in the current language, again on every language change; an
// empty key leaves the text for its owner to key later.
DynamicLocalizationKey& Localise(engine::Text& text, const std::string& key);
// Label, TextButton and TextInput with the text of a key of the localised tables (the entry's
// placeholder for the input). The label hands back its key, so its owner can change it; the
// text is the key's `CharacSelectionName`.
DynamicLocalizationKey& KeyLabel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const std::string& key, int fontSize,
                                 engine::Color color = {1, 1, 1, 1});
engine::Button& KeyButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, const std::string& key, bool primary = true, int fontSize = 36);
// A single-line text entry on a card, with a faint placeholder while empty.
engine::InputField& TextInput(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, const std::string& placeholder, int fontSize = 32);
engine::InputField& KeyInput(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size, const std::string& placeholderKey);
// A glyph icon named by what it shows ("Settings", "Profile", "Cash"), tinted `color`.
engine::Image& Icon(const std::string& name, const std::string& glyph, engine::Transform* parent,
                    engine::Vector2 position, float size, engine::Color color = {1, 1, 1, 1});

// A gender switch: a track whose knob slides to its male (left) or female (right) end, and
// the gender's name beside it.
struct GenderSwitch {
    engine::Button* button = nullptr;
    engine::Image* track = nullptr;
    engine::Image* knob = nullptr;
    engine::RectTransform* knobRect = nullptr;
    engine::Text* text = nullptr;
    DynamicLocalizationKey* key = nullptr;
};
GenderSwitch BuildGenderSwitch(const std::string& name, const std::string& textName, engine::Transform* parent,
                               engine::Vector2 position, engine::Vector2 textPosition);
// Track, knob and text take the gender's colour, the text its name, the knob its end, in 0.2 s.
void ShowGender(engine::Image* track, engine::Image* knob, engine::Text* text, DynamicLocalizationKey* key,
                engine::RectTransform* knobRect, bool female);

}  // namespace game::menu_widgets
