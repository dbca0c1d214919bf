// The garage tips' scene data on their own canvas over the garage: the tips layer with its dim,
// highlight frame, hands and tip box, the choice panel, the skip button, the buy-panel tip and the
// challenge-mode tip; all hidden until the tips show them.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/garage/garage.h"
#include "game/garage/garage_build_parts.h"
#include "game/garage/garage_ui.h"

namespace game {

namespace {

using namespace garage_ui;

// Builds the objects behind the garage tips and stores them in the garage's fields, through which
// the tip methods later show, move and relabel them. BuildGarageOnboarding() calls the part
// builders in stacking order, then adds the skip button, the buy tip and the points the highlight
// is moved to. Buttons are wired to Garage methods through a checked reference. It needs the Next
// panel and the customisation icons to exist beforehand, because their transforms are taken as
// targets.
engine::Ref<Garage> Target(Garage& garage) { return engine::Ref<Garage>(&garage); }

// Returns the button it was given, so that creating, wiring and storing fit in one expression. The
// listener does nothing once the garage is gone.
engine::Button& Wired(engine::Button& button, Garage& garage, void (Garage::*action)()) {
    button.onClick.AddListener([target = Target(garage), action] {
        if (target) (target.get()->*action)();
    });
    return button;
}

engine::Image& Dim(engine::SceneObject& o, float alpha) { return ui_build::AddImage(o, {0, 0, 0, alpha}, true); }

void BuildTipsLayer(engine::Transform& canvas, Garage& garage) {
    engine::SceneObject& layer = ui_build::MakeFullScreen("OnBoardingHighLight", &canvas);
    // onBoardingHighLight_GO is the whole layer, while onBoardingHighLight_Transform below is only
    // the frame inside it. Showing the one brings up the complete tip; moving the other leaves the
    // dim and the tip box in place.
    garage.onBoardingHighLight_GO = &layer;
    // The dim is made before the frame and the tip box, so that it lies under both.
    engine::SceneObject& fill = ui_build::MakeFullScreen("FillColor", &layer.transform());
    Dim(fill, 0.5f);
    garage.fillColor_GO = &fill;

    engine::SceneObject& frame = Box("HighLight", layer.transform(), {0, 0}, {260, 140});
    garage.onBoardingHighLight_Transform = &frame.transform();
    // The ring is a child of its own, so the frame can carry the hand to a button with or without
    // the visible highlight.
    engine::SceneObject& ring = ui_build::MakeFullScreen("HighLight_Frame", &frame.transform());
    Rounded(ring, "Card", {kAccent.r, kAccent.g, kAccent.b, 0.35f}, false);
    garage.highLight_GO = &ring;
    engine::SceneObject& hand = Box("HandIcon", frame.transform(), {110, -60}, {90, 90});
    garage.handIcon_GO = &hand;
    garage.onBoardingTapHandIcon_Rect = engine::GetRectTransform(hand);
    garage.onBoardingTapHand_Image = &Glyph(hand, "Play", engine::Color::White());
    // The tour goes on from beside the highlighted button: right of the button list and left of
    // the tip box, clear of the neighbouring buttons however far the tapping hand bobs and shrinks.
    garage.okGotit_ButtonBuyButton = &Wired(TextButton(Box("TourNext_Button", hand.transform(), {290, 60}, {220, 80}), "next", true, 32),
                                            garage, &Garage::OnboardingOkGotIt_PRC_ButtonAction);
    // The tour's next button is a child of the hand, so it appears and disappears with it.
    hand.SetActive(false);

    // Group and box are separate because they are moved separately: the tour places the group,
    // while the welcome and the closing tip place the box within it.
    engine::SceneObject& group = Box("TipBoxGroup", layer.transform(), {0, 0}, {680, 280});
    garage.tipBoxGroup_Transform = engine::GetRectTransform(group);
    engine::SceneObject& box = Box("TipBox", group.transform(), {0, 0}, {680, 280});
    Rounded(box, "Panel", kPanel, false);
    garage.tipBox_Transform = engine::GetRectTransform(box);
    engine::SceneObject& portrait = Box("WomenInstructorThumbnail", box.transform(), {-260, 50}, {110, 110});
    Glyph(portrait, "Profile", kAccent);
    garage.womenInstructorThumbnail = &portrait;
    // Each tip sets its own key here before it is read by the player.
    garage.onBoardingTips_TextKey = &Localised(Box("Tips_Text", box.transform(), {70, 40}, {500, 160}), "", 32);
    engine::SceneObject& ok = Box("OkGotIt_Button", box.transform(), {110, -90}, {260, 80});
    engine::Button& okButton = TextButton(ok, "got_it", true, 32);
    garage.okGotIt_Button = &Wired(okButton, garage, &Garage::OnboardingOkGotItButtonAction);
    // Two fields refer to the same button object, so hiding it through okGotIt_GO during the tour
    // also hides it for onBoardingInstructionOkButton_GO.
    garage.okGotIt_GO = &ok;
    garage.onBoardingInstructionOkButton_GO = &ok;
    // This relies on TextButton() naming its text child "Label"; a change of that name has to be
    // made here too.
    garage.OkGotItButton_TextKey = ok.transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
    layer.SetActive(false);
}

void BuildChoicePanel(engine::Transform& canvas, Garage& garage) {
    engine::SceneObject& panel = Box("Onboarding_PRC_SelectionPanel", canvas, {0, -40}, {760, 300});
    Rounded(panel, "Card", kCard);
    Localised(Box("Choice_Text", panel.transform(), {0, 70}, {700, 90}), "garage_tour_question", 36, kAccent);
    // Declining runs the tip box's own action. The welcome's press has left okGotItButtonCount at
    // 4 by then, so the closing tip follows.
    garage.tips_PRC_Button = &Wired(TextButton(Box("Tips_PRC_Button", panel.transform(), {-180, -70}, {300, 90}), "no_thanks", false),
                                    garage, &Garage::OnboardingOkGotItButtonAction);
    // Accepting runs the same action as the hand's next button. The first press shows the paint
    // tip and hides this panel.
    Wired(TextButton(Box("Tour_Button", panel.transform(), {180, -70}, {300, 90}), "garage_tour", true, 30), garage,
          &Garage::OnboardingOkGotIt_PRC_ButtonAction);
    garage.onboarding_PRC_SelectionPanel_GO = &panel;
    panel.SetActive(false);
}

void BuildChallengeModeTip(engine::Transform& canvas, Garage& garage) {
    engine::SceneObject& tip = ui_build::MakeFullScreen("OnboardingInstructionForChallengeMode", &canvas);
    // The tip has its own dim of 0.6, the same strength ChallengeModeTip() gives the header's
    // dimmer, so both areas darken alike.
    Dim(tip, 0.6f);
    engine::SceneObject& box = Box("ChallengeModeTip_Box", tip.transform(), {0, -200}, {900, 360});
    Rounded(box, "Panel", kPanel, false);
    Glyph(Box("Portrait", box.transform(), {-340, 60}, {120, 120}), "Profile", kAccent);
    Localised(Box("ChallengeModeTip_Text", box.transform(), {70, 60}, {660, 180}), "challenge_mode_tip", 36);
    // This button is what unlocks Next and Back after ChallengeModeTip() has locked them.
    garage.onboardingInstructionForChallengeMode_GotitButton =
        &Wired(TextButton(Box("OnboardingInstructionForChallengeMode_GotitButton", box.transform(), {0, -110}, {300, 90}), "got_it", true),
               garage, &Garage::onBoardingInstructionChallengeModeGotItButtonAction);
    // The field holds the full-screen root, so destroying it removes the dim, the box and the
    // button together.
    garage.onboardingInstructionforChallengeMode_GO = &tip;
    tip.SetActive(false);
}

// The dragging hand over the car, above the tour's highlight: it sways from side to side.
void BuildDragHint(engine::Transform& canvas, Garage& garage) {
    engine::SceneObject& drag = Box("HandIconForCPR", canvas, {0, -60}, {90, 90});
    Glyph(drag, "Play", engine::Color::White());
    // 0.8 is the scale at which each cycle of HandAnimation() ends, so the first cycle starts like
    // the later ones.
    drag.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    garage.handIconfor_CPR_Transform = engine::GetRectTransform(drag);
    // HandAnimation() moves and hides the hand but does not show it, so it must be activated
    // before the loop starts.
    drag.SetActive(false);
}

}  // namespace

void BuildGarageOnboarding(engine::Transform& canvas, Garage& garage) {
    // Later siblings are drawn over earlier ones: the drag hint lies above the tips layer, and the
    // choice panel above both.
    BuildTipsLayer(canvas, garage);
    BuildDragHint(canvas, garage);
    BuildChoicePanel(canvas, garage);
    // Anchored to the top right corner with offsets pointing inwards. It is a child of the canvas
    // and not of the tips layer, so it stays visible while the choice panel replaces the layer,
    // and has to be hidden on its own.
    engine::SceneObject& skip = Anchored("Skip_Button", canvas, {1, 1}, {-130, -190}, {220, 76});
    garage.skip_Button = &Wired(TextButton(skip, "skip", false, 32), garage, &Garage::SkipButtonAction);
    garage.skipButton_GO = &skip;
    skip.SetActive(false);
    // Anchored to the bottom right corner. It has no button of its own; the garage hides it at the
    // end of the tour or through OnboardingGarageGotItButton().
    engine::SceneObject& buyTip = Anchored("OnboardingInstructionBuyPanel", canvas, {1, 0}, {-400, 200}, {400, 90});
    Localised(buyTip, "buy_car", 30, kAccent);
    garage.onboardingInstructionBuyPanel_GO = &buyTip;
    buyTip.SetActive(false);
    BuildChallengeModeTip(canvas, garage);
    // An empty marker: only its position is read, for the frame and the tip box of the welcome.
    garage.onBoardingInstructionReferencePoint_Transform = &Box("OnBoardingInstructionReferencePoint", canvas, {0, 60}, {10, 10}).transform();
    // Found by its exact scene path, spelling included. If it is absent the reference stays unset,
    // and the closing tip leaves the frame where it was.
    if (engine::SceneObject* next = engine::SceneObject::Find("Canvas/NextBUttonPanelBG"))
        garage.nextButtonReferencePoint = &next->transform();
    // The tour's targets are the transforms of the customisation icons. An icon not yet set here
    // leaves its target empty, and that step shows its text without moving the frame.
    if (garage.paintIcon_Image) garage.paint_Image = &garage.paintIcon_Image->gameObject().transform();
    if (garage.wheelIcon_Image) garage.wheel_Image = &garage.wheelIcon_Image->gameObject().transform();
    if (garage.upgradeIcon_Image) garage.Upgrade_Image = &garage.upgradeIcon_Image->gameObject().transform();
}

}  // namespace game
