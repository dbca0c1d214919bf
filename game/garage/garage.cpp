// The garage's set-up when the scene starts, its work in every frame and the Next/Back
// button feedback.
#include "game/garage/garage.h"

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/audio_object.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_rotation_script.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage_names.h"
#include "game/garage/location.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/settings.h"
#include "game/modes/game_mode.h"
#include "game/online/network_client.h"

namespace game {

namespace {

const engine::Color kPressedText{0.8352f, 0.4745f, 0, 1};
// Seconds after the scene's start before the camera's yaw may show or hide the car's texts.
constexpr float kCarTextDelay = 2;
constexpr float kUnitsRefreshDelay = 0.1f;
constexpr int kRateUsFromVisit = 3;

// Gives an empty reference when the object or its component is missing, so the users of these
// fields test them first.
template <class T>
engine::Ref<T> FoundComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

engine::Ref<engine::AudioSource> Sound(const char* path) { return FoundComponent<engine::AudioSource>(path); }

// The arc runs across the 0/360 seam, hence two ranges: 350 and 10 show the texts, 30 and 200
// don't. It expects a yaw from 0 to 360; a negative one counts as hidden.
bool YawShowsCarTexts(float yaw) { return (yaw >= 0 && yaw < 30) || (yaw >= 300 && yaw <= 360); }

}  // namespace

// The first garage to wake holds the shared instance. The time noted here starts the short delay
// after which Update calls SnapToFunction.
void Garage::Awake() {
    if (!instance) instance = this;
    if (engine::SceneObject* holder = engine::SceneObject::Find("CarPositionHolder")) carPositionHolder = &holder->transform();
    selectedCarIndex = GameManager::instance->userLastSelectedCar;
    delayCarPanelAnimationTime = engine::Time::time();
}

// The flags in GameManager tell how the player got here, and they steer most of this method.
// Several are cleared on the way, so the order of the blocks matters: a block that needs a flag
// must come before the one that resets it.
void Garage::Start() {
    GameManager& gm = *GameManager::instance;
    StartRoutine(gm.SyncPlayerProgressToServer());
    gm.multiplayerGameTimerStarted = false;
    NetworkClient* client = NetworkClient::instance.get();
    // There may be no network client; each use below tests for it, so the garage also starts
    // without one.
    if (client) {
        if (client->exit_btn_GO) client->exit_btn_GO->SetActive(false);
        client->ShowBlocker(false, nullptr);
        client->playersRaceCompletedTime.clear();
    }
    if (SoundManager::instance) SoundManager::instance->emojiSounds.clear();
    // A private room's replay keeps its connection; every other entry leaves the room.
    if (!gm.privateGameOverToGarage || gm.globalGameOverToGarage) {
        if (client) client->CloseTheConnectionToTheServer();
        gm.noOfPlayersJoinedInGlobal = 0;
        gm.playerNameInGlobal.fill("-");
        if (client) client->DisconnectFromTheVoiceChannel();
    }
    // Coming back from a room's race of either kind keeps the ready states and the voice choice;
    // any other entry clears them.
    if (!gm.globalGameOverToGarage && !gm.privateGameOverToGarage) {
        gm.playersReadyInRoom.fill(0);
        gm.playersReadyInRoomCount = 0;
        if (client) client->userInterestedInVoice = false;
    }
    gm.userTravelledDistance = 0;
    // The stored game mode replaces the current one after a visit through the customisation
    // button. The flag is cleared at once, so the next entry keeps whatever mode is set then.
    if (gm.fromCustomisationButtonNotFromGamePlay) {
        if (keys::ULSGM.Exists()) gm.userLastSelectedGameMode = keys::ULSGM.GetInt();
        gm.fromCustomisationButtonNotFromGamePlay = false;
    }
    gm.garageSceneFarClip_DotweenControl = true;
    // Starts the garage at normal speed, whatever scale the previous scene left behind.
    engine::Time::SetTimeScale(1);
    // Worked out once and kept, because gameOvertoCareerMode is cleared further down while the
    // rating check near the end still needs the answer as it was on entry.
    const bool enteredPlainly = !gm.gameOvertoCareerMode && !gm.landingSceneGameModeSelectionButtonInteracted &&
                                !gm.landingSceneMultiplayerButtonInteracted && !gm.inPrivateRoom &&
                                !gm.inGlobalRoom && !gm.globalGameOverToGarage && !gm.privateGameOverToGarage &&
                                !gm.navigateFromDisconnectToGarage;
    if (enteredPlainly) {
        // The count stops at its largest value instead of wrapping round to a negative one, which
        // would fail the rating's test for a minimum number of visits.
        gm.numberOfVisitinGarage = SaturatingAdd(gm.numberOfVisitinGarage, 1);
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->GetNumberOfGarageVisit(gm.numberOfVisitinGarage);
    }
    garageStartTime = engine::Time::time();
    // Must run before ButtonListeners and ForEachLoops: both skip empty references, so a button
    // found later would stay without a listener.
    FindObjects();
    // Read again after Awake and before the paint, wheel and status calls, which work on this car.
    selectedCarIndex = gm.userLastSelectedCar;
    gm.SetCarPaintIds(selectedCarIndex);
    gm.SetCarWheelIds(selectedCarIndex);
    Init();
    CheckCarStatus();
    ButtonListeners();
    GarageColorSettings();
    if (mainCamera) cameraMainTransform = &mainCamera->transform();
    if (SoundManager::instance) SoundManager::instance->StopPlayingPoliceSierene();
    if (textScrambleSound) textScrambleSound->Play();
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends of
    // the range. The shown car's own button is then switched off.
    if (size_t(selectedCarIndex) < carSelectionArray.size() && carSelectionArray[size_t(selectedCarIndex)])
        carSelectionArray[size_t(selectedCarIndex)]->SetInteractable(false);
    ForEachLoops();
    CarUpgradeLevel();
    CarPropertiesSlider();
    loadSceneController = FoundComponent<LoadSceneController>("LoadScene");
    carRotationScript = FoundComponent<CarRotationScript>("CameraHolder");
    if (size_t(selectedCarIndex) < carDeselectedImage.size() && carDeselectedImage[size_t(selectedCarIndex)])
        carDeselectedImage[size_t(selectedCarIndex)]->SetEnabled(false);
    NextButtonAnim();
    GarageStartBGColor(false);
    if (carSelectionPanel) engine::Tweens::MoveAnchoredY(*carSelectionPanel, 0, 0.5f);
    userLastSelectedCustomizationType = CustomizationType::None;
    if (carInformationPanel) engine::Tweens::MoveAnchoredX(*carInformationPanel, 0, 0.5f);
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
    NextButtonPingpongAnimation();
    if (userNameInputField) {
        // The limit and the upper case are set before the text is written back, and the write
        // raises no change notice.
        userNameInputField->characterLimit = 14;
        userNameInputField->upperCase = true;
        userNameInputField->SetTextWithoutNotify(userNameInputField->text());
    }
    GarageStartCheckBGcolorToggle();
    CheckCarStatus();
    StartRoutine(GarageStartup());
    CheckLightStatus();
    if (SoundManager::instance) {
        if (gm.mariaVoiceEnabled == 1) SoundManager::instance->EnableMariaVoice(1);
        else SoundManager::instance->DisableMariaVoice(1);
    }
    // The browsing choices start from what the car already wears. These lines index by car without
    // a test, so selectedCarIndex must be a valid car by now.
    selectedColorIndex = gm.appliedColorId[size_t(selectedCarIndex)];
    selectedLightIndex = gm.appliedLightId[size_t(selectedCarIndex)];
    selectedWheelIndex = gm.appliedWheelId[size_t(selectedCarIndex)];
    // After a career race the garage goes on as if Next had been pressed at that step. The panels
    // are hidden after the call, so this has the last word on them, and clearing the flag keeps it
    // to one entry.
    if (gm.gameOvertoCareerMode) {
        nextClickCount = GarageStep::CareerRaceSelected;
        NextButtonAction();
        for (auto* o : {garageBGColor_Toggle_GO.get(), currentSelectedGameModeText_GO.get(), locationSelection_GO.get(),
                        gameModeSelection_GO.get(), maximumDistanceInSingleRace_GO.get(), totalDistance_GO.get()})
            if (o) o->SetActive(false);
        gm.gameOvertoCareerMode = false;
    }
    if (gm.navigateFromDisconnectToGarage) HandleMultiplayerReplayAndDisconnected();
    SubscribeToTheNetworkClient();
    // The returns after a room's race run on the multiplayer configuration's answer, which also
    // brings any maintenance announced meanwhile: ask for it.
    if (client && (gm.privateGameOverToGarage || gm.globalGameOverToGarage))
        StartRoutine(client->GetMultiplayerConfigData());
    // From here on come the looks and the special entries; they run after the car's indices and
    // the button listeners are in place.
    PaintRimStanceBlockFor_NewCars();
    GarageCubemapSettings();
    LandingSceneMultiplayerButtonInteracted();
    StartRoutine(LandingSceneGameModeSelectionButtonInteracted());
    // The rating is offered from the third plain visit on, at most once a run.
    if (enteredPlainly && gm.numberOfVisitinGarage >= kRateUsFromVisit) RateUsFiveStarPopup();
    if (SoundManager::instance) SoundManager::instance->StopElectricSound();
    // The instruction is for players who haven't skipped it, and it stays away when they return
    // from a room's race or a lost connection.
    if (gm.onBoardingSkipButton_int == 0 && !gm.globalGameOverToGarage && !gm.privateGameOverToGarage &&
        !gm.navigateFromDisconnectToGarage && !gm.onboardingInstructionSkip)
        OnBoardingInstructionGarage();
    // Fresh from the first drive: a hand shows that the car turns under a dragging finger.
    if (DragHintPending(gm) && handIconfor_CPR_Transform) {
        handIconfor_CPR_Transform->gameObject().SetActive(true);
        HandAnimation();
    }
}

// Looks objects up by their scene path, so renaming or moving one in the scene leaves its field
// empty and its feature silent, without an error.
void Garage::FindObjects() {
    purchased = Sound("Audios/Purchased");
    leftUIselection = Sound("Audios/LeftUIselection");
    carTransitionSound = Sound("Audios/CarTransitionSound");
    upgrade = Sound("Audios/Upgrade");
    textScrambleSound = Sound("Audios/TextSound");
    paintTransition = Sound("Audios/PaintTransition");
    backButton_Sound = Sound("Audios/BackButton");
    settingsPanelSlide_Audio = Sound("Audios/PanelSlideIn");
    wheelSelection_Audio = Sound("Audios/WheelSelection");
    uiButtonSlide = Sound("Audios/UI_Button_Slide");
    buttonClick = Sound("Audios/ButtonSelection");
    nextButtonAudio = Sound("Audios/NextButton");
    // Emptied before refilling, so a second call can't list a button twice. The search also takes
    // in inactive buttons, which a closed panel may hold.
    carColorButtonArray.clear();
    if (engine::SceneObject* strip = engine::SceneObject::Find("Canvas/Garage/Paint_Panel_Mask/Paint_Panel"))
        for (engine::Button* b : strip->GetComponentsInChildren<engine::Button>(true)) carColorButtonArray.emplace_back(b);
    carWheelButtonArray.clear();
    if (engine::SceneObject* strip = engine::SceneObject::Find("Canvas/Garage/Wheel_Panel/Wheel_Panel_Allignment"))
        for (engine::Button* b : strip->GetComponentsInChildren<engine::Button>(true)) carWheelButtonArray.emplace_back(b);
    userMoney_Text = FoundComponent<engine::Text>("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text");
    nextButton = FoundComponent<engine::Button>("Canvas/NextBUttonPanelBG/NextButton");
    backButton = FoundComponent<engine::Button>("Canvas/BackBUttonPanelBG/BackButton");
    leftArrow_Button = FoundComponent<engine::Button>("Canvas/Garage/LeftArrow_Button");
    rightArrow_Button = FoundComponent<engine::Button>("Canvas/Garage/RightArrow_Button");
    gameMode = FoundComponent<GameMode>("FX_Canvas/GameModeUI");
    location = FoundComponent<Location>("FX_Canvas/LocationUI");
    if (engine::SceneObject* panel = engine::SceneObject::Find("FX_Canvas/LocationPanel"))
        locationPanel_Transform = engine::GetRectTransform(*panel);
    if (engine::SceneObject* panel = engine::SceneObject::Find("Canvas/Garage/GarageUpgrade_Panel"))
        garageUpgradePanel = engine::GetRectTransform(*panel);
    if (engine::SceneObject* panel = engine::SceneObject::Find("Canvas/Garage/Car_Selection_Panel"))
        carSelectionPanel = engine::GetRectTransform(*panel);
}

// Pairs each button field with its handler in a table of member pointers, so a new button needs
// one more row and no new code. Call it once: every call would add the listeners again, and one
// press would run a handler twice.
void Garage::ButtonListeners() {
    struct Listener {
        engine::Ref<engine::Button> Garage::*button;
        void (Garage::*handler)();
    };
    static constexpr Listener kListeners[] = {
        {&Garage::paint_Button, &Garage::PaintButtonAction},
        {&Garage::wheel_Button, &Garage::WheelButtonAction},
        {&Garage::upgrade_Button, &Garage::UpgradeButtonAction},
        {&Garage::upgradeSpeed_Btn, &Garage::CarSpeedUpgrade},
        {&Garage::upgradeHandling_Btn, &Garage::CarHandlingUpgrade},
        {&Garage::upgradeBrake_Btn, &Garage::CarBrakeUpgrade},
        {&Garage::carBuyButton, &Garage::CarBuyBtnAction},
        {&Garage::paintBuyButton, &Garage::PaintBuyButtonAction},
        {&Garage::wheelBuyButton, &Garage::WheelBuyButtonAction},
        {&Garage::nextButton, &Garage::NextButtonAction},
        {&Garage::backButton, &Garage::BackButton},
        {&Garage::leftArrow_Button, &Garage::LeftArrowButtonAction},
        {&Garage::rightArrow_Button, &Garage::RightArrowButtonAction},
        {&Garage::lockPopUpOk_Button, &Garage::CarLockedPopUp_OK},
        {&Garage::lockPopUpCancel_Button, &Garage::CarLockedPopUp_Cancel},
        {&Garage::cashPopup_Button, &Garage::NoCashPopup_OkButton},
        {&Garage::editCarNamePlate, &Garage::CarNumberPlateAction},
        {&Garage::garageBG_toggle_Button, &Garage::GarageBGcolor},
        {&Garage::lightLeftCustomize_Button, &Garage::LightButtonAction},
        {&Garage::lightoff_Button, &Garage::LightsOff},
        {&Garage::stance_Button, &Garage::StanceButtonAction},
    };
    // The listeners hold a reference they can test instead of a bare pointer, so a press after the
    // garage is gone does nothing.
    engine::Ref<Garage> self(this);
    for (const Listener& l : kListeners) {
        engine::Button* button = (this->*l.button).get();
        if (!button) continue;
        // The handler is copied into the listener because `l` ends with the loop, long before the
        // button is pressed.
        button->onClick.AddListener([self, handler = l.handler] {
            if (self) (self.get()->*handler)();
        });
    }
}

// Wires the light, paint, wheel and car buttons, passing the pressed button on so that one handler
// serves its whole group. It also sets the selected and lock marks from the current state. Like
// ButtonListeners, it must run only once.
void Garage::ForEachLoops() {
    engine::Ref<Garage> self(this);
    for (auto& b : light_Button)
        if (b) b->onClick.AddListener([self, b] { if (self && b) self->LightButtonClicked(*b); });
    for (auto& b : carColorButtonArray)
        if (b) b->onClick.AddListener([self, b] { if (self && b) self->PaintButtonClicked(*b); });
    for (auto& b : carWheelButtonArray)
        if (b) b->onClick.AddListener([self, b] { if (self && b) self->WheelButtonClicked(*b); });
    const GameManager& gm = *GameManager::instance;
    // A mark's car is read from its object's name, so renaming these objects changes the car they
    // stand for.
    for (auto& image : carSelectedImage)
        if (image) image->SetEnabled(IndexInName(image->gameObject().name(), 9) == selectedCarIndex);
    for (auto& image : carLockImage) {
        if (!image) continue;
        const int car = IndexInName(image->gameObject().name(), 10);
        // A name that gives no valid car switches the lock image off and never reaches the
        // carLocked lookup.
        image->SetEnabled(car >= 0 && car < kCarCount && gm.carLocked[size_t(car)] != 0);
    }
    for (auto& b : carSelectionArray)
        if (b) b->onClick.AddListener([self, b] { if (self && b) self->CarButtonClicked(*b); });
}

// The part of the start-up that waits 0.2 s, so it runs after Start has finished. Start has
// already called GarageStartBGColor with false; the call with true follows here.
engine::Routine Garage::GarageStartup() {
    co_await engine::WaitForSeconds{0.2f};
    StartRoutine(LeftUpgradePanel());
    // The flares begin fully transparent but keep their colour.
    for (engine::Image* flare : {speedIcon_Flare_Image.get(), handling_Flare_Image.get(), brake_Flare_Image.get()})
        if (flare) flare->color.a = 0;
    GarageStartBGColor(true);
    // The shown car's texts exist once its looks have started.
    LookForCarMaxedEffect();
}

void Garage::Update() {
    GameManager& gm = *GameManager::instance;
    EnableGameBGMusic();
    LeftRightButtonDisable();
    ControlCarSpawning();
    const float now = engine::Time::time();
    // Runs once, on the first frame more than 0.05 s after Awake; the flag then keeps it from
    // running again.
    if (!canLoadCarPanel && now > delayCarPanelAnimationTime + 0.05f) {
        SnapToFunction();
        canLoadCarPanel = true;
    }
    // One press does one thing: with a pop-up open it deals with that and goes no further back.
    // Only without one, and with none of the blocking flags set, does it act as the Back button.
    if (engine::Input::Get().GetKeyDown(engine::KeyCode::Escape)) {
        if (gm.popUp) {
            if (!gm.onboardingIsOnscreen) CloseOpenPopUps();
            gm.popUp = false;
        } else if (!gm.rewardedVideoPopupOSkeyControl && !gm.backButtonShouldNotWork && !gm.onboardingChallengeMode &&
                   !gm.onboardingIsOnscreen) {
            if (backButton) backButton->SetInteractable(true);
            // Comes before BackButton, as with a touch, where the pointer-down handler marks the
            // Back as the player's own before the click acts on it.
            BackButtonUIInteracted();
            BackButton();
            FadeDimmer(headerBG_Image.get(), 0, 0.3f);
            // Slides the lock pop-up out to x 2000; doing so when it is already there changes
            // nothing.
            if (carLockPopup_Transform) engine::Tweens::MoveAnchoredX(*carLockPopup_Transform, 2000, 0.3f);
            FadeDimmer(garageBG_Image.get(), 0, 0.3f);
        }
    }
    // A request flag: whoever changes the speed unit sets it, and the text is redrawn once.
    // Requests made in the first 0.1 s wait until that time has passed.
    if (now - garageStartTime > kUnitsRefreshDelay && gm.currentScene == SceneName::Garage && gm.speedInMilesUpdateOnce) {
        ShowSpeedText();
        gm.speedInMilesUpdateOnce = false;
    }
    // Runs only outside rooms, and from two seconds after the start.
    if (!gm.inPrivateRoom && !gm.inGlobalRoom && now - garageStartTime > kCarTextDelay && cameraHolder && carSettings) {
        const bool show = YawShowsCarTexts(cameraHolder->localEulerAngles().y);
        // The latch remembers the last state, so a fade starts only when the yaw crosses an edge.
        // Turning from 20 to 40 degrees starts one fade out; staying at 40 starts none. Without
        // it, every frame would begin a new half-second fade.
        if (show != (carTextLatch_ != 0)) {
            const float alpha = show ? 1.0f : 0.0f;
            // The colour is taken from the text itself and only the alpha changes, so a car's own
            // text colour survives the fade.
            for (engine::TextMesh* text : {carSettings->carNameMesh.get(), carSettings->carSpeedMesh.get()})
                if (text) engine::Tweens::ColorTo(*text, {text->color.r, text->color.g, text->color.b, alpha}, 0.5f);
            TintCarMaxedGlow(show);
            carTextLatch_ = show ? 1 : 0;
        }
    }
    // The 3D texts start hidden, once the car's looks have found them; the camera's yaw brings them in.
    if (!startTextsHidden_ && carSettings && carSettings->carNameMesh) {
        // Runs once, and takes in the game's name as well, which the yaw test above leaves alone.
        for (engine::TextMesh* text : {carSettings->carNameMesh.get(), carSettings->carSpeedMesh.get(), GameNameText()})
            if (text) engine::Tweens::ColorTo(*text, {text->color.r, text->color.g, text->color.b, 0}, 0.1f);
        startTextsHidden_ = true;
    }
    // The game's name shows faintly while the camera looks at the car from its side.
    if (startTextsHidden_ && cameraHolder) {
        const float yaw = cameraHolder->localEulerAngles().y;
        // Both ends count. The range begins just above 30, where the car's texts have gone, so the
        // name and those texts are never called for at the same yaw: 90 gives the name an alpha of
        // 0.1, 200 gives 0.
        const bool faint = yaw >= 31 && yaw <= 115;
        // Compared with the last state for the same reason as the latch above: one fade for each
        // crossing.
        if (faint != gameNameCanDisolveText) {
            if (engine::TextMesh* text = GameNameText())
                engine::Tweens::ColorTo(*text, {text->color.r, text->color.g, text->color.b, faint ? 0.1f : 0.0f}, 0.5f);
            gameNameCanDisolveText = faint;
        }
    }
}

// Null while no car settings are set, or when the car has no such object or text on it; both
// callers in Update test for that.
engine::TextMesh* Garage::GameNameText() const {
    engine::SceneObject* o = carSettings ? carSettings->gameName_TextMesh_GO.get() : nullptr;
    return o ? o->GetComponent<engine::TextMesh>() : nullptr;
}

// Doesn't ask which pop-up is open: it closes the social, settings, lock, profile and logo ones in
// turn. A missing header or settings panel is passed over, and the rest still close.
void Garage::CloseOpenPopUps() {
    engine::SceneObject* bar = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel");
    HeaderPanelUI* header = bar ? bar->GetComponent<HeaderPanelUI>() : nullptr;
    engine::SceneObject* panel = engine::SceneObject::Find("Settings_Canvas/SettingsPanel");
    if (header) header->CloseSocialMediaPopUp();
    if (Settings* settings = panel ? panel->GetComponent<Settings>() : nullptr) settings->SettingsCloseButton();
    FadeDimmer(garageBG_Image.get(), 0, 0.8f);
    if (carLockPopup_Transform) engine::Tweens::MoveAnchoredX(*carLockPopup_Transform, 2000, 0.3f);
    FadeDimmer(headerBG_Image.get(), 0, 0.3f);
    if (header) {
        header->PlayerProfileCloseButton();
        header->GameLogoCloseButtonAction();
    }
}

void Garage::EnableGameBGMusic() {
    HandBackLandingMusic(canStopPlayingGamePlayBG);
}

// Does nothing without a client. Each subscription is kept as the event with its token, because
// OnDestroy needs both to take it back.
void Garage::SubscribeToTheNetworkClient() {
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    engine::Ref<Garage> self(this);
    // Binds one event to one method. The handler tests its reference first, so an event that
    // arrives after the garage is gone is ignored.
    const auto on = [&](engine::Event NetworkClient::*event, void (Garage::*handler)()) {
        networkSubscriptions_.emplace_back(event, (client->*event).Subscribe([self, handler] {
            if (self) (self.get()->*handler)();
        }));
    };
    // An invalid token is handled just like a lost connection in the lobby.
    on(&NetworkClient::OnUserDisconnectedInLobby, &Garage::UserDisconnectedInLobby);
    on(&NetworkClient::OnInvalidTokenAccessFromServer, &Garage::UserDisconnectedInLobby);
    on(&NetworkClient::OnUserHasUnclaimedCash, &Garage::UserUnclaimedCash);
    on(&NetworkClient::OnCloseClaimCash, &Garage::UserUnclaimedCashCloseAction);
    // The answer and the failure lead to the same method, so a return from a room's race goes on
    // even when the configuration can't be fetched.
    on(&NetworkClient::OnMultiplayerConfigDataReceived, &Garage::HandleMultiplayerReplayAndDisconnected);
    on(&NetworkClient::OnErrorReceivingMultiplayerConfigData, &Garage::HandleMultiplayerReplayAndDisconnected);
}

// The client can outlive the garage, so its events are given back here. If the client has gone
// first, there is nothing to undo. The shared instance is cleared only when it is this garage, so
// a second one can't remove the first.
void Garage::OnDestroy() {
    if (NetworkClient* client = NetworkClient::instance.get())
        for (const auto& [event, token] : networkSubscriptions_) (client->*event).Unsubscribe(token);
    networkSubscriptions_.clear();
    if (instance.get() == this) instance.Reset();
}

// Each arrow starts half a second after the one before, at 0, 0.5, 1 s and so on, which makes the
// fade run along the row. The loops have no end; NextButtonAnimationkillFunction stops them.
void Garage::NextButtonAnim() {
    for (size_t i = 0; i < nextIcon_Image.size(); ++i)
        if (nextIcon_Image[i])
            engine::Tweens::Fade(*nextIcon_Image[i], 0.1f, 0.5f).SetDelay(0.5f * float(i)).SetLoops(-1, engine::LoopType::Yoyo);
}

void Garage::NextButtonPingpongAnimation() {
    if (!nextIcon_Transform) return;
    // Put back to x 0 first, so that the endless swing runs between 0 and 8 wherever the icon was
    // left.
    nextIcon_Transform->SetAnchoredPosition({0, nextIcon_Transform->anchoredPosition().y});
    engine::Tweens::MoveAnchoredX(*nextIcon_Transform, 8, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

// Ends both endless animations and leaves Next dim and without effect. Whoever wants the button
// back has to switch it on and start the animations again.
void Garage::NextButtonAnimationkillFunction() {
    if (nextIcon_Transform) {
        nextIcon_Transform->SetAnchoredPosition({0, nextIcon_Transform->anchoredPosition().y});
        engine::Tweens::Kill(nextIcon_Transform.get());
    }
    for (auto& arrow : nextIcon_Image)
        if (arrow) {
            // The endless fade must go before the new one starts, or both would drive the same
            // alpha.
            engine::Tweens::Kill(arrow.get());
            engine::Tweens::Fade(*arrow, 0.1f, 0.2f);
        }
    if (next_Text) engine::Tweens::Fade(*next_Text, 0.2f, 0.2f);
    if (nextButton) nextButton->SetInteractable(false);
}

// During the onboarding challenge the text keeps its colour; NextButtonOnUp makes the same test,
// so neither changes it alone.
void Garage::NextButtonOnDown() {
    if (GameManager::instance->onboardingChallengeMode) return;
    if (next_Text) next_Text->color = kPressedText;
}

void Garage::NextButtonOnUp() {
    if (GameManager::instance->onboardingChallengeMode) return;
    if (next_Text) next_Text->color = engine::Color::White();
}

void Garage::BackButtonPointDown() {
    if (backButton_Text) backButton_Text->color = kPressedText;
    // The player's own Back, like the back key: the drop it causes in a room presses nothing more.
    BackButtonUIInteracted();
}

void Garage::BackButtonPointUp() {
    if (backButton_Text) backButton_Text->color = engine::Color::White();
}

// Notes that a Back came from the player, for the multiplayer code to tell it from other exits.
void Garage::BackButtonUIInteracted() {
    // A Back that a room refuses (within 1.5 s of the last room entry or exit) drops nothing.
    const NetworkClient* client = NetworkClient::instance.get();
    // Refused only at the room step, with a client, and inside the guard time. If the room was
    // entered at 10 s, a Back at 11 s isn't noted, while one at 11.5 s is.
    const bool refusedInRoom = backClickCount == int(GarageBackStep::Room) && client &&
                               engine::Time::time() - client->lobbyInteractedTime < kRoomLeaveGuardSeconds;
    if (!refusedInRoom) backButtonInteractedFromMultiplayer = true;
}

// Switches the camera between a far plane of 300 for the car view and 1, which cuts off everything
// further away. Only a change of state writes to the camera, so it can be called repeatedly.
void Garage::CameraFarClipReduce() {
    if (!mainCamera) return;
    const bool carView = GameManager::instance->garageSceneFarClip_DotweenControl;
    // The exact comparison works because 1 is the very value the other branch writes. A far plane
    // already above 1 is left as it is.
    if (carView && mainCamera->farClipPlane == 1) mainCamera->farClipPlane = 300;
    else if (!carView && mainCamera->farClipPlane > 1) mainCamera->farClipPlane = 1;
}

// Touch blocking follows the target alpha and changes at once, not when the fade ends: a dimmer on
// its way to 0 already lets touches through, and one on its way up already stops them.
void Garage::FadeDimmer(engine::Image* dimmer, float alpha, float seconds) {
    if (!dimmer) return;
    engine::Tweens::Fade(*dimmer, alpha, seconds);
    dimmer->raycastTarget = alpha > 0;
}

}  // namespace game
