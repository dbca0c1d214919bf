// Where the on-screen controls stand: the left-hand and right-hand layouts on fixed anchor
// frames, the custom layout on the positions the player stored, the slide-in at the race start,
// the extra buttons hidden while a custom layout's countdown runs, and the layout editor's mode.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/control_layout_cells.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

using Rect = GamePause::Rect;
using Frame = Rect GamePause::*;

// Places each driving control by hanging it on an anchor frame and clearing its offset, or by
// moving it to a stored position. AssignControls picks the hand layout or the custom one from
// GameManager, and both go by the steering scheme and the acceleration mode. The custom layout and
// the slide-in walk kCellOrder beside the stored slots, so that order fixes which position belongs
// to which control. These enumerators index kCustom, so their order and the table's must match.
// The layout editor's methods depend on two GameManager flags, one for editing during a race and
// one for editing outside it.
enum Control { kAccelerator, kBrake, kHorn, kCamera, kLeft, kRight, kWheel, kBooster, kEmoji };

// Used both as a value of userLastSelectedCar and as an index into carLocked.
constexpr int kBoosterCar = 14;
constexpr float kSlideInSeconds = 0.3f;
// Below this squared length a stored position counts as not placed.
constexpr float kNotPlaced = 9.9999994e-11f;

// Each layout cell's controls in the order of its custom position slots, by ControlMode and
// AccelerationMode.
const std::vector<Control> kCellOrder[3][2] = {
    {{kAccelerator, kBrake, kHorn, kCamera, kBooster, kEmoji}, {kBrake, kHorn, kCamera, kBooster, kEmoji}},
    {{kAccelerator, kBrake, kHorn, kCamera, kLeft, kRight, kBooster, kEmoji},
     {kBrake, kHorn, kCamera, kLeft, kRight, kBooster, kEmoji}},
    {{kAccelerator, kBrake, kHorn, kCamera, kWheel, kBooster, kEmoji}, {kBrake, kHorn, kCamera, kWheel, kBooster, kEmoji}},
};

// Member pointers keep the table free of any one GamePause, so each lookup goes through this->*
// and the resulting reference may still be null.
struct ControlPlace {
    Frame element;
    Frame tiltFrame, otherFrame;  // custom anchor frame in the tilt cells and in the others
    Frame container;              // slide-in container of that frame, if any
    Frame otherContainer;
};

// Outside tilt, the first three controls move one frame along: the brake hangs on
// brakeTransform_Customisation in the tilt cells but on hornTransform_Customisation in the others,
// and its container changes with it. Booster and emoji have no container, which the slide-in code
// has to test for.
constexpr ControlPlace kCustom[] = {
    {&GamePause::accelerator_Recttransform, &GamePause::acceleratorTransform_Customisation,
     &GamePause::brakeTransform_Customisation, &GamePause::accelerator_Custom, &GamePause::brake_Custom},
    {&GamePause::brake_Recttransform, &GamePause::brakeTransform_Customisation, &GamePause::hornTransform_Customisation,
     &GamePause::brake_Custom, &GamePause::horn_Custom},
    {&GamePause::horn_Recttransform, &GamePause::hornTransform_Customisation,
     &GamePause::hornTransform_Button_Customisation, &GamePause::horn_Custom, &GamePause::horn_Steering_Button_Custom},
    {&GamePause::camera_Recttransform, &GamePause::cameraTransform_Customisation,
     &GamePause::cameraTransform_Customisation, &GamePause::camera_Reference_Custom, &GamePause::camera_Reference_Custom},
    {&GamePause::leftButton_Recttransform, &GamePause::leftControl_Customisation, &GamePause::leftControl_Customisation,
     &GamePause::leftControl_Custom, &GamePause::leftControl_Custom},
    {&GamePause::rightButton_Recttransform, &GamePause::rightControl_Customisation,
     &GamePause::rightControl_Customisation, &GamePause::rightControl_Custom, &GamePause::rightControl_Custom},
    {&GamePause::steering_Recttransform, &GamePause::steeringControl_Customisation,
     &GamePause::steeringControl_Customisation, &GamePause::steering_Custom, &GamePause::steering_Custom},
    {&GamePause::booster_RectTransform, &GamePause::boosterTransform_Customisation,
     &GamePause::boosterTransform_Customisation, nullptr, nullptr},
    {&GamePause::emoji_RectTransform, &GamePause::emojiTransform_Customisation,
     &GamePause::emojiTransform_Customisation, nullptr, nullptr},
};

// Accelerator, brake and horn frames of the hand layouts by cell: [scheme][acceleration][hand].
struct HandFrames {
    Frame accelerator, brake, horn;
};
using P = GamePause;
// Go by the position in the table and not by the frame's name: with tilt, automatic acceleration
// and the left hand, the horn goes to accelerator_LeftHandUser_Reference. In the buttons cells
// with automatic acceleration, accelerator and brake share one frame; kCellOrder has no
// accelerator in that column either.
constexpr HandFrames kHand[3][2][2] = {
    // tilt
    {{/* left */ {&P::tilt_Accelerate_Reference, &P::brake_Tilt_LeftHandUser, &P::brake_LeftHandUser_Reference},
      /* right */ {&P::accelerator_RightHandUser_Reference, &P::brake_RightHandUser_Reference, &P::horn_RightHandUser_Reference}},
     {{&P::accelerator_RightHandUser_Reference, &P::brake_RightHandUser_Reference, &P::accelerator_LeftHandUser_Reference},
      {&P::accelerator_RightHandUser_Reference, &P::accelerator_LeftHandUser_Reference, &P::brake_RightHandUser_Reference}}},
    // buttons
    {{{&P::accelerator_RightHandUser_Reference, &P::brake_LeftHandUser_Reference, &P::horn_LeftHandUser_Reference},
      {&P::accelerator_RightHandUser_Reference, &P::brake_LeftHandUser_Reference, &P::horn_LeftHandUser_Reference}},
     {{&P::accelerator_RightHandUser_Reference, &P::accelerator_RightHandUser_Reference, &P::brake_LeftHandUser_Reference},
      {&P::accelerator_RightHandUser_Reference, &P::accelerator_RightHandUser_Reference, &P::brake_LeftHandUser_Reference}}},
    // steering wheel
    {{{&P::accelerator_RightHandUser_Reference, &P::brake_LeftHandUser_Reference, &P::horn_LeftHandUser_Reference},
      {&P::leftandRightControl_LeftHandUser_Reference, &P::brake_LeftTop_Recttransform, &P::brake_Tilt_LeftHandUser_Reference}},
     {{&P::accelerator_RightHandUser_Reference, &P::accelerator_RightHandUser_Reference, &P::brake_LeftHandUser_Reference},
      {&P::accelerator_RightHandUser_Reference, &P::brake_RightHandUser_Reference, &P::horn_RightHandUser_Reference}}},
};

// The result indexes the layout tables, so an odd setting is pulled into range: -1 becomes 0 and 5
// becomes 2.
int Scheme(const GameManager& gm) { return std::clamp(gm.mobilePlayUserControl, 0, 2); }
// Column 1 is automatic acceleration; any other value falls into column 0.
int Acceleration(const GameManager& gm) { return gm.autoAcceleration == AccelerationMode::Automatic ? 1 : 0; }

// The origin stands for "never placed", and so does a position that is not finite. The threshold
// is on the squared length, about 1e-10, so it covers points within roughly 0.00001 of the origin:
// (0.001, 0) gives 1e-6 and counts as placed.
bool Placed(engine::Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y) && p.x * p.x + p.y * p.y >= kNotPlaced; }

// An anchored position of zero puts the rect exactly on its anchor in the current parent, so call
// this after Reparent and not before.
void Snap(engine::RectTransform* rect) {
    if (rect) rect->SetAnchoredPosition({0, 0});
}

// The true keeps the control where it is on screen while its parent changes, so a Snap or
// SetPosition has to follow to move it. If either side is null, the control stays under its old
// parent.
void Reparent(engine::RectTransform* element, engine::RectTransform* frame) {
    if (element && frame) element->SetParent(frame, true);
}

void SetActive(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// A stored position lies on the canvas the control is on: a window made smaller since it was
// stored must not leave the control out of reach.
engine::Vector3 OnCanvas(const engine::RectTransform& element, engine::Vector2 p) {
    // The canvas is found from the control's parents, so the control must already hang on its new
    // frame. Without a root canvas the position is returned unchanged.
    const engine::Canvas* canvas = engine::FindCanvasAbove(element);
    const engine::RectTransform* root = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->rectTransform() : nullptr;
    if (!root) return {p.x, p.y, 0};
    engine::Vector3 corners[4];
    root->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. On a canvas from (0, 0) to (1280,
    // 720), a stored (1500, 300) becomes (1280, 300). It is the control's position that is held
    // inside, not its outline, so part of it can still cross the edge.
    return {std::clamp(p.x, corners[0].x, corners[2].x), std::clamp(p.y, corners[0].y, corners[2].y), 0};
}

void SetTouchable(std::initializer_list<const engine::Ref<engine::Image>*> images, bool touchable) {
    for (const engine::Ref<engine::Image>* image : images)
        if (*image) (*image)->raycastTarget = touchable;
}

// The car counts as owned when it is the selected one, even if carLocked says otherwise, or when
// its lock entry is 0.
bool CarFourteenOwned(const GameManager& gm) {
    return gm.userLastSelectedCar == kBoosterCar || gm.carLocked[kBoosterCar] == 0;
}

}  // namespace

void GamePause::AssignControls() {
    GameManager& gm = *GameManager::instance;
    if (gm.lastSelectedControl == HandLayout::Custom) AssignCustomControls(gm);
    else AssignHandControls(gm, gm.lastSelectedControl == HandLayout::RightHand);
    // Cleared last because AssignCustomControls reads it: while set, it skips the hiding of the
    // extra buttons for this one call.
    gm.notInteractTooLong_ChallengePopupOkButton_OpacityExitButton = false;
}

// Works in two passes. All controls first go to neutral parents, then those in the current cell's
// order move to their own frames. A control the cell leaves out, such as the wheel with tilt,
// stays on the customisation canvas.
void GamePause::AssignCustomControls(GameManager& gm) {
    for (Frame element : {&P::brake_Recttransform, &P::accelerator_Recttransform, &P::horn_Recttransform,
                          &P::camera_Recttransform, &P::leftRight_Button_Parent, &P::steering_Recttransform})
        Reparent((this->*element).get(), customisationCanvas_Recttransform.get());
    Reparent(booster_RectTransform.get(), booster_CustomisationReference.get());
    Reparent(emoji_RectTransform.get(), emoji_CustomisationReference.get());
    // The inner parts keep offsets of their own inside the controls; clearing them makes each
    // control's visible part follow the position set below.
    for (Frame inner : {&P::brake_Child_Recttransform, &P::accelerator_Child_Recttransform, &P::horn_Child_Recttransform,
                        &P::leftButton_Child_Recttransform, &P::rightButton_Child_Recttransform,
                        &P::stearingButton_Child_Recttransform, &P::steeringParent_Recttransform})
        Snap((this->*inner).get());
    if (gm.fromCustomisationButtonNotFromGamePlay) ControlsDisableCustomisationButtonNotFromGameplay();
    if (!gm.notInteractTooLong_ChallengePopupOkButton_OpacityExitButton) {
        // Counted before the call, because the method acts on the values 1 and 2: the first
        // assignment hides the extra buttons and the second brings them back.
        ++secondTimeAssing;
        ControlsDisableCustomisationInGamePlay();
    }
    const int scheme = Scheme(gm), acceleration = Acceleration(gm);
    const std::vector<Control>& order = kCellOrder[scheme][acceleration];
    // Slot i belongs to order[i], so the same index means different controls in different cells:
    // with tilt, slot 3 is the camera under manual acceleration and the booster under automatic.
    // Reordering kCellOrder would hand stored positions to the wrong controls.
    const std::span<engine::Vector2> slots = CellPositions(gm);
    // Bounded by both lengths, so a cell with fewer stored slots than controls is not read past
    // its end.
    for (size_t i = 0; i < order.size() && i < slots.size(); ++i) {
        const ControlPlace& place = kCustom[order[i]];
        engine::RectTransform* element = (this->*place.element).get();
        Reparent(element, (this->*(scheme == ControlMode::Tilt ? place.tiltFrame : place.otherFrame)).get());
        if (element && Placed(slots[i])) {
            // Stored positions are in world space, hence SetPosition here and an anchored offset
            // in the other branch.
            element->SetPosition(OnCanvas(*element, slots[i]));
        } else {
            Snap(element);
            if (order[i] == kWheel) Snap(steeringParent_Recttransform.get());
        }
        // The booster's reference frame is brought to its anchor only for an owned car; otherwise
        // it keeps the offset it had. The emoji's frame, after the loop, has no such condition.
        if (order[i] == kBooster && CarFourteenOwned(gm)) Snap(booster_CustomisationReference.get());
    }
    Snap(emoji_CustomisationReference.get());
}

// Gives every control a default frame and a zero offset first, then moves accelerator, brake and
// horn to the frames of the current cell. If a frame from the table is null, that control is left
// on its default.
void GamePause::AssignHandControls(GameManager& gm, bool rightHand) {
    Reparent(brake_Recttransform.get(), brake_RightHandUser_Reference.get());
    Reparent(accelerator_Recttransform.get(), accelerator_RightHandUser_Reference.get());
    Reparent(horn_Recttransform.get(), horn_RightHandUser_Reference.get());
    Reparent(leftRight_Button_Parent.get(), leftandRightControl_LeftHandUser_Reference.get());
    // The two arrow buttons go back under their shared parent, which the custom layout takes them
    // out of; from here on, moving the parent moves both.
    Reparent(leftButton_Recttransform.get(), leftRight_Button_Parent.get());
    Reparent(rightButton_Recttransform.get(), leftRight_Button_Parent.get());

    Reparent(steering_Recttransform.get(), (rightHand ? steering_RightHandUser_Reference : steering_LeftHandUser_Reference).get());
    Reparent(booster_RectTransform.get(), (rightHand ? booster_RightHandUserReference : booster_LeftHandUserReference).get());
    Reparent(emoji_RectTransform.get(), (rightHand ? emoji_RightHandUserReference : emoji_LeftHandUserReference).get());
    // A career race's HUD gives the camera button a place of its own.
    if (gm.userLastSelectedGameMode != GameModeId::CareerRace)
        Reparent(camera_Recttransform.get(), (rightHand ? camera_RightHandUser_Reference : camera_LeftHandUser_Reference).get());

    // The camera is in this list in a career race too: it keeps its parent there, but its offset
    // is still cleared.
    for (Frame element : {&P::brake_Recttransform, &P::accelerator_Recttransform, &P::horn_Recttransform,
                          &P::camera_Recttransform, &P::booster_RectTransform, &P::emoji_RectTransform,
                          &P::leftRight_Button_Parent, &P::leftButton_Recttransform, &P::rightButton_Recttransform,
                          &P::steering_Recttransform})
        Snap((this->*element).get());

    const int scheme = Scheme(gm), acceleration = Acceleration(gm);
    const HandFrames& frames = kHand[scheme][acceleration][rightHand ? 1 : 0];
    const std::pair<Frame, Frame> moves[] = {{&P::accelerator_Recttransform, frames.accelerator},
                                             {&P::brake_Recttransform, frames.brake},
                                             {&P::horn_Recttransform, frames.horn}};
    // Reparent keeps the place on screen, so the offset is no longer zero after the move and a
    // second Snap is needed.
    for (const auto& [element, frame] : moves) {
        Reparent((this->*element).get(), (this->*frame).get());
        Snap((this->*element).get());
    }
    // Two cells need a little more: the wheel for the right hand with manual acceleration has its
    // inner image take touches, and the wheel for the left hand with automatic acceleration has
    // the brake's inner part centred.
    if (scheme == ControlMode::SteeringWheel && rightHand && acceleration == 0 && steeringChild_Image)
        steeringChild_Image->raycastTarget = true;
    if (scheme == ControlMode::SteeringWheel && !rightHand && acceleration == 1) Snap(brake_Child_Recttransform.get());
}

void GamePause::ControlsDisableCustomisationInGamePlay() {
    const GameManager& gm = *GameManager::instance;
    // The counter comes from AssignCustomControls. On 1 the four extra buttons are hidden; on 2
    // they return, each by its own rule, and the counter goes back to 0 so that the next pair of
    // calls starts over. Any other value does nothing.
    if (secondTimeAssing == 1) {
        for (Object* o : {&camera_GO, &horn_GO, &booster_GO, &emoji_GO}) SetActive(o->get(), false);
    } else if (secondTimeAssing == 2) {
        SetActive(camera_GO.get(), true);
        SetActive(horn_GO.get(), true);
        // The booster returns only with the car that has one selected; owning that car is not
        // enough here.
        SetActive(booster_GO.get(), gm.userLastSelectedCar == kBoosterCar);
        EmojiEnableControl();
        if (Scheme(gm) == ControlMode::SteeringWheel && !gm.fromCustomisationInGameplay && steeringChild_Image)
            steeringChild_Image->raycastTarget = true;
        secondTimeAssing = 0;
    }
}

void GamePause::ControlsDisableCustomisationButtonNotFromGameplay() {
    const GameManager& gm = *GameManager::instance;
    // The time scale decides: while time runs the extra buttons are shown by their usual rules,
    // and while it is frozen they are hidden.
    if (engine::Time::timeScale() != 0) {
        SetActive(camera_GO.get(), true);
        SetActive(booster_GO.get(), gm.userLastSelectedCar == kBoosterCar);
        SetActive(horn_GO.get(), true);
        EmojiEnableControl();
        return;
    }
    for (Object* o : {&camera_GO, &booster_GO, &horn_GO}) SetActive(o->get(), false);
    // In the wheel scheme the emoji button is left to its own rule even while time is frozen.
    // Since AssignCustomControls calls this only with the editor flag set, that rule shows it.
    if (Scheme(gm) == ControlMode::SteeringWheel) EmojiEnableControl();
    else SetActive(emoji_GO.get(), false);
}

// Outside multiplayer the button appears only while a layout is being edited, so that it can be
// placed there too.
void GamePause::EmojiEnableControl() {
    const GameManager& gm = *GameManager::instance;
    SetActive(emoji_GO.get(), gm.userLastSelectedGameMode == GameModeId::Multiplayer ||
                                  gm.fromCustomisationButtonNotFromGamePlay || gm.fromCustomisationInGameplay);
}

void GamePause::ControlUIGetInToScreenDifferentControls() {
    GameManager& gm = *GameManager::instance;
    // Outside this editor each frame in slideInFrames glides to its anchor in 0.3 seconds; empty
    // entries are skipped.
    if (!gm.fromCustomisationButtonNotFromGamePlay) {
        for (const Rect& frame : slideInFrames)
            if (frame) engine::Tweens::MoveAnchored(*frame, {0, 0}, kSlideInSeconds);
        return;
    }
    // The editor: the frames of controls still on their default place come in at once; the
    // others stand where the player put them.
    const int scheme = Scheme(gm), acceleration = Acceleration(gm);
    const std::vector<Control>& order = kCellOrder[scheme][acceleration];
    const std::span<engine::Vector2> slots = CellPositions(gm);
    for (size_t i = 0; i < order.size() && i < slots.size(); ++i) {
        const ControlPlace& place = kCustom[order[i]];
        // The choice between tilt and the rest is the one AssignCustomControls makes, so the
        // container matches the frame the control was hung on. Booster and emoji give null here
        // and are passed over.
        const Frame container = scheme == ControlMode::Tilt ? place.container : place.otherContainer;
        if (container && !Placed(slots[i])) Snap((this->*container).get());
    }
}

// Turns the race screen into the layout editor, and does nothing unless one of the two editor
// flags is set, so the flag has to be set before the call.
void GamePause::ControlsCustomisationControlsButtonDisabledImagedEnabled() {
    GameManager& gm = *GameManager::instance;
    if (!gm.fromCustomisationButtonNotFromGamePlay && !gm.fromCustomisationInGameplay) return;
    // SetUpdate(true) runs the tween on unscaled time. Without it the panel would stop moving once
    // the time scale drops to 0, which can happen a few steps further down.
    if (gameplayUI && gameplayUI->opacityGroup_Recttransform)
        engine::Tweens::MoveAnchoredY(*gameplayUI->opacityGroup_Recttransform, 0, 0.2f).SetUpdate(true);
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetGameEndSnapShot(0);
    // Only an editor opened during a race marks the game as paused.
    if (!gm.fromCustomisationButtonNotFromGamePlay) gm.isGamePaused = true;
    // While the value is still 0 the guide is shown and time stops;
    // OnboardingCustomiseControlGotItButtonAction takes both back and sets the value to 1.
    if (gm.onboardingCustomiseControl == 0 && onboarding_Customisation_GO) {
        onboarding_Customisation_GO->SetActive(true);
        engine::Time::SetTimeScale(0);
    }
    OpponentSlotsForCustomisation();
    if (gameplayUI) gameplayUI->SetDriveClicksEnabled(false);
    if (steeringControl_Parent_Image) steeringControl_Parent_Image->raycastTarget = false;
    // Touches are handed from the inner button images to the outer ones, so that a finger on a
    // control reaches the editor and not the driving button.
    SetTouchable({&accelerator_Image, &brake_Image, &horn_Image, &leftButton_Image, &rightButton_Image}, true);
    SetTouchable({&accelerator_Button_Image, &brake_Button_Image, &horn_Button_Image, &leftControl_Button_Image,
                  &rightControl_Button_Image},
                 false);
    // The stick and the wheel read touches through components of their own, so switching images is
    // not enough and these are disabled as well.
    for (const engine::Ref<engine::Component>* reader : {&emojiStick, &steeringTouch})
        if (*reader) (*reader)->SetEnabled(false);
}

// Gives touches back to the inner images and the two readers. The other changes made on entering
// the editor, such as the paused flag and the disabled drive clicks, are left as they stand.
void GamePause::ControlsCustomisationEnded() {
    SetTouchable({&accelerator_Button_Image, &brake_Button_Image, &horn_Button_Image, &leftControl_Button_Image,
                  &rightControl_Button_Image},
                 true);
    for (const engine::Ref<engine::Component>* reader : {&emojiStick, &steeringTouch})
        if (*reader) (*reader)->SetEnabled(true);
}

// Sets each item from the current flags in both directions, so the same call locks and unlocks;
// run it again whenever an editor flag changes.
void GamePause::CustomisationButtonBlocker() {
    const GameManager& gm = *GameManager::instance;
    const bool editing = gm.fromCustomisationButtonNotFromGamePlay || gm.fromCustomisationInGameplay;
    for (const engine::Ref<engine::Button>* button :
         {&restart_Button, &camera_Button, &mainmenu_Button, &leftHandControl_Button, &rightHandControl_Button})
        if (*button) (*button)->SetInteractable(!editing);
    for (Object* grey : {&restartImageGrey_GO, &cameraImageGrey_GO, &mainMenuImageGrey_GO}) SetActive(grey->get(), editing);
    // Blocked captions fade to 0.3 and return to full, while the hand buttons' own images go fully
    // transparent and leave only the faded caption.
    for (const engine::Ref<engine::Graphic>* text :
         {&restartButton_Text, &cameraButton_Text, &mainMenuButton_Text, &leftHand_Text, &rightHand_Text})
        if (*text) (*text)->color.a = editing ? 0.3f : 1;
    for (const engine::Ref<engine::Image>* image : {&leftHandButton_Image, &rightHandButton_Image})
        if (*image) (*image)->color.a = editing ? 0 : 1;
}

// Fills in the hand buttons that CustomisationButtonBlocker locks, so it has to run first; the
// blocker skips whatever is still null.
void GamePause::ControlsBlockLeftandRightHandControlReference() {
    constexpr const char* kRow = "Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/";
    const auto find = [kRow](const char* name) { return engine::SceneObject::Find(std::string(kRow) + name); };
    // Each hand button carries its caption as "Label" and its own image.
    const auto hand = [](engine::SceneObject* o, engine::Ref<engine::Button>& button, engine::Ref<engine::Graphic>& text,
                         engine::Ref<engine::Image>& image) {
        // When the object is missing, the button, caption and image references keep whatever they
        // held before.
        if (!o) return;
        button = o->GetComponent<engine::Button>();
        image = o->GetComponent<engine::Image>();
        if (engine::Transform* label = o->transform().Find("Label")) text = label->gameObject().GetComponent<engine::Text>();
    };
    // The lookups come first because the calls to hand below read these fields. The path is exact,
    // and a missing object leaves null.
    leftHandUser_GO = find("Left_Button");
    rightHandUser_GO = find("Right_Button");
    customiseButton_GO = find("Customize_Button");
    hand(leftHandUser_GO.get(), leftHandControl_Button, leftHand_Text, leftHandButton_Image);
    hand(rightHandUser_GO.get(), rightHandControl_Button, rightHand_Text, rightHandButton_Image);
}

void GamePause::OpponentSlotsForCustomisation() {
    const GameManager& gm = *GameManager::instance;
    // Only free ride edited from outside a race needs the slots brought in; in all other cases
    // they stay where they are.
    if (gm.userLastSelectedGameMode != GameModeId::FreeRide || !gm.fromCustomisationButtonNotFromGamePlay) return;
    if (careerRaceModeSlots_RectTransform)
        engine::Tweens::MoveAnchoredX(*careerRaceModeSlots_RectTransform, 0, 0.5f).SetUpdate(true);
}

// Removes the guide only once it has been acknowledged, so a player who has yet to see it keeps
// it.
void GamePause::OnboardingCustomisationReferencesCleaned() {
    if (GameManager::instance->onboardingCustomiseControl != 1 || !onboarding_Customisation_GO) return;
    engine::SceneObject::Destroy(onboarding_Customisation_GO.get());
    onboarding_Customisation_GO.Reset();
}

void GamePause::OnboardingCustomiseControlGotItButtonAction() {
    GameManager& gm = *GameManager::instance;
    if (onboarding_Customisation_GO) engine::SceneObject::Destroy(onboarding_Customisation_GO.get());
    // The reference is cleared along with the object, so later checks see that there is no guide
    // and do not touch a destroyed one.
    onboarding_Customisation_GO.Reset();
    // An editor opened during a race keeps the race frozen.
    if (gm.fromCustomisationButtonNotFromGamePlay) engine::Time::SetTimeScale(1);
    // The value in memory stops the guide from opening again right away; the call to
    // PlayerPrefsHandler passes it on for storing and is skipped when there is no handler.
    gm.onboardingCustomiseControl = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->OnboardingForCustomisationControls(1);
}

// Waits a second, then plays the voice line if holdDifferentPlayDifferent is 1 and it has not been
// played yet. GameManager is fetched after the wait, so no reference is held across it.
engine::Routine GamePause::CheckForControlsChangedInThatSessionForFirstTime() {
    co_await engine::WaitForSeconds{1};
    GameManager& gm = *GameManager::instance;
    if (gm.holdDifferentPlayDifferent != 1 || gm.playedHoldDifferentPlayDifferentClip) co_return;
    // Marked as played before the voice source is checked, so there is a single attempt: if the
    // source is missing or already speaking, the line is dropped and not queued.
    gm.playedHoldDifferentPlayDifferentClip = true;
    SoundManager* sound = SoundManager::instance.get();
    engine::AudioSource* voice = sound ? sound->onBoardingVoiceOverAudioSource.get() : nullptr;
    if (!voice || voice->isPlaying()) co_return;
    voice->clip = engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/General/HoldDifferentPlayDifferent");
    voice->Play();
}

}  // namespace game
