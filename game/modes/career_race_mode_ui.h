#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;

// The garage's career map on "FX_Canvas/CareerMode_UI_Script": 50 level pins along a path,
// the selected level's label, reward, race button, rivals, location, stars and boss badges.
// It sets the level to race, its location and the racers' names for the result screen.
class CareerRaceModeUi : public engine::Component {
public:
    static constexpr int kPinPrefixLength = 7;  // pin names are a fixed prefix and the level
    static constexpr int kRivalSlots = 5, kBadges = 5;

    // ---- scene-assigned ----
    std::array<engine::Ref<engine::Button>, 50> careerRacePin_Button;
    std::array<engine::Ref<engine::Image>, 50> pin_Image;
    std::array<engine::Ref<engine::Image>, 49> pinConnector_Image;
    engine::Ref<engine::RectTransform> careerRaceRect, contentPanel_Recttransform;
    engine::Ref<engine::RectTransform> ringHighlight_Transform_01, ringHighlight_Transform_02;
    engine::Ref<engine::Image> ringHighlight_Image_01, ringHighlight_Image_02;
    engine::Ref<engine::Text> raceLevel_Text;
    engine::Ref<DynamicLocalizationKey> raceLevel_TextKey;
    engine::Ref<DynamicLocalizationKey> Reward_TextKey;
    engine::Ref<engine::Text> careerModePrice_Text;
    engine::Ref<engine::Button> careerRace_Button;
    engine::Ref<DynamicLocalizationKey> careerRaceButton_TextKey;
    std::array<engine::Ref<engine::SceneObject>, kRivalSlots> avatar_GO;
    std::array<engine::Ref<engine::Image>, kRivalSlots> opponentPlayer_Image, opponentPlayerBG_Image;
    std::array<engine::Ref<engine::Text>, kRivalSlots> avatarPlayerName_Text;
    std::array<engine::Ref<DynamicLocalizationKey>, kRivalSlots> avatarPlayerName_TextKey;
    engine::Ref<engine::SceneObject> avatarGroup_02_GO;
    std::vector<std::shared_ptr<engine::Sprite>> opponentPlayers_Male_Sprite, opponentPlayers_Female_Sprite,
        opponentPlayers_Boss_Sprite, maleFemale_BG, location_Sprite;
    engine::Ref<engine::RectTransform> locationRewardParentSlot_RectTransform;
    engine::Ref<engine::Transform> locationRewardSlot_01, locationRewardSlot_02;
    engine::Ref<engine::Image> location_Image;
    std::array<engine::Ref<engine::SceneObject>, 5> starRating_GO;
    std::array<engine::Ref<engine::Image>, kBadges> badgeSlots;
    std::array<engine::Ref<engine::Image>, kBadges - 1> badgeConnectors;
    std::array<engine::Ref<engine::Text>, kBadges> badges_Text;
    std::array<engine::Ref<engine::RectTransform>, kBadges> badgesText_Recttransform;

    engine::Color greenColorCode{0.2509f, 0.7568f, 0.2862f, 1};
    engine::Color yellowColorCode{0.996f, 0.7568f, 0.247f, 1};

    // ---- state ----
    int selectedCareerRacePin = 0;
    int lastCompletedLevel = -1;
    bool slotCanMovetoTwo = false;
    std::string userName;

    void Start() override;
    void OnDestroy() override;

    void CheckLockedPinColor();
    void CareerModeStartToLocate();
    void CareerRaceModeButtonClicked(engine::Button& selectedPin);
    void SnapTo(engine::RectTransform& target);
    void RingAnimation();
    void AssignAvatarGameInformation();
    void AssignBadge();
    void AssignLocation();
    void StarRating();
    void SlotAssign();

    // A pin's level from its name; -1 when the name holds none.
    static int PinLevel(const engine::Button& pin);

private:
    // Label, snap, rings, reward and race button of the selected level by its status.
    void ShowSelectedLevel(int level);
    void RaceButtonAction();
    std::vector<engine::UIEvent<>::Token> pinTokens_;
    engine::UIEvent<>::Token raceToken_ = 0;
    // The rings' scale and opacity pulses, restarted on every selection; the rings' move to the
    // selected pin runs beside them.
    std::array<engine::Tween, 4> ringPulses_;
};

// The career map under the garage's "Canvas", parked off screen and hidden until the garage
// opens it, with its component on "FX_Canvas/CareerMode_UI_Script".
CareerRaceModeUi& BuildCareerMap(engine::Transform& garageCanvas, engine::Transform& fxCanvas);

}  // namespace game
