// The career map: pins coloured by status, the selected level's panel, and the race button.
#include "game/modes/career_race_mode_ui.h"

#include <charconv>

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/career_table.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/garage/garage.h"

namespace game {

namespace {

// Fills and drives the career map from the level statuses and the selected level kept in
// GameManager. Start colours the pins by status and works out the highest completed level, then
// sets up the panel, rings, badges and location from those results. A tap on a pin writes the new
// level to GameManager and refreshes the same parts except the badges. Several helpers read the
// level back from GameManager instead of taking it as an argument, so it must be stored before
// they run. The rival step also rebuilds the list of racers' names, with the player at the end.
constexpr engine::Color kCompletedColour{0.1607f, 0.8196f, 0, 1};
constexpr engine::Color kCurrentColour{0.9843f, 0.7137f, 0.0862f, 1};
constexpr engine::Color kLockedColour{0.8784f, 0.8784f, 0.8784f, 1};
constexpr float kRingSeconds = 0.3f;

engine::Color StatusColour(int status) {
    if (status == int(PinStatus::Completed)) return kCompletedColour;
    if (status == int(PinStatus::Current)) return kCurrentColour;
    return kLockedColour;
}

void Tint(engine::Image* image, engine::Color colour) {
    if (image) image->color = colour;
}

void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Tenth levels passed by the highest completed level.
int BadgesEarned(int last) {
    // Levels count from 0, so the tenth levels are 9, 19, 29, 39 and 49. A last level of 9 gives
    // 1, 25 gives (25 - 9) / 10 + 1 = 2, and 48 gives 4.
    if (last >= 49) return 5;
    // Needed because integer division rounds towards zero: for last = 5 the formula below would
    // give -4 / 10 + 1 = 1, a badge too early. It also takes the -1 that means no level is
    // completed.
    if (last < 9) return 0;
    return (last - 9) / 10 + 1;
}

}  // namespace

int CareerRaceModeUi::PinLevel(const engine::Button& pin) {
    const std::string& name = pin.gameObject().name();
    // With a name shorter than the prefix, the start pointer below would lie past the end of the
    // string.
    if (name.size() <= size_t(kPinPrefixLength)) return -1;
    int level = -1;
    const char* first = name.data() + kPinPrefixLength;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, level);
    // The rest of the name must be a number to its very end: "CRPin__12" gives 12, but
    // "CRPin__12a" gives -1. The range check lets the tap handler index the level arrays with the
    // result directly.
    return ec == std::errc() && end == last && IsCareerLevel(level) ? level : -1;
}

void CareerRaceModeUi::Start() {
    GameManager& gm = *GameManager::instance;
    gm.SetKeyForString("you_cc");
    // The translation comes back through a shared field, so it is copied here before another
    // lookup can replace it.
    userName = gm.translatedString;
    // Must come before CareerModeStartToLocate, which reads the level number set here and colours
    // the badges from lastCompletedLevel.
    CheckLockedPinColor();
    CareerModeStartToLocate();
    StarRating();
    engine::Ref<CareerRaceModeUi> self(this);
    if (careerRace_Button) raceToken_ = careerRace_Button->onClick.AddListener([self] {
        if (self) self->RaceButtonAction();
    });
}

void CareerRaceModeUi::OnDestroy() {
    for (size_t i = 0; i < careerRacePin_Button.size() && i < pinTokens_.size(); ++i)
        if (careerRacePin_Button[i]) careerRacePin_Button[i]->onClick.RemoveListener(pinTokens_[i]);
    // The token stays 0 when Start added no listener, and then there is nothing to remove.
    if (careerRace_Button && raceToken_) careerRace_Button->onClick.RemoveListener(raceToken_);
    pinTokens_.clear();
}

void CareerRaceModeUi::RaceButtonAction() {
    if (engine::SceneObject* ui = engine::SceneObject::Find("GarageUI"))
        if (Garage* garage = ui->GetComponent<Garage>()) garage->CareerRaceButtonAction();
}

// One pass in rising level order, in which later pins overwrite what earlier ones set. With level
// 12 Current, the pass ends with level 12 selected and lastCompletedLevel at 11.
void CareerRaceModeUi::CheckLockedPinColor() {
    GameManager& gm = *GameManager::instance;
    engine::Ref<CareerRaceModeUi> self(this);
    for (int i = 0; i < kCareerLevelCount; ++i) {
        const size_t at = size_t(i);
        if (careerRacePin_Button[at]) {
            engine::Ref<engine::Button> pin = careerRacePin_Button[at];
            pinTokens_.push_back(pin->onClick.AddListener([self, pin] {
                if (self && pin) self->CareerRaceModeButtonClicked(*pin);
            }));
        }
        const int status = gm.careerRaceModeLocked[at];
        if (status == int(PinStatus::Completed)) {
            Tint(pin_Image[at].get(), kCompletedColour);
            // Connector i runs from pin i to pin i + 1. The last pin has none, and index 49 would
            // be outside the 49 connectors.
            if (i < kCareerLevelCount - 1) Tint(pinConnector_Image[at].get(), kCompletedColour);
            // No Current pin can follow the last level, so it records itself. For the others the
            // Current branch below sets the value.
            if (i == kCareerLevelCount - 1) lastCompletedLevel = i;
        } else if (status == int(PinStatus::Current)) {
            // Opening the map selects the Current level. If no pin is Current, the number already
            // in the game manager is kept.
            gm.careerRaceModeLevelNumber = i;
            Tint(pin_Image[at].get(), kCurrentColour);
            // This connector leads into the Current pin. The step for level i - 1 may just have
            // given it the completed colour, so this has to be painted afterwards.
            if (i > 0) Tint(pinConnector_Image[at - 1].get(), kCurrentColour);
            lastCompletedLevel = i - 1;
        }
    }
    selectedCareerRacePin = gm.careerRaceModeLevelNumber;
}

void CareerRaceModeUi::CareerModeStartToLocate() {
    const int level = GameManager::instance->careerRaceModeLevelNumber;
    // ShowSelectedLevel indexes the status and pin arrays without a check of its own, so an
    // unusable level has to stop here.
    if (!IsCareerLevel(level)) return;
    ShowSelectedLevel(level);
    RingAnimation();
    AssignAvatarGameInformation();
    // Badges follow lastCompletedLevel and not the selection, so a tap on a pin does not need to
    // redo them.
    AssignBadge();
    AssignLocation();
    StarRating();
}

void CareerRaceModeUi::CareerRaceModeButtonClicked(engine::Button& selectedPin) {
    const int level = PinLevel(selectedPin);
    if (level < 0) return;
    // A locked pin can be selected as well. Its panel is shown, and ShowSelectedLevel turns the
    // race button off.
    selectedCareerRacePin = level;
    // Stored before the calls below because RingAnimation, AssignLocation and
    // AssignAvatarGameInformation take the level from here.
    GameManager::instance->careerRaceModeLevelNumber = level;
    ShowSelectedLevel(level);
    RingAnimation();
    AssignLocation();
    AssignAvatarGameInformation();
    StarRating();
}

// The tap's rule also on open, so the reward label and race button match the level shown.
void CareerRaceModeUi::ShowSelectedLevel(int level) {
    GameManager& gm = *GameManager::instance;
    const int status = gm.careerRaceModeLocked[size_t(level)];
    if (raceLevel_TextKey) {
        // Levels count from 0 in the code and from 1 on the label, so level 9 reads as 10.
        raceLevel_TextKey->SetIntValues(level + 1);
        raceLevel_TextKey->SetKeyForText("race_cc");
    }
    engine::RectTransform* pin = careerRacePin_Button[size_t(level)]
                                     ? engine::GetRectTransform(careerRacePin_Button[size_t(level)]->gameObject())
                                     : nullptr;
    if (pin) {
        SnapTo(*pin);
        // BuildPath puts the rings and pins under the same content object, so a pin's anchored
        // position serves as the rings' target without conversion.
        for (auto* ring : {ringHighlight_Transform_01.get(), ringHighlight_Transform_02.get()})
            if (ring) engine::Tweens::MoveAnchored(*ring, pin->anchoredPosition(), kRingSeconds).SetLink(*this);
    }
    const engine::Color colour = StatusColour(status);
    for (engine::Image* ring : {ringHighlight_Image_01.get(), ringHighlight_Image_02.get()}) {
        if (!ring) continue;
        // Only the hue: the ring's pulse owns its alpha.
        engine::Ref<engine::Image> held(ring);
        engine::Tweens::To([held] { return held ? held->color : engine::Color{}; },
                           [held](engine::Color c) {
                               if (held) held->color = {c.r, c.g, c.b, held->color.a};
                           },
                           colour, kRingSeconds)
            .SetLink(*this);
    }
    if (raceLevel_Text) engine::Tweens::ColorTo(*raceLevel_Text, colour, kRingSeconds).SetLink(*this);
    const bool completed = status == int(PinStatus::Completed);
    const bool locked = status == int(PinStatus::Locked);
    if (Reward_TextKey) Reward_TextKey->SetKeyForText(completed ? "replay_reward_gm" : "reawrd");
    // Current and locked levels both show the first-win amount, so a locked level already tells
    // what it will pay.
    if (careerModePrice_Text)
        careerModePrice_Text->text = std::to_string(completed ? gm.careerRaceModeReplayedCash : CareerFirstWinCash(gm, level));
    if (careerRaceButton_TextKey) careerRaceButton_TextKey->SetKeyForText(locked ? "locked_level" : "race");
    if (careerRace_Button) careerRace_Button->SetInteractable(!locked);
}

// Takes both positions into the view's local space and moves the content by the opposite of the
// pin's offset from it. With the content at -300 and the pin at 500, the pin lies 800 to the
// right, so the content goes to -800. Scrolling shifts both points equally, so the target is the
// same even when a snap starts during another.
void CareerRaceModeUi::SnapTo(engine::RectTransform& target) {
    if (!careerRaceRect || !contentPanel_Recttransform) return;
    const engine::Transform& view = *careerRaceRect;
    const engine::Vector3 content = view.InverseTransformPoint(contentPanel_Recttransform->position());
    const engine::Vector3 at = view.InverseTransformPoint(target.position());
    engine::Tweens::MoveAnchored(*contentPanel_Recttransform, {content.x - at.x, content.y - at.y}, 0.5f).SetLink(*this);
}

void CareerRaceModeUi::RingAnimation() {
    const int level = GameManager::instance->careerRaceModeLevelNumber;
    // True for levels 9, 19, 29, 39 and 49, the ones that BuildPath marks with a star.
    const bool boss = (level + 1) % 10 == 0;
    const float rest = boss ? 2.2f : 1.2f;
    // The pulses loop without end, so without this each selection would add another pair working
    // on the same rings.
    for (engine::Tween& pulse : ringPulses_) pulse.Kill();
    for (int r = 0; r < 2; ++r) {
        engine::RectTransform* ring = (r == 0 ? ringHighlight_Transform_01 : ringHighlight_Transform_02).get();
        engine::Image* image = (r == 0 ? ringHighlight_Image_01 : ringHighlight_Image_02).get();
        if (!ring || !image) continue;
        // A killed pulse leaves the ring at whatever opacity and scale it had reached. Both are
        // reset so that the new pulse starts from a known state.
        image->color.a = 1;
        ring->SetLocalScale(engine::Vector3::One() * (boss ? 2.5f : 1.2f));
        engine::Ref<engine::RectTransform> heldRing(ring);
        engine::Ref<engine::Image> heldImage(image);
        // Each ring owns two neighbouring entries, 2r for scale and 2r + 1 for opacity, so the
        // second ring uses 2 and 3. An ordinary ring swings between 1.2 and 1.5. A boss ring
        // starts and ends at 2.5, so there only the fade shows.
        ringPulses_[size_t(2 * r)] = engine::Tweens::Scale(*ring, boss ? 2.5f : 1.5f, 1)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(*this)
            .OnComplete([heldRing, rest] {
                if (heldRing) heldRing->SetLocalScale(engine::Vector3::One() * rest);
            });
        ringPulses_[size_t(2 * r + 1)] =
            engine::Tweens::Fade(*image, 0, 1).SetLoops(-1, engine::LoopType::Yoyo).SetLink(*this).OnComplete([heldImage] {
                if (heldImage) heldImage->color.a = 1;
            });
    }
}

void CareerRaceModeUi::AssignAvatarGameInformation() {
    GameManager& gm = *GameManager::instance;
    const int level = gm.careerRaceModeLevelNumber;
    if (!IsCareerLevel(level)) return;
    const auto rivals = CareerRivals(level);
    const int n = int(rivals.size());
    // The bounds count from 0, so they cover the pins labelled 26 to 45 and 50. SlotAssign reads
    // the flag, so it is set before that call.
    slotCanMovetoTwo = (level >= 25 && level <= 44) || level == 49;
    Show(avatarGroup_02_GO.get(), slotCanMovetoTwo);
    SlotAssign();
    // Rebuilt for each selection as the rivals in slot order, then the player: three rivals give
    // four names. Without the clear, names of earlier selections would pile up.
    gm.playerNameOfCareerRaceMode.clear();
    for (int i = 0; i < kRivalSlots; ++i) {
        const size_t at = size_t(i);
        Show(avatar_GO[at].get(), i < n);
        if (i >= n) continue;
        const CareerRival& rival = rivals[at];
        const auto& list = rival.list == PortraitList::Male     ? opponentPlayers_Male_Sprite
                           : rival.list == PortraitList::Female ? opponentPlayers_Female_Sprite
                                                                : opponentPlayers_Boss_Sprite;
        const bool male = rival.style == RivalStyle::Male;
        // A portrait number outside the loaded list keeps the sprite that was there. A negative
        // one turns into a huge size_t and fails the same test.
        if (opponentPlayer_Image[at] && size_t(rival.portrait) < list.size())
            opponentPlayer_Image[at]->sprite = list[size_t(rival.portrait)];
        if (opponentPlayerBG_Image[at] && maleFemale_BG.size() == 2) opponentPlayerBG_Image[at]->sprite = maleFemale_BG[male ? 1 : 0];
        if (avatarPlayerName_Text[at]) avatarPlayerName_Text[at]->color = male ? kMaleNameColour : kFemaleNameColour;
        // The shown name, also while the panel is still hidden and its text not yet written.
        if (DynamicLocalizationKey* key = avatarPlayerName_TextKey[at].get()) {
            // The key has to be set before the string is read back, or the list would get the name
            // of the slot's previous rival.
            key->SetKeyForText(rival.nameKey);
            gm.playerNameOfCareerRaceMode.push_back(key->stringRef.GetLocalizedString());
        } else {
            gm.playerNameOfCareerRaceMode.push_back(rival.nameKey);
        }
    }
    // A player who still has the default name is listed under the translated userName, which Start
    // loads before the first call.
    gm.playerNameOfCareerRaceMode.push_back(gm.playerName == kDefaultPlayerName ? userName : gm.playerName);
}

void CareerRaceModeUi::AssignBadge() {
    // k is also the index of the next badge to earn. With k = 2, badges 0 and 1 turn green, badge
    // 2 yellow, and 3 and 4 keep the colour they were built with.
    const int k = BadgesEarned(lastCompletedLevel);
    for (int b = 0; b < kBadges; ++b) {
        const size_t at = size_t(b);
        if (b > k) continue;
        const engine::Color colour = b < k ? greenColorCode : yellowColorCode;
        Tint(badgeSlots[at].get(), colour);
        if (badges_Text[at]) badges_Text[at]->color = colour;
    }
    for (int c = 0; c < kBadges - 1; ++c) {
        // Connector c joins badges c and c + 1, so it is green once both are earned and yellow
        // when it leads to the next one. With k = 2, connector 0 is green and 1 yellow; with k = 0
        // none changes.
        if (c <= k - 2) Tint(badgeConnectors[size_t(c)].get(), greenColorCode);
        else if (c == k - 1 && k < kBadges) Tint(badgeConnectors[size_t(c)].get(), yellowColorCode);
    }
    // The label of the next badge pulses. With all five earned there is no next one, and index 5
    // would be out of range.
    if (k < kBadges && badgesText_Recttransform[size_t(k)])
        engine::Tweens::Scale(*badgesText_Recttransform[size_t(k)], {1.01f, 1.1f, 1.1f}, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(*this);
}

void CareerRaceModeUi::AssignLocation() {
    GameManager& gm = *GameManager::instance;
    const int level = gm.careerRaceModeLevelNumber;
    if (!IsCareerLevel(level)) return;
    const int location = CareerLevelLocation(level);
    // Stored before the picture is checked, so the chosen location follows the selected level even
    // when there is no image to show.
    gm.userLastSelectedLocation = location;
    if (location_Image && size_t(location) < location_Sprite.size()) location_Image->sprite = location_Sprite[size_t(location)];
}

void CareerRaceModeUi::StarRating() {
    const int stars = GameManager::instance->GetCareerModeDifficultyValue();
    // The first stars are shown and the rest hidden: a value of 3 shows stars 0 to 2, and 5 or
    // more shows them all.
    for (int s = 0; s < 5; ++s) Show(starRating_GO[size_t(s)].get(), s < stars);
}

void CareerRaceModeUi::SlotAssign() {
    engine::Transform* slot = (slotCanMovetoTwo ? locationRewardSlot_02 : locationRewardSlot_01).get();
    if (!locationRewardParentSlot_RectTransform || !slot) return;
    locationRewardParentSlot_RectTransform->SetParent(slot, true);
    const engine::Vector2 at = locationRewardParentSlot_RectTransform->anchoredPosition();
    locationRewardParentSlot_RectTransform->SetAnchoredPosition({at.x, 0});
}

}  // namespace game
