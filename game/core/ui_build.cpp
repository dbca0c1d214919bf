/*
 * Creates UI objects with their rect, image, text or slider already set up. Each maker of a child
 * differs mainly in its anchors: both at the parent's centre give a fixed size, while opposite
 * edges give a size that follows the parent. MakeSlider is put together from the other builders.
 */
#include "game/core/ui_build.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game::ui_build {

using engine::RectTransform;
using engine::Vector2;

namespace {
constexpr float kLayoutWidth = 1920;
RectTransform& Rect(engine::SceneObject& o) { return *engine::GetRectTransform(o); }
}  // namespace

engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
    engine::SceneObject& o = engine::CreateUIObject(name, parent);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The layouts are placed for 1920x1080: a screen of another shape grows the canvas
    // around them rather than cutting their edges off.
    o.AddComponent<engine::CanvasScaler>().screenMatchMode = engine::ScreenMatchMode::Expand;
    return o;
}

engine::SceneObject& MakeFullScreen(const std::string& name, engine::Transform* parent) {
    engine::SceneObject& o = engine::CreateUIObject(name, parent);
    RectTransform& r = Rect(o);
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // means exactly as large.
    r.SetSizeDelta({0, 0});
    r.SetAnchoredPosition({0, 0});
    return o;
}

engine::SceneObject& MakeBox(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::SceneObject& o = engine::CreateUIObject(name, parent);
    RectTransform& r = Rect(o);
    r.SetAnchorMin({0.5f, 0.5f});
    r.SetAnchorMax({0.5f, 0.5f});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return o;
}

engine::SceneObject& MakeLayoutWidthBand(const std::string& name, engine::Transform* parent) {
    engine::SceneObject& o = engine::CreateUIObject(name, parent);
    RectTransform& r = Rect(o);
    r.SetAnchorMin({0.5f, 0});
    r.SetAnchorMax({0.5f, 1});
    // The x anchors meet at the centre, so 1920 is the width itself; the y anchors span the
    // parent, so 0 keeps its full height.
    r.SetSizeDelta({kLayoutWidth, 0});
    r.SetAnchoredPosition({0, 0});
    o.AddComponent<engine::Mask>();
    return o;
}

engine::Image& AddImage(engine::SceneObject& object, engine::Color color, bool catchesTouches) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

engine::Text& AddText(engine::SceneObject& object, const std::string& text, int fontSize) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // A label lets touches through, so text laid over a button does not block it.
    label.raycastTarget = false;
    return label;
}

engine::Slider& MakeSlider(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::SceneObject& o = MakeBox(name, parent, position, size);
    AddImage(o, {0.15f, 0.15f, 0.15f, 1}, false);
    // The fill starts stretched over the bar and is handed to the slider as the part that shows
    // the value.
    engine::SceneObject& fill = MakeFullScreen("Fill", &o.transform());
    AddImage(fill, {1, 0.76f, 0.23f, 1}, false);
    auto& slider = o.AddComponent<engine::Slider>();
    slider.SetFillRect(&Rect(fill));
    // The bar displays a value; a player cannot drag it.
    slider.SetInteractable(false);
    return slider;
}

}  // namespace game::ui_build
