// The reward pop-ups' scene data: a dimming blocker and two panels, parked off screen.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/preloading_canvas.h"
#include "game/core/ui_build.h"

namespace game {

namespace {

using namespace ui_build;

// A label whose text comes from the localisation tables.
DynamicLocalizationKey& LocalisedLabel(engine::SceneObject& o, const char* key, int fontSize) {
    engine::Text& text = AddText(o, "", fontSize);
    auto& localised = o.AddComponent<DynamicLocalizationKey>();
    localised.CharacSelectionName = &text;
    localised.SetKeyForText(key);
    return localised;
}

// The image and the button share one object, and the label is its child. PreloadingCanvas::Start
// finds the button by this name beneath its pop-up, so the name is part of a lookup path.
void AddButton(const char* name, const char* key, engine::Transform& parent) {
    engine::SceneObject& o = MakeBox(name, &parent, {0, -150}, {420, 120});
    AddImage(o, {0.98f, 0.75f, 0.23f, 1});
    o.AddComponent<engine::Button>();
    LocalisedLabel(MakeBox("Label", &o.transform(), {0, 0}, {400, 100}), key, 48);
}

// Starts at kHiddenX, the same x to which a closing slide returns it. The slides change x alone,
// so the y of 0 given here stays.
engine::SceneObject& Popup(const char* name, engine::SceneObject& canvas) {
    engine::SceneObject& popup = MakeBox(name, &canvas.transform(), {PreloadingCanvas::kHiddenX, 0}, {1000, 560});
    AddImage(popup, {0.08f, 0.1f, 0.16f, 1});
    return popup;
}

}  // namespace

void BuildRewardPopups(engine::SceneObject& canvas) {
    engine::SceneObject& blocker = MakeBox("bg_Image", &canvas.transform(), {PreloadingCanvas::kHiddenX, 0}, {4000, 4000});
    // Fully transparent until RewardsAdBGblocker sets the alpha to 0.5 and turns the raycast
    // target on.
    engine::Image& dim = AddImage(blocker, {0, 0, 0, 0}, false);

    engine::SceneObject& cash = Popup("Reward_Popup", canvas);
    // The key given here is only a starting text; CashRewardPopUp replaces it with the key of the
    // reward due.
    DynamicLocalizationKey& message =
        LocalisedLabel(MakeBox("RewardMessage_Text", &cash.transform(), {0, 80}, {900, 200}), "u_got_cash_cc", 52);
    AddButton("Claim_Button", "claim", cash.transform());

    engine::SceneObject& granted = Popup("RewardGranted_Popup", canvas);
    LocalisedLabel(MakeBox("RewardGranted_Text", &granted.transform(), {0, 80}, {900, 200}), "reward_granted", 52);
    AddButton("Continue_Button", "continue", granted.transform());

    // On its own child, so that a later copy removes only itself and not the loading screen.
    PreloadingCanvas& popups =
        engine::SceneObject::Create("PreloadingCanvas", &canvas.transform()).AddComponent<PreloadingCanvas>();
    // Start does not look these three up, so without these lines the blocker would never appear
    // and the cash message would keep its first key.
    popups.bg_Image = &dim;
    popups.bg_Tranform = engine::GetRectTransform(blocker);
    popups.reward_TextKey = &message;
}

}  // namespace game
