#pragma once
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class Garage;

// The garage's challenge map on "Canvas/ChallengeMode": one pin per challenge under
// "Canvas/ChallengeMode/CareerModeMap", the car icon on the selected pin and the information
// panel of the selected challenge. It selects; the garage's Next starts the race.
class ChallengeMode : public engine::Component {
public:
    static constexpr int kPinPrefixLength = 7;  // pin names are a fixed prefix and the id
    // Children of a pin by position (the pin itself is entry 0).
    static constexpr int kDriftMarker = 2, kRiseMarker = 3;                          // rectangles
    static constexpr int kBody = 3, kCurrentBadge = 5, kCompletedBadge = 6, kLockedBadge = 7;  // images

    std::vector<engine::Ref<engine::Button>> careerModePinArray;
    int selectedCareerModePinIndex = 0;
    int previousSelectedPinIndex = 0;
    bool challengeCarIconSnapOnce = true;
    float thisScreenResolutionHeight = 0, thisScreenResolutionWidth = 0;
    float angle = 0;

    // ---- scene-assigned ----
    std::array<engine::Ref<engine::RectTransform>, 6> clouds;
    std::vector<engine::Ref<engine::Transform>> carHoldPoints, carLookAtPoints;  // by ChallengeId
    engine::Ref<engine::RectTransform> carIcon;
    engine::Ref<engine::Image> carAnimation_Image;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;
    engine::Ref<engine::Button> garageButton;
    engine::Ref<engine::RectTransform> challengeModePanel;
    engine::Ref<engine::RectTransform> tipsBox;
    engine::Ref<engine::SceneObject> tipsDownArrow, tipsLeftArrow;
    engine::Ref<DynamicLocalizationKey> missionTitle_Key, challengeNumber_Key, status_Key, missionLine_Key,
        bestScore_Key;
    engine::Ref<engine::RectTransform> oneWayLabel, twoWayLabel;
    engine::Ref<engine::SceneObject> finishFlag;

    // ---- found at start ----
    enum Icon { GreenIcon, CityIcon, MountainDayIcon, MountainNightIcon, SnowIcon, DayIcon, NightIcon, IconCount };
    std::array<engine::Ref<engine::RectTransform>, IconCount> bandIcons;
    engine::Ref<engine::RectTransform> oneWayIcon, twoWayIcon;
    engine::Ref<Garage> garage;

    void Start() override;
    void OnDestroy() override;

    void CheckPinStatus();
    void CareerModeButtonClicked(engine::Button& pin);
    void GarageButtonAction();

    // ---- the information panel ----
    void ChallengeModeMissions();
    void MissionInformation();
    void TextAnimations();
    void LocationInformation();
    void TipsBoxForSelectedChallengeMode();
    void SnapTo(engine::RectTransform& pin);
    void PlaceCarIcon();
    void ResetCarAnimation();
    void StartClouds();

    // A pin's challenge id from its name; -1 when the name holds none.
    static int PinId(const engine::Button& pin);

private:
    void FindObjects();
    void MarkCurrent(engine::Button& pin, int id);
    void MarkCompleted(engine::Button& pin, int id);
    void AllCompletedView();
    void RestPin(engine::Button& pin);
    void StartMarkers(engine::Button& pin);
    void ShakeMarkers(engine::Button& pin);
    void Look(engine::Button& pin, int status, float seconds);
    void PlayCarAnimation();
    engine::Button* PinOf(int id) const;
    std::vector<engine::UIEvent<>::Token> pinTokens_;
    engine::UIEvent<>::Token backToken_ = 0;
};

// "ChallengeMode" under the garage's "Canvas", with its pins, map and panels; parked off screen
// and hidden until the garage opens it.
ChallengeMode& BuildChallengeMap(engine::Transform& garageCanvas);

}  // namespace game
