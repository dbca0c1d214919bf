/*
 * Drives the header bar and the panels opened from it: cash, experience, player profile, social
 * media pop-up and settings. Start looks up scene objects by path, wires the buttons and starts
 * short delayed routines that fill in the values. Most figures come from the shared GameManager,
 * and some work is requested through its flags, which Update polls and clears. Profile edits and
 * cash claims are passed as events to the persistent online client, whose refusal comes back as a
 * toast. Many widgets are optional and tested for null, but GameManager must exist throughout.
 */
#include "game/menus/header_panel_ui.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/locale/localization.h"
#include "engine/math/format.h"
#include "engine/net/http.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/player_prefs_handler.h"
#include "game/menus/qvid_ui.h"
#include "game/modes/career_race_mode_ui.h"
#include "game/online/network_client.h"
#include "game/menus/popup_fx.h"
#include "engine/tween/transform_tweens.h"

namespace game {

namespace {

using popup_fx::Play;

constexpr float kKmPerMile = 1.60934f;

// Gives null both when the path is missing and when the object lacks the component, so results
// need a test before use.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

std::string HeaderPanelUI::CashText(int cash, const engine::NumberMarks& marks) {
    return engine::MarkNumber(engine::Format::Grouped(cash), marks);
}

// The total is rounded before it is split, so 119.5 s reads 02 : 00 and never 01 : 60.
std::string HeaderPanelUI::SurvivalTimeText(float seconds) {
    // Halves round to the even second in the default rounding mode, so 118.5 reads 01 : 58.
    // Minutes are not split into hours: 3725 s reads 62 : 05.
    const auto total = int64_t(std::nearbyint(double(seconds)));
    return engine::Format::Padded(total / 60, 2) + " : " + engine::Format::Padded(total % 60, 2);
}

// Kilometres are fixed to two decimals, read back and printed in shortest form, which drops
// trailing zeros: 12.5 gives 12.5 KM. Miles keep both decimals and get no unit here, so 16.0934 km
// gives 10.00. The locale's marks are applied last, since the text read back must still be a plain
// number.
std::string HeaderPanelUI::TotalDistanceText(float km, bool miles, const engine::NumberMarks& marks) {
    if (miles) return engine::MarkNumber(engine::Format::Fixed(km / kKmPerMile, 2), marks);
    return engine::MarkNumber(engine::Format::Shortest(std::stod(engine::Format::Fixed(km, 2))), marks) + " KM";
}

// Unlike the total distance, this keeps its trailing zeros in kilometres: 12.5 gives 12.50 KM.
std::string HeaderPanelUI::BestRaceDistanceText(float km, bool miles, const engine::NumberMarks& marks) {
    if (miles) return engine::MarkNumber(engine::Format::Fixed(km / kKmPerMile, 2), marks);
    return engine::MarkNumber(engine::Format::Fixed(km, 2), marks) + " KM";
}

bool HeaderPanelUI::InGarage() const { return GameManager::instance->currentScene == SceneName::Garage; }

// FindObjects must run before ButtonListeners, which wires the settings button found there. The
// routines started here do their work after short waits.
void HeaderPanelUI::Start() {
    StartRoutine(OfferWallCheckDelay());
    FindObjects();
    HeaderAnimIn();
    StartRoutine(XPSliderLAteUpdate());
    StartRoutine(UserXPinformation());
    ButtonListeners();
    GameManager& gm = *GameManager::instance;
    googleURL = gm.googleURL;
    // Makes the next Update write the cash total even though the amount has not changed.
    gm.canUpdateUserCoins = true;
    // Digits and separators depend on the language, so a locale change asks for the cash text to
    // be rebuilt. The callback captures nothing from this object, and OnDestroy gives the token
    // back.
    localeToken_ = engine::Localization::Get().Subscribe([] {
        if (GameManager::instance) GameManager::instance->canUpdateUserCoins = true;
    });
    if (gm.userMailAddress != GameManager::kNoMailAddress) SetText(mailId_PlayerProfile, gm.userMailAddress);
    StartRoutine(InitialLogoSprite());
}

// These objects are found by their full scene path, so renaming or moving one in the scene leaves
// the matching field null. This replaces whatever the fields held before.
void HeaderPanelUI::FindObjects() {
    user_Current_XP_level = FindComponent<engine::Text>("HeaderpanelCanvas/Header_Panel/PlayerProfile_Button/Exp_Level");
    user_Coins = FindComponent<engine::Text>("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text");
    settingsPanel = FindComponent<engine::RectTransform>("Settings_Canvas/SettingsPanel");
    settingsButton = FindComponent<engine::Button>("HeaderpanelCanvas/Header_Panel/SettingsButton");
    settingsPanelSlide_Sound = FindComponent<engine::AudioSource>("Audios/PanelSlideIn");
    settingsBGfade = engine::SceneObject::Find("Settings_Canvas/SettingsBGfade");
    settings_Canvas = engine::SceneObject::Find("Settings_Canvas");
    buttonSelection = FindComponent<engine::AudioSource>("Audios/ButtonSelection");
}

void HeaderPanelUI::ButtonListeners() {
    engine::Ref<engine::Button> creditsClose;
    // The credits panel's close button is reached through the object of another field and stays
    // null if that field is not set.
    if (gameCreditsCloseButton) creditsClose = gameCreditsCloseButton->gameObject().GetComponent<engine::Button>();
    WireButtons(*this, {{offerWall_Button, &HeaderPanelUI::ShowSocialMediaPanel},
                        {smExternal_Btn, &HeaderPanelUI::OpenSocialMediaUrl},
                        {smClose_Btn, &HeaderPanelUI::CloseSocialMediaPopUp},
                        {playerProfile_Button, &HeaderPanelUI::PlayerProfileAction},
                        {playerProfile_CloseButton, &HeaderPanelUI::PlayerProfileCloseButton},
                        {settingsButton, &HeaderPanelUI::SettingsButtonAction},
                        {settingsButton_Lobby_Button, &HeaderPanelUI::SettingsButtonAction},
                        {unclaimedCashPopup_Claim_Button, &HeaderPanelUI::UnclaimedCashClaimButtonAction},
                        {gameLogo_Button, &HeaderPanelUI::GameLogoButtonAction},
                        {creditsClose, &HeaderPanelUI::GameLogoCloseButtonAction},
                        {signOut_Button, &HeaderPanelUI::SignOut}});
    // The account pop-up lives in the garage: elsewhere the button could only click, so it is
    // not shown there (faded out rather than deactivated, so its label keeps the login state).
    if (signOut_Button && !InGarage()) {
        auto& hidden = signOut_Button->gameObject().AddComponent<engine::CanvasGroup>();
        hidden.alpha = 0;
        hidden.interactable = false;
        hidden.blocksRaycasts = false;
    }
    ProfileListeners();
    OnlineRequests();
}

// The claim and the profile's name update run on the persistent online client.
void HeaderPanelUI::OnlineRequests() {
    // Without an online client nothing is subscribed, so claims and profile updates are raised
    // with no listener from here.
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    // The callbacks hold the client rather than this header, and the routines are started on the
    // client. A request can therefore outlive the header when the scene changes.
    engine::Ref<NetworkClient> online(client);
    onProfileUpdate.Subscribe([online] {
        if (online) online->StartRoutine(online->UserUniqueName());
    });
    onUnclaimedCashClaim.Subscribe([online] {
        if (online) online->StartRoutine(online->ClaimUnclaimedMultiplayerCash());
    });
    // A refused profile edit says why; the account pop-up tells of its own.
    subscribedClient_ = client;
    // The event is a member of the client, so its address is only good while the client lives;
    // OnDestroy tests subscribedClient_ before using it.
    nameRefused_ = &client->OnUserUniqueNameRefused;
    // The same refusal can follow an edit made elsewhere, so the toast appears only when the
    // header's own flag is set. An empty server message falls back to the fixed refusal text.
    nameRefusedToken_ = nameRefused_->Subscribe([online] {
        if (online && GameManager::instance->playerProfileUpdatedInHeaderPanel)
            online->Toast(online->msgString.empty() ? std::string(QVID_UI::kNameRefused) : online->msgString);
    });
}

// The locale service and the online client can outlive this object, so their subscriptions must be
// ended here or they would pile up with each new header.
void HeaderPanelUI::OnDestroy() {
    if (localeToken_) engine::Localization::Get().Unsubscribe(localeToken_);
    if (subscribedClient_ && nameRefused_) nameRefused_->Unsubscribe(nameRefusedToken_);
    for (auto* button : {offerWall_Button.get(), smClose_Btn.get(), smExternal_Btn.get()})
        if (button) button->onClick.RemoveAllListeners();
}

void HeaderPanelUI::Update() {
    GameManager& gm = *GameManager::instance;
    // Code that changes the cash sets this flag instead of touching the labels. Both labels are
    // rewritten once and the flag is cleared, so the text is not formatted on every frame.
    if (gm.canUpdateUserCoins) {
        const engine::NumberMarks& marks = engine::Localization::Get().Marks();
        SetText(user_Coins, CashText(gm.userCoins, marks));
        SetText(userCoins_Lobby_Text, CashText(gm.userCoins, marks));
        gm.canUpdateUserCoins = false;
    }
    // Whoever closes the store or settings raises this flag; the camera's view distance is then
    // restored once.
    if (gm.storeSettingsClosed) {
        CameraFarClipIncrease();
        gm.storeSettingsClosed = false;
    }
}

// Slides the header parts to their resting place at 0. In the garage the duration is 0, so they
// arrive without a visible slide; elsewhere they take 0.75 s.
void HeaderPanelUI::HeaderAnimIn() {
    const float d = InGarage() ? 0 : 0.75f;
    for (auto& rect : entrance_Transforms)
        if (rect) engine::Tweens::MoveAnchoredY(*rect, 0, d);
    if (experience_Transform) {
        engine::Ref<HeaderPanelUI> self(this);
        // The experience bar fills again from zero once it has slid into place. The guard on self
        // covers a header destroyed during the slide.
        engine::Tweens::MoveAnchoredY(*experience_Transform, 0, d).OnComplete([self] {
            if (self) self->StartRoutine(self->XPSliderLAteUpdate());
        });
    }
}

// Repeats the cash text that Update also writes, but only on the header's own label.
engine::Routine HeaderPanelUI::UserXPinformation() {
    co_await engine::WaitForSeconds{0.1f};
    const GameManager& gm = *GameManager::instance;
    SetText(user_Current_XP_level, std::to_string(CONTROLLER::Get().userCurrentXpLevelProgress));
    SetText(headerUserXPLevel_Text, std::to_string(gm.totalScore) + " / " + std::to_string(gm.nextLevelScore));
    SetText(user_Coins, CashText(gm.userCoins, engine::Localization::Get().Marks()));
}

engine::Routine HeaderPanelUI::XPSliderLAteUpdate() {
    co_await engine::WaitForSeconds{0.1f};
    if (!userXPlevelSlider) co_return;
    const GameManager& gm = *GameManager::instance;
    // The range is set before the value, so the fill is measured against the current level's goal:
    // with a minimum of 0, a score of 450 out of 1000 ends at 45%.
    userXPlevelSlider->SetMaxValue(float(gm.nextLevelScore));
    userXPlevelSlider->SetValue(0);
    engine::Tweens::SlideValue(*userXPlevelSlider, float(gm.totalScore), InGarage() ? 0 : 1);
}

engine::Routine HeaderPanelUI::InitialLogoSprite() {
    co_await engine::WaitForSeconds{0.01f};
    ShowAvatar();
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLogoIndex(GameManager::instance->avatarLogo_Index);
}

void HeaderPanelUI::ShowAvatar() {
    const int index = GameManager::instance->avatarLogo_Index;
    // An index outside the sprite list leaves both pictures as they are.
    if (index < 0 || index >= int(profilePicturesSprites.size())) return;
    for (auto* image : {profileImage_Sprite.get(), profileImagePlayerProfile_Sprite.get()})
        if (image) image->sprite = profilePicturesSprites[size_t(index)];
}

// Refreshes each figure on the profile panel from GameManager as the panel slides in. Nothing here
// follows later changes, so the figures are those of the moment it was opened.
void HeaderPanelUI::PlayerProfileAction() {
    GameManager& gm = *GameManager::instance;
    Play(settingsPanelSlide_Sound);
    gm.popUp = true;
    SetText(playerName_Text, gm.playerName);
    SetText(playerNameInPlayerProfile_Text, gm.playerName);
    SetText(yourReferalCode_Text, gm.yourReferalCode);
    if (playerProfilePanel_Transform) engine::Tweens::MoveAnchoredY(*playerProfilePanel_Transform, 0, 0.3f);
    SetText(userXPlevel_Text, std::to_string(CONTROLLER::Get().userCurrentXpLevelProgress));
    if (playerProfileUserXPlevel_TextKey) {
        // The number must be in place before the key is set, since setting the key is what builds
        // the text.
        playerProfileUserXPlevel_TextKey->intValues = CONTROLLER::Get().userCurrentXpLevelProgress;
        playerProfileUserXPlevel_TextKey->SetKeyForText("exp_level_cc");
    }
    SetText(challengeModeCompletedForPlayerProfile_Text, std::to_string(gm.challengeModeLastUnlockedLevel));
    SetText(totalNumberOfRaces, std::to_string(gm.totalNumberofRaces));
    if (playerProfile_Slider) {
        playerProfile_Slider->SetMaxValue(float(gm.nextLevelScore));
        engine::Tweens::SlideValue(*playerProfile_Slider, float(gm.totalScore), 1);
    }
    SetText(totalNumberOfOverTakes, std::to_string(gm.totalNumberOfOverTakes));
    // Also updates mostExpensiveCar in GameManager, not just the label.
    CheckCompletedMissionandExpensiveCarUnlockedForPlayerProfile();
    SetText(maxSpeedReached, std::to_string(gm.userCarMaximumSpeedforPlayerProfile));
    SetText(maxSurvivalTime_Text, SurvivalTimeText(gm.maxSurvivalTimeForPlayerProfile));
    const engine::NumberMarks& marks = engine::Localization::Get().Marks();
    SetText(totalDistanceTravelled_Text, TotalDistanceText(gm.totalDistanceTravelled, gm.speedInMiles, marks));
    SetText(highestDistanceTravelledInSingleRace_Text,
            BestRaceDistanceText(gm.highestDistanceTravelledInSingleRace, gm.speedInMiles, marks));
    DefaultToggle();
    gm.playerProfileInteracted = true;
}

// Slides the panel away and sends the profile only if something was edited. A plain look at the
// panel causes no request.
void HeaderPanelUI::PlayerProfileCloseButton() {
    Play(settingsPanelSlide_Sound);
    if (playerProfilePanel_Transform) engine::Tweens::MoveAnchoredY(*playerProfilePanel_Transform, kProfileHiddenY, 0.3f);
    GameManager& gm = *GameManager::instance;
    gm.popUp = false;
    if (!editedPlayerProfileInfo) return;
    // Cleared before the account test, so an edit made without an account is not sent by a later
    // close that changed nothing.
    editedPlayerProfileInfo = false;
    // Edits of a player without an account stay in the store.
    if (gm.qvid == 0) return;
    // Set before the event, because the refusal callback reads this flag to decide whether to show
    // its toast.
    gm.playerProfileUpdatedInHeaderPanel = true;
    onProfileUpdate.Invoke();
}

// Finds the best owned car for the profile, where a lock value of 0 means owned. The loop keeps
// the highest owned index apart from 12, 13 and 14, whose indexes do not reflect their rank; the
// second step fits those in. carLocked needs an entry for each name, and at least 15 in all.
void HeaderPanelUI::CheckCompletedMissionandExpensiveCarUnlockedForPlayerProfile() {
    GameManager& gm = *GameManager::instance;
    for (int i = 0; i < int(gm.carName.size()); ++i) {
        if (i == 12 || i == 13 || i == 14) continue;
        if (gm.carLocked[size_t(i)] == 0) gm.mostExpensiveCar = i;
    }
    // Car 14 ranks just above 0 and 1, car 13 above 2 and 3, and car 12 above 4 to 11. Owning 0, 3
    // and 13 gives 3 from the loop and then 13; owning 5 and 13 stays at 5. Indexes from 15 up are
    // left alone.
    int m = gm.mostExpensiveCar;
    if (m < 2 && gm.carLocked[14] == 0) m = 14;
    else if ((m == 2 || m == 3) && gm.carLocked[13] == 0) m = 13;
    else if (m >= 4 && m <= 11 && gm.carLocked[12] == 0) m = 12;
    gm.mostExpensiveCar = m;
    SetText(userPurchasedExpensiveCar, gm.carName[size_t(m)]);
}

// Also writes the player's name again after the wait, so a name that arrived in the meantime is
// shown.
engine::Routine HeaderPanelUI::OfferWallCheckDelay() {
    co_await engine::WaitForSeconds{0.2f};
    OfferWallReflection_Active();
    SetText(playerName_Text, GameManager::instance->playerName);
}

void HeaderPanelUI::ShowSocialMediaPanel() { StartRoutine(EnableSocialMedia()); }

engine::Routine HeaderPanelUI::EnableSocialMedia() {
    // The texts are read one frame after the press, and the panel is switched on only once they
    // are filled in.
    co_await engine::NextFrame{};
    GameManager& gm = *GameManager::instance;
    SetText(smTitleText, gm.smTitle);
    SetText(smContentText, gm.smContent);
    SetText(smExternal_Btn_text, gm.smExternalBtn_Txt);
    gm.popUp = true;
    if (sm_Panel) sm_Panel->SetActive(true);
}

// The link comes from the server: the device opens http and https addresses only, with no shell.
void HeaderPanelUI::OpenSocialMediaUrl() { engine::Device::Get().OpenURL(GameManager::instance->sm_Url); }

// Releases the shared popUp flag that EnableSocialMedia raised; the two must stay paired.
void HeaderPanelUI::CloseSocialMediaPopUp() {
    GameManager::instance->popUp = false;
    if (sm_Panel) sm_Panel->SetActive(false);
}

// Opens the settings from either settings button. The flag settingsOpened is raised first because
// the callback at the end of the slide reads it. The knob guides run on unscaled time, so they
// keep turning while the game is paused.
void HeaderPanelUI::SettingsButtonAction() {
    GameManager& gm = *GameManager::instance;
    // The career mode screen is looked up afresh on each opening in the garage; in other scenes
    // the earlier reference is left as it is.
    if (InGarage()) gm.careerRaceModeUi = FindComponent<CareerRaceModeUi>("FX_Canvas/CareerMode_UI_Script");
    gm.settingsOpened = true;
    if (dailyrewardsBG_Image) dailyrewardsBG_Image->raycastTarget = false;
    // The sound knobs' guides turn half a turn every 7 s until the panel closes.
    for (const char* path : {"Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/BG_Music_Knob/ArrowGuide",
                             "Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/Sound_FX_Knob/ArrowGuide"})
        if (engine::SceneObject* guide = engine::SceneObject::Find(path))
            engine::Tweens::Rotate(guide->transform(), {0, 0, 180}, 7)
                .SetRelative()
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetUpdate(true);
    gm.popUp = true;
    Play(settingsPanelSlide_Sound);
    if (settingsPanel) {
        engine::Ref<HeaderPanelUI> self(this);
        // The view is cut short only after the slide of 0.5 s, so the scene does not vanish while
        // the panel is still coming in. The check reads the flag again at that point, which covers
        // settings that were closed during the slide.
        engine::Tweens::MoveAnchoredX(*settingsPanel, 0, 0.5f).OnComplete([self] {
            if (self) self->CheckCameraFarClipStatus();
        });
    }
    if (settingsBGfade) {
        settingsBGfade->SetActive(true);
        // The backdrop stops presses reaching the screen behind only while its panel is open.
        if (auto* image = settingsBGfade->GetComponent<engine::Image>()) {
            image->raycastTarget = true;
            engine::Tweens::Fade(*image, 1, 0.8f);
        }
    }
    // The canvas component may be switched off while its object stays active, so it is enabled
    // here only when needed.
    if (settings_Canvas)
        if (auto* canvas = settings_Canvas->GetComponent<engine::Canvas>(); canvas && !canvas->enabled()) canvas->SetEnabled(true);
}

void HeaderPanelUI::CheckCameraFarClipStatus() {
    if (GameManager::instance->settingsOpened) CameraFarClipReduce();
    else CameraFarClipIncrease();
}

namespace {
// The same camera sits at the top level in the garage scene and under GARAGE SET elsewhere. Either
// lookup may give null, which both callers test.
engine::Camera* MainCamera(bool garage) {
    return FindComponent<engine::Camera>(garage ? "CameraHolder/Main Camera" : "GARAGE SET/CameraHolder/Main Camera").get();
}
}  // namespace

// With the far plane at 1, scenery more than one unit from the camera is no longer drawn behind
// the panel. A plane already at 1 or nearer is left alone.
void HeaderPanelUI::CameraFarClipReduce() {
    if (engine::Camera* camera = MainCamera(InGarage()); camera && camera->farClipPlane > 1) camera->farClipPlane = 1;
    if (dailyrewardsBG_Image) dailyrewardsBG_Image->raycastTarget = false;
}

void HeaderPanelUI::CameraFarClipIncrease() {
    // Writes fixed distances rather than a remembered one, 300 in the garage and 1800 elsewhere,
    // so calling it twice does no harm. A scene that needs another distance has to change it here.
    if (engine::Camera* camera = MainCamera(InGarage())) camera->farClipPlane = InGarage() ? 300 : 1800;
    if (dailyrewardsBG_Image) dailyrewardsBG_Image->raycastTarget = false;
}

}  // namespace game

namespace game {

// A request that never reached the site says nothing about being online, so it leaves the flag.
engine::Routine HeaderPanelUI::CheckForInternetConnectivity() {
    // Posts an empty form to the address copied in Start, so it must run after Start. An error
    // status still proves that a server answered, which is why HttpError counts as online. The
    // flag is only raised here, never lowered.
    auto request = engine::Http::Get().PostForm(googleURL, {}, 0);
    co_await request;
    const auto kind = request->result().kind;
    if (kind == engine::HttpResult::Kind::Success || kind == engine::HttpResult::Kind::HttpError)
        GameManager::instance->userOnline = true;
}

}  // namespace game
