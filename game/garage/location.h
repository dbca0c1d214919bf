#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class Garage;

// Creates the two unlock bursts of a purchase under `fxCanvas`, keeps them and plays them.
void PlayUnlockEffects(engine::Transform& fxCanvas, engine::Ref<engine::SceneObject>& overflow,
                       engine::Ref<engine::SceneObject>& blow);

// The location picker on "FX_Canvas/LocationUI": five locations, the four that are bought
// with game cash, and the endless high score of the chosen one.
class Location : public engine::Component {
public:
    template <class T> using PerLocation = std::array<engine::Ref<T>, 5>;

    engine::Ref<engine::Button> forest_Button, city_Button, mountainDay_Button, mountainNight_Button, snow_Button;
    engine::Ref<engine::Button> cityBuy_Button, mountaindayBuy_Button, mountainNightBuy_Button, snowBuy_Button;
    // Indexed by LocationId; Green has no lock, caption or buy button.
    PerLocation<engine::RectTransform> button_Transform, buyButton_Transform, LockStatusTransform,
        lockStatusText_Transform, lockStatusTextBG_Transform, reflector_Image_Transform;
    PerLocation<engine::SceneObject> lockStatus_GO, lockStatusText_GO, cashBonus, cashBonusText_GO;
    PerLocation<DynamicLocalizationKey> lockStatusText_TextKey, highScore_Key;
    PerLocation<engine::Image> selectionStroke_Image, reflector_Image;
    engine::Ref<engine::RectTransform> locationPanel_Transform;
    engine::Ref<engine::Button> next_Button;
    engine::Ref<engine::RectTransform> fxCanvas;
    engine::Ref<engine::AudioSource> locationLockAudio, locationUnlockAudio;
    engine::Ref<engine::Text> userMoney_Text;
    engine::Ref<Garage> garageUI;
    int currentSelectedObject = 0;
    engine::Ref<engine::SceneObject> GameModeUnlockOverFlow_GO, GameModeUnlockBlow_GO;
    std::shared_ptr<engine::AudioClip> voiceOverAudioClip;

    // The location's label key, open or locked.
    static std::string LabelKey(int location, bool locked);

    void Start() override;
    void OnDestroy() override;

    void ForestButtonAction();
    void CityButtonAction();
    void MountainDayButtonAction();
    void MountainNightButtonAction();
    void SnowButtonAction();
    void CityLocationBuyButtonAction();
    void MountainDayLocationBuyButtonACtion();
    void MountainNightLocationBuyButtonACtion();
    void SnowLocationBuyButtonACtion();
    void ReflectorSelectionStroke();
    void LocationCommonStatusForLock();
    void LocationBuyButtonPanelExit();
    void CommonBuyParticlesEffects();
    void AllLocationUnlocked();
    void CheckLocationStatus();
    void ButtonInteract();
    void LocationSceneSlideOut();
    void SceneLocationInformationTextSlideOut();

private:
    void Select(int location);
    void Buy(int location);
    void ShowHighScore(int location);
    void PlayFirstTapVoice(int location);
};

}  // namespace game
