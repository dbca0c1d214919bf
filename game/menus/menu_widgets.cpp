/*
 * Builds the menus' widgets in code: each builder makes a box with ui_build, adds its parts and
 * returns a reference to the one its caller will need. The builders stack on one another: a panel
 * gives a button its background, a label gives it its caption, and Localise ties such a label to a
 * key of the localised tables. The keyed variants first build the plain widget with empty text and
 * then let the key fill it in. ShowGender works on the parts that BuildGenderSwitch hands out, so
 * the two must agree on the knob's positions.
 */
#include "game/menus/menu_widgets.h"

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"

namespace game::menu_widgets {

// The look is the sprite's name under UIElements, so "Card" loads UIElements/Card. Slicing keeps
// the rounded corners their own size however far the box is stretched.
engine::Image& Panel(engine::SceneObject& o, const char* look) {
    engine::Image& image = ui_build::AddImage(o, {1, 1, 1, 1});
    image.sprite = engine::Resources::Load<engine::Sprite>(std::string("UIElements/") + look);
    image.type = engine::ImageType::Sliced;
    return image;
}

// Returns the object rather than its image; a caller that wants the image asks the object for it,
// as the gender switch does for its knob.
engine::SceneObject& PanelBox(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, const char* look) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, position, size);
    Panel(o, look);
    return o;
}

engine::Text& Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    engine::Vector2 size, const std::string& text, int fontSize, engine::Color color) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, position, size);
    engine::Text& label = ui_build::AddText(o, text, fontSize);
    label.color = color;
    return label;
}

// Primary picks both the sprite and the caption colour, so the two stay readable together. The
// caption is a child of the button, which is how KeyButton finds it again.
engine::Button& TextButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& text, bool primary, int fontSize) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, position, size);
    Panel(o, primary ? "Button" : "Card");
    engine::Button& button = o.AddComponent<engine::Button>();
    // The caption is inset by 12 at each side and 6 above and below: a 200 by 70 button gets a 176
    // by 58 label.
    Label("Label", &o.transform(), {0, 0}, {size.x - 24, size.y - 12}, text, fontSize, primary ? kNavy : kAccent);
    return button;
}

// Adds a new component on each call, so a text should pass through here once; later changes go
// through the returned key. The target text is set before the key, so the first entry already has
// a label to go to.
DynamicLocalizationKey& Localise(engine::Text& text, const std::string& key) {
    auto& localised = text.gameObject().AddComponent<DynamicLocalizationKey>();
    localised.CharacSelectionName = &text;
    if (!key.empty()) localised.SetKeyForText(key);
    return localised;
}

DynamicLocalizationKey& KeyLabel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const std::string& key, int fontSize, engine::Color color) {
    return Localise(Label(name, parent, position, size, "", fontSize, color), key);
}

engine::Button& KeyButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, const std::string& key, bool primary, int fontSize) {
    engine::Button& button = TextButton(name, parent, position, size, "", primary, fontSize);
    // The button may be built under a parent that is not shown yet.
    Localise(*button.GetComponentInChildren<engine::Text>(true), key);
    return button;
}

engine::InputField& TextInput(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                              engine::Vector2 size, const std::string& placeholder, int fontSize) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, position, size);
    engine::Image& back = Panel(o, "Card");
    engine::InputField& input = o.AddComponent<engine::InputField>();
    input.targetGraphic = &back;
    // The hint and the typed text share this one rectangle and alignment, so typing starts where
    // the hint stood.
    const engine::Vector2 inner{size.x - 32, size.y - 12};
    engine::Text& hint = Label("Placeholder", &o.transform(), {0, 0}, inner, placeholder, fontSize, kSecondaryText);
    hint.color.a = 0.5f;
    hint.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& text = Label("Text", &o.transform(), {0, 0}, inner, "", fontSize);
    text.alignment = engine::TextAnchor::MiddleLeft;
    input.placeholder = &hint;
    input.textComponent = &text;
    return input;
}

engine::InputField& KeyInput(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size, const std::string& placeholderKey) {
    engine::InputField& input = TextInput(name, parent, position, size, "");
    // The cast holds because TextInput has just set a Text as the placeholder; anything else there
    // would make it undefined.
    Localise(static_cast<engine::Text&>(*input.placeholder), placeholderKey);
    return input;
}

engine::Image& Icon(const std::string& name, const std::string& glyph, engine::Transform* parent,
                    engine::Vector2 position, float size, engine::Color color) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, position, {size, size});
    engine::Image& image = ui_build::AddImage(o, color, false);
    image.sprite = engine::Resources::Load<engine::Sprite>("UIElements/" + glyph);
    return image;
}

// The returned pointers only refer to components in the scene and do not own them. The gender's
// name is placed under the same parent as the track, not inside it, so textPosition counts from
// that parent's centre.
GenderSwitch BuildGenderSwitch(const std::string& name, const std::string& textName, engine::Transform* parent,
                               engine::Vector2 position, engine::Vector2 textPosition) {
    GenderSwitch parts;
    engine::Button& toggle = TextButton(name, parent, position, {200, 70}, "", false);
    parts.button = &toggle;
    parts.track = toggle.gameObject().GetComponent<engine::Image>();
    // The knob starts at the male end. At 90 wide and centred on -50 it spans -95 to -5, which
    // leaves 5 units to the edge of the 200 wide track.
    engine::SceneObject& knob = PanelBox("Toggle_Knob", &toggle.gameObject().transform(), {-50, 0}, {90, 56}, "Button");
    parts.knob = knob.GetComponent<engine::Image>();
    // The knob lies over the button, so it must not take touches itself, or a press on it would
    // miss the toggle.
    parts.knob->raycastTarget = false;
    parts.knobRect = engine::GetRectTransform(knob);
    parts.text = &Label(textName, parent, textPosition, {200, 60}, "", 32);
    parts.text->raycastTarget = false;
    parts.key = &Localise(*parts.text, "male");
    return parts;
}

// Each part may be null and is then skipped. The name changes at once, while the colours and the
// knob take 0.2 seconds to follow.
void ShowGender(engine::Image* track, engine::Image* knob, engine::Text* text, DynamicLocalizationKey* key,
                engine::RectTransform* knobRect, bool female) {
    const engine::Color colour = female ? kFemaleColor : kMaleColor;
    for (engine::Image* image : {track, knob})
        if (image) engine::Tweens::ColorTo(*image, colour, 0.2f);
    if (key) key->SetKeyForText(female ? "female" : "male");
    if (text) engine::Tweens::ColorTo(*text, colour, 0.2f);
    // These ends mirror the knob's starting place in BuildGenderSwitch; change them together.
    if (knobRect) engine::Tweens::MoveAnchoredX(*knobRect, female ? 50 : -50, 0.2f);
}

}  // namespace game::menu_widgets
