// The challenge map's information panel, band icons, tips box, scrolling, car icon and clouds.
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/challenge_mission_text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/modes/challenge_mode.h"

namespace game {

namespace {

// Resting heights inside the masked slots. They match where the map's builder first places the
// icons: location and time icons start at -110, the two-way pair at -150, so an unselected one
// lies wholly below its 100-high slot and is clipped.
constexpr float kIconShownY = 0, kIconHiddenY = -110, kWayShownY = 0, kWayHiddenY = -150;

void MoveY(engine::RectTransform* rect, float y, float seconds) {
    if (rect) engine::Tweens::MoveAnchoredY(*rect, y, seconds);
}

struct Cloud {
    engine::Vector2 to;
    float alpha, fadeSeconds;  // fadeSeconds 0: no fade
};
// Indexed like the clouds array, so entry i drives cloud i. Where fadeSeconds is 0 the alpha is
// never read.
constexpr Cloud kClouds[6] = {{{-1900, 300}, 0.5f, 40}, {{1600, 450}, 1, 0},   {{-600, -1200}, 0, 70},
                              {{1900, 250}, 0, 50},     {{-1000, 550}, 1, 0},  {{1200, 200}, 0, 120}};

}  // namespace

// Fills the tips box and the road-direction slot from the game manager's challengeId, not from the
// selected pin index, so the manager must already hold the selected challenge. An id outside 0 to
// 99 leaves the panel as it was.
void ChallengeMode::ChallengeModeMissions() {
    GameManager& gm = *GameManager::instance;
    const int id = gm.challengeId;
    if (id < 0 || id >= kChallengeCount) return;
    if (missionTitle_Key) ChallengeMissionText(gm, MissionPlace::MapTitle).ApplyTo(*missionTitle_Key);
    if (bestScore_Key) {
        const int status = gm.careerStatusLocked[size_t(id)];
        const int best = gm.newHighScoreForChallengeMode[size_t(id)];
        // Only a current high-speed challenge that has a score writes its text straight into the
        // label; the other cases go through a localisation key.
        if (status == int(PinStatus::Current) && best > 0 && gm.typeOfChallenge == ChallengeTypes::HighSpeed) {
            bestScore_Key->SetKeyForText("");
            if (bestScore_Key->CharacSelectionName)
                bestScore_Key->CharacSelectionName->text = "<color=#FFA802>HighScore :" + std::to_string(best) + "</color>";
        } else {
            MissionText line;
            // A current challenge with a best of 0 counts as not yet played. A status that is
            // neither current nor completed reads as locked.
            if (status == int(PinStatus::Current)) line.key = best > 0 ? "highscorelowercase_yellow_cc" : "highscore_yettoplay_cc";
            else if (status == int(PinStatus::Completed)) line.key = "highscorelowercase_green_cc";
            else line.key = "locked_cc";
            line.intValues = best;
            line.ApplyTo(*bestScore_Key);
        }
    }
    if (missionLine_Key) ChallengeMissionText(gm, MissionPlace::MapMission).ApplyTo(*missionLine_Key);
    // Ids 46 and 61, shown to the player as 47 and 62, display the two-way sign whatever their
    // challenge type.
    const bool twoWay = gm.typeOfChallenge == ChallengeTypes::DriveOppositeLane || id == 46 || id == 61;
    for (engine::RectTransform* r : {oneWayIcon.get(), oneWayLabel.get()}) MoveY(r, twoWay ? kWayHiddenY : kWayShownY, 0.3f);
    for (engine::RectTransform* r : {twoWayIcon.get(), twoWayLabel.get()}) MoveY(r, twoWay ? kWayShownY : kWayHiddenY, 0.3f);
}

// Replaces just the title that ChallengeModeMissions set, so it has to run after it for the tap
// wording to stay.
void ChallengeMode::MissionInformation() {
    GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != Challenge || selectedCareerModePinIndex < 0 || selectedCareerModePinIndex >= kChallengeCount)
        return;
    if (missionTitle_Key) ChallengeMissionText(gm, MissionPlace::TapTitle).ApplyTo(*missionTitle_Key);
}

void ChallengeMode::TextAnimations() {
    if (!challengeNumber_Key) return;
    // Ids count from 0 and the player's numbers from 1, so pin 0 shows as 1.
    challengeNumber_Key->SetIntValues(selectedCareerModePinIndex + 1);
    challengeNumber_Key->SetKeyForText("challenge_no");
}

void ChallengeMode::LocationInformation() {
    const int id = selectedCareerModePinIndex;
    if (id < 0 || id >= kChallengeCount) return;
    // Twenty pins share a band: id 67 gives 67 / 20 = 3, the night mountain. The loop below relies
    // on the first five Icon values keeping the order of the bands.
    const int band = id / 20;
    for (int icon = GreenIcon; icon <= SnowIcon; ++icon)
        MoveY(bandIcons[size_t(icon)].get(), icon == band ? kIconShownY : kIconHiddenY, 0.5f);
    const bool night = band == MountainNight;
    MoveY(bandIcons[DayIcon].get(), night ? kIconHiddenY : kIconShownY, 0.5f);
    MoveY(bandIcons[NightIcon].get(), night ? kIconShownY : kIconHiddenY, 0.5f);
}

void ChallengeMode::TipsBoxForSelectedChallengeMode() {
    GameManager& gm = *GameManager::instance;
    if (tipsBox) tipsBox->gameObject().SetActive(true);
    // The parameters are set before the texts, which read the manager's challenge state. The texts
    // are refreshed even if the box or the pin turns out to be absent.
    gm.SetChallengeModeParameters();
    ChallengeModeMissions();
    engine::Button* pin = PinOf(selectedCareerModePinIndex);
    if (!tipsBox || !pin) return;
    const engine::Vector3 at = pin->transform().position();
    // Ids 94 to 99 get the box on their right with the left arrow, the others above with the down
    // arrow. On a 1920 by 1080 screen that is 480 to the side or 270 up. The box is a child of the
    // scrolled content, so it stays by its pin while SnapTo moves the map.
    const bool right = selectedCareerModePinIndex >= 94;
    const engine::Vector3 offset = right ? engine::Vector3{0.25f * thisScreenResolutionWidth, 0, 0}
                                         : engine::Vector3{0, 0.25f * thisScreenResolutionHeight, 0};
    tipsBox->SetPosition(at + offset);
    if (tipsDownArrow) tipsDownArrow->SetActive(!right);
    if (tipsLeftArrow) tipsLeftArrow->SetActive(right);
}

void ChallengeMode::SnapTo(engine::RectTransform& pin) {
    if (!scrollRect || !contentPanel) return;
    const engine::Transform& view = scrollRect->transform();
    const engine::Vector3 content = view.InverseTransformPoint(contentPanel->position());
    const engine::Vector3 target = view.InverseTransformPoint(pin.position());
    // The tween can outlive the map, so the callback holds a Ref and checks it before use.
    engine::Ref<ChallengeMode> self(this);
    // Both points are in the view's space, so the current scroll cancels out and what remains is
    // the pin's offset, negated. Pin 0 sits at x -4900 in the content, so the content goes to 4900
    // and the pin lands on the content's anchor.
    engine::Tweens::MoveAnchored(*contentPanel, {content.x - target.x, content.y - target.y}, 0.5f).OnComplete([self] {
        if (self) self->PlayCarAnimation();
    });
}

void ChallengeMode::PlayCarAnimation() {
    if (!carAnimation_Image) return;
    engine::Image& image = *carAnimation_Image;
    engine::Tweens::Fade(image, 1, 0.3f);
    engine::Ref<engine::Image> held(&image);
    // The punch waits for the scaling to end, as both drive the same scale. After
    // ResetCarAnimation the halo shrinks from 5.5 to 1.5.
    engine::Tweens::Scale(image.transform(), 1.5f, 0.2f).OnComplete([held] {
        if (held) engine::Tweens::PunchScale(held->transform(), {0.2f, 0.2f, 0.2f}, 0.3f, 1, 0.1f);
    });
}

void ChallengeMode::ResetCarAnimation() {
    if (!carAnimation_Image) return;
    // The fade runs on the image and the scaling on its transform, so both targets are killed; a
    // tween left running would overwrite the values set below.
    engine::Tweens::Kill(carAnimation_Image.get());
    engine::Tweens::Kill(&carAnimation_Image->transform());
    engine::Color c = carAnimation_Image->color;
    c.a = 0;
    carAnimation_Image->color = c;
    carAnimation_Image->transform().SetLocalScale({5.5f, 5.5f, 5.5f});
}

void ChallengeMode::PlaceCarIcon() {
    // A negative index turns into a huge size_t and so fails the size checks below.
    const size_t id = size_t(selectedCareerModePinIndex);
    if (!carIcon || id >= carHoldPoints.size() || id >= carLookAtPoints.size()) return;
    if (!carHoldPoints[id] || !carLookAtPoints[id]) return;
    // The icon moves first because the angle is measured from its new position.
    carIcon->SetPosition(carHoldPoints[id]->position());
    const engine::Vector3 car = carIcon->position();
    const engine::Vector3 look = carLookAtPoints[id]->position();
    // Degrees from the car to its look-at point, turned back about a quarter because the icon's
    // nose points up at no rotation. A point straight to the right gives 0 - 93.35, which faces
    // the nose right.
    angle = std::atan2(look.y - car.y, look.x - car.x) * 57.29578f - 93.35f;
    carIcon->SetLocalEulerAngles({0, 0, angle});
}

void ChallengeMode::StartClouds() {
    for (size_t i = 0; i < clouds.size(); ++i) {
        if (!clouds[i]) continue;
        // Endless yoyo: each cloud drifts for 330 seconds to its target, then back to where it
        // started.
        engine::Tweens::MoveAnchored(*clouds[i], kClouds[i].to, 330).SetLoops(-1, engine::LoopType::Yoyo);
        auto* image = clouds[i]->gameObject().GetComponent<engine::Image>();
        if (image && kClouds[i].fadeSeconds > 0)
            engine::Tweens::Fade(*image, kClouds[i].alpha, kClouds[i].fadeSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

}  // namespace game
