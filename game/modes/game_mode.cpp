/*
 * Runs the garage's mode picker: a chosen card stores its mode in GameManager and the saved
 * preferences, scrolls the card row, shows the matching way row or lock strip, and sets the steps
 * the garage's Next and Back take. The cards meet in SelectCard; the multiplayer card gets there
 * once its configuration request has answered or failed. SelectCard branches to SelectLocked for a
 * mode still to be bought, and BuyMode clears the lock and then repeats the card's tap.
 * GameManager must exist before Start runs, since it is dereferenced without a check, while scene
 * references are mostly tested for null first.
 */
#include "game/modes/game_mode.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/net/http.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/button_actions.h"
#include "game/core/controller.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/garage/garage.h"
#include "game/garage/location.h"
#include "game/menus/header_panel_ui.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Marks a card that leaves the garage's back step as it was; SelectCard tests for it before
// writing.
constexpr int kUnchanged = -1;
constexpr float kConnectivityTimeout = 10;
constexpr const char* kFreeRideVoice = "Sounds/VoiceOver/OnBoarding/NoWorriesJustEatSleepFreeRideRepeat";
constexpr const char* kTwoWayVoice = "Sounds/VoiceOver/General/BewareOfOppositeSiders";

// What Next and Back do after each card, by GameModeId.
struct CardSteps {
    int next, back;
};
// Indexed directly by mode, so the rows must stay in GameModeId order. The four road modes, 1 to
// 4, change the next step and leave the back step alone.
constexpr CardSteps kCardSteps[7] = {
    {ChallengeSelected, int(GarageBackStep::ModePanel)},
    {RoadModeSelected, kUnchanged},
    {RoadModeSelected, kUnchanged},
    {RoadModeSelected, kUnchanged},
    {RoadModeSelected, kUnchanged},
    {CareerRaceSelected, int(GarageBackStep::ModePanel)},
    {MultiplayerSelected, int(GarageBackStep::ModePanel)},
};

// The lock strip of a mode bought with cash, or -1.
int StripOf(int mode) { return mode == Chase ? 0 : mode == TimeTrial ? 1 : -1; }

// Gives null when the path finds no object, so a scene without that object still starts; users of
// the result test it.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void CloseTheConnection() {
    if (NetworkClient::instance) NetworkClient::instance->CloseTheConnectionToTheServer();
}

// On the anchored position, so that snapping rounds to whole canvas units.
engine::Tween RefusalShake(engine::RectTransform& t, float strength) {
    return engine::Tweens::ShakeAnchored(t, 0.5f, {strength, strength}, 14, 10, true, true);
}

}  // namespace

// The lookups come first because the card actions use the sounds and the garage. The two
// subscription tokens are kept so that OnDestroy can end them, and the handlers hold a Ref that
// they test before calling in.
void GameMode::Start() {
    locationUnlockAudio = FindComponent<engine::AudioSource>("Audios/UnLockStatus");
    locationLockAudio = FindComponent<engine::AudioSource>("Audios/LockStatus");
    buttonClick = FindComponent<engine::AudioSource>("Audios/ButtonSelection");
    garage = FindComponent<Garage>("GarageUI");
    headerScript = FindComponent<HeaderPanelUI>("HeaderpanelCanvas/Header_Panel");
    CheckGameModeStatus();
    ButtonInteract();
    if (NetworkClient* client = NetworkClient::instance.get()) {
        engine::Ref<GameMode> self(this);
        configReceivedToken_ = client->OnMultiplayerConfigDataReceived.Subscribe([self] {
            if (self) self->SelectMultiplayer();
        });
        // A failed configuration selects the card too: the request has toasted what went wrong.
        configFailedToken_ = client->OnErrorReceivingMultiplayerConfigData.Subscribe([self] {
            if (self) self->SelectMultiplayer();
        });
    }
}

// Hides the lock marks of modes already bought and does not show them again for locked ones, which
// rely on the marks being visible from the build. The two-way locks go both ways, following the
// player's level.
void GameMode::CheckGameModeStatus() {
    const GameManager& gm = *GameManager::instance;
    for (int mode : {Chase, TimeTrial}) {
        const LockStrip& strip = lockStrips[size_t(StripOf(mode))];
        if (gm.gameModeLocked[size_t(mode)] == 0) {
            SetShown(strip.lockIcon, false);
            SetShown(strip.lockText, false);
        }
    }
    // Reaching the level is enough: with a requirement of 5, level 4 is below and level 5 is not.
    const bool belowXp = CONTROLLER::Get().userCurrentXpLevelProgress < gm.needExpLevelToUnlockTwoWay;
    for (const WayRow& row : wayRows) {
        SetShown(row.twoWayLock, belowXp);
        // The lock above is set before this test, so a row without a notice text still gets its
        // lock right.
        if (!row.noticeKey) continue;
        row.noticeKey->SetIntValues(gm.needExpLevelToUnlockTwoWay);
        row.noticeKey->SetKeyForText("requires_xp_cc");
    }
}

void GameMode::ButtonInteract() {
    WireButtons(*this, {{cards[0].button, &GameMode::CareerButtonAction},
                        {cards[1].button, &GameMode::EndlessButtonAction},
                        {cards[2].button, &GameMode::ChaseButtonAction},
                        {cards[3].button, &GameMode::TimeTrialButtonAction},
                        {cards[4].button, &GameMode::FreeRideButtonAction},
                        {cards[5].button, &GameMode::CareerRaceButtonAction},
                        {cards[6].button, &GameMode::MultiplayerButtonAction},
                        {lockStrips[0].buy_Button, &GameMode::ChaseModeBuyButtonAction},
                        {lockStrips[1].buy_Button, &GameMode::TimeTrialBuyButtonAction}});
    // The way buttons carry their mode.
    engine::Ref<GameMode> self(this);
    // Builds a listener that carries its own action and a Ref to the picker, tested at each click.
    // A missing button is skipped.
    auto wire = [&](const engine::Ref<engine::Button>& button, std::function<void(GameMode&)> action) {
        if (button) button->onClick.AddListener([self, action] {
            if (self) action(*self);
        });
    };
    // Road modes 1 to 4 use rows 0 to 3, hence the minus one. Each listener captures the mode by
    // value, because the loop variable is gone by the time a button is clicked.
    for (int mode = Endless; mode <= FreeRide; ++mode) {
        const WayRow& row = wayRows[size_t(mode - 1)];
        wire(row.oneWay_Button, [mode](GameMode& g) { g.OneWayButtonAction(mode); });
        wire(row.twoWay_Button, [mode](GameMode& g) { g.TwoWayButtonAction(mode); });
    }
}

void GameMode::OnDestroy() {
    // The client may already be gone at shutdown, in which case there is nothing to unsubscribe
    // from.
    if (NetworkClient* client = NetworkClient::instance.get()) {
        client->OnMultiplayerConfigDataReceived.Unsubscribe(configReceivedToken_);
        client->OnErrorReceivingMultiplayerConfigData.Unsubscribe(configFailedToken_);
    }
    for (const Card& card : cards)
        if (card.button) card.button->onClick.RemoveAllListeners();
    for (const WayRow& row : wayRows)
        for (auto* b : {row.oneWay_Button.get(), row.twoWay_Button.get()})
            if (b) b->onClick.RemoveAllListeners();
    for (const LockStrip& strip : lockStrips)
        if (strip.buy_Button) strip.buy_Button->onClick.RemoveAllListeners();
}

void GameMode::CareerButtonAction() {
    // The challenge card also fades in the location background, whether or not the garage was
    // found.
    SelectCard(Challenge);
    if (locationBG_Image) engine::Tweens::Fade(*locationBG_Image, 1, 0.3f);
}
void GameMode::EndlessButtonAction() { SelectCard(Endless); }
void GameMode::ChaseButtonAction() { SelectCard(Chase); }
void GameMode::TimeTrialButtonAction() { SelectCard(TimeTrial); }
void GameMode::FreeRideButtonAction() {
    OneWayButtonAction(FreeRide);
    SelectCard(FreeRide);
    FreeRideVoice();
}
void GameMode::CareerRaceButtonAction() { SelectCard(CareerRace); }

// Does not select the card itself: the routine checks the network first, and the selection follows
// from the events subscribed in Start.
void GameMode::MultiplayerButtonAction() { StartRoutine(CheckGoogleForInternetConnectivityForConfigData()); }

// Any body at all, even an error page, means the network answers.
engine::Routine GameMode::CheckGoogleForInternetConnectivityForConfigData() {
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) co_return;
    // The blocker goes up before the wait and must come down on every path after it: here when the
    // body is empty, otherwise in SelectMultiplayer.
    client->ShowBlocker(true, "Loading... \n Please wait!");
    if (client->exit_btn_GO) client->exit_btn_GO->SetActive(false);
    auto request = engine::Http::Get().Get(client->connectivityCheckURL, kConnectivityTimeout);
    co_await request;
    if (request->result().body.empty()) {
        client->ToastKey("toast_no_network");
        client->ShowBlocker(false, nullptr);
        co_return;
    }
    // Set before the request starts, so that SelectMultiplayer knows the blocker is the picker's
    // own to take down, however soon the answer comes.
    fromConfigData = true;
    StartRoutine(client->GetMultiplayerConfigData());
}

void GameMode::SelectMultiplayer() {
    const GameManager& gm = *GameManager::instance;
    // Done ahead of the early returns below, so the blocker is lifted even when the card ends up
    // not being selected. An answer to a request the picker did not start leaves the blocker
    // alone.
    if (fromConfigData) {
        fromConfigData = false;
        if (NetworkClient::instance) NetworkClient::instance->ShowBlocker(false, nullptr);
    }
    if (gm.multiplayerMaintenance || gm.forcedUpdate) return;
    // The garage's return after a room's race takes this answer: the card must not step over it.
    if (gm.inPrivateRoom || gm.inGlobalRoom || gm.privateGameOverToGarage || gm.globalGameOverToGarage) return;
    SelectCard(Multiplayer);
}

// The common path of the cards. Mode, scroll position, selection frames and garage steps are set
// for locked and open modes alike; after that a locked mode goes to SelectLocked, while an open
// one gets its pop, its way row and its last chosen way.
void GameMode::SelectCard(int mode) {
    GameManager& gm = *GameManager::instance;
    gm.garageSceneFarClip_DotweenControl = false;
    if (garage) garage->SceneInformationPanelSlideInOut();
    // Both fields must be set before GameModeSelection and CurrentSelectionAction, which take the
    // mode from them rather than from a parameter.
    gm.userLastSelectedGameMode = mode;
    currentSelectedObject = mode;
    GameModeSelection();
    CurrentSelectionAction();
    // StripOf is tested first, so a mode that is not sold for cash counts as open here whatever
    // its lock entry says. The loop below then withdraws the strips, except that of a locked mode
    // just tapped.
    const bool locked = StripOf(mode) >= 0 && gm.gameModeLocked[size_t(mode)] == 1;
    for (int m : {Chase, TimeTrial})
        if (!(locked && m == mode)) LockStatusExit(m);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedGameMode(mode);
    if (garage) {
        garage->nextClickCount = kCardSteps[mode].next;
        if (kCardSteps[mode].back != kUnchanged) garage->backClickCount = kCardSteps[mode].back;
    }
    if (locked) {
        SelectLocked(mode);
        return;
    }
    BringToFront(mode);
    Play(locationUnlockAudio);
    // The two steps run one after the other: 0.1 s up to 1.1, then a 0.3 s punch around that size.
    // BringToFront returns the other cards to 1.
    if (engine::Transform* card = cards[size_t(mode)].transform.get()) {
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(*card, 1.1f, 0.1f))
            .Append(engine::Tweens::PunchScale(*card, {0.1f, 0.1f, 0.1f}, 0.3f, 1, 0.1f));
    }
    // The chase, time-trial and free-ride cards move the endless, chase and time-trial rows more slowly.
    ShowRow(mode, mode == Chase || mode == TimeTrial || mode == FreeRide ? 0.6f : 0.4f);
    // Goes through the button handlers, so the row's indicators, the manager's oneWay flag and the
    // saved way are updated together. A remembered two-way choice is therefore checked against the
    // player's level again.
    if (mode == Endless || mode == Chase || mode == TimeTrial) {
        if (gm.lastSelectedWay[size_t(mode)] == 1) TwoWayButtonAction(mode);
        else OneWayButtonAction(mode);
    } else if (mode == FreeRide) {
        // Free ride opens one-way whatever was chosen last, and that resets its remembered way to
        // 0.
        OneWayButtonAction(FreeRide);
    }
    if (garage) garage->GameModeSelectionPanel();
    // Choosing another mode drops the server connection; the multiplayer card has to keep it.
    if (mode != Multiplayer) CloseTheConnection();
}

// Reached only for chase and time trial, since SelectCard requires a strip before calling a mode
// locked; the StripOf index below relies on that.
void GameMode::SelectLocked(int mode) {
    Play(locationLockAudio);
    if (engine::RectTransform* card = cards[size_t(mode)].transform.get()) {
        engine::Ref<GameMode> self(this);
        // The price strip slides in when the 0.5 s shake has finished. The picker may be destroyed
        // in between, so the Ref is tested.
        RefusalShake(*card, 10).OnComplete([self, mode] {
            if (self) self->LockStatusEnter(mode);
        });
    }
    // A locked mode offers no choice of way, so the rows and their notices are lowered, including
    // its own.
    for (const WayRow& row : wayRows) {
        if (row.row) engine::Tweens::MoveAnchoredY(*row.row, kRowHiddenY, 0.4f);
        if (row.notice) engine::Tweens::MoveAnchoredY(*row.notice, kNoticeHiddenY, 0.4f);
    }
    BringToFront(mode);
    const LockStrip& strip = lockStrips[size_t(StripOf(mode))];
    if (strip.price_TextKey) {
        strip.price_TextKey->SetStringGrouped(GameManager::instance->gameModeMoney[size_t(mode)]);
        strip.price_TextKey->SetKeyForText("unlock_cc");
    }
    if (garage) garage->GameModeSelectionPanel();
    CloseTheConnection();
}

// Raises the row of the given mode and lowers the rest. Challenge, career race and multiplayer
// match no row, so for them all four go down.
void GameMode::ShowRow(int mode, float rowSeconds) {
    const bool belowXp = CONTROLLER::Get().userCurrentXpLevelProgress < GameManager::instance->needExpLevelToUnlockTwoWay;
    for (int m = Endless; m <= FreeRide; ++m) {
        const WayRow& row = wayRows[size_t(m - 1)];
        const bool own = m == mode;
        // The free-ride row always moves at the usual pace.
        const float seconds = own || m == FreeRide ? 0.4f : rowSeconds;
        if (row.row) engine::Tweens::MoveAnchoredY(*row.row, own ? kRowShownY : kRowHiddenY, seconds);
        // The notice needs both conditions: a player below the level sees it under the chosen
        // mode, while the other rows' notices slide away.
        const bool notice = own && belowXp;
        SetShown(row.twoWayLock, belowXp);
        if (row.notice) engine::Tweens::MoveAnchoredY(*row.notice, notice ? kNoticeShownY : kNoticeHiddenY, 0.4f);
    }
    if (mode == Endless && !belowXp) SetShown(endlessTwoWayNotification_GO, false);
}

void GameMode::BringToFront(int mode) {
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Transform* card = cards[i].transform.get();
        if (!card) continue;
        // The last sibling is drawn on top. The built content has nine children, the snap point,
        // seven cards and the label group, so the chosen card goes to index 8.
        if (int(i) == mode) card->SetSiblingIndex(card->parent() ? card->parent()->childCount() - 1 : 0);
        else engine::Tweens::Scale(*card, 1, 0.3f);
    }
    // Must follow the loop: moved last, the label group takes index 8 and pushes the chosen card
    // to 7, which keeps the labels above it.
    if (textGroup_Transform && textGroup_Transform->parent())
        textGroup_Transform->SetSiblingIndex(textGroup_Transform->parent()->childCount() - 1);
}

// Picks what the scroll row centres on. Chase and time trial share the chase card, so switching
// between them leaves the row where it is; challenge uses the separate snap point.
void GameMode::GameModeSelection() {
    const int mode = GameManager::instance->userLastSelectedGameMode;
    engine::RectTransform* anchor = mode == Challenge                  ? multiplayerReferencePointSnap_Transform.get()
                                    : mode == Chase || mode == TimeTrial ? cards[Chase].transform.get()
                                    : mode == FreeRide                   ? cards[FreeRide].transform.get()
                                                                         : cards[Endless].transform.get();
    if (!anchor) return;
    lastSelectedGameMode_Rect = anchor;
    SnapToGameMode(*anchor);
}

// Brings the anchor to the scroll view's origin.
void GameMode::SnapToGameMode(engine::RectTransform& anchor) {
    if (!gameModeHorizontalPanel) return;
    const engine::Vector2 content = gameModeHorizontalPanel->anchoredPosition();
    // The content's own offset cancels out, so the target is the anchor's position negated. With
    // the content at x -330 and the chase card at 660, the anchor lies at 330 in the view and the
    // content moves to -330 - 330 = -660.
    const engine::Vector2 anchorInView = content + engine::Vector2(anchor.localPosition().x, anchor.localPosition().y);
    engine::Tweens::MoveAnchored(*gameModeHorizontalPanel, content - anchorInView, 0.5f);
}

void GameMode::CurrentSelectionAction() {
    const GameManager& gm = *GameManager::instance;
    // For a locked mode every frame in the loop fades to 0, so the tapped card gets no frame until
    // it is bought.
    const bool open = gm.gameModeLocked[size_t(gm.userLastSelectedGameMode)] == 0;
    // Bounded by both the manager's mode count and the array, so a larger count cannot read past
    // the frames.
    for (int i = 0; i < gm.totalNumberOfGameModes && i < int(selectionStroke_Image.size()); ++i)
        if (engine::Image* frame = selectionStroke_Image[size_t(i)].get())
            engine::Tweens::Fade(*frame, i == currentSelectedObject && open ? 1 : 0, 0.5f);
}

// Returns the parts to the positions BuildLockStrip gives them, and the two must agree. The slot
// is 90 high and clips at -45; the button, 70 high at -100, reaches up to -65 and so is hidden.
void GameMode::LockStatusExit(int mode) {
    const LockStrip& s = lockStrips[size_t(StripOf(mode))];
    if (s.strip) engine::Tweens::MoveAnchoredY(*s.strip, 0, 0.4f);
    if (s.stripText) engine::Tweens::MoveAnchoredY(*s.stripText, -150, 0.4f);
    if (s.button) engine::Tweens::MoveAnchoredY(*s.button, -100, 0.4f);
    if (s.background) engine::Tweens::MoveAnchoredY(*s.background, -150, 0.4f);
}

// Lifts the clipping slot by 35 and brings its contents to its centre, where they show. Pass a
// mode that has a strip: -1 from StripOf would index outside the array.
void GameMode::LockStatusEnter(int mode) {
    const LockStrip& s = lockStrips[size_t(StripOf(mode))];
    if (s.strip) engine::Tweens::MoveAnchoredY(*s.strip, 35, 0.4f);
    for (auto* r : {s.stripText.get(), s.button.get(), s.background.get()})
        if (r) engine::Tweens::MoveAnchoredY(*r, 0, 0.4f);
}

// Flips the four indicators together so that exactly one way looks chosen. Takes road modes 1 to 4
// only, as the row index is the mode less one.
void GameMode::ShowWay(int mode, bool oneWay) {
    const WayRow& row = wayRows[size_t(mode - 1)];
    SetShown(row.oneWayActive, oneWay);
    SetShown(row.oneWayInactive, !oneWay);
    SetShown(row.twoWayActive, !oneWay);
    SetShown(row.twoWayInactive, oneWay);
}

void GameMode::OneWayButtonAction(int mode) {
    GameManager& gm = *GameManager::instance;
    ShowWay(mode, true);
    gm.oneWay = true;
    // The stored way is 0 for one-way and 1 for two-way; SelectCard reads it when the mode is
    // chosen again.
    gm.lastSelectedWay[size_t(mode)] = 0;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedWay(mode, 0);
}

void GameMode::TwoWayButtonAction(int mode) {
    GameManager& gm = *GameManager::instance;
    // Below the level the tap is refused before anything is written, so the indicators, the flag
    // and the saved way keep their earlier values; the player gets a shaken notice and the lock
    // sound.
    if (CONTROLLER::Get().userCurrentXpLevelProgress < gm.needExpLevelToUnlockTwoWay) {
        if (engine::RectTransform* notice = wayRows[size_t(mode - 1)].notice.get()) RefusalShake(*notice, 4);
        Play(locationLockAudio);
        return;
    }
    gm.oneWay = false;
    ShowWay(mode, false);
    TwoWayTappingForFirstTimeInTheSession();
    Play(buttonClick);
    gm.lastSelectedWay[size_t(mode)] = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedWay(mode, 1);
}

void GameMode::TwoWayTappingForFirstTimeInTheSession() {
    GameManager& gm = *GameManager::instance;
    if (gm.twoWayEndlessTappedAfter5ExpLevel) return;
    // Set before the audio source is looked up, so a missing source also uses up the one
    // announcement. The flag is shared by the road modes, not kept per mode.
    gm.twoWayEndlessTappedAfter5ExpLevel = true;
    engine::AudioSource* voice = SoundManager::instance ? SoundManager::instance->onBoardingVoiceOverAudioSource.get() : nullptr;
    if (!voice) return;
    voiceAudioClip = engine::Resources::Load<engine::AudioClip>(kTwoWayVoice);
    voice->clip = voiceAudioClip;
    voice->Play();
}

void GameMode::FreeRideVoice() {
    GameManager& gm = *GameManager::instance;
    if (gm.userTappedTheFreeRideModeForTheFirstInThatSession) return;
    gm.userTappedTheFreeRideModeForTheFirstInThatSession = true;
    engine::AudioSource* voice = SoundManager::instance ? SoundManager::instance->onBoardingVoiceOverAudioSource.get() : nullptr;
    // Gives way to a voice-over already playing. The flag is set by then, so the free-ride line is
    // skipped for the session rather than played later.
    if (!voice || voice->isPlaying()) return;
    voiceAudioClip = engine::Resources::Load<engine::AudioClip>(kFreeRideVoice);
    voice->clip = voiceAudioClip;
    voice->Play();
}

// Charges the price, clears the mode's lock in the manager and the preferences, then selects the
// card as a tap would. Pass Chase or TimeTrial, the two modes with a strip.
void GameMode::BuyMode(int mode) {
    GameManager& gm = *GameManager::instance;
    const int price = gm.gameModeMoney[size_t(mode)];
    // Having exactly the price is enough: 500 coins against a price of 500 pass and leave 0. The
    // refusal returns before any change.
    if (gm.userCoins < price) {
        if (garage) garage->InsufficientCashPopUp(0, 0);
        return;
    }
    if (fxCanvas) PlayUnlockEffects(*fxCanvas, unlockOverFlow_GO, unlockBlow_GO);
    // The cash and the mode reach the store as one commit.
    engine::PrefsGroup group;
    // The group above lives until the method ends, so the mode and way saved by the card action
    // below fall within it too.
    gm.userCoins -= price;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
    gm.canUpdateUserCoins = true;
    gm.SetPlayerHasUnSyncedProgress(1);
    const LockStrip& strip = lockStrips[size_t(StripOf(mode))];
    SetShown(strip.lockIcon, false);
    SetShown(strip.lockText, false);
    // Must come before the card action: SelectCard sends a mode whose lock is still 1 to
    // SelectLocked, which would shake the card just paid for.
    gm.SetGameModeLockStatus(mode, 0);
    if (PlayerPrefsHandler::instance) {
        PlayerPrefsHandler::instance->SetGamemodeLockStattus(mode, 0);
        PlayerPrefsHandler::instance->SetGameModeTrialStatus(mode, 1);
    }
    if (mode == Chase) ChaseButtonAction();
    else TimeTrialButtonAction();
    // Comes last so that the card action's writes of the selected mode and way are already made.
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

void GameMode::TimeTrialBuyButtonAction() { BuyMode(TimeTrial); }
void GameMode::ChaseModeBuyButtonAction() { BuyMode(Chase); }

void GameMode::GameModePanelSlideIn() {
    if (gameModePanel_Transform) engine::Tweens::MoveAnchoredX(*gameModePanel_Transform, 0, 0.3f);
    if (gameModeText_Transform) engine::Tweens::MoveAnchoredX(*gameModeText_Transform, 0, 0.3f);
    if (garage) {
        // The garage's arrows are switched off while the panel is in front; GameModePanelSlideOut
        // leaves them as they are.
        if (garage->leftArrow_Button) garage->leftArrow_Button->SetInteractable(false);
        if (garage->rightArrow_Button) garage->rightArrow_Button->SetInteractable(false);
    }
}

void GameMode::GameModePanelSlideOut() {
    if (gameModePanel_Transform) engine::Tweens::MoveAnchoredX(*gameModePanel_Transform, kPanelOutX, 0.3f);
    // The title is a child of the panel, so its -250 adds to the panel's own move and it runs
    // slightly ahead.
    if (gameModeText_Transform) engine::Tweens::MoveAnchoredX(*gameModeText_Transform, -250, 0.3f);
}

void GameMode::GameModePanelSlideIn_Out() {
    // SelectCard sets this flag to false, so after a card has been chosen the toggle slides the
    // panel in unless something has set it again.
    if (GameManager::instance->garageSceneFarClip_DotweenControl) GameModePanelSlideOut();
    else GameModePanelSlideIn();
}

// Parts the curtain to the same places BuildClouds parks the bands: indices 0 and 2 go to -2000, 1
// and 3 to 2000.
void GameMode::CloudsSlideOut() {
    for (size_t i = 0; i < clouds.size(); ++i)
        if (clouds[i]) engine::Tweens::MoveAnchoredX(*clouds[i], i % 2 == 0 ? -2000 : 2000, 1);
}

// Closes the curtain: at x 0 each band, 2000 wide, spans -1000 to 1000 and so covers the 1920
// layout. Closing takes 0.7 s, parting 1 s.
void GameMode::CloudsSlideIn() {
    for (const auto& cloud : clouds)
        if (cloud) engine::Tweens::MoveAnchoredX(*cloud, 0, 0.7f);
}

}  // namespace game
