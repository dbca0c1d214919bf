// The reward pop-ups' scene data: a dimming blocker and two panels, parked off screen.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/preloading_canvas.h"

namespace game {

namespace {

engine::SceneObject& Box(const char* name, engine::Transform& parent, engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject& o = engine::CreateUIObject(name, &parent);
    engine::RectTransform& r = *engine::GetRectTransform(o);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return o;
}

engine::Image& Panel(engine::SceneObject& o, engine::Color color, bool catchesTouches) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

// A label whose text comes from the localisation tables.
DynamicLocalizationKey& LocalisedLabel(engine::SceneObject& o, const char* key, int fontSize) {
    auto& text = o.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    auto& localised = o.AddComponent<DynamicLocalizationKey>();
    localised.CharacSelectionName = &text;
    localised.SetKeyForText(key);
    return localised;
}

void AddButton(const char* name, const char* key, engine::Transform& parent) {
    engine::SceneObject& o = Box(name, parent, {0, -150}, {420, 120});
    Panel(o, {0.98f, 0.75f, 0.23f, 1}, true);
    o.AddComponent<engine::Button>();
    LocalisedLabel(Box("Label", o.transform(), {0, 0}, {400, 100}), key, 48);
}

}  // namespace

void BuildRewardPopups(engine::SceneObject& canvas) {
    const float hidden = PreloadingCanvas::kHiddenX;
    engine::SceneObject& blocker = Box("RewardsBG_Blocker", canvas.transform(), {hidden, 0}, {4000, 4000});
    engine::Image& dim = Panel(blocker, {0, 0, 0, 0}, false);

    engine::SceneObject& cash = Box("Reward_Popup", canvas.transform(), {hidden, 0}, {1000, 560});
    Panel(cash, {0.08f, 0.1f, 0.16f, 1}, true);
    DynamicLocalizationKey& message =
        LocalisedLabel(Box("RewardMessage_Text", cash.transform(), {0, 80}, {900, 200}), "u_got_cash_cc", 52);
    AddButton("Claim_Button", "claim", cash.transform());

    engine::SceneObject& granted = Box("RewardGranted_Popup", canvas.transform(), {hidden, 0}, {1000, 560});
    Panel(granted, {0.08f, 0.1f, 0.16f, 1}, true);
    LocalisedLabel(Box("RewardGranted_Text", granted.transform(), {0, 80}, {900, 200}), "reward_granted", 52);
    AddButton("Continue_Button", "continue", granted.transform());

    // On its own child, so that a later copy removes only itself and not the loading screen.
    PreloadingCanvas& popups =
        engine::SceneObject::Create("PreloadingCanvas", &canvas.transform()).AddComponent<PreloadingCanvas>();
    popups.bg_Image = &dim;
    popups.bg_Tranform = engine::GetRectTransform(blocker);
    popups.reward_TextKey = &message;
}

}  // namespace game
