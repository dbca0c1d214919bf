// The car carousel: which car is shown, the model swap, the thumbnail strip and arrows, and
// buying a car with game cash.
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/locale/localization.h"
#include "engine/math/quaternion.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/grouped_number_label.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_lists.h"
#include "game/driving/car_rotation_script.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage.h"
#include "game/garage/garage_names.h"

namespace game {

namespace {

// Changes the car on show and sells cars for game cash. An arrow or a thumbnail tap records the
// old car, sets selectedCarIndex, refreshes the labels and panels, and then CarMoveAnimationOrder
// picks the side from which the new model slides in while the old one leaves. canSpawnCar closes
// when a swap starts and is reopened by ControlCarSpawning after a cool-down; spawnStatus holds
// back further taps until the new model has arrived. Buying checks the lock and the price, counts
// the car, spends the cash and then unlocks it, in that order. A locked car can be looked at, but
// is not remembered as the player's last car.
const engine::Vector3 kShowPlace{2.74f, 0, -19.25f};
constexpr float kYawOffset = 200;
// Longer than both slides of a swap (1.3 seconds out, 1.35 in), so the old model is gone and the
// new one in place before another swap can start. Keep it so when changing those times.
constexpr float kSpawnCooldown = 1.5f;

// The premium label of a locked special car.
const char* PremiumKey(int car) { return car == 12 ? "ghost" : car == 13 ? "off_road" : "hybrid"; }

// Called for cars 9, 10 and 11, so the default is the line for car 11.
const char* FirstViewClip(int car) {
    switch (car) {
    case 9: return "Sounds/VoiceOver/Apreciate/FastAndFurious";
    case 10: return "Sounds/VoiceOver/OnBoarding/GreatnessAwaits";
    default: return "Sounds/VoiceOver/General/FullThrottle";
    }
}

// All lines share one audio source, so a new line replaces the one before it. Without a sound
// manager or source the call does nothing.
void PlayVoice(const std::string& clipPath) {
    SoundManager* sound = SoundManager::instance.get();
    if (!sound || !sound->onBoardingVoiceOverAudioSource) return;
    sound->onBoardingVoiceOverAudioSource->clip = engine::Resources::Load<engine::AudioClip>(clipPath);
    sound->onBoardingVoiceOverAudioSource->Play();
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    // The sign is tested before the cast, as a negative index would turn into a huge size_t.
    // Callers get null for a bad index as well as for an empty entry, and skip that piece of the
    // screen.
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].get() : nullptr;
}

}  // namespace

// The special cars 14 and 13 sit after 1 and 3; the others step by one, so 12 goes on to 13.
int Garage::RightStepFrom(int car) {
    // A car outside the range has no neighbour; StepCarTo ignores the -1. From 0 the walk goes 1,
    // 14, 2, 3, 13, 4, 5 and on.
    if (car < 0 || car >= kCarCount) return -1;
    switch (car) {
        case 1: return 14;
        case 14: return 2;
        case 3: return 13;
        case 13: return 4;
        default: return car + 1;
    }
}

int Garage::LeftStepFrom(int car) {
    // Car 0 is the left end of the strip, so it also answers -1. From 4 the walk goes 13, 3, 2,
    // 14, 1, 0.
    if (car <= 0 || car >= kCarCount) return -1;
    switch (car) {
        case 2: return 14;
        case 14: return 1;
        case 4: return 13;
        case 13: return 3;
        default: return car - 1;
    }
}

// The first car is placed without a slide, so currentUserCar and carSettings are already set when
// SpawnCar returns.
void Garage::Init() {
    SpawnCar(selectedCarIndex, kShowPlace, false);
    garageSet = engine::SceneObject::Find("Gradiant mat 1");
    garageGlassShader = engine::SceneObject::Find("GarageGlassShader");
}

// Creates the model under carPositionHolder, at a start place in the holder's local space. If the
// model or the holder is missing, nothing is created and the current car's fields stay as they
// were.
void Garage::SpawnCar(int car, engine::Vector3 start, bool animate) {
    const engine::Template* model = engine::Resources::LoadTemplate("Cars/Car" + std::to_string(car));
    if (!model || !carPositionHolder) return;
    engine::SceneObject* o = engine::Instantiate(*model, carPositionHolder.get());
    // CarFlareLightBlink finds the model by this name, so the two must agree.
    o->SetName("Car" + std::to_string(car));
    const engine::Vector3 yaw = transform().localEulerAngles() + engine::Vector3{0, kYawOffset, 0};
    o->transform().SetLocalEulerAngles(yaw);
    o->transform().SetLocalPosition(start);
    engine::Ref<engine::SceneObject> incoming(o);
    // Runs once the car stands on its show place. Until then currentUserCar still refers to the
    // outgoing model and the arrows stay off. Both references are tested because the garage or the
    // car may be destroyed during the slide.
    auto arrive = [self = engine::Ref<Garage>(this), incoming] {
        if (!self || !incoming) return;
        self->currentUserCar = incoming;
        self->carSettings = incoming->GetComponent<CarSettings>();
        self->spawnStatus = false;
        self->SetArrowsInteractable(true);
        self->LookForCarMaxedEffect();
    };
    if (!animate) {
        arrive();
        return;
    }
    engine::Tweens::MoveLocal(o->transform(), kShowPlace, 1.35f).SetEase(engine::Ease::OutSine).OnComplete(arrive);
}

// Sets the side panels and lock signs for the selected car: the buy panel for a locked one, the
// upgrade panel for an owned one. A panel at x = 600 (buy), -400 (upgrade) or -1000 (test drive)
// is out of view, and 0 brings the buy and upgrade panels in.
void Garage::CheckCarStatus() {
    const GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    const bool locked = gm.carLocked[size_t(n)] == 1;
    const bool special = GameManager::IsSpecialCar(n);
    if (carTestDrivePanel) engine::Tweens::MoveAnchoredX(*carTestDrivePanel, -1000, 0.3f);
    if (locked) {
        if (carBuyPanel) {
            // The panel first slides out and then back in, so going from one locked car to another
            // still shows a fresh panel. The copied reference is tested because the second move
            // starts 0.3 seconds later.
            engine::Ref<engine::RectTransform> panel = carBuyPanel;
            engine::Tweens::MoveAnchoredX(*carBuyPanel, 600, 0.3f).OnComplete([panel] {
                if (panel) engine::Tweens::MoveAnchoredX(*panel, 0, 0.3f);
            });
        }
        if (garageUpgradePanel) engine::Tweens::MoveAnchoredX(*garageUpgradePanel, -400, 0.1f);
        if (lockImage) lockImage->SetActive(true);
        if (premiumCarImage) premiumCarImage->SetActive(special);
        if (special && dynamicpremiumTextKey) dynamicpremiumTextKey->SetKeyForText(PremiumKey(n));
        return;
    }
    if (carBuyPanel) engine::Tweens::MoveAnchoredX(*carBuyPanel, 600, 0.3f);
    const bool inRoom = gm.inPrivateRoom || gm.inGlobalRoom || gm.backButtonShouldNotWork;
    // With an ordinary car, backClickCount 6 or 7 keeps the upgrade panel from being brought in,
    // as being in a room does. A special car is exempt from this test but not from the room test.
    const bool lobbyStep = !special && (backClickCount == 6 || backClickCount == 7);
    if (garageUpgradePanel && !inRoom && !lobbyStep) engine::Tweens::MoveAnchoredX(*garageUpgradePanel, 0, 0.3f);
    if (lockImage) lockImage->SetActive(false);
    if (premiumCarImage) premiumCarImage->SetActive(false);
    if (engine::Image* icon = At(carLockImage, n)) icon->SetEnabled(false);
}

// Turns one thumbnail's selected look on or off: picture, size and whether it can be tapped. Lists
// that are too short for the car are skipped piece by piece.
void Garage::HighlightThumbnail(int car, bool on) {
    if (engine::Image* plain = At(carDeselectedImage, car)) plain->SetEnabled(!on);
    if (engine::Image* lit = At(carSelectedImage, car)) lit->SetEnabled(on);
    if (engine::RectTransform* thumb = At(carButtons, car))
        engine::Tweens::Scale(*thumb, on ? engine::Vector3{1.2f, 1.2f, 0} : engine::Vector3{1, 1, 0}, 0.5f);
    if (engine::Button* tap = At(carSelectionArray, car)) tap->SetInteractable(!on);
}

// Must run before selectedCarIndex changes. Called later, it would record the new car as the
// previous one and dim the wrong thumbnail, and the slide direction would be lost.
void Garage::HandleCarsThumbnail() {
    previousSelectedCarIndex = selectedCarIndex;
    HighlightThumbnail(selectedCarIndex, false);
}

void Garage::SetLastCarSelectedIndex() {
    GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    // A locked car leaves everything untouched, so userLastSelectedCar and the stored index keep
    // naming the last car the player can use.
    if (gm.carLocked[size_t(n)] != 0) return;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedCarIndex(n);
    gm.userLastSelectedCar = n;
    selectedColorIndex = gm.appliedColorId[size_t(n)];
    selectedLightIndex = gm.appliedLightId[size_t(n)];
    selectedWheelIndex = gm.appliedWheelId[size_t(n)];
}

// Fills in the price even for an owned car; whether the buy panel is in view is decided by
// CheckCarStatus. Size, visibility and the "buy" key are set each time, so the panel does not
// depend on what it showed before.
void Garage::ShowCarName() {
    const GameManager& gm = *GameManager::instance;
    if (carName_Text) carName_Text->text = gm.carName[size_t(selectedCarIndex)];
    if (carPrice) {
        GroupedNumberLabel::Show(*carPrice, gm.coinsToUnlockTheCar[size_t(selectedCarIndex)]);
        carPrice->fontSize = 30;
        carPrice->gameObject().SetActive(true);
    }
    if (carPriceImg) carPriceImg->gameObject().SetActive(true);
    if (carBuyButton_Txt) carBuyButton_Txt->SetKeyForText("buy");
}

void Garage::SetCarDetails() {
    HighlightThumbnail(selectedCarIndex, true);
    ShowCarName();
    CarUpgradeLevel();
    CarPropertiesSlider();
    CheckCarStatus();
    // Loaded here for locked cars too, since SetLastCarSelectedIndex leaves early for those and
    // would keep the previous car's colour.
    selectedColorIndex = GameManager::instance->appliedColorId[size_t(selectedCarIndex)];
    CheckAndChangeGarageBGColor();
    if (textScrambleSound) textScrambleSound->Play();
    if (cameraHolder) engine::Tweens::RotateLocal(*cameraHolder, {0, 0, 0}, 1);
    if (engine::RectTransform* thumb = At(carButtons, selectedCarIndex)) SnapToCar(*thumb);
}

// One pair of arrows serves the car, paint, wheel and light strips, so the press is offered to
// each in turn. The car step backs out by itself while a look panel is open; the cool-down holds
// back only the car.
void Garage::LeftArrowButtonAction() {
    if (canSpawnCar) CheckCarPanelClickForLeftArrow();
    CheckPaintPanelClickForLeftArrow();
    CheckWheelPanelClickForLeftArrow();
    CheckLightPanelClickForLeftArrow();
}

void Garage::RightArrowButtonAction() {
    if (canSpawnCar) CheckCarPanelClickForRightArrow();
    CheckPaintPanelClickForRightArrow();
    CheckWheelPanelClickForRightArrow();
    CheckLightPanelClickForRightArrow();
}

// Moves the carousel to a neighbouring car. Nothing happens when a look panel is open or when `to`
// is -1, the answer at the end of the strip.
void Garage::StepCarTo(int to) {
    if (paintClick || wheelClick || lightButtonclick || to < 0) return;
    // Switched on again when the new car arrives in SpawnCar.
    SetArrowsInteractable(false);
    if (carRotationScript) {
        // Ends a drag in progress, so the player's turning of the old car does not carry on into
        // the swap.
        carRotationScript->mousePress = false;
        carRotationScript->GarageCameraAngle();
    }
    HandleCarsThumbnail();
    selectedCarIndex = to;
    SetLastCarSelectedIndex();
    SetCarDetails();
    GameManager::instance->SetCarPaintIds(to);
    GameManager::instance->SetCarWheelIds(to);
    // Comes last because it reads the previous index saved by HandleCarsThumbnail together with
    // the new one. Stepping left from 2 gives previous 2 and selected 14.
    CarMoveAnimationOrder();
}

void Garage::CheckCarPanelClickForLeftArrow() { StepCarTo(LeftStepFrom(selectedCarIndex)); }

void Garage::CheckCarPanelClickForRightArrow() { StepCarTo(RightStepFrom(selectedCarIndex)); }

void Garage::CarButtonClicked(engine::Button& tapped) {
    // Ignores taps during the cool-down and while an earlier tap is still being served.
    if (!canSpawnCar || spawnStatus) return;
    // The car's number follows the first four characters of the button's object name. One outside
    // the car range is dropped before any state changes.
    const int n = IndexInName(tapped.gameObject().name(), 4);
    if (n < 0 || n >= kCarCount) return;
    // Stays set through the swap and is cleared when the new car arrives, or at the end of this
    // method if no swap began.
    spawnStatus = true;
    GameManager& gm = *GameManager::instance;
    HandleCarsThumbnail();
    selectedCarIndex = n;
    if (gm.carLocked[size_t(n)] == 1) {
        ShowCarName();
        if (lockImage) lockImage->SetActive(true);
    } else {
        if (lockImage) lockImage->SetActive(false);
        gm.userLastSelectedCar = n;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedCarIndex(n);
        ShowCarName();
    }
    HighlightThumbnail(n, true);
    CarPropertiesSlider();
    CheckCarStatus();
    if (textScrambleSound) textScrambleSound->Play();
    if (cameraHolder) engine::Tweens::RotateLocal(*cameraHolder, {0, 0, 0}, 1);
    if (auto* rect = engine::GetRectTransform(tapped.gameObject())) SnapToCar(*rect);
    CheckLastSelectedWheelAndPaintIndex();
    CarMoveAnimationOrder();
    gm.SetCarPaintIds(n);
    gm.SetCarWheelIds(n);
    PaintRimStanceBlockFor_NewCars();
    // -1 is turned into light 0 before the next call copies the applied ids into the selected
    // ones, so an owned car does not end up with -1 as its selected light.
    if (gm.appliedLightId[size_t(n)] == -1) gm.appliedLightId[size_t(n)] = 0;
    SetLastCarSelectedIndex();
    // A tap that could not swap (cool-down) must not keep later taps out.
    if (canSpawnCar) spawnStatus = false;
}

// Chooses the slide direction from the old and the new car. Plain comparison of numbers fails
// around 13 and 14, which sit early in the strip: going from 2 to 14 looks like a step forward,
// yet 14 lies to the left of 2, so case 2 plays the previous-car slide.
void Garage::CarMoveAnimationOrder() {
    const int p = previousSelectedCarIndex;
    const int n = selectedCarIndex;
    bool right;
    switch (p) {
    case 2: right = n == 0 || n == 1 || n == 14; break;
    case 4: right = n < 4 || n == 13 || n == 14; break;
    case 13: right = n < 4 || n == 14; break;
    case 14: right = n == 0 || n == 1; break;
    default:
        // The same car again needs no swap. canSpawnCar then stays true, which lets
        // CarButtonClicked release spawnStatus.
        if (n == p) return;
        right = n < p;
        break;
    }
    if (right) PreviousCarAnimation();
    else NextCarAnimation();
}

// The old car leaves towards negative x while the new one comes in from positive x. Closing
// canSpawnCar and noting the time first starts the cool-down that ControlCarSpawning ends.
void Garage::NextCarAnimation() {
    if (!canSpawnCar) return;
    canSpawnCar = false;
    carLastSpawnedTime = engine::Time::time();
    if (carTransitionSound) carTransitionSound->Play();
    if (SoundManager* sound = SoundManager::instance.get()) sound->CarPurchasedSoundStop();
    if (currentUserCar) {
        // The slide keeps its own reference, because currentUserCar is handed to the new model on
        // arrival while this one is still to be destroyed.
        engine::Ref<engine::SceneObject> outgoing = currentUserCar;
        engine::Tweens::MoveLocal(outgoing->transform(), {-7.49f, 0, -13.08f}, 1.3f)
            .SetEase(engine::Ease::InSine)
            .OnComplete([outgoing] {
                if (outgoing) engine::SceneObject::Destroy(outgoing.get());
            });
    }
    SpawnCar(selectedCarIndex, {9.04f, 0, -25.59f}, true);
    selectedColorIndex = GameManager::instance->appliedColorId[size_t(selectedCarIndex)];
    SeeingTheParticularCarsInTheGarageForTheFirstTimeInThatSession(selectedCarIndex);
    PaintRimStanceBlockFor_NewCars();
}

// Mirror of NextCarAnimation: the old car leaves towards positive x and the new one enters from
// negative x, under the same cool-down.
void Garage::PreviousCarAnimation() {
    if (!canSpawnCar) return;
    canSpawnCar = false;
    carLastSpawnedTime = engine::Time::time();
    if (carTransitionSound) carTransitionSound->Play();
    if (SoundManager* sound = SoundManager::instance.get()) sound->CarPurchasedSoundStop();
    if (currentUserCar) {
        engine::Ref<engine::SceneObject> outgoing = currentUserCar;
        engine::Tweens::MoveLocal(outgoing->transform(), {9.04f, 0, -22.59f}, 1.3f)
            .SetEase(engine::Ease::InSine)
            .OnComplete([outgoing] {
                if (outgoing) engine::SceneObject::Destroy(outgoing.get());
            });
    }
    SpawnCar(selectedCarIndex, {-7.49f, 0, -13.8f}, true);
    selectedColorIndex = GameManager::instance->appliedColorId[size_t(selectedCarIndex)];
    SeeingTheParticularCarsInTheGarageForTheFirstTimeInThatSession(selectedCarIndex);
    PaintRimStanceBlockFor_NewCars();
}

void Garage::SeeingTheParticularCarsInTheGarageForTheFirstTimeInThatSession(int car) {
    GameManager& gm = *GameManager::instance;
    // Only these three cars have a first-view line; others give null and return. The flags live in
    // the GameManager, so the line plays once however often the garage shows the car.
    bool* seen = car == 9    ? &gm.seenTheDevilCarForTheFirstTimeInThatSession
                 : car == 10 ? &gm.seenTheTaurusCarForTheFirstTimeInThatSession
                 : car == 11 ? &gm.seenTheGoblinCarForTheFirstTimeInThatSession
                             : nullptr;
    if (!seen || *seen) return;
    *seen = true;
    PlayVoice(FirstViewClip(car));
}

void Garage::SnapToFunction() {
    if (engine::RectTransform* thumb = At(carButtons, selectedCarIndex)) SnapToCar(*thumb);
}

// Brings a thumbnail to the middle of the strip: one at x = 300 needs the content at x = -300.
void Garage::SnapToCar(engine::RectTransform& thumbnail) {
    if (!carHorizontalPanel) return;
    // The thumbnails sit on the strip's content, which is centred in the scroll view, so the
    // content's place that centres a thumbnail is its offset turned round.
    engine::Tweens::MoveAnchoredX(*carHorizontalPanel, -thumbnail.anchoredPosition().x, 0.8f);
    if (carHorizontalPanel_Transform) engine::Tweens::MoveAnchoredY(*carHorizontalPanel_Transform, 0, 1.4f);
}

// Hides the arrow that has nowhere to go, judged by how far the open strip has moved. A large
// positive x means the first card is in the middle, and the same distance negative means the last
// one. The paint strip centres card 0 at 880, inside 850 to 950, while card 1 at 720 is outside
// and leaves both arrows on.
void Garage::LeftRightButtonDisable() {
    struct Window {
        int panel;
        engine::Ref<engine::RectTransform> Garage::*strip;
        float start, end;
    };
    static constexpr Window kWindows[] = {
        {CustomizationType::None, &Garage::carHorizontalPanel_Transform, 1500, 1772},
        {CustomizationType::Paint, &Garage::paintHorizontalPanel, 850, 950},
        {CustomizationType::Wheel, &Garage::wheelHorizontalPanel, 885, 1000},
    };
    for (const Window& w : kWindows) {
        // Only the strip of the current customization type counts. A type without a window leaves
        // both arrows as they are.
        if (w.panel != userLastSelectedCustomizationType) continue;
        engine::RectTransform* strip = (this->*w.strip).get();
        if (!strip) return;
        const float x = strip->localPosition().x;
        bool showLeft = true, showRight = true;
        if (x >= w.start && x <= w.end) showLeft = false;
        else if (x >= -w.end && x <= -w.start) showRight = false;
        // The comparison with activeSelf avoids switching an object that already has the wanted
        // state.
        if (leftArrow_Button_GO && leftArrow_Button_GO->activeSelf() != showLeft) leftArrow_Button_GO->SetActive(showLeft);
        if (rightArrow_Button_GO && rightArrow_Button_GO->activeSelf() != showRight)
            rightArrow_Button_GO->SetActive(showRight);
        return;
    }
}

// Needs to be called repeatedly, as nothing else here reopens swapping. A swap started at time 10
// blocks others until the first call after 11.5.
void Garage::ControlCarSpawning() {
    if (!canSpawnCar && engine::Time::time() > carLastSpawnedTime + kSpawnCooldown) {
        carLastSpawnedTime = 0;
        canSpawnCar = true;
    }
}

// The popup closes first, whatever the outcome. Then come the tests for ownership and cash, and
// only after both does anything change.
void Garage::CarBuyBtnAction() {
    GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    if (buttonClick) buttonClick->Play();
    ResetCarBuyPopup();
    gm.popUp = false;
    // A car that is already owned is no purchase: the request just closes.
    if (gm.carLocked[size_t(n)] != 1) return;
    const int price = gm.coinsToUnlockTheCar[size_t(n)];
    // Having exactly the price is enough.
    if (gm.userCoins < price) {
        InsufficientCashPopUp(0, 0);
        return;
    }
    // The cash and the car reach the store as one commit.
    engine::PrefsGroup group;
    if (gm.onBoardingInstructionForBuyPanel == 0) {
        gm.onBoardingInstructionForBuyPanel = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingInstructionForBuyPanel(1);
    }
    if (n == 8) PlayVoice("Sounds/VoiceOver/Apreciate/NoOneCanStopYou");
    // Both counts come before UnlockCar: IsGoblinUnlocked tests that the car is still locked and
    // would find nothing afterwards. SpendCash also goes first, since UnlockCar writes the
    // remaining coins to the money label.
    IsAllCarUnlocked();
    IsGoblinUnlocked();
    SpendCash(price);
    UnlockCar();
}

// Adds one on each call, whichever car is selected, so it must run once per purchase. The sum
// stops at the type's limit instead of wrapping, and the achievement is requested from a count of
// 11 upward.
void Garage::IsAllCarUnlocked() {
    GameManager& gm = *GameManager::instance;
    gm.carUnlockedCount = SaturatingAdd(gm.carUnlockedCount, 1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetIsAllCarUnlocked(gm.carUnlockedCount);
    if (gm.carUnlockedCount > 10) UnlockAchievement(28);
}

void Garage::IsGoblinUnlocked() {
    const GameManager& gm = *GameManager::instance;
    if (selectedCarIndex == 11 && gm.carLocked[11] == 1) UnlockAchievement(24);
}

// Hands the selected car to the player without looking at price or cash, which the caller has
// settled.
void Garage::UnlockCar() {
    GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    gm.SetPlayerHasUnSyncedProgress(1);
    // The stored lock and the one in memory are both cleared, and this has to precede
    // SetLastCarSelectedIndex below, which accepts only a car whose lock reads 0.
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetCarLockStatus(n, 0);
    gm.SetCarLockStatus(n, 0);
    if (userMoney_Text) userMoney_Text->text = engine::Localization::Get().Grouped(gm.userCoins);
    if (engine::Image* icon = At(carLockImage, n)) {
        engine::RectTransform& rect = *engine::GetRectTransform(icon->gameObject());
        // The padlock rises for half a second, waits another half and then shrinks away. The
        // reference is tested again because the icon may be gone by then.
        engine::Tweens::MoveAnchoredY(rect, 80, 0.5f).OnComplete([icon = engine::Ref<engine::RectTransform>(&rect)] {
            if (icon) engine::Tweens::Scale(*icon, 0, 0.5f).SetDelay(0.5f);
        });
    }
    if (purchased) purchased->Play();
    if (garageUpgradePanel) engine::Tweens::MoveAnchoredX(*garageUpgradePanel, 0, 0.4f);
    if (carBuyPanel) engine::Tweens::MoveAnchoredX(*carBuyPanel, 600, 0.5f);
    if (carTestDrivePanel) engine::Tweens::MoveAnchoredX(*carTestDrivePanel, -1000, 0.3f);
    SetLastCarSelectedIndex();
    if (lockImage) lockImage->SetActive(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->CarPurchasedEngineSound();
    // Started after SetLastCarSelectedIndex, because the routine reads userLastSelectedCar to
    // decide whether this car spins its wheels.
    StartRoutine(CarFlareLightBlink());
    StartRoutine(ButtonInteractableOffForPurchase());
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
    PaintRimStanceBlockFor_NewCars();
}

// Moves the model's two burnout smoke effects to its back wheels and plays them after a pause. The
// objects are looked up by path, so the car must stand under CarPositionHolder with the name
// SpawnCar gave it.
engine::Routine Garage::CarFlareLightBlink() {
    const std::string car = "CarPositionHolder/Car" + std::to_string(selectedCarIndex);
    engine::Ref<engine::ParticleSystem> smoke[2];
    const char* names[2] = {"/Particles/ParticleBurnoutSmoke", "/Particles/ParticleBurnoutSmoke (1)"};
    const char* wheels[2] = {"/WheelBackParticles_Left", "/WheelBackParticles_Right"};
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* o = engine::SceneObject::Find(car + names[i]);
        engine::SceneObject* wheel = engine::SceneObject::Find(car + wheels[i]);
        // If a smoke object or wheel is missing, the routine ends quietly without playing either
        // effect.
        if (!o || !wheel) co_return;
        o->transform().SetParent(&wheel->transform(), false);
        o->transform().SetLocalPosition({0, 0, 0});
        smoke[i] = o->GetComponent<engine::ParticleSystem>();
        if (!smoke[i]) co_return;
        // A single run of three seconds, so the smoke stops by itself.
        smoke[i]->duration = 3;
        smoke[i]->loop = false;
    }
    // The first car and the two special ones roll out without the spin.
    const int racing = GameManager::instance->userLastSelectedCar;
    if (racing == 0 || racing == 13 || racing == 14) co_return;
    co_await engine::WaitForSeconds{1.8f};
    // Tested again after the wait, since the model may have been swapped out and destroyed
    // meanwhile.
    for (auto& s : smoke)
        if (s) s->Play();
}

// Blocks taps on the first twelve thumbnails for two seconds after a purchase, so that a tap there
// does not swap the car away before its smoke starts at 1.8 seconds. The buttons of cars 12 and up
// are not touched.
engine::Routine Garage::ButtonInteractableOffForPurchase() {
    constexpr int kOrdinaryCars = 12;
    for (int car = 0; car < kOrdinaryCars; ++car)
        if (engine::Button* b = At(carSelectionArray, car)) b->SetInteractable(false);
    co_await engine::WaitForSeconds{2};
    for (int car = 0; car < kOrdinaryCars; ++car)
        if (engine::Button* b = At(carSelectionArray, car)) b->SetInteractable(true);
}

}  // namespace game
