#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;

// The persistent canvas's reward pop-ups: a cash pop-up with a claim button and a
// continue-the-race pop-up, over a dimming blocker. They pay GameManager::rvRewardType.
class PreloadingCanvas : public engine::Component {
public:
    static constexpr float kShownX = 0;
    static constexpr float kHiddenX = 3000;

    static inline engine::Ref<PreloadingCanvas> instance;
    engine::Ref<engine::RectTransform> rewardsPopup_Transform;
    engine::Ref<engine::Text> reward_Text;
    engine::Ref<DynamicLocalizationKey> reward_TextKey;
    engine::Ref<engine::Button> rewardClaim_Button;
    engine::Ref<engine::Image> bg_Image;
    engine::Ref<engine::RectTransform> bg_Tranform;
    engine::Ref<engine::Button> continueGameButton;
    engine::Ref<engine::RectTransform> continueGamePopup_Transform;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RewardsPopupAnimation();
    void RewardsForWatchingRewardedVideoAd();
    void ContinueAfterLifeReward();
    void CashRewardPopUp(int value, const std::string& key);
    void RewardsAdBGblocker();
    void RewardsAdClosedByUser();

    // True from a cash pop-up until its claim: a second press pays nothing.
    bool cashRewardPending() const { return cashRewardPending_; }

private:
    bool cashRewardPending_ = false;
    engine::UIEvent<>::Token claimToken_ = 0, continueToken_ = 0;
};

// Adds the reward pop-ups and their blocker to the "Preloading Canvas" object, off screen,
// and the PreloadingCanvas component on a child of it.
void BuildRewardPopups(engine::SceneObject& canvas);

}  // namespace game
