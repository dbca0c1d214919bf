// Car upgrades: the three stat bars, the upgrade panel with its pips and prices, buying a
// level and the upgrade achievements.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage.h"
#include "game/garage/garage_stat_row.h"

namespace game {

namespace {

// Levels run from 0 to 5, and the price at index `level` buys the next one, so the prices in use
// are at 0 to 4.
constexpr int kMaxLevel = 5;
const engine::Color kMaxedGrey{0.6603f, 0.6603f, 0.6603f, 1};
const engine::Color kBuyAmber{1, 0.7568f, 0.2431f, 1};
const engine::Color kSelectedOrange{0.937255f, 0.6745098f, 0.1607843f, 1};
// Both glows share one colour and differ only in alpha, so switching between them changes
// visibility and not hue.
const engine::Color kMaxedGlowShown{7.99f, 5.86f, 1.5f, 1}, kMaxedGlowHidden{7.99f, 5.86f, 1.5f, 0};

// Reads the levels held by GameManager, not the Garage's own copies, so after a purchase it gives
// the new answer only once the row's setLevel has run. The car index is not checked here; callers
// must pass a valid one.
bool FullyUpgraded(const GameManager& gm, int car) {
    return gm.currentSpeedUpgradLevel[size_t(car)] == kMaxLevel && gm.currentHandlingUpgradLevel[size_t(car)] == kMaxLevel &&
           gm.currentBrakeUpgradLevel[size_t(car)] == kMaxLevel;
}

}  // namespace


// Each row ties one stat to its fields and setters through member pointers, which lets one set of
// methods serve all three stats. The values are matched to StatRow by position, so a new field
// must be added at the same place in every row. The order speed, handling, brake is relied on by
// the wrappers below, which pick rows by index. The rows live as long as the program, and tween
// callbacks keep pointers to them.
const Garage::StatRow kGarageStats[3] = {
    {&Garage::speedUpgradeLevel, &GameManager::currentSpeedUpgradLevel, &GameManager::initSpeedPercentage,
     &GameManager::speedPercentage, &GameManager::maxSpeedPercentage, &GameManager::carSpeedMoney,
     &GameManager::SetCarSpeedPercentage, &GameManager::SetCarCurrentSpeedLvl,
     &PlayerPrefsHandler::SetCarSpeedPercentage, &PlayerPrefsHandler::SetCarSpeedUpgradeLevel, &Garage::carSpeedSlider,
     &Garage::speedSliderBGimage, &Garage::speedMaxLimit, 0.5f, &Garage::upgradeSpeed_Btn, &Garage::speedUpgrade_Image,
     &Garage::speedTick, &Garage::speedCashIcon, &Garage::speedUpgradeCoin_Txt, &Garage::speedUpgradeCoin_TxtKey,
     &Garage::crSpeedLvl_Txt, &Garage::speedUpgradeLevel_Selected, &Garage::speedUpgradeLevel_Deselected, true,
     &Garage::upgradeSpeedFlare, &Garage::speedIcon_Flare_Image, &Garage::speedIcon_Flare_Transform,
     &Garage::speedIcon_Flare_Transform_Origin, &Garage::speedIcon_Position, &Garage::speedIconReflectionImage_Transform,
     &Garage::speedTextReflectionImage_Transform},
    {&Garage::handlingUpgradeLevel, &GameManager::currentHandlingUpgradLevel, &GameManager::initHandlingPercentage,
     &GameManager::handlingPercentage, &GameManager::maxHandlingPercentage, &GameManager::carHandlingMoney,
     &GameManager::SetCarHandlingPercentage, &GameManager::SetCarCurrentHandlingLevel,
     &PlayerPrefsHandler::SetCarHandlingPercentage, &PlayerPrefsHandler::SetCarSpeedHandlingUpgradeLevel,
     &Garage::carHandlingSlider, &Garage::handlingSliderBGimage, &Garage::handlingMaxLimit, 0.75f,
     &Garage::upgradeHandling_Btn, &Garage::handlingUpgrade_Image, &Garage::handlingTick, &Garage::handlingCashIcon,
     &Garage::handlingUpgradeCoin_Txt, &Garage::handlingUpgradeCoin_TxtKey, &Garage::crHandlingLvl_Txt,
     &Garage::handlingUpgradeLevel_Selected, &Garage::handlingUpgradeLevel_Deselected, false,
     &Garage::upgradeHandlingFlare, &Garage::handling_Flare_Image, &Garage::handling_Flare_Transform,
     &Garage::handling_Flare_Transform_Origin, &Garage::handlingIcon_Position, &Garage::handlingIconReflectionImage_Transform,
     &Garage::handlingTextReflectionImage_Transform},
    {&Garage::brakeUpgradeLevel, &GameManager::currentBrakeUpgradLevel, &GameManager::initBrakePercentage,
     &GameManager::brakePercentage, &GameManager::maxBrakePercentage, &GameManager::carBrakeMoney,
     &GameManager::SetCarBrakePercentage, &GameManager::SetCarCurrentBrakeLevel,
     &PlayerPrefsHandler::SetCarBrakePercentage, &PlayerPrefsHandler::SetCarSpeedBrakeUpgradeLevel,
     &Garage::carBrakeSlider, &Garage::brakeSliderBGimage, &Garage::brakeMaxLimit, 0.75f, &Garage::upgradeBrake_Btn,
     &Garage::brakeUpgrade_Image, &Garage::brakeTick, &Garage::brakeCashIcon, &Garage::brakeUpgradeCoin_Txt,
     &Garage::brakeUpgradeCoin_TxtKey, &Garage::crBrakeLvl_Txt, &Garage::brakeUpgradeLevel_Selected,
     &Garage::brakeUpgradeLevel_Deselected, false,
     &Garage::upgradeBrakeFlare, &Garage::brake_Flare_Image, &Garage::brake_Flare_Transform,
     &Garage::brake_Flare_Transform_Origin, &Garage::brakeIcon_Position, &Garage::brakeIconReflectionImage_Transform,
     &Garage::brakeTextReflectionImage_Transform},
};

void Garage::SpeedUpgradeFlareEffect() { UpgradeFlareEffect(kGarageStats[0]); }
void Garage::HandlingUpgradeFlareEffect() { UpgradeFlareEffect(kGarageStats[1]); }
void Garage::BrakeUpgradeFlareEffect() { UpgradeFlareEffect(kGarageStats[2]); }

// These three charge for the level; the UpgradeAction wrappers after them grant one without taking
// cash or checking the top level.
void Garage::CarSpeedUpgrade() { BuyLevel(kGarageStats[0]); }
void Garage::CarHandlingUpgrade() { BuyLevel(kGarageStats[1]); }
void Garage::CarBrakeUpgrade() { BuyLevel(kGarageStats[2]); }
void Garage::SpeedUpgradeAction() { UpgradeAction(kGarageStats[0]); }
void Garage::HandlingUpgradeAction() { UpgradeAction(kGarageStats[1]); }
void Garage::BrakeUpgradeAction() { UpgradeAction(kGarageStats[2]); }

// Charges for the next level of one stat, then hands over to UpgradeAction. The level comes from
// the Garage's own copy, so ShowStatBar or CarUpgradeLevel must have loaded it for the selected
// car first.
void Garage::BuyLevel(const StatRow& row) {
    GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    const int level = this->*row.level;
    // At the top level there is no next price to pay.
    if (level < 0 || level >= kMaxLevel) return;
    // The cash and the new level reach the store as one commit.
    engine::PrefsGroup group;
    // The base price is multiplied by the car's position counted from one: at level 2, the car at
    // index 3 pays cost[2] * 4. A refusal from SpendCash returns before anything about the car has
    // changed.
    if (!SpendCash((gm.*row.cost)[size_t(level)] * (n + 1))) return;
    UpgradeAction(row);
}

// Applies one level without charging: it raises the stat, stores it, starts the animations and
// then checks achievements. The level must be below kMaxLevel on entry, since only BuyLevel checks
// that. The order matters, because the later calls read back from GameManager what the earlier
// ones set.
void Garage::UpgradeAction(const StatRow& row) {
    GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    // Opened here as well as in BuyLevel because the action wrappers call this method directly,
    // and the percentage and level should still be grouped.
    engine::PrefsGroup group;
    if (upgrade) upgrade->Play();
    CarUnlockedItemsCount();
    FirstCarUpgradeOfUserCar();
    // Only the speed row flashes and turns its large flare at once; the other rows wait for
    // UpgradeFlareEffect at the end of the bar's run. The callbacks hold Refs and test them, as
    // the image may be gone by the time a tween ends.
    if (engine::Image* flare = (this->*row.largeFlare).get(); flare && row.speed) {
        engine::Ref<engine::Image> big(flare);
        engine::Tweens::Fade(*flare, 1, 0.75f).OnComplete([big] {
            if (big) engine::Tweens::Fade(*big, 0, 0.5f);
        });
        engine::Ref<engine::Transform> turn(&flare->transform());
        engine::Tweens::RotateLocal(flare->transform(), {0, 0, 180}, 1.75f).OnComplete([turn] {
            if (turn) engine::Tweens::RotateLocal(*turn, {0, 0, 0}, 1.75f);
        });
    }
    // The step is a quarter of the whole span from initial to maximum, not of what remains, so
    // each level adds the same amount. With init 40, max 80 and now 50, the step is 10 and the new
    // value 60.
    const float percentage =
        (gm.*row.now)[size_t(n)] + 0.25f * ((gm.*row.max)[size_t(n)] - (gm.*row.init)[size_t(n)]);
    (gm.*row.setPercentage)(n, percentage);
    PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get();
    if (prefs) (prefs->*row.storePercentage)(n, percentage);
    FlyUpgradeFlare(row, percentage);
    // A reference to the Garage's own field, so the increment is at once visible to the other
    // methods. GameManager must be given the same level before CarUpgradeLevel runs below, because
    // that copies GameManager's level back over this field.
    int& level = this->*row.level;
    ++level;
    if (prefs) (prefs->*row.storeLevel)(n, level);
    (gm.*row.setLevel)(n, level);
    // Comes after setPercentage because the text is worked out from GameManager's speed
    // percentage.
    if (row.speed) ShowSpeedText();
    ShowStatButton(row, level);
    CarUpgradeLevel();
    // Both checks need GameManager's new level, or the purchase that completes a car would go
    // unnoticed.
    MaxOutAnyThreeCars();
    LookForParticularCarFullUpgrade();
    if (prefs) prefs->SaveGameDataToConstants();
}

namespace {

// Local positions are relative to the object's own parent, so comparing two of them makes sense
// only when their parents line up.
engine::Vector2 LocalXY(const engine::RectTransform& r) {
    const engine::Vector3 p = r.localPosition();
    return {p.x, p.y};
}

}  // namespace

// Plays the purchase as a chain in which each step starts the next: the small flare flies to the
// stat's icon for 0.6 s, fades for 0.1 s and jumps home, then the bar slides for 0.75 s and
// UpgradeFlareEffect follows. The callbacks outlive this call, so they hold the Garage through a
// Ref and look its parts up again each time.
void Garage::FlyUpgradeFlare(const StatRow& row, float percentage) {
    engine::Image* flare = (this->*row.flare).get();
    engine::RectTransform* flight = (this->*row.flareTransform).get();
    const engine::RectTransform* icon = (this->*row.icon).get();
    engine::Ref<Garage> self(this);
    // A pointer to the row is kept past the end of this call, so the row must be one of the static
    // kGarageStats entries; a temporary would dangle.
    const StatRow* stat = &row;
    auto runBar = [self, stat, percentage] {
        if (!self) return;
        engine::Slider* bar = (self.get()->*stat->bar).get();
        if (!bar) return;
        engine::Tweens::SlideValue(*bar, percentage, 0.75f).OnComplete([self, stat] {
            if (self) self->UpgradeFlareEffect(*stat);
        });
    };
    // Without the parts for the flight, the bar still moves to the new value, just with no delay.
    if (!flare || !flight || !icon) {
        runBar();
        return;
    }
    // The previous flight ended with the flare faded out, so it has to be made visible again
    // first.
    flare->color.a = 1;
    engine::Tweens::MoveAnchored(*flight, LocalXY(*icon), 0.6f).OnComplete([self, stat, runBar] {
        if (!self) return;
        engine::Image* image = (self.get()->*stat->flare).get();
        if (!image) return;
        engine::Tweens::Fade(*image, 0, 0.1f).OnComplete([self, stat, runBar] {
            if (!self) return;
            engine::RectTransform* back = (self.get()->*stat->flareTransform).get();
            const engine::RectTransform* home = (self.get()->*stat->flareOrigin).get();
            // The flare goes home only after fading out, so the jump is not seen and the next
            // flight starts from its origin.
            if (back && home) back->SetAnchoredPosition(LocalXY(*home));
            runBar();
        });
    });
}

// The closing flourish of an upgrade: the large flare fades in and out while two reflections sweep
// across. Any missing image is skipped on its own and the rest still play.
void Garage::UpgradeFlareEffect(const StatRow& row) {
    if (engine::Image* flare = (this->*row.largeFlare).get()) {
        engine::Ref<engine::Image> big(flare);
        engine::Tweens::Fade(*flare, 1, 0.75f).OnComplete([big] {
            if (big) engine::Tweens::Fade(*big, 0, 0.5f);
        });
    }
    // Each sweep runs three times from its start, then rests left of its button.
    const struct {
        engine::RectTransform* sweep;
        float end, rest;
    } sweeps[] = {{(this->*row.iconReflection).get(), 58, -66}, {(this->*row.textReflection).get(), 84, -86}};
    for (const auto& s : sweeps) {
        if (!s.sweep) continue;
        engine::Ref<engine::RectTransform> sweep(s.sweep);
        const float rest = s.rest;
        // Three loops of 1.2 s take 3.6 s and finish at the end position, so the callback must put
        // the sweep back at its rest position, keeping its y. The next call then starts from
        // there.
        engine::Tweens::MoveAnchoredX(*s.sweep, s.end, 1.2f).SetLoops(3, engine::LoopType::Restart).OnComplete([sweep, rest] {
            if (sweep) sweep->SetAnchoredPosition({rest, sweep->anchoredPosition().y});
        });
    }
}

// Shows the selected car's speed on its mesh text, in miles or kilometres by the player's setting.
// A percentage of 50 gives 50 * 4.4 = 220 km/h before any conversion.
void Garage::ShowSpeedText() {
    GameManager& gm = *GameManager::instance;
    if (!carSettings || !carSettings->carSpeedMeshKey) return;
    const float kmh = gm.speedPercentage[size_t(selectedCarIndex)] * 4.4f;
    DynamicLocalizationKey& key = *carSettings->carSpeedMeshKey;
    key.SetStringFixed(gm.speedInMiles ? gm.ChangeKmToMiles(kmh) : kmh, 1);
    key.SetKeyForText(gm.speedInMiles ? "car_speed_mph" : "car_speed_kph");
}

// Puts the buy button into one of two states: below the top level it shows the cash icon and next
// price, at the top the tick and the max label. Each part is optional and handled separately.
void Garage::ShowStatButton(const StatRow& row, int level) {
    const GameManager& gm = *GameManager::instance;
    engine::Button* buy = (this->*row.buy).get();
    engine::Image* image = (this->*row.buyImage).get();
    engine::Text* price = (this->*row.price).get();
    DynamicLocalizationKey* maxLabel = (this->*row.maxLabel).get();
    const bool maxed = level >= kMaxLevel;
    // True only when the button's state is out of date, for example still interactable at level 5.
    // A button that already matches is left alone, so its colour tween does not restart on every
    // refresh.
    if (buy && buy->interactable() == maxed) {
        buy->SetInteractable(!maxed);
        if (image) engine::Tweens::ColorTo(*image, maxed ? kMaxedGrey : kBuyAmber, 0.3f);
    }
    if (engine::SceneObject* tick = (this->*row.tick).get()) tick->SetActive(maxed);
    if (engine::SceneObject* cash = (this->*row.cashIcon).get()) cash->SetActive(!maxed);
    if (price) {
        price->gameObject().SetActive(!maxed);
        // Must stay the same sum as in BuyLevel, or the player would be charged a different price
        // from the one shown. It is skipped at the top level, where no next price exists.
        if (!maxed) price->text = std::to_string((gm.*row.cost)[size_t(level)] * (selectedCarIndex + 1));
    }
    if (maxLabel) {
        maxLabel->gameObject().SetActive(maxed);
        if (maxed) maxLabel->SetKeyForText("max_out");
    }
    // The 5 is written out here, so it has to be changed together with kMaxLevel.
    if (engine::Text* levelText = (this->*row.levelText).get()) levelText->text = std::to_string(level) + " /5";
}

// Loads one stat of the selected car into the screen: the limit marker, the level, the bar and the
// buy button. With animate false the bar takes its value at once.
void Garage::ShowStatBar(const StatRow& row, bool animate) {
    const GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    if (engine::RectTransform* marker = (this->*row.maxMarker).get()) {
        const engine::RectTransform* background = (this->*row.barBackground).get();
        const float width = background ? background->sizeDelta().x : 0;
        // Treats the maximum as a percentage of the bar's width: a 300 wide background and a
        // maximum of 80 put the marker at 240. With no background the width is 0 and the marker
        // goes to 0.
        engine::Tweens::MoveAnchoredX(*marker, width / 100 * (gm.*row.max)[size_t(n)], row.markerSeconds);
    }
    // This copy is what BuyLevel later prices and checks, so it must be refreshed whenever the
    // selected car changes.
    this->*row.level = (gm.*row.levels)[size_t(n)];
    if (engine::Slider* bar = (this->*row.bar).get()) {
        // Starting from zero makes the animated bar fill from empty rather than slide from the
        // previous car's value.
        bar->SetValue(0);
        if (animate) engine::Tweens::SlideValue(*bar, (gm.*row.now)[size_t(n)], 0.75f);
        else bar->SetValue((gm.*row.now)[size_t(n)]);
    }
    ShowStatButton(row, this->*row.level);
}

void Garage::CarPropertiesSlider() {
    for (const StatRow& row : kGarageStats) ShowStatBar(row, true);
}

// Lights the pips below the level: level 3 lights indexes 0 to 2. When the new level may be lower
// than what is displayed, call CarUpgradeLevelReset first.
void Garage::ShowPips(const StatRow& row, int level) {
    // Pips above the level are left as they are.
    for (int i = 0; i < level && i < kMaxLevel; ++i) {
        if (auto& on = (this->*row.pipsOn)[size_t(i)]) on->SetActive(true);
        if (auto& off = (this->*row.pipsOff)[size_t(i)]) off->SetActive(false);
    }
}

// Reloads all three levels from GameManager for the selected car, overwriting the Garage's copies,
// and lights their pips.
void Garage::CarUpgradeLevel() {
    const GameManager& gm = *GameManager::instance;
    for (const StatRow& row : kGarageStats) {
        this->*row.level = (gm.*row.levels)[size_t(selectedCarIndex)];
        ShowPips(row, this->*row.level);
    }
}

// Clears the pips only; the level fields keep their values, so CarUpgradeLevel can light the right
// ones again.
void Garage::CarUpgradeLevelReset() {
    for (const StatRow& row : kGarageStats)
        for (int i = 0; i < kMaxLevel; ++i) {
            if (auto& on = (this->*row.pipsOn)[size_t(i)]) on->SetActive(false);
            if (auto& off = (this->*row.pipsOff)[size_t(i)]) off->SetActive(true);
        }
}

// Adds one item to the selected car's count, stores it, and then recounts the completed cars. The
// addition saturates, so a count at its limit stays there instead of wrapping round.
void Garage::CarUnlockedItemsCount() {
    GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    gm.carUnlockedItemsCount[size_t(n)] = SaturatingAdd(gm.carUnlockedItemsCount[size_t(n)], 1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUnlockedCarCount(n, gm.carUnlockedItemsCount[size_t(n)]);
    constexpr int kEverythingBought = 40;
    constexpr int kLastCounted = 11;
    carFullyUnlocked = 0;
    // Counts completed cars from index 0 and stops at the first one short of 40: counts of 40, 41,
    // 12, 40 give 2. The bound is tested before the array is read, so the loop ends at 12 without
    // reading that entry. Only a full run of twelve can reach the achievement below.
    while (carFullyUnlocked <= kLastCounted && gm.carUnlockedItemsCount[size_t(carFullyUnlocked)] >= kEverythingBought)
        ++carFullyUnlocked;
    if (carFullyUnlocked > kLastCounted && gm.gameModeLocked[Chase] == 0) UnlockAchievement(30);
}

// Called on every upgrade, not just the first, so UnlockAchievement has to accept repeats.
void Garage::FirstCarUpgradeOfUserCar() { UnlockAchievement(2); }

// Counts a car when an upgrade completes it, and unlocks on the third. It does not remember which
// cars were counted, so it must run only right after a level is gained; calling it on a mere
// refresh would count the same car again. A nonzero entry 17 ends the counting.
void Garage::MaxOutAnyThreeCars() {
    GameManager& gm = *GameManager::instance;
    if (gm.achievementLockStatusArray[17] != 0 || !FullyUpgraded(gm, selectedCarIndex)) return;
    gm.maxOutCarsCount = SaturatingAdd(gm.maxOutCarsCount, 1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetIsMaxOutAnyThreeCarsCount(gm.maxOutCarsCount);
    if (gm.maxOutCarsCount > 2) UnlockAchievement(17);
}

void Garage::LookForParticularCarFullUpgrade() {
    const GameManager& gm = *GameManager::instance;
    if (!FullyUpgraded(gm, selectedCarIndex)) return;
    SoundManager* sound = SoundManager::instance.get();
    // The line is played only when the voice-over source is idle, so it never cuts off one already
    // playing there.
    if (sound && sound->onBoardingVoiceOverAudioSource && !sound->onBoardingVoiceOverAudioSource->isPlaying()) {
        sound->onBoardingVoiceOverAudioSource->clip =
            engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/OnBoarding/OurGearsArePackedAndReadyToGo");
        sound->onBoardingVoiceOverAudioSource->Play();
    }
    LookForCarMaxedEffect();
}

// Dresses the name and speed texts of a fully upgraded car. It makes its own check of the levels,
// so it can also be called without an upgrade having just happened.
void Garage::LookForCarMaxedEffect() {
    const GameManager& gm = *GameManager::instance;
    if (!carSettings || !FullyUpgraded(gm, selectedCarIndex)) return;
    engine::TextMesh* texts[2] = {carSettings->carNameMesh.get(), carSettings->carSpeedMesh.get()};
    if (gm.userCarNameFireEffect && texts[0]) {
        // The name's own material is kept as the first of the two, with the effect layered after
        // it; the speed text receives the same pair. The effect material is stored because
        // TintCarMaxedGlow recolours it later.
        carName_Mat = texts[0]->sharedMaterial();
        carMaxEffect_Mat = engine::Resources::Load<engine::Material>("CarMax_Mat/Mesh_MeshEffect");
        for (engine::TextMesh* text : texts)
            if (text) text->SetSharedMaterials({carName_Mat, carMaxEffect_Mat});
    }
    // The colour change applies to every maxed car, even with the fire effect switched off.
    for (engine::TextMesh* text : texts)
        if (text) engine::Tweens::ColorTo(*text, gm.carMaxOutEffectColor, 1);
}

// Shows or hides the glow through the material's alpha. It goes by the last selected car in
// GameManager, not by selectedCarIndex, and does nothing until LookForCarMaxedEffect has loaded
// the material. The range test must stay before FullyUpgraded, which indexes with the car
// unchecked.
void Garage::TintCarMaxedGlow(bool shown) {
    const GameManager& gm = *GameManager::instance;
    if (!carMaxEffect_Mat || !gm.userCarNameFireEffect || gm.userLastSelectedCar < 0 ||
        gm.userLastSelectedCar >= int(gm.currentSpeedUpgradLevel.size()) || !FullyUpgraded(gm, gm.userLastSelectedCar))
        return;
    carMaxEffect_Mat->SetColor("_TintColor", shown ? kMaxedGlowShown : kMaxedGlowHidden);
}

// Toggles the upgrade panel: upgradeClick at 0 means it is closed and this tap opens it, otherwise
// the tap closes it. The steps before the branch put away the other popups and buy panels and run
// both ways.
void Garage::UpgradeButtonAction() {
    GameManager& gm = *GameManager::instance;
    if (DragHintPending(gm)) GarageHandDragAnimation = false;
    if (carSettings) carSettings->SetCarInitialLightColor();
    HideLookRows();
    ResetCarBuyPopup();
    gm.popUp = false;
    PaintRimLastSelectedResetTransform();
    if (paintBuyPanel) engine::Tweens::MoveAnchoredX(*paintBuyPanel, 600, 0.3f);
    if (wheelBuyPanel) engine::Tweens::MoveAnchoredX(*wheelBuyPanel, 600, 0.3f);
    if (leftUIselection) leftUIselection->Play();
    // These helpers skip panels that are not set, so a missing one does not stop the others from
    // moving.
    auto moveY = [](engine::RectTransform* r, float y, float s) { if (r) engine::Tweens::MoveAnchoredY(*r, y, s); };
    auto moveX = [](engine::RectTransform* r, float x, float s) { if (r) engine::Tweens::MoveAnchoredX(*r, x, s); };
    if (upgradeClick == 0) {
        userLastSelectedCustomizationType = CustomizationType::Upgrade;
        CarUpgradeLevel();
        if (leftArrow_Button_GO) leftArrow_Button_GO->SetActive(false);
        if (rightArrow_Button_GO) rightArrow_Button_GO->SetActive(false);
        backClickCount = int(GarageBackStep::CustomisationPanel);
        // The other sections' counters are cleared and this one set, leaving upgrades as the
        // section marked open; the next tap then takes the closing branch.
        lightButtonclick = stanceButtonInteracted = paintClick = wheelClick = numberPlateClick = 0;
        upgradeClick = 1;
        moveY(paintButtonPanel.get(), -500, 0.5f);
        moveY(wheelButtonPanel.get(), -500, 0.5f);
        moveY(carSelectionPanel.get(), -500, 0.5f);
        if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0, 0.3f);
        if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0, 0.3f);
        moveY(upgradeButtonPanel.get(), 0, 0.5f);
        moveX(carInformationPanel.get(), 0, 0.5f);
        if (upgradeIcon_Image) engine::Tweens::ColorTo(*upgradeIcon_Image, kSelectedOrange, 0.3f);
        if (paintIcon_Image) engine::Tweens::ColorTo(*paintIcon_Image, engine::Color::White(), 0.3f);
        if (wheelIcon_Image) engine::Tweens::ColorTo(*wheelIcon_Image, engine::Color::White(), 0.3f);
        if (PlayerPrefsHandler::instance)
            PlayerPrefsHandler::instance->SetCarNameBoard(gm.namePlate[size_t(selectedCarIndex)], selectedCarIndex);
        // ShowPips only turns pips on, so they are cleared before being lit. Going from a car at
        // level 4 to one at level 1 would otherwise leave three extra pips lit.
        CarUpgradeLevelReset();
        CarUpgradeLevel();
    } else {
        EnableTheLeftAndRightArrows();
        SnapToFunction();
        // Undoes the one step that opening added to the back button's path.
        --backClickCount;
        upgradeClick = 0;
        moveY(paintButtonPanel.get(), -500, 0.5f);
        moveY(wheelButtonPanel.get(), -500, 0.5f);
        moveY(upgradeButtonPanel.get(), -700, 0.5f);
        moveX(carInformationPanel.get(), 0, 0.5f);
        // The car selection panel returns to view here, while the paint and wheel panels are sent
        // to their hidden position.
        moveY(carSelectionPanel.get(), 0, 0.5f);
        userLastSelectedCustomizationType = CustomizationType::None;
        if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
        if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
        if (upgradeIcon_Image) engine::Tweens::ColorTo(*upgradeIcon_Image, engine::Color::White(), 0.3f);
        // Leaves the pips blank, so the next opening does not start with this car's levels.
        CarUpgradeLevelReset();
    }
    PaintRimStanceBlockFor_NewCars();
}

}  // namespace game
