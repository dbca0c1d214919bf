/*
 * Builds the garage's UI objects in two steps: a placement call creates and sizes an object under
 * a parent, then a dressing call adds an image or text component to it. TextButton chains these
 * into a whole button. Every function returns a reference to what it made, so callers can adjust
 * it further; nothing is kept here between calls.
 */
#include "game/garage/garage_ui.h"

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"

namespace game::garage_ui {

engine::SceneObject& Anchored(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject& o = engine::CreateUIObject(name, &parent);
    engine::RectTransform& r = *engine::GetRectTransform(o);
    // Equal minimum and maximum anchors stop the box stretching with its parent, so the size delta
    // is its real size. With anchor {1, 0} and position {-20, 20}, the bottom right corner sits 20
    // units in from the parent's.
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetPivot(anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return o;
}

engine::SceneObject& Box(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                         engine::Vector2 size) {
    return Anchored(name, parent, {0.5f, 0.5f}, position, size);
}

engine::Image& Rounded(engine::SceneObject& o, const char* kind, engine::Color color, bool catchesTouches) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = engine::Resources::Load<engine::Sprite>(std::string("UIElements/") + kind);
    image.type = engine::ImageType::Sliced;
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

engine::Image& Glyph(engine::SceneObject& o, const char* word, engine::Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = engine::Resources::Load<engine::Sprite>(std::string("UIElements/") + word);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::SceneObject& o, const std::string& text, int fontSize, engine::Color color) {
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

DynamicLocalizationKey& Localised(engine::SceneObject& o, const char* key, int fontSize, engine::Color color) {
    engine::Text& text = Label(o, "", fontSize, color);
    auto& localised = o.AddComponent<DynamicLocalizationKey>();
    localised.CharacSelectionName = &text;
    // An empty key leaves the label blank for the caller to fill; a null key is not allowed, as it
    // is dereferenced here.
    if (*key) localised.SetKeyForText(key);
    return localised;
}

engine::Button& TextButton(engine::SceneObject& o, const char* key, bool primary, int fontSize) {
    engine::Image& image = Rounded(o, "Button", primary ? kAccent : kCard);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    const engine::Vector2 size = engine::GetRectTransform(o)->sizeDelta();
    // The label copies the button's size, so size the object before calling this.
    Localised(Box("Label", o.transform(), {0, 0}, size), key, fontSize, primary ? kNavy : kAccent);
    return button;
}

}  // namespace game::garage_ui
