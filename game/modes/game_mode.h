#pragma once
#include "engine/core/routine.h"
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class Garage;
class HeaderPanelUI;

// The garage's mode picker on "FX_Canvas/GameModeUI": seven mode cards, the one-way/two-way
// row of each road mode, and the price strips of the two modes bought with cash. A card stores
// its mode and sets the garage's next (and back) step; the garage launches the race.
class GameMode : public engine::Component {
public:
    static constexpr float kRowShownY = 0, kRowHiddenY = -130, kNoticeShownY = 0, kNoticeHiddenY = -35;
    static constexpr float kPanelOutX = -3000;

    // A mode card: its transform is scaled and brought to the front; its button selects it.
    struct Card {
        engine::Ref<engine::RectTransform> transform;
        engine::Ref<engine::Button> button;
    };
    // A road mode's one-way/two-way row with its indicators and its two-way notice.
    struct WayRow {
        engine::Ref<engine::RectTransform> row, notice;
        engine::Ref<DynamicLocalizationKey> noticeKey;
        engine::Ref<engine::Button> oneWay_Button, twoWay_Button;
        engine::Ref<engine::SceneObject> oneWayActive, oneWayInactive, twoWayActive, twoWayInactive;
        engine::Ref<engine::SceneObject> twoWayLock;  // shown while two-way roads stay closed
    };
    // Chase and time trial: the lock, the price and the strip that slides in on a locked tap.
    struct LockStrip {
        engine::Ref<engine::SceneObject> lockIcon, lockText;
        engine::Ref<DynamicLocalizationKey> price_TextKey;
        engine::Ref<engine::RectTransform> strip, stripText, button, background;
        engine::Ref<engine::Button> buy_Button;
    };

    // By GameModeId: Challenge, Endless, Chase, TimeTrial, FreeRide, CareerRace, Multiplayer.
    std::array<Card, 7> cards;
    std::array<engine::Ref<engine::Image>, 7> selectionStroke_Image;
    // By road mode less one: Endless, Chase, TimeTrial, FreeRide.
    std::array<WayRow, 4> wayRows;
    // Chase, then time trial.
    std::array<LockStrip, 2> lockStrips;
    engine::Ref<engine::SceneObject> endlessTwoWayNotification_GO;
    engine::Ref<engine::Transform> textGroup_Transform;
    engine::Ref<engine::RectTransform> gameModeHorizontalPanel, gameModeSelection_Viewport, multiplayerReferencePointSnap_Transform;
    engine::Ref<engine::RectTransform> gameModePanel_Transform, gameModeText_Transform;
    std::array<engine::Ref<engine::RectTransform>, 4> clouds;
    engine::Ref<engine::Image> locationBG_Image;
    engine::Ref<engine::Transform> fxCanvas;
    engine::Ref<engine::SceneObject> unlockOverFlow_GO, unlockBlow_GO;  // the last purchase's bursts
    engine::Ref<engine::RectTransform> careerMode_Transform;       // the challenge map panel
    engine::Ref<engine::RectTransform> careerRaceMode_Transform;   // the career map panel

    engine::Ref<engine::AudioSource> locationUnlockAudio, locationLockAudio, buttonClick;
    engine::Ref<Garage> garage;
    engine::Ref<HeaderPanelUI> headerScript;
    int currentSelectedObject = 0;
    engine::Ref<engine::RectTransform> lastSelectedGameMode_Rect;
    std::shared_ptr<engine::AudioClip> voiceAudioClip;

    void Start() override;
    void OnDestroy() override;

    void CareerButtonAction();
    void EndlessButtonAction();
    void ChaseButtonAction();
    void TimeTrialButtonAction();
    void FreeRideButtonAction();
    void CareerRaceButtonAction();
    // The multiplayer card first checks that the network answers, then fetches the server's
    // multiplayer configuration; its answer, or its failure, selects the card.
    void MultiplayerButtonAction();
    // On the multiplayer configuration's answer or failure: selects the multiplayer card unless
    // the server is in maintenance or asks for an update.
    void SelectMultiplayer();
    // True while a configuration request the picker started itself is running.
    bool fromConfigData = false;
    void OneWayButtonAction(int mode);
    void TwoWayButtonAction(int mode);
    void TimeTrialBuyButtonAction();
    void ChaseModeBuyButtonAction();
    void GameModePanelSlideIn();
    void GameModePanelSlideOut();
    void GameModePanelSlideIn_Out();
    void CloudsSlideIn();
    void CloudsSlideOut();
    void SceneInformationSlideOut() {}

private:
    void CheckGameModeStatus();
    void ButtonInteract();
    void SelectCard(int mode);
    void SelectLocked(int mode);
    void ShowRow(int mode, float rowSeconds);
    void BringToFront(int mode);
    void GameModeSelection();
    void SnapToGameMode(engine::RectTransform& anchor);
    void CurrentSelectionAction();
    void LockStatusExit(int mode);
    void LockStatusEnter(int mode);
    void ShowWay(int mode, bool oneWay);
    void TwoWayTappingForFirstTimeInTheSession();
    void FreeRideVoice();
    void BuyMode(int mode);
    engine::Routine CheckGoogleForInternetConnectivityForConfigData();

    unsigned configReceivedToken_ = 0, configFailedToken_ = 0;
};

// "GameModeUI" under the garage's effects canvas, with its panel of cards.
GameMode& BuildGameModePicker(engine::Transform& fxCanvas);

}  // namespace game
