// The assistant's tips of the garage: the welcome tip of the first counted visit, the choice
// between the short tour and the closing tip, the skip button and the challenge-mode tip of the
// first Next from the car view.
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/pointing_hand.h"
#include "game/core/player_prefs_handler.h"
#include "game/garage/garage.h"

namespace game {

namespace {

// Leads a first-time player through the garage with a single tips layer, whose text, frame
// position and hand are set anew for each tip. Two counters hold the place: okGotItButtonCount
// goes 0, 4, 5 through the welcome, the choice and the closing tip, and okGotItButtonCount_PRC
// goes 0 to 3 through the paint, wheel and upgrade tour. Finished or skipped parts are marked in
// GameManager and passed to PlayerPrefsHandler. The challenge-mode tip stands apart, with its own
// object and flag, and locks Next and Back while it is shown.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void Key(const engine::Ref<DynamicLocalizationKey>& key, const char* name) {
    if (key) key->SetKeyForText(name);
}

// Works on world positions, so the moved object and its target may have different parents. A
// positive down lowers the result: a target at y = 300 with down = 20 gives 280.
void MoveTo(const engine::Ref<engine::Transform>& moved, const engine::Transform* target, float down = 0) {
    if (!moved || !target) return;
    engine::Vector3 p = target->position();
    p.y -= down;
    moved->SetPosition(p);
}

}  // namespace

void Garage::OnBoardingInstructionGarage() {
    GameManager& gm = *GameManager::instance;
    // On any visit but the first, the layer and the choice panel are hidden and the header's
    // dimmer is cleared, and no flag is touched.
    if (gm.numberOfVisitinGarage != 1) {
        Show(onBoardingHighLight_GO, false);
        Show(onboarding_PRC_SelectionPanel_GO, false);
        FadeDimmer(headerBG_Image.get(), 0, 0.3f);
        return;
    }
    gm.onboardingIsOnscreen = true;
    Show(skipButton_GO, true);
    Show(onBoardingHighLight_GO, true);
    Show(womenInstructorThumbnail, true);
    Show(onBoardingInstructionOkButton_GO, true);
    Show(onboarding_PRC_SelectionPanel_GO, false);
    MoveTo(onBoardingHighLight_Transform, onBoardingInstructionReferencePoint_Transform.get());
    Key(onBoardingTips_TextKey, "welcome_garage");
    Key(OkGotItButton_TextKey, "got_it");
    // The welcome points at no button, so the frame and the hand are off and only the dim is on.
    Show(highLight_GO, false);
    Show(fillColor_GO, true);
    Show(handIcon_GO, false);
    if (tipBox_Transform) {
        // The position must be saved before the box is moved, as the tour's first step places the
        // tip box group with it.
        previousPositionOnboarding = tipBox_Transform->anchoredPosition();
        if (onBoardingInstructionReferencePoint_Transform)
            tipBox_Transform->SetPosition(onBoardingInstructionReferencePoint_Transform->position());
    }
    gm.userLastSelectedGameMode = Challenge;
    FadeDimmer(headerBG_Image.get(), 0.5f, 0.3f);
}

void Garage::OnboardingOkGotItButtonAction() {
    if (buttonClick) buttonClick->Play();
    GameManager& gm = *GameManager::instance;
    // The counter moves 0, 4, 5. The values 1 to 3 have no case, so a press with them only plays
    // the click.
    switch (okGotItButtonCount) {
    case 0:
        Show(onboarding_PRC_SelectionPanel_GO, true);
        Show(onBoardingHighLight_GO, false);
        okGotItButtonCount = 4;
        break;
    // Reached from the choice panel: its "no_thanks" button is wired to this same action.
    case 4:
        Show(onboarding_PRC_SelectionPanel_GO, false);
        Show(onBoardingHighLight_GO, true);
        Show(womenInstructorThumbnail, true);
        Show(onBoardingInstructionOkButton_GO, true);
        Show(okGotIt_GO, true);
        MoveTo(onBoardingHighLight_Transform, nextButtonReferencePoint.get());
        Key(onBoardingTips_TextKey, "congrats_youaregood");
        Key(OkGotItButton_TextKey, "go");
        Show(highLight_GO, true);
        Show(fillColor_GO, true);
        // The fill stays active but fully transparent, so the garage is seen undimmed behind the
        // closing tip.
        if (fillColor_GO)
            if (engine::Image* dim = fillColor_GO->GetComponent<engine::Image>()) dim->color.a = 0;
        Show(skipButton_GO, false);
        if (tipBox_Transform) {
            previousPositionOnboarding = tipBox_Transform->anchoredPosition();
            const engine::Screen& screen = engine::Screen::Get();
            // The box goes to the middle of the screen in pixels; 1920 by 1080 gives (960, 540).
            tipBox_Transform->SetPosition({float(screen.width() / 2), float(screen.height() / 2), 0});
        }
        okGotItButtonCount = 5;
        break;
    case 5:
        Show(onboarding_PRC_SelectionPanel_GO, false);
        Show(onBoardingHighLight_GO, false);
        // BackButton() acts on the current step, so the step is set first to leave the
        // customisation panel. SkipButtonAction() then marks the tips as done, just as if they had
        // been skipped.
        backClickCount = int(GarageBackStep::CustomisationPanel);
        BackButton();
        SkipButtonAction();
        FadeDimmer(headerBG_Image.get(), 0, 0.3f);
        gm.onboardingIsOnscreen = false;
        break;
    default: break;
    }
}

void Garage::OnboardingOkGotIt_PRC_ButtonAction() {
    static constexpr const char* kTips[] = {"select_paint", "select_wheel", "select_upgrade"};
    const int step = okGotItButtonCount_PRC;
    // The fourth press arrives with step 3 and ends the tour. The check also keeps the index below
    // within the three entries of kTips.
    if (step >= 3) {
        GameManager::instance->onBoardingCompleteButton_int = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingSkippedIngarage(1);
        Show(onboardingInstructionBuyPanel_GO, false);
        return;
    }
    Show(onboarding_PRC_SelectionPanel_GO, false);
    Show(onBoardingHighLight_GO, true);
    Show(highLight_GO, true);
    // Unlike the other tips, the tour leaves the dim off, so the highlighted buttons stay in plain
    // view.
    Show(fillColor_GO, false);
    Key(onBoardingTips_TextKey, kTips[step]);
    Key(OkGotItButton_TextKey, "got_it");
    Show(handIcon_GO, true);
    if (step == 0) {
        if (tipBoxGroup_Transform) tipBoxGroup_Transform->SetAnchoredPosition(previousPositionOnboarding);
        // During the tour the next step is taken with the button attached to the hand, so the tip
        // box's own button is hidden. The closing tip shows it again.
        Show(okGotIt_GO, false);
        // Only the paint step shifts the frame, 20 units below its target; wheel and upgrade are
        // framed exactly at theirs.
        MoveTo(onBoardingHighLight_Transform, paint_Image.get(), 20);
    } else {
        MoveTo(onBoardingHighLight_Transform, step == 1 ? wheel_Image.get() : Upgrade_Image.get());
    }
    HandTapAnimation();
    // Raised last, because the text and target above still need the old value: step 0 shows
    // "select_paint", step 1 "select_wheel" and step 2 "select_upgrade".
    ++okGotItButtonCount_PRC;
}

void Garage::HandTapAnimation() {
    if (!onBoardingTapHandIcon_Rect || !onBoardingTapHand_Image) return;
    // The tap animation changes the hand's size, so each step starts it again from full scale.
    onBoardingTapHandIcon_Rect->SetLocalScale({1, 1, 0});
    StartPointingHand(*onBoardingTapHandIcon_Rect, *onBoardingTapHand_Image, *this);
}

bool Garage::DragHintPending(const GameManager& gm) {
    // SkipButtonAction() sets the first value to 1, so the hint is no longer pending once the tips
    // are skipped or finished.
    return gm.onBoardingSkipButton_int == 0 && gm.onBoardingInstruction_GamePlayUI;
}

void Garage::HandAnimation() {
    if (!handIconfor_CPR_Transform) return;
    // The flag is read only between cycles. When it is cleared, the running cycle of 0.5 + 0.3 +
    // 0.5 + 0.3 = 1.6 s still plays to its end before the hand is hidden.
    if (!GarageHandDragAnimation) {
        handIconfor_CPR_Transform->gameObject().SetActive(false);
        return;
    }
    engine::Ref<Garage> self(this);
    engine::RectTransform& hand = *handIconfor_CPR_Transform;
    // One cycle goes left, grows, goes right and shrinks, then the callback starts the next. The
    // link and the checked reference tie the loop to the garage's life.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::MoveAnchoredX(hand, -100, 0.5f))
        .Append(engine::Tweens::Scale(hand, 1, 0.3f))
        .Append(engine::Tweens::MoveAnchoredX(hand, 100, 0.5f))
        .Append(engine::Tweens::Scale(hand, 0.8f, 0.3f))
        .SetLink(*this)
        .OnComplete([self] {
            if (self) self->HandAnimation();
        });
}

void Garage::SkipButtonAction() {
    GameManager& gm = *GameManager::instance;
    Show(skipButton_GO, false);
    Show(onBoardingHighLight_GO, false);
    Show(onboarding_PRC_SelectionPanel_GO, false);
    gm.onBoardingSkipButton_int = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingSkipped(1);
    FadeDimmer(headerBG_Image.get(), 0, 0.3f);
    gm.onboardingIsOnscreen = false;
}

void Garage::ChallengeModeTip() {
    GameManager& gm = *GameManager::instance;
    // A tip already confirmed is not needed again, so its object is destroyed and the reference
    // emptied; later calls then find nothing to do.
    if (gm.onBoardingForChallengeMode != 0) {
        if (onboardingInstructionforChallengeMode_GO) engine::SceneObject::Destroy(onboardingInstructionforChallengeMode_GO.get());
        onboardingInstructionforChallengeMode_GO.Reset();
        return;
    }
    if (!onboardingInstructionforChallengeMode_GO) return;
    onboardingInstructionforChallengeMode_GO->SetActive(true);
    // As the last sibling it is drawn over everything else on its canvas.
    onboardingInstructionforChallengeMode_GO->transform().SetAsLastSibling();
    FadeDimmer(headerBG_Image.get(), 0.6f, 0.3f);
    // Next and Back stay locked until onBoardingInstructionChallengeModeGotItButtonAction()
    // releases them, so that method must remain reachable from the tip.
    if (nextButton) nextButton->SetInteractable(false);
    if (backButton) backButton->SetInteractable(false);
    gm.onboardingChallengeMode = true;
}

void Garage::onBoardingInstructionChallengeModeGotItButtonAction() {
    GameManager& gm = *GameManager::instance;
    gm.onBoardingForChallengeMode = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingForChallengeMode(1);
    // Destroy() needs the pointer, so the reference is emptied only afterwards.
    if (onboardingInstructionforChallengeMode_GO) engine::SceneObject::Destroy(onboardingInstructionforChallengeMode_GO.get());
    onboardingInstructionforChallengeMode_GO.Reset();
    if (nextButton && !nextButton->interactable()) nextButton->SetInteractable(true);
    if (backButton && !backButton->interactable()) backButton->SetInteractable(true);
    FadeDimmer(headerBG_Image.get(), 0, 0.3f);
    gm.onboardingChallengeMode = false;
}

void Garage::OnboardingGarageGotItButton() {
    if (GameManager::instance->onBoardingInstructionForBuyPanel == 1) Show(onboardingInstructionBuyPanel_GO, false);
}

}  // namespace game
