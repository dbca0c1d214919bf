// Paints and rims: the two panels, trying a look on the shown car, its buy panel, buying it
// and putting the remembered (owned) look back when the try ends.
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/grouped_number_label.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_lists.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage.h"
#include "game/garage/garage_names.h"
#include "game/garage/location.h"

namespace game {

namespace {

// Highest paint or rim index. Looks run from 0 to 11, twelve in all, and this one bound guards
// taps, arrow steps, lock icons and stored values, so the lock and price tables must have an entry
// for each.
constexpr int kLastLook = 11;
const engine::Color kSelectedOrange{0.937255f, 0.6745098f, 0.1607843f, 1};

// Gives null for an index outside the list and for an empty slot, so callers can pass the result
// straight to helpers that skip null. The test for a negative index comes before the cast, because
// -1 as a size_t would be a huge number.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].get() : nullptr;
}

// Highlights or un-highlights a thumbnail and sets whether it takes taps.
void ScaleThumbnail(engine::RectTransform* thumb, engine::Button* tap, bool on) {
    // The highlighted thumbnail grows to 1.3 and stops taking taps, so the look already on the car
    // can't be picked again. Passing false undoes both, which is why each switch calls this once
    // for the old index and once for the new one.
    if (thumb) engine::Tweens::Scale(*thumb, on ? engine::Vector3{1.3f, 1.3f, 1} : engine::Vector3{1, 1, 1}, 0.6f);
    if (tap) tap->SetInteractable(!on);
}

// All voice lines share one audio source, so a new line takes the place of the clip set before it.
// Without a sound manager or source nothing plays and the caller carries on with the purchase.
void PlayVoice(const char* clipPath) {
    SoundManager* sound = SoundManager::instance.get();
    if (!sound || !sound->onBoardingVoiceOverAudioSource) return;
    sound->onBoardingVoiceOverAudioSource->clip = engine::Resources::Load<engine::AudioClip>(clipPath);
    sound->onBoardingVoiceOverAudioSource->Play();
}

// Owns every one of the twelve, in whatever order they were bought.
bool OwnsAllTwelve(const std::string& ownedList, const std::string& allTwelve) {
    // The set makes order and duplicates irrelevant: owned 2, 0, 1, 1 against a full list of 0, 1,
    // 2 passes, while owned 0, 2 fails at id 1. Extra owned ids do no harm.
    const std::vector<int> owned = ParseIntList(ownedList), all = ParseIntList(allTwelve);
    const std::set<int> ownedSet(owned.begin(), owned.end());
    for (int id : all)
        if (!ownedSet.count(id)) return false;
    return true;
}

// The strip's content is centred in its panel, so centring a thumbnail turns its offset round.
void SnapStrip(engine::RectTransform* view, engine::RectTransform* content, engine::RectTransform* thumb) {
    if (!view || !content || !thumb) return;
    // A thumbnail lying at x = 240 in the content is centred by moving the content to x = -240.
    engine::Tweens::MoveAnchoredX(*content, -thumb->anchoredPosition().x, 0.8f);
}

}  // namespace

void Garage::PaintButtonAction() { OpenOrClosePaintPanel(false); }
void Garage::WheelButtonAction() { OpenOrClosePaintPanel(true); }

// Toggles one of the two panels; the rims flag picks every member that differs between them. A
// click counter of 0 means closed and 1 means open, and the arrow handlers read the same counters
// to learn which panel their step belongs to.
void Garage::OpenOrClosePaintPanel(bool rims) {
    GameManager& gm = *GameManager::instance;
    // Special cars have no rim choice, so the call ends before any panel, counter or look is
    // touched.
    if (rims && GameManager::IsSpecialCar(gm.userLastSelectedCar)) return;
    isNamePlateCLicked = false;
    HideLookRows();
    if (carSettings) carSettings->SetCarInitialLightColor();
    if (leftArrow_Image) engine::Tweens::Fade(*leftArrow_Image, 0.5f, 0.3f);
    if (rightArrow_Image) engine::Tweens::Fade(*rightArrow_Image, 0.5f, 0.3f);
    // Must run while userLastSelectedCustomizationType still names the panel that was open. An
    // unbought look tried there is then replaced by the stored one before the type changes below.
    // With the type at None only the thumbnails are reset.
    PaintRimLastSelectedResetTransform();
    if (leftUIselection) leftUIselection->Play();
    CarUpgradeLevelReset();
    if (rims) ResetCarBuyPopup();
    auto moveY = [](engine::RectTransform* r, float y, float s) { if (r) engine::Tweens::MoveAnchoredY(*r, y, s); };
    auto moveX = [](engine::RectTransform* r, float x, float s) { if (r) engine::Tweens::MoveAnchoredX(*r, x, s); };
    // A reference, so that setting it changes the member counter itself for whichever panel was
    // asked for.
    int& open = rims ? wheelClick : paintClick;
    engine::Image* icon = rims ? wheelIcon_Image.get() : paintIcon_Image.get();
    if (open == 0) {
        gm.popUp = false;
        userLastSelectedCustomizationType = rims ? CustomizationType::Wheel : CustomizationType::Paint;
        EnableTheLeftAndRightArrows();
        // The buy panel of the other kind leaves, since a look being tried there has just been put
        // back.
        moveX((rims ? paintBuyPanel : wheelBuyPanel).get(), 600, 0.3f);
        // With this step stored, the Back button closes the customisation panel instead of leaving
        // the garage.
        backClickCount = int(GarageBackStep::CustomisationPanel);
        // Clears all the counters before the next line sets one. The reference above aliases one
        // of these, so the opposite order would leave the opened panel marked as closed.
        paintClick = wheelClick = upgradeClick = numberPlateClick = lightButtonclick = stanceButtonInteracted = 0;
        open = 1;
        moveY((rims ? wheelButtonPanel : paintButtonPanel).get(), 0, 0.5f);
        moveY((rims ? paintButtonPanel : wheelButtonPanel).get(), rims ? -500.0f : -700.0f, 0.5f);
        // Every other customisation button plain, lights and stance included.
        GarageCustomizationPanelDeselect();
        if (icon) engine::Tweens::ColorTo(*icon, kSelectedOrange, 0.3f);
        // Picks its branch from the customisation type set above and fills the selected index from
        // the stored look. Both the highlight and the strip position below depend on that index,
        // so they have to come after it.
        CheckLastSelectedWheelAndPaintIndex();
        const int shown = rims ? selectedWheelIndex : selectedColorIndex;
        if (rims) ScaleThumbnail(At(wheelsButton, shown), At(carWheelButtonArray, shown), true);
        else ScaleThumbnail(At(paintsButton, shown), At(carColorButtonArray, shown), true);
        if (rims) SnapStrip(wheelSelectionRect.get(), wheelHorizontalPanel.get(), At(wheelsButton, shown));
        else SnapStrip(paintSelectionRect.get(), paintHorizontalPanel.get(), At(paintsButton, shown));
        moveY(upgradeButtonPanel.get(), -700, 0.5f);
        moveX(carInformationPanel.get(), 800, 0.5f);
        moveY(carSelectionPanel.get(), -500, 0.5f);
        // The car's ids are handed to the game manager before the lock icons are drawn, because
        // the icons are read from the manager's lock tables.
        if (rims) gm.SetCarWheelIds(selectedCarIndex);
        else gm.SetCarPaintIds(selectedCarIndex);
        ShowLockIcons(rims);
        if (PlayerPrefsHandler::instance)
            PlayerPrefsHandler::instance->SetCarNameBoard(gm.namePlate[size_t(selectedCarIndex)], selectedCarIndex);
    } else {
        // Closing needs no extra step to undo a try: the reset near the top already ran with this
        // panel's type still set, so the stored look is back on the car.
        SnapToFunction();
        if (rims) --backClickCount;
        else backClickCount = int(GarageBackStep::CustomisationPanel);
        open = 0;
        moveY(paintButtonPanel.get(), -500, 0.5f);
        moveY(wheelButtonPanel.get(), -500, 0.5f);
        moveY(upgradeButtonPanel.get(), rims ? -700.0f : -500.0f, 0.5f);
        moveY(carSelectionPanel.get(), 0, 0.5f);
        // From here CheckLastSelectedWheelAndPaintIndex does nothing until a panel is opened
        // again.
        userLastSelectedCustomizationType = CustomizationType::None;
        moveX(carInformationPanel.get(), 0, 0.5f);
        moveX((rims ? wheelBuyPanel : paintBuyPanel).get(), 600, 0.3f);
        if (icon) engine::Tweens::ColorTo(*icon, engine::Color::White(), 0.3f);
    }
    SelectionLeftandRightArrow();
    PaintRimStanceBlockFor_NewCars();
}

// Redraws the locks of one kind from the game manager. The lock tables are indexed by look and not
// by car, so they must describe the shown car before this is called.
void Garage::ShowLockIcons(bool rims) {
    const GameManager& gm = *GameManager::instance;
    for (auto& icon : rims ? carWheelLockImage : carPaintLockImage) {
        if (!icon) continue;
        // The look is taken from the object's name and not from its place in the list, so renaming
        // a lock icon changes which lock it shows.
        const int id = IndexInName(icon->gameObject().name(), 10);
        // The range test comes first and so protects the table lookup. An icon whose name gives no
        // index from 0 to 11 counts as unlocked and is switched off.
        const bool locked = id >= 0 && id <= kLastLook && (rims ? gm.wheelLocked : gm.colorLocked)[size_t(id)] == 1;
        icon->SetEnabled(locked);
        if (!locked) continue;
        // A purchase on another car shrank this icon away: it comes back in its place.
        engine::RectTransform& rect = *engine::GetRectTransform(icon->gameObject());
        engine::Tweens::Scale(rect, 1, 0.1f);
        // The resting height differs by kind: 0 for rims and -18 for paints. The unlock animation
        // leaves the icon at 30 with a scale of 0, so both height and scale have to be put back.
        engine::Tweens::MoveAnchoredY(rect, rims ? 0 : -18, 0.1f);
    }
}

void Garage::CheckPaintStatus() { ShowLockIcons(false); }

// Finds the paint from the tapped button's object name and ignores a name that gives no valid
// index. The sound belongs to the tap alone; the arrows go to TryPaint directly and stay silent
// here.
void Garage::PaintButtonClicked(engine::Button& tapped) {
    const int p = IndexInName(tapped.gameObject().name(), 6);
    if (p < 0 || p > kLastLook) return;
    if (paintTransition) paintTransition->Play();
    TryPaint(p);
}

// Puts a paint on the shown car whether or not it is owned. Only an owned paint is remembered, and
// a locked one brings up the buy panel. The caller must pass an index from 0 to 11, since the lock
// and price tables are read without a further check.
void Garage::TryPaint(int p) {
    GameManager& gm = *GameManager::instance;
    lastSelectedColorIndex = selectedColorIndex;
    // Has to run before selectedColorIndex changes. Going from paint 3 to paint 5, thumbnail 3
    // shrinks and takes taps again here, and thumbnail 5 grows further down.
    ScaleThumbnail(At(paintsButton, selectedColorIndex), At(carColorButtonArray, selectedColorIndex), false);
    selectedColorIndex = p;
    // SetCarBodyColor is given no paint index, so the choice is placed in the game manager before
    // the car is asked to recolour itself.
    gm.SetCarAppliedColor(selectedCarIndex, p);
    if (carSettings) carSettings->SetCarBodyColor();
    CheckAndChangeGarageBGColor();
    SetLastColorSelectedIndex();
    ScaleThumbnail(At(paintsButton, p), At(carColorButtonArray, p), true);
    CheckPaintStatusAndAnimatePaintBuyButtonPanel();
    SnapStrip(paintSelectionRect.get(), paintHorizontalPanel.get(), At(paintsButton, p));
    SelectionLeftandRightArrow();
}

void Garage::WheelButtonClicked(engine::Button& tapped) {
    const int w = IndexInName(tapped.gameObject().name(), 6);
    if (w < 0 || w > kLastLook) return;
    // Turns the camera for the rims over 1.5 seconds. The rim arrows use the same angle, so
    // tapping and stepping end in the same view.
    if (cameraHolder) engine::Tweens::RotateLocal(*cameraHolder, {0, -62, 0}, 1.5f);
    if (wheelSelection_Audio) wheelSelection_Audio->Play();
    TryWheel(w);
}

// The rim counterpart of TryPaint, with the same order: old thumbnail back, index changed, rim
// applied, then remembered only if owned. The index must lie between 0 and 11.
void Garage::TryWheel(int w) {
    GameManager& gm = *GameManager::instance;
    previousSelectedRim = selectedWheelIndex;
    ScaleThumbnail(At(wheelsButton, selectedWheelIndex), At(carWheelButtonArray, selectedWheelIndex), false);
    selectedWheelIndex = w;
    gm.SetCarAppliedWheelId(selectedCarIndex, w);
    if (carSettings) carSettings->SetWheels();
    SetLastWheelSelectedIndex();
    ScaleThumbnail(At(wheelsButton, w), At(carWheelButtonArray, w), true);
    CheckWheelStatusAndAnimateWheelBuyButtonPanel();
    SnapStrip(wheelSelectionRect.get(), wheelHorizontalPanel.get(), At(wheelsButton, w));
    SelectionLeftandRightArrow();
}

// Steps to the previous paint only while the paint panel is open. Index 0 is the end of the strip
// and does not wrap round to 11.
void Garage::CheckPaintPanelClickForLeftArrow() {
    if (paintClick != 1 || selectedColorIndex <= 0) return;
    TryPaint(selectedColorIndex - 1);
    CheckPaintStatus();
}

// The last step goes from 10 to 11; at 11 the call does nothing.
void Garage::CheckPaintPanelClickForRightArrow() {
    if (paintClick != 1 || selectedColorIndex >= kLastLook) return;
    TryPaint(selectedColorIndex + 1);
    CheckPaintStatus();
}

// Does nothing unless the rim panel is open, so one arrow press can be offered to both the paint
// and the rim handler and at most one of them acts.
void Garage::CheckWheelPanelClickForLeftArrow() {
    if (wheelClick != 1 || selectedWheelIndex <= 0) return;
    if (cameraHolder) engine::Tweens::RotateLocal(*cameraHolder, {0, -62, 0}, 1.5f);
    TryWheel(selectedWheelIndex - 1);
}

void Garage::CheckWheelPanelClickForRightArrow() {
    if (wheelClick != 1 || selectedWheelIndex >= kLastLook) return;
    if (cameraHolder) engine::Tweens::RotateLocal(*cameraHolder, {0, -62, 0}, 1.5f);
    TryWheel(selectedWheelIndex + 1);
}

// Stores the shown paint only when its lock flag is 0. A paint that is merely being tried never
// replaces the remembered one, which is what lets the try be undone later. UnlockColor calls this
// again once the paint is bought.
void Garage::SetLastColorSelectedIndex() {
    if (GameManager::instance->colorLocked[size_t(selectedColorIndex)] != 0) return;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedCarPaint(selectedCarIndex, selectedColorIndex);
}

void Garage::SetLastWheelSelectedIndex() {
    const GameManager& gm = *GameManager::instance;
    // Special cars are left out because they have no rim choice to remember.
    if (gm.wheelLocked[size_t(selectedWheelIndex)] != 0 || GameManager::IsSpecialCar(gm.userLastSelectedCar)) return;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedCarWheel(selectedCarIndex, selectedWheelIndex);
}

// For a paint that isn't locked the panel slides out to x = 600. For a locked one it slides out
// and then back to 0, so moving between two locked paints still shows a fresh entrance.
void Garage::CheckPaintStatusAndAnimatePaintBuyButtonPanel() {
    const GameManager& gm = *GameManager::instance;
    if (!paintBuyPanel) return;
    const int p = selectedColorIndex;
    if (gm.colorLocked[size_t(p)] != 1) {
        engine::Tweens::MoveAnchoredX(*paintBuyPanel, 600, 0.3f);
        return;
    }
    engine::Ref<engine::RectTransform> panel = paintBuyPanel;
    // Runs 0.3 seconds later, so the callback holds its own reference and tests it instead of
    // reaching through the garage.
    engine::Tweens::MoveAnchoredX(*paintBuyPanel, 600, 0.3f).OnComplete([panel] {
        if (panel) engine::Tweens::MoveAnchoredX(*panel, 0, 0.3f);
    });
    if (colorPrice) {
        // The price grows with the car's position: a base price of 500 costs 500 on car 0 and 1500
        // on car 2. PaintBuyButtonAction works out the charge with the same formula, so the two
        // must change together.
        GroupedNumberLabel::Show(*colorPrice, gm.coinsToUnlockTheColor[size_t(p)] * (selectedCarIndex + 1));
        colorPrice->fontSize = 30;
        colorPrice->gameObject().SetActive(true);
    }
    if (colorPriceImg) colorPriceImg->gameObject().SetActive(true);
    if (paintBuyButton_Txt) paintBuyButton_Txt->SetKeyForText("buy");
}

void Garage::CheckWheelStatusAndAnimateWheelBuyButtonPanel() {
    const GameManager& gm = *GameManager::instance;
    // On a special car the rim buy panel is left where it is, because no rim can be tried there.
    if (!wheelBuyPanel || GameManager::IsSpecialCar(gm.userLastSelectedCar)) return;
    const int w = selectedWheelIndex;
    if (gm.wheelLocked[size_t(w)] != 1) {
        engine::Tweens::MoveAnchoredX(*wheelBuyPanel, 600, 0.3f);
        return;
    }
    engine::Ref<engine::RectTransform> panel = wheelBuyPanel;
    engine::Tweens::MoveAnchoredX(*wheelBuyPanel, 600, 0.3f).OnComplete([panel] {
        if (panel) engine::Tweens::MoveAnchoredX(*panel, 0, 0.3f);
    });
    if (wheelPrice) {
        // Scaled by car index + 1 as for paints, and WheelBuyButtonAction must charge by the same
        // formula.
        GroupedNumberLabel::Show(*wheelPrice, gm.coinsToUnlockTheWheel[size_t(w)] * (selectedCarIndex + 1));
        wheelPrice->fontSize = 30;
        wheelPrice->gameObject().SetActive(true);
    }
    if (wheelPriceImg) wheelPriceImg->gameObject().SetActive(true);
    if (wheelBuyButton_Txt) wheelBuyButton_Txt->SetKeyForText("buy");
}

// Hides an arrow at its end of the strip: index 0 loses the left one, index 11 the right one, and
// the others show both. With neither panel open it returns without touching the arrows, which then
// keep the state they had.
void Garage::SelectionLeftandRightArrow() {
    int shown;
    if (paintClick == 1) shown = selectedColorIndex;
    else if (wheelClick == 1) shown = selectedWheelIndex;
    else return;
    if (leftArrow_Button_GO) leftArrow_Button_GO->SetActive(shown > 0);
    if (rightArrow_Button_GO) rightArrow_Button_GO->SetActive(shown < kLastLook);
}

// Buys the paint being tried, at a price worked out afresh from the selected paint and car. It
// serves the buy panel and also the OK button of the lock pop-up, so it puts that pop-up away
// first.
void Garage::PaintBuyButtonAction() {
    GameManager& gm = *GameManager::instance;
    const int p = selectedColorIndex;
    const int n = selectedCarIndex;
    if (buttonClick) buttonClick->Play();
    ResetCarBuyPopup();
    gm.popUp = false;
    const int price = gm.coinsToUnlockTheColor[size_t(p)] * (n + 1);
    // Cash equal to the price is enough. A paint whose lock flag isn't 1 never reaches SpendCash.
    if (gm.userCoins < price || gm.colorLocked[size_t(p)] != 1) {
        InsufficientCashPopUp(0, 0);
        return;
    }
    // The cash and the paint reach the store as one commit.
    engine::PrefsGroup group;
    if (gm.onBoardingInstructionForBuyPanel == 0) {
        gm.onBoardingInstructionForBuyPanel = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingInstructionForBuyPanel(1);
    }
    // The last paint has its own flag and voice clip. The flag is held by reference, so setting it
    // below marks it in the game manager and the line isn't repeated when the next such paint is
    // bought.
    bool& voiced = p == kLastLook ? gm.userBuyiedBlackPaintInThatSession : gm.userBuyiedPaintInThatSession;
    if (!voiced) {
        voiced = true;
        PlayVoice(p == kLastLook ? "Sounds/VoiceOver/Apreciate/Oooohhhh" : "Sounds/VoiceOver/Apreciate/MmmThatGood");
    }
    CarUnlockedItemsCount();
    // Spending and unlocking both have to stay within the lifetime of the group above, which ends
    // when this function returns.
    SpendCash(price);
    UnlockColor();
}

// Carries out the unlock after payment and checks neither cash nor lock itself. It works on
// selectedColorIndex, so the selection must still be the paint that was paid for.
void Garage::UnlockColor() {
    GameManager& gm = *GameManager::instance;
    const int p = selectedColorIndex;
    const int n = selectedCarIndex;
    if (engine::Image* icon = At(carPaintLockImage, p)) {
        engine::RectTransform& rect = *engine::GetRectTransform(icon->gameObject());
        engine::Tweens::MoveAnchoredY(rect, 30, 0.3f);
        // The icon rises for 0.3 seconds, rests until 0.6 and has shrunk away by 0.9.
        // ShowLockIcons restores it when another car still has this paint locked.
        engine::Tweens::Scale(rect, 0, 0.3f).SetDelay(0.6f);
    }
    if (purchased) purchased->Play();
    // The lock status changes first, because the owned list stored below is read back from the
    // game manager.
    gm.SetCarPaintLockStatus(n, p);
    if (paintBuyPanel) engine::Tweens::MoveAnchoredX(*paintBuyPanel, 600, 0.3f);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetCarColors(n, gm.unlockedColorId[size_t(n)]);
    gm.SetCarPaintIds(n);
    // While the paint was locked this call returned early. Repeating it after the unlock makes the
    // bought paint the remembered one, so closing the panel keeps it.
    SetLastColorSelectedIndex();
    PaintsUnlockedParticularCar();
    if (location) location->CommonBuyParticlesEffects();
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

void Garage::WheelBuyButtonAction() {
    GameManager& gm = *GameManager::instance;
    const int w = selectedWheelIndex;
    const int n = selectedCarIndex;
    if (buttonClick) buttonClick->Play();
    ResetCarBuyPopup();
    gm.popUp = false;
    const int price = gm.coinsToUnlockTheWheel[size_t(w)] * (n + 1);
    if (gm.userCoins < price || gm.wheelLocked[size_t(w)] != 1) {
        InsufficientCashPopUp(0, 0);
        return;
    }
    // Lives until the function returns, so the cash and the rim are stored together.
    engine::PrefsGroup group;
    if (gm.onBoardingInstructionForBuyPanel == 0) {
        gm.onBoardingInstructionForBuyPanel = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingInstructionForBuyPanel(1);
    }
    if (!gm.userBuyiedWheelInThatSession) {
        gm.userBuyiedWheelInThatSession = true;
        PlayVoice("Sounds/VoiceOver/Apreciate/MmmThatGood");
    }
    CarUnlockedItemsCount();
    SpendCash(price);
    UnlockWheel();
}

// Mirrors UnlockColor for the rim in selectedWheelIndex, and likewise relies on the caller having
// checked the lock and taken the cash. The order matters here too: unlock, store the owned list,
// then remember the rim.
void Garage::UnlockWheel() {
    GameManager& gm = *GameManager::instance;
    const int w = selectedWheelIndex;
    const int n = selectedCarIndex;
    if (engine::Image* icon = At(carWheelLockImage, w)) {
        engine::RectTransform& rect = *engine::GetRectTransform(icon->gameObject());
        engine::Tweens::MoveAnchoredY(rect, 30, 0.3f);
        engine::Tweens::Scale(rect, 0, 0.3f).SetDelay(0.6f);
    }
    if (purchased) purchased->Play();
    gm.SetCarWheelLockStatus(n, w);
    if (wheelBuyPanel) engine::Tweens::MoveAnchoredX(*wheelBuyPanel, 600, 0.3f);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetCarWheels(n, gm.unlockedWheelId[size_t(n)]);
    gm.SetCarWheelIds(n);
    SetLastWheelSelectedIndex();
    RimsUnlockedParticularCar();
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

// Compares the shown car's owned paints with the garage's own unlockedColorId, the full list. The
// game manager's member of the same name holds one owned list per car.
void Garage::PaintsUnlockedParticularCar() {
    if (OwnsAllTwelve(GameManager::instance->unlockedColorId[size_t(selectedCarIndex)], unlockedColorId))
        UnlockAchievement(12);
}

void Garage::RimsUnlockedParticularCar() {
    if (OwnsAllTwelve(GameManager::instance->unlockedWheelId[size_t(selectedCarIndex)], unlockedRimId))
        UnlockAchievement(11);
}

// Brings the stored look of the open panel's kind back onto the shown car. It looks only at the
// kind in userLastSelectedCustomizationType, so callers must not change that to None beforehand if
// a tried look has to be undone.
void Garage::CheckLastSelectedWheelAndPaintIndex() {
    GameManager& gm = *GameManager::instance;
    const int n = selectedCarIndex;
    const engine::Prefs& prefs = engine::Prefs::Get();
    if (userLastSelectedCustomizationType == CustomizationType::Paint) {
        // For car 2 the key reads C2LSP, and the rim key below reads C2LSW. A missing entry gives
        // look 0, and so does a stored number outside 0 to 11, which keeps later table lookups in
        // range.
        selectedColorIndex = prefs.GetInt("C" + std::to_string(n) + "LSP", 0);
        if (selectedColorIndex < 0 || selectedColorIndex > kLastLook) selectedColorIndex = 0;
        gm.SetCarAppliedColor(n, selectedColorIndex);
        if (carSettings) carSettings->SetCarBodyColor();
    } else if (userLastSelectedCustomizationType == CustomizationType::Wheel) {
        selectedWheelIndex = prefs.GetInt("C" + std::to_string(n) + "LSW", 0);
        if (selectedWheelIndex < 0 || selectedWheelIndex > kLastLook) selectedWheelIndex = 0;
        gm.SetCarAppliedWheelId(n, selectedWheelIndex);
        if (carSettings) carSettings->SetWheels();
    }
}

// Returns both highlighted thumbnails to plain size and then restores the stored look. The restore
// comes last because it may change the selected index, and the old thumbnail could no longer be
// found by it.
void Garage::PaintRimLastSelectedResetTransform() {
    const GameManager& gm = *GameManager::instance;
    ScaleThumbnail(At(paintsButton, selectedColorIndex), At(carColorButtonArray, selectedColorIndex), false);
    lastSelectedColorIndex = selectedColorIndex;
    if (!GameManager::IsSpecialCar(gm.userLastSelectedCar))
        ScaleThumbnail(At(wheelsButton, selectedWheelIndex), At(carWheelButtonArray, selectedWheelIndex), false);
    previousSelectedRim = selectedWheelIndex;
    CheckLastSelectedWheelAndPaintIndex();
}

// Shows stance, rim and upgrade buttons only for cars that aren't special, and gives the button
// strip the height that fits what is left. The strip's width is kept as it was.
void Garage::PaintRimStanceBlockFor_NewCars() {
    const bool special = GameManager::IsSpecialCar(GameManager::instance->userLastSelectedCar);
    for (auto* o : {stanceButton_GO.get(), rimButton_GO.get(), upgradeButton_GO.get()})
        if (o) o->SetActive(!special);
    if (scrollImage_Transform)
        scrollImage_Transform->SetSizeDelta({scrollImage_Transform->sizeDelta().x, special ? forNewCars : forothercars});
    if (garageUpgrade_LayoutGroup) garageUpgrade_LayoutGroup->spacing = 0;
}

engine::Routine Garage::LeftUpgradePanel() {
    co_await engine::WaitForSeconds{1};
    // The button is tested after the wait, since a second has passed by then.
    if (paint_Button) SnapToLeftUpgradePanel(*engine::GetRectTransform(paint_Button->gameObject()));
}

void Garage::SnapToLeftUpgradePanel(engine::RectTransform& target) {
    if (!leftUpgradePanel_ScrollRect || !leftUpgradePanel_verticalPanel) return;
    // Both positions are brought into the scroll rect's local space, so their difference can be
    // used as an anchored offset.
    const engine::Vector3 p3 = leftUpgradePanel_ScrollRect->InverseTransformPoint(leftUpgradePanel_verticalPanel->position());
    const engine::Vector3 t3 = leftUpgradePanel_ScrollRect->InverseTransformPoint(target.position());
    const engine::Vector2 p{p3.x, p3.y}, t{t3.x, t3.y};
    engine::Ref<engine::RectTransform> list(leftUpgradePanel_verticalPanel);
    // Worked out before the first move and captured by value, because the list's own position
    // changes during it. With the list at y = 0 and the target at y = -300, the list goes to -300
    // and then settles at 100.
    const engine::Vector2 settle = (p - t) / 3;
    engine::Tweens::MoveAnchored(*leftUpgradePanel_verticalPanel, t - p, 0.5f).OnComplete([list, settle] {
        if (list) engine::Tweens::MoveAnchored(*list, settle, 0.5f);
    });
}

}  // namespace game
