// The first drive's step tips beside the pedals and the component that shows them in turn.
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/race_ui/hud_widgets.h"
#include "game/race_ui/onboarding_accelerate_brake_tilt.h"

namespace game {

using namespace hud_widgets;

// The first drive's steps beside the pedals, one tip each, shown in turn by their component.
void BuildOnboardingAccelerateBrakeTilt(engine::SceneObject& reference) {
    auto& steps = reference.AddComponent<OnboardingAccelerateBrakeTilt>();
    constexpr std::pair<const char*, const char*> kTips[] = {
        {"Accelerate_Tip", "onboarding_hold_accelerator"},
        {"Brake_Tip", "onboarding_press_brake"},
        {"Tilt_Tip", "onboarding_tilt_to_steer"},
    };
    for (size_t i = 0; i < steps.stepTip_GO.size(); ++i) {
        engine::SceneObject& tip = PanelBox(kTips[i].first, reference.transform(), {0, 0}, {560, 110}, "Card");
        LocalisedLabel(Label("Text", tip.transform(), {0, 0}, {520, 90}, 36, kAccent), kTips[i].second);
        tip.SetActive(false);
        steps.stepTip_GO[i] = &tip;
    }
}

}  // namespace game
