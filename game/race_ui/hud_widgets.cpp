/*
 * Builds the race screens' shared pieces by adding a sprite or a text to a ui_build box. PanelBox
 * and Outline both go through Panel, so the sprite lookup and touch setting live in one place. The
 * functions return what they add, so callers can still change colour or touches, and
 * LocalisedLabel takes a Text such as the one Label returns.
 */
#include "game/race_ui/hud_widgets.h"

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"

namespace game::hud_widgets {

engine::Image& Panel(engine::SceneObject& o, const char* look) {
    engine::Image& image = ui_build::AddImage(o, {1, 1, 1, 1}, false);
    image.sprite = engine::Resources::Load<engine::Sprite>(std::string("UIElements/") + look);
    // Slicing keeps the corners from stretching when the box is resized.
    image.type = engine::ImageType::Sliced;
    return image;
}

engine::SceneObject& PanelBox(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                              engine::Vector2 size, const char* look) {
    engine::SceneObject& o = ui_build::MakeBox(name, &parent, position, size);
    Panel(o, look);
    return o;
}

engine::Image& Outline(engine::SceneObject& o, engine::Color color) {
    engine::Image& image = Panel(o);
    image.color = color;
    image.fillCenter = false;
    image.pixelsPerUnitMultiplier = 0.5f;
    return image;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, engine::Color color, bool bold) {
    engine::SceneObject& o = ui_build::MakeBox(name, &parent, position, size);
    // Left empty for the caller or LocalisedLabel to fill.
    engine::Text& label = ui_build::AddText(o, "", fontSize);
    label.color = color;
    if (bold) label.fontStyle = engine::FontStyle::Bold;
    return label;
}

DynamicLocalizationKey& LocalisedLabel(engine::Text& text, const std::string& key) {
    auto& localised = text.gameObject().AddComponent<DynamicLocalizationKey>();
    // Set before the key, so the component already has its text when the key arrives.
    localised.CharacSelectionName = &text;
    localised.SetKeyForText(key);
    return localised;
}

}  // namespace game::hud_widgets
