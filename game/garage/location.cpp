/*
 * Drives the garage's location picker: a tap on a location card selects it, and a tap on a buy
 * button pays for it and then selects it. Start finds the shared scene objects, hooks up the
 * buttons and shows the locks. Both kinds of tap end in Select, which records the choice in
 * GameManager and the prefs, restyles the cards and then branches on whether the location is
 * locked. Lock state, prices and coins live in GameManager, so Buy must clear the lock there
 * before it calls Select. The widgets sit in lists indexed by location, and an empty slot is
 * skipped.
 */
#include "game/core/saturating_sum.h"
#include "game/garage/location.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/garage/garage.h"

namespace game {

namespace {

// One row of fixed data per location. The row's position is the location index, so the order must
// match the location constants used as indices.
struct LocationRow {
    const char* label;
    const char* lockedLabel;
    int achievement;              // granted when bought; -1 for none
    const char* firstTapVoice;    // once per run; null for none
};

// The first location uses the same key for both labels, so LabelKey gives "farm_land" for it
// whether or not it is reported as locked.
constexpr LocationRow kLocations[kLocationCount] = {
    {"farm_land", "farm_land", -1, nullptr},
    {"city", "city_locked", 3, nullptr},
    {"mountain_day", "mountain_day_locked", -1, nullptr},
    {"mountain_night", "mountain_night_locked", 15, "Sounds/VoiceOver/OnBoarding/LoveDrivingAtNight"},
    {"snow", "snow_locked", -1, "Sounds/VoiceOver/OnBoarding/SnowTheWhiteDevil"},
};

// Anchored x where a card's reflector stripe rests between sweeps.
constexpr float kStripeHome = -200;

// Returns null both for an index outside the list and for an empty slot, so a caller needs a
// single null test. Show and MoveY accept that null, which lets their calls wrap At directly.
template <class T>
T* At(const Location::PerLocation<T>& list, int i) {
    return i >= 0 && i < kLocationCount ? list[size_t(i)].get() : nullptr;
}

void MoveY(engine::RectTransform* r, float y, float seconds) {
    if (r) engine::Tweens::MoveAnchoredY(*r, y, seconds);
}

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Only the value 1 counts as locked. The index is not checked here and GameManager must already
// exist, so pass a valid location.
bool Locked(int location) { return GameManager::instance->locationLocked[size_t(location)] == 1; }

// The caption's dark backing goes with the lock caption: over an open card it would grey its name.
void ShowCaptionBacking(const Location& picker, int at, bool shown) {
    if (engine::RectTransform* backing = At(picker.lockStatusTextBG_Transform, at)) Show(&backing->gameObject(), shown);
}

}  // namespace

// An index out of range is treated as Snow, so LabelKey(-1, true) returns "snow_locked" instead of
// reading outside the table.
std::string Location::LabelKey(int location, bool locked) {
    if (location < 0 || location >= kLocationCount) location = Snow;
    return locked ? kLocations[location].lockedLabel : kLocations[location].label;
}

// Lookups go by scene path, so renaming one of these objects in the scene breaks its link here.
// Later code tests each result before use, so a missing object costs only its own sound, text or
// panel.
void Location::Start() {
    if (engine::SceneObject* ui = engine::SceneObject::Find("GarageUI")) garageUI = ui->GetComponent<Garage>();
    auto sound = [](const char* path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        return engine::Ref<engine::AudioSource>(o ? o->GetComponent<engine::AudioSource>() : nullptr);
    };
    locationLockAudio = sound("Audios/LockStatus");
    locationUnlockAudio = sound("Audios/UnLockStatus");
    if (engine::SceneObject* o = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text"))
        userMoney_Text = o->GetComponent<engine::Text>();
    ButtonInteract();
    CheckLocationStatus();
}

// Clears every listener on these buttons, including any that other code added to them.
void Location::OnDestroy() {
    for (auto* b : {forest_Button.get(), city_Button.get(), mountainDay_Button.get(), mountainNight_Button.get(),
                    snow_Button.get(), cityBuy_Button.get(), mountaindayBuy_Button.get(), mountainNightBuy_Button.get(),
                    snowBuy_Button.get()})
        if (b) b->onClick.RemoveAllListeners();
}

// Pairs each button with its handler through member pointers, so a new button needs one row here
// and an entry in OnDestroy. Calling this twice would add a second listener to each button, and
// one tap would then run its handler twice.
void Location::ButtonInteract() {
    struct Listener {
        engine::Ref<engine::Button> Location::*button;
        void (Location::*handler)();
    };
    static constexpr Listener kListeners[] = {
        {&Location::forest_Button, &Location::ForestButtonAction},
        {&Location::city_Button, &Location::CityButtonAction},
        {&Location::mountainDay_Button, &Location::MountainDayButtonAction},
        {&Location::mountainNight_Button, &Location::MountainNightButtonAction},
        {&Location::snow_Button, &Location::SnowButtonAction},
        {&Location::cityBuy_Button, &Location::CityLocationBuyButtonAction},
        {&Location::mountaindayBuy_Button, &Location::MountainDayLocationBuyButtonACtion},
        {&Location::mountainNightBuy_Button, &Location::MountainNightLocationBuyButtonACtion},
        {&Location::snowBuy_Button, &Location::SnowLocationBuyButtonACtion},
    };
    // The listeners capture this Ref by value and test it before each call, so a click does
    // nothing once the Ref is empty.
    engine::Ref<Location> self(this);
    for (const Listener& l : kListeners)
        if (engine::Button* b = (this->*l.button).get())
            b->onClick.AddListener([self, handler = l.handler] {
                if (self) (self.get()->*handler)();
            });
}

// Starts at City because the first location has no lock display to update.
void Location::CheckLocationStatus() {
    for (int at = City; at < kLocationCount; ++at) {
        Show(At(lockStatus_GO, at), Locked(at));
        Show(At(lockStatusText_GO, at), Locked(at));
        ShowCaptionBacking(*this, at, Locked(at));
    }
}

void Location::ForestButtonAction() { Select(Green); }
void Location::CityButtonAction() { Select(City); }
void Location::MountainDayButtonAction() { Select(MountainDay); }
void Location::MountainNightButtonAction() { Select(MountainNight); }
void Location::SnowButtonAction() { Select(Snow); }

// Common path for card taps and finished purchases. The selection is stored in gm and
// currentSelectedObject before ReflectorSelectionStroke runs, because that method reads both: one
// for the lock state, the other for the chosen card.
void Location::Select(int at) {
    GameManager& gm = *GameManager::instance;
    gm.garageSceneFarClip_DotweenControl = false;
    if (garageUI) garageUI->SceneInformationPanelSlideInOut();
    gm.userLastSelectedLocation = at;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedLocation(at);
    currentSelectedObject = at;
    if (at == Green) gm.nightMode = 0;
    ReflectorSelectionStroke();
    if (Locked(at)) {
        if (DynamicLocalizationKey* caption = At(lockStatusText_TextKey, at)) {
            // The price goes in before the key that selects the caption's text.
            caption->SetStringGrouped(gm.locationMoney[size_t(at)]);
            caption->SetKeyForText("unlock_cc");
        }
        // Puts the other cards back to rest: normal scale, buy button and lock caption moved off,
        // stripe home. The chosen card is skipped because ReflectorSelectionStroke has just
        // started moving its parts into view.
        for (int other = 0; other < kLocationCount; ++other) {
            if (other == at) continue;
            if (engine::RectTransform* b = At(button_Transform, other)) engine::Tweens::Scale(*b, 1, 0.3f);
            MoveY(At(buyButton_Transform, other), -100, 0.4f);
            MoveY(At(LockStatusTransform, other), 0, 0.3f);
            MoveY(At(lockStatusText_Transform, other), -150, 0.3f);
            if (engine::RectTransform* stripe = At(reflector_Image_Transform, other))
                stripe->SetAnchoredPosition({kStripeHome, stripe->anchoredPosition().y});
        }
        // A locked location shows no score, so the captions of all cards are blanked, the chosen
        // one included.
        for (auto& caption : highScore_Key)
            if (caption) caption->SetKeyForText("empty");
        if (locationLockAudio) locationLockAudio->Play();
    } else {
        LocationBuyButtonPanelExit();
        LocationCommonStatusForLock();
        if ((at == City || at == MountainNight) && next_Button) next_Button->SetInteractable(true);
        if (engine::RectTransform* b = At(button_Transform, at)) b->SetAsLastSibling();
        for (int other = 0; other < kLocationCount; ++other) {
            if (other == at) continue;
            if (engine::RectTransform* b = At(button_Transform, other)) engine::Tweens::Scale(*b, 1, 0.3f);
            if (engine::RectTransform* stripe = At(reflector_Image_Transform, other))
                stripe->SetAnchoredPosition({kStripeHome, stripe->anchoredPosition().y});
        }
        // Sweeps the stripe towards x 750 twice. Restart begins the second pass from the starting
        // x again instead of sliding back.
        if (engine::RectTransform* stripe = At(reflector_Image_Transform, at))
            engine::Tweens::MoveAnchoredX(*stripe, 750, 1.6f).SetLoops(2, engine::LoopType::Restart);
        if (locationUnlockAudio) locationUnlockAudio->Play();
        gm.nightMode = 0;
        ShowHighScore(at);
    }
    if (garageUI) garageUI->LongestDistanceOneWayTwoWay();
    // Must come after the branch above, which sets nightMode to 0 for an unlocked location.
    // MountainNight therefore ends with 1 whether it is locked or not.
    if (at == MountainNight) gm.nightMode = 1;
    PlayFirstTapVoice(at);
}

// Blanks the other cards in every game mode, but writes a score only in Endless. The one-way or
// two-way table is picked by gm.oneWay; a score of 0 or less shows the "yet_to_race_cc" text
// instead of a number.
void Location::ShowHighScore(int at) {
    const GameManager& gm = *GameManager::instance;
    for (int other = 0; other < kLocationCount; ++other)
        if (other != at)
            if (DynamicLocalizationKey* caption = At(highScore_Key, other)) caption->SetKeyForText("empty");
    if (gm.userLastSelectedGameMode != Endless) return;
    DynamicLocalizationKey* caption = At(highScore_Key, at);
    if (!caption) return;
    const int score = gm.oneWay ? gm.newHighScoreOneWayForEndless[size_t(at)] : gm.newHighScoreTwoWayForEndless[size_t(at)];
    if (score > 0) {
        caption->intValues = score;
        caption->SetKeyForText("highscore_cc");
    } else {
        caption->SetKeyForText("yet_to_race_cc");
    }
}

// Only MountainNight and Snow have a flag here, and they are also the only rows with a clip path,
// so the load below never gets a null path. A new voiced location needs both.
void Location::PlayFirstTapVoice(int at) {
    GameManager& gm = *GameManager::instance;
    bool* tapped = at == MountainNight ? &gm.userTappedTheNightLocationForTheFirstInThatSession
                   : at == Snow        ? &gm.userTappedTheSnowLocationForTheFirstInThatSession
                                       : nullptr;
    // The flag is set before the audio source is checked. If another voice-over is playing at the
    // first tap, this one is skipped for good in this run, not postponed.
    if (!tapped || *tapped) return;
    *tapped = true;
    SoundManager* sound = SoundManager::instance.get();
    if (!sound || !sound->onBoardingVoiceOverAudioSource || sound->onBoardingVoiceOverAudioSource->isPlaying()) return;
    voiceOverAudioClip = engine::Resources::Load<engine::AudioClip>(kLocations[at].firstTapVoice);
    sound->onBoardingVoiceOverAudioSource->clip = voiceOverAudioClip;
    sound->onBoardingVoiceOverAudioSource->Play();
}

// Gives each card one of three looks: chosen and locked, chosen and open, or not chosen. The lock
// state is read once, for the last selected location, so it applies only to the chosen card.
void Location::ReflectorSelectionStroke() {
    const bool locked = Locked(GameManager::instance->userLastSelectedLocation);
    for (int i = 0; i < kLocationCount; ++i) {
        engine::Image* stroke = At(selectionStroke_Image, i);
        engine::Image* reflector = At(reflector_Image, i);
        const bool chosen = i == currentSelectedObject;
        if (chosen && locked) {
            Show(At(cashBonus, i), true);
            Show(At(cashBonusText_GO, i), true);
            if (engine::RectTransform* b = At(button_Transform, i))
                engine::Tweens::ShakeAnchored(*b, 0.5f, {10, 10}, 14, 10, true, true);
            // Brings the lock parts into view: the caption and buy button rise to y 0, from the
            // -150 and -100 where they are parked when not in use.
            MoveY(At(LockStatusTransform, i), 35, 0.4f);
            MoveY(At(lockStatusText_Transform, i), 0, 0.4f);
            MoveY(At(buyButton_Transform, i), 0, 0.4f);
            MoveY(At(lockStatusTextBG_Transform, i), 0, 0.4f);
        } else if (chosen) {
            if (engine::RectTransform* b = At(button_Transform, i)) {
                // The scale is set at once, before the punch, so the punch plays around 1.1.
                // Select later tweens the card back to 1 when another is chosen.
                b->SetLocalScale({1.1f, 1.1f, 1.1f});
                engine::Tweens::PunchScale(*b, {0.1f, 0.1f, 0.1f}, 0.4f, 1, 0.1f);
            }
            Show(At(cashBonus, i), false);
            Show(At(cashBonusText_GO, i), false);
            if (stroke) engine::Tweens::Fade(*stroke, 1, 0.5f);
            if (reflector) engine::Tweens::Fade(*reflector, 0.5f, 0.5f);
            MoveY(At(lockStatusTextBG_Transform, i), -101, 0.4f);
        } else {
            if (stroke) engine::Tweens::Fade(*stroke, 0, 0.5f);
            if (reflector) engine::Tweens::Fade(*reflector, 0, 0.5f);
            Show(At(cashBonus, i), true);
            Show(At(cashBonusText_GO, i), true);
            MoveY(At(lockStatusTextBG_Transform, i), -101, 0.4f);
        }
    }
}

void Location::LocationCommonStatusForLock() {
    for (int at = City; at < kLocationCount; ++at) {
        MoveY(At(LockStatusTransform, at), 0, 0.3f);
        MoveY(At(lockStatusText_Transform, at), -150, 0.3f);
    }
}

void Location::LocationBuyButtonPanelExit() {
    for (int at = City; at < kLocationCount; ++at) MoveY(At(buyButton_Transform, at), -100, 0.4f);
}

void Location::CityLocationBuyButtonAction() { Buy(City); }
void Location::MountainDayLocationBuyButtonACtion() { Buy(MountainDay); }
void Location::MountainNightLocationBuyButtonACtion() { Buy(MountainNight); }
void Location::SnowLocationBuyButtonACtion() { Buy(Snow); }

// Coins are compared first, so a player who is short gets the pop-up and nothing changes. An exact
// match is enough: with a price of 500, 500 coins buy it and 499 do not.
void Location::Buy(int at) {
    GameManager& gm = *GameManager::instance;
    const int price = gm.locationMoney[size_t(at)];
    if (gm.userCoins < price) {
        if (garageUI) garageUI->InsufficientCashPopUp(0, 0);
        return;
    }
    // Stops a second tap from charging again for a location already bought. Both early returns
    // come before the group is opened and before any cash is spent.
    if (!Locked(at)) return;
    // The cash and what it bought reach the store as one commit.
    engine::PrefsGroup group;
    CommonBuyParticlesEffects();
    if (garageUI) garageUI->SpendCash(price);
    // Read after SpendCash so that the text shows the balance left after the purchase.
    if (userMoney_Text) userMoney_Text->text = engine::Localization::Get().Grouped(gm.userCoins);
    if (at == MountainNight) {
        SoundManager* sound = SoundManager::instance.get();
        if (sound && sound->onBoardingVoiceOverAudioSource) {
            voiceOverAudioClip =
                engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/OnBoarding/NightDriveIsAboutCommunicatingWithLights");
            sound->onBoardingVoiceOverAudioSource->clip = voiceOverAudioClip;
            sound->onBoardingVoiceOverAudioSource->Play();
        }
    }
    if (kLocations[at].achievement >= 0) Garage::UnlockAchievement(kLocations[at].achievement);
    Show(At(lockStatus_GO, at), false);
    Show(At(lockStatusText_GO, at), false);
    ShowCaptionBacking(*this, at, false);
    // The lock is cleared in GameManager before Select, which would otherwise take its locked
    // branch and offer the location for sale again.
    gm.SetLocationLockStatus(at, 0);
    if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get()) {
        prefs->SetLocationLockStatus(at, 0);
        prefs->SetLocationTrialStatus(at, 1);
    }
    AllLocationUnlocked();
    MoveY(At(LockStatusTransform, at), 35, 0.4f);
    MoveY(At(lockStatusText_Transform, at), 0, 0.4f);
    Select(at);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

// Counts one more purchase, so it must run once per location bought. With four locations for sale,
// City to Snow, the fourth purchase takes the count from 3 to 4 and passes the test. The
// achievement status keeps the award from being repeated once it is no longer 0.
void Location::AllLocationUnlocked() {
    GameManager& gm = *GameManager::instance;
    gm.locationUnlockedCount = SaturatingAdd(gm.locationUnlockedCount, 1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetTotaNumberOfLocationUnlocked(gm.locationUnlockedCount);
    if (gm.locationUnlockedCount >= 4 && gm.achievementLockStatusArray[19] == 0) {
        gm.allLocationUnlocked = true;
        Garage::UnlockAchievement(19);
    }
}

// Creates both effects under the given canvas and hands each new object back through the caller's
// Ref. If a template fails to load, its Ref is left as it was and the other effect still plays.
void PlayUnlockEffects(engine::Transform& fxCanvas, engine::Ref<engine::SceneObject>& overflow,
                       engine::Ref<engine::SceneObject>& blow) {
    struct Effect {
        const char* path;
        const char* name;
        engine::Vector3 at;
        engine::Ref<engine::SceneObject>* kept;
    };
    // Each row points at the Ref that receives its object, so the loop needs no case for which
    // effect it is handling.
    const Effect effects[] = {
        {"UIElements/GameLocationUnlockOverFlow_Particles", "GameLocationUnlockOverFlow_Particles02", {0, 522, 20},
         &overflow},
        {"UIElements/GameLocationUnlockBlow_Particles", "GameLocationUnlockBlow_Particles01", {-765, -344, -8}, &blow},
    };
    for (const Effect& e : effects) {
        const engine::Template* effect = engine::Resources::LoadTemplate(e.path);
        if (!effect) continue;
        engine::SceneObject* o = engine::Instantiate(*effect, &fxCanvas);
        o->SetName(e.name);
        o->transform().SetLocalPosition(e.at);
        o->transform().SetLocalScale({1, 1, 1});
        *e.kept = o;
        if (auto* particles = o->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
}

void Location::CommonBuyParticlesEffects() {
    if (fxCanvas) PlayUnlockEffects(*fxCanvas, GameModeUnlockOverFlow_GO, GameModeUnlockBlow_GO);
}

// Moves the whole panel sideways to x 3000; the object stays active.
void Location::LocationSceneSlideOut() {
    if (locationPanel_Transform) engine::Tweens::MoveAnchoredX(*locationPanel_Transform, 3000, 0.3f);
}

void Location::SceneLocationInformationTextSlideOut() {}

}  // namespace game
