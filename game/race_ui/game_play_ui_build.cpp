// The race HUD's scene data on the race canvas: speed and gear at the top centre, score and
// overtakes at the top left, distance at the top right, the combo and high-speed panels sliding
// in on the left, the timer and challenge panels sliding in on the right, the score pop-ups,
// the chase strip and the second-life offer. The drive controls stay where their builder put
// them under "Canvas/GamePlay_UI".
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/hud_widgets.h"
#include "game/race_ui/onboarding_accelerate_brake_tilt.h"

namespace game {

namespace {

using namespace hud_widgets;
using engine::Vector2;

// The look's safe margin of 48 units from the screen's edges, on the 1920-unit reference width.
constexpr float kSafeMargin = 48;
// The sum is -692: the half width of a 440-unit panel is added to the screen's left edge and the
// margin, so the panel spans -912 to -472 and its left side stays 48 units in. The 220 must follow
// kSidePanelSize if that width changes. The two heights are 140 apart, which leaves 20 units
// between panels 120 high.
constexpr float kLeftPanelX = -960 + kSafeMargin + 220, kComboY = 150, kHighSpeedY = 10;
constexpr Vector2 kSidePanelSize{440, 120};

engine::RectTransform* Rect(engine::SceneObject& o) { return engine::GetRectTransform(o); }

// Speed, gear and their unit label.
void BuildSpeed(GamePlayUI& hud, engine::Transform& panels, engine::Transform& texts) {
    // The box carries the unit label, while the number goes to the texts layer and is placed in
    // that layer's own coordinates. Moving the speed readout therefore means moving both: the box
    // is centred at y 430 and the number at 455, which leaves room for the label at 430 - 68 =
    // 362.
    engine::SceneObject& speed = PanelBox("Speed_BG", panels, {0, 430}, {360, 200});
    LocalisedLabel(Label("KMH", speed.transform(), {0, -68}, {340, 50}, 32, kSecondaryText), "kph");
    Label("SpeedText", texts, {0, 455}, {340, 130}, 104, kWhite, true).text = "0";

    // The gear box starts at x 268 - 75 = 193, just right of the speed box's edge at 180, and ends
    // at 343, before the distance box begins at 364. Widening one of the three needs the others
    // shifted.
    engine::SceneObject& gear = PanelBox("Gear_BG", panels, {268, 430}, {150, 150});
    engine::Text& gearCaption = Label("Gear_Label", gear.transform(), {0, 42}, {140, 44}, 28, kSecondaryText);
    LocalisedLabel(gearCaption, "hud_gear");
    engine::Text& gearText = Label("Gear_Text", gear.transform(), {0, -18}, {140, 80}, 60, kAccent, true);
    gearText.text = "1";
    hud.gear_Text = &gearText;
    // The box comes first, then the two texts inside it, so the HUD can switch the whole gear
    // readout through one list.
    hud.gearText_GO = {&gear, &gearText.gameObject(), &gearCaption.gameObject()};
}

void BuildScoreAndDistance(GamePlayUI& hud, engine::Transform& leftTop, engine::Transform& panels,
                           engine::Transform& texts) {
    // The score box covers y 365 to 515 and the overtakes box below it 235 to 345, a gap of 20
    // units. Both are 420 wide around x -700, so their left sides line up at -910.
    engine::SceneObject& score = PanelBox("Score_BG", leftTop, {-700, 440}, {420, 150});
    LocalisedLabel(Label("Score_Label", score.transform(), {0, 48}, {400, 44}, 28, kSecondaryText), "hud_score");
    Label("Score", texts, {-700, 420}, {400, 90}, 72, kWhite, true);

    engine::SceneObject& overtakes = PanelBox("OverTake_BG", leftTop, {-700, 290}, {420, 110});
    engine::Text& caption = Label("OverTake_Label", overtakes.transform(), {-60, 0}, {280, 60}, 28, kSecondaryText);
    LocalisedLabel(caption, "hud_overtakes");
    // The count belongs to the texts layer and not to the overtakes box, although it is laid over
    // the box's right end: x -630 to -490, where the box also ends. Hiding or moving overTake_GO
    // therefore leaves the count as it is.
    Label("OverTake_Count", texts, {-560, 290}, {140, 90}, 60, kAccent, true);
    hud.overTake_GO = &overtakes;
    hud.overTake_Text_GO = &caption.gameObject();

    engine::SceneObject& distance = PanelBox("Distance_BG", panels, {484, 440}, {240, 150});
    // The HUD keeps the label's localisation key rather than its text, so the unit can be changed
    // later without losing the translation. It starts as kilometres.
    hud.distanceMilesandKilometerkey =
        &LocalisedLabel(Label("Distance_Unit", distance.transform(), {0, -48}, {220, 44}, 28, kSecondaryText), "km");
    // Sized for a career race's "driven/total", the widest it reads.
    Label("DistanceText", texts, {484, 455}, {220, 90}, 56, kWhite, true);
}

// A side panel that slides in on the left: its background (with the stroke) and its text holder,
// both inside a mask so that they vanish when slid out.
struct SidePanel {
    engine::SceneObject* clip;
    engine::SceneObject* background;
    engine::SceneObject* stroke;
};

// The nesting is root, mask, background, stroke. The stroke hangs below the background and moves
// with it. The caller adds the text holder to the returned clip, beside the background, so the
// mask cuts it too and it is drawn over the background.
SidePanel BuildSidePanel(engine::Transform& parent, const char* name, const char* mask, const char* background,
                         const char* stroke, float y) {
    engine::SceneObject& root = ui_build::MakeBox(name, &parent, {kLeftPanelX, y}, kSidePanelSize);
    engine::SceneObject& clip = ui_build::MakeFullScreen(mask, &root.transform());
    // The mask still cuts what lies below it, but its own shape is not painted over the race.
    clip.AddComponent<engine::Mask>().showMaskGraphic = false;
    engine::SceneObject& back = PanelBox(background, clip.transform(), {0, 0}, kSidePanelSize);
    engine::SceneObject& edge = ui_build::MakeFullScreen(stroke, &back.transform());
    Outline(edge, kAccent);
    return {&clip, &back, &edge};
}

void BuildSidePanels(GamePlayUI& hud, engine::Transform& animated) {
    SidePanel combo = BuildSidePanel(animated, "OverTakeCombo_BG", "BG_MASK", "OverTakeCombo_Background",
                                     "OverTakeCombo_Stroke", kComboY);
    // The slider is a child of the background and slides with it. It spans y -52 to -40 in a box
    // whose lower edge is at -60.
    engine::Slider& slider =
        ui_build::MakeSlider("OverTakeCombo_Slider", &combo.background->transform(), {0, -46}, {380, 12});
    // The bar is full at a value of 3, so whatever drives the slider must count on that scale and
    // not from 0 to 1.
    slider.SetMaxValue(3);
    // The holder has the background's size and place but is its sibling, not its child. The HUD
    // gets both transforms and has to slide both, or the text and its box come apart.
    engine::SceneObject& comboText =
        ui_build::MakeBox("OverTakeCombo_Text", &combo.clip->transform(), {0, 0}, kSidePanelSize);
    LocalisedLabel(Label("Combo_Label", comboText.transform(), {-90, 6}, {220, 60}, 36, kSecondaryText), "hud_combo");
    Label("OverTakeCombo_Text (1)", comboText.transform(), {110, 6}, {200, 90}, 64, kAccent, true).text = "X 0";
    hud.overTakeCombo_Background = Rect(*combo.background);
    hud.overTakeCombo_Stroke = Rect(*combo.stroke);
    hud.overTakeCombo_Transform = Rect(comboText);
    hud.overTakeCombo_Slider = &slider;

    // The root and its background share one name, and the right column has a third HighSpeed_BG,
    // so a lookup needs the path through the parents to reach the right one.
    SidePanel high =
        BuildSidePanel(animated, "HighSpeed_BG", "BG_Mask", "HighSpeed_BG", "HighSpeed_Stroke", kHighSpeedY);
    engine::SceneObject& highText =
        ui_build::MakeBox("HIGH SPEED Text", &high.clip->transform(), {0, 0}, kSidePanelSize);
    LocalisedLabel(Label("HighSpeed_Label", highText.transform(), {-80, 0}, {260, 60}, 32, kSecondaryText),
                   "hud_high_speed");
    Label("HighSpeed_Count_Text", highText.transform(), {130, 0}, {160, 90}, 60, kWhite, true).text = "0.0";
}

// One pop-up: a faded-out localised text whose anchored (0, 0) is the point `anchor` of the screen.
GamePlayUI::Popup BuildPopup(engine::Transform& parent, const char* name, Vector2 anchor, int fontSize) {
    engine::SceneObject& o = engine::CreateUIObject(name, &parent);
    engine::RectTransform& rect = *Rect(o);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta({460, 100});
    engine::Text& text = ui_build::AddText(o, "", fontSize);
    text.fontStyle = engine::FontStyle::Bold;
    // Alpha starts at 0, so a pop-up stays invisible until its colour is faded in.
    text.color = {kAccent.r, kAccent.g, kAccent.b, 0};
    DynamicLocalizationKey& key = o.AddComponent<DynamicLocalizationKey>();
    // The key is tied to its text before the pop-up is handed back, so a caller can set a key on
    // it at once, as BuildPopups does for the double overtake.
    key.CharacSelectionName = &text;
    return {&text, &key, &rect};
}

void BuildPopups(GamePlayUI& hud, engine::Transform& canvas) {
    engine::Transform& layer = ui_build::MakeFullScreen("OverTake_Text_Animation", &canvas).transform();
    // The outer two stand 0.14 of the width either side of the centre, and the middle one is
    // higher and larger.
    BuildPopup(layer, "OverTake_Left", {0.36f, 0.56f}, 64);
    BuildPopup(layer, "OverTake_Middle", {0.5f, 0.62f}, 72);
    BuildPopup(layer, "OverTake_Right", {0.64f, 0.56f}, 64);
    // Above the four lanes as the top-down camera shows them.
    constexpr const char* kLanes[4] = {"zeroLaneOverTake_text", "firstLaneOverTake_text", "secondLaneOverTake_text",
                                       "thirdLaneOverTake_text"};
    constexpr float kLaneX[4] = {0.3f, 0.43f, 0.57f, 0.7f};
    // One index picks the name, the position and the HUD slot, so the two tables must stay in lane
    // order. Lane 2, for example, becomes secondLaneOverTake_text at 0.57 of the width.
    for (size_t lane = 0; lane < 4; ++lane) hud.laneOverTake[lane] = BuildPopup(layer, kLanes[lane], {kLaneX[lane], 0.6f}, 56);
    // This one is anchored on the screen's left edge, so its anchored x counts from there: 960
    // would be the middle of the 1920-unit width.
    hud.middleOverTake = BuildPopup(layer, "middleOverTake_Text", {0, 0.68f}, 64);
    hud.middleOverTake.key->SetKeyForText("double_overtake");
}

// A panel of the right column: flush with the screen's right edge at x 0, parked past it.
engine::SceneObject& RightPanel(const char* name, engine::Transform& parent, float y, Vector2 size, bool panel) {
    engine::SceneObject& o = engine::CreateUIObject(name, &parent);
    engine::RectTransform& rect = *Rect(o);
    // Resting at x 0, the panel keeps the safe margin from the right edge.
    const float right = 1 - kSafeMargin / 1920;
    // The right anchor is 1 - 48 / 1920 = 0.975. The y is turned from units around the centre into
    // a fraction of 1080: 250 gives 0.5 + 0.231 = 0.731.
    rect.SetAnchorMin({right, 0.5f + y / 1080});
    rect.SetAnchorMax({right, 0.5f + y / 1080});
    // With the pivot on the right side, the panel grows to the left, so panels and readouts of
    // different widths line up at the same right edge.
    rect.SetPivot({1, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({kRightPanelHiddenX, 0});
    if (panel) Panel(o);
    return o;
}

void BuildTimerAndChallengePanels(GamePlayUI& hud, engine::Transform& panels, engine::Transform& challengeTexts) {
    constexpr float kTimeY = 250, kTargetY = 125;
    // The caption of 140 and the readout of 220 together make up the panel's 360. The caption
    // covers -180 to -40 from the panel's centre and the readout the rest, so a change to one
    // width must be taken from the other.
    constexpr Vector2 kPanelSize{360, 110}, kTextSize{220, 100};
    const auto caption = [](engine::SceneObject& panel, const char* key) {
        LocalisedLabel(Label("Label", panel.transform(), {-110, 0}, {140, 60}, 28, kSecondaryText), key);
    };
    engine::SceneObject& time = RightPanel("Time_BG", panels, kTimeY, kPanelSize, true);
    caption(time, "hud_time");
    // The chase timer is a child of the time panel and slides with it, unlike the time trial's
    // readout, which is built below on another layer.
    engine::Text& chase = Label("ChaseTimer_Text", time.transform(), {70, 0}, kTextSize, 60, kWhite, true);
    hud.chaseModeTimer = &chase;
    hud.timeTrialTimer_Transform = Rect(time);

    // The three target panels share one slot, so two of them slid in together would cover each
    // other.
    engine::SceneObject& overtakes = RightPanel("CloseOvertakes_BG", panels, kTargetY, kPanelSize, true);
    caption(overtakes, "hud_target");
    engine::SceneObject& high = RightPanel("HighSpeed_BG", panels, kTargetY, kPanelSize, true);
    caption(high, "hud_hold");
    engine::SceneObject& distance = RightPanel("ChallengeModeDistance_BG", panels, kTargetY, kPanelSize, true);
    caption(distance, "hud_to_go");
    hud.closeOverTakesBG_GO = &overtakes;
    hud.highSpeed_GO = &high;
    hud.challengeModeDistanceBG_GO = &distance;

    // Each readout is a panel without a background, on the challenge texts layer. It has the same
    // height and right edge as its captioned panel and starts parked like it, so both need the
    // same slide to arrive together.
    const auto readout = [&](const char* name, float y) -> engine::SceneObject& {
        engine::SceneObject& o = RightPanel(name, challengeTexts, y, kTextSize, false);
        engine::Text& text = ui_build::AddText(o, "", 60);
        text.fontStyle = engine::FontStyle::Bold;
        return o;
    };
    hud.timeTrialText_Transform = Rect(readout("Time", kTimeY));
    readout("OverTake_UI", kTargetY);
    readout("HighSpeed_Text", kTargetY);
    readout("Distance_Text", kTargetY);
}

void BuildChaseStrip(GamePlayUI& hud, engine::Transform& canvas) {
    engine::SceneObject& chase = ui_build::MakeFullScreen("ChaseMode", &canvas);
    engine::SceneObject& top = ui_build::MakeBox("ChaseModeTop_UI", &chase.transform(), {0, 280}, {520, 110});
    ui_build::MakeBox("ChaseModeBottom_UI", &chase.transform(), {0, -300}, {520, 110});
    engine::SceneObject& strip = PanelBox("Chase_Target_Cars", top.transform(), {0, 0}, {520, 110});
    // The list is stretched over the strip, its parent, and not over the screen.
    hud.targetList_Transform = Rect(ui_build::MakeFullScreen("TargetList_Allign", &strip.transform()));
    engine::AudioSource& catchSound =
        engine::SceneObject::Create("ChaseSuccefullUI_sound", &chase.transform()).AddComponent<engine::AudioSource>();
    // Without this the catch sound could play as soon as the race's scene starts.
    catchSound.playOnAwake = false;
    catchSound.clip = engine::Resources::Load<engine::AudioClip>("Sounds/UI/ChaseTargetCaught");
    hud.chaseMode_Canvas = &chase;
    hud.chaseSuccessfullAudio_UI = &catchSound;
}

// The primary button gets the filled look with navy text, the other the card look with accent
// text, so the offer's main choice stands out.
engine::Button& RewardedPopupButton(const char* name, engine::Transform& popup, engine::Vector2 at, const char* key, bool primary) {
    engine::SceneObject& o = PanelBox(name, popup, at, {360, 100}, primary ? "Button" : "Card");
    o.GetComponent<engine::Image>()->raycastTarget = true;  // the HUD's panels let touches through; this one is pressed
    engine::Button& button = o.AddComponent<engine::Button>();
    LocalisedLabel(Label("Label", o.transform(), {0, 0}, {340, 80}, 36, primary ? kNavy : kAccent), key);
    return button;
}

void BuildRewardedPopup(GamePlayUI& hud, engine::Transform& canvas) {
    // Parked off screen until the first offer.
    engine::SceneObject& popup = PanelBox("GamePlayRewarded_Popup", canvas, {3000, 0}, {900, 420}, "Card");
    LocalisedLabel(Label("Message", popup.transform(), {0, 90}, {840, 120}, 48, kWhite), "second_life");
    hud.rvvideoSlider = &ui_build::MakeSlider("Countdown_Slider", &popup.transform(), {0, -10}, {700, 20});
    hud.watchGamePlayReward_Btn = &RewardedPopupButton("Watch_Button", popup.transform(), {-200, -130}, "watch_video", true);
    hud.rvVideo_Close_Button = &RewardedPopupButton("Close_Button", popup.transform(), {200, -130}, "no_thanks", false);
    // The listeners hold a checked reference instead of the HUD itself, so a press that comes
    // after the HUD is gone does nothing.
    engine::Ref<GamePlayUI> target(&hud);
    hud.watchGamePlayReward_Btn->onClick.AddListener([target] {
        if (target) target->WatchGamePlayRewardedVideo();
    });
    hud.rvVideo_Close_Button->onClick.AddListener([target] {
        if (target) target->LooseTheRewardedChanceInGamePlay();
    });
    hud.gamePlayRewardedPopUp = Rect(popup);
}

// Holders of the first-run onboarding: its layer over the HUD, the first race's bottom and
// game-over panels, and the place beside the pedals that the first drive's steps point at.
void BuildOnboardingPanels(GamePlayUI& hud, engine::Transform& canvas) {
    engine::SceneObject& layer = ui_build::MakeFullScreen("OnboardingInstruction", &canvas);
    hud.onboardingInstruction_GO = &layer;
    hud.onboardingInstructionBottomPanel_GO =
        &ui_build::MakeBox("OnboardingInstruction_BottomPanel", &canvas, {0, -420}, {1200, 160});
    hud.onboardingInstructionGameOver_GO = &ui_build::MakeFullScreen("OnboardingInstruction_GameOver", &canvas);
    engine::SceneObject& steps = ui_build::MakeBox("Onboarding_AccelerateBrakeTilt_Reference", &canvas, {600, -100}, {560, 110});
    hud.onboardingReference_AccelerateBrakeTilt_GO = &steps;
    // The place is only the holder here; its steps are filled in by their own builder.
    BuildOnboardingAccelerateBrakeTilt(steps);
}

}  // namespace

// Both "Canvas" and "Canvas/GamePlay_UI" must already be in the scene, as the lookups are
// dereferenced at once. Call it once per scene: each call adds another HUD component and a full
// set of layers.
GamePlayUI& BuildGamePlayUI() {
    engine::SceneObject& canvasObject = *engine::SceneObject::Find("Canvas");
    engine::Transform& canvas = canvasObject.transform();
    engine::SceneObject& hudObject = *engine::SceneObject::Find("Canvas/GamePlay_UI");
    GamePlayUI& hud = hudObject.AddComponent<GamePlayUI>();

    // Layers are drawn in the order they are created, so the panels must come before the text
    // layers whose numbers lie over their boxes.
    engine::Transform& panels = ui_build::MakeFullScreen("TopRightPanel_UI", &canvas).transform();
    engine::Transform& leftTop = ui_build::MakeFullScreen("LeftTop_UI", &canvas).transform();
    engine::Transform& animated = ui_build::MakeFullScreen("LeftTop_UI_AnimatedUI", &canvas).transform();
    engine::Transform& texts = ui_build::MakeFullScreen("TopRight_UI_IncrementalText", &canvas).transform();
    engine::Transform& challengeTexts =
        ui_build::MakeFullScreen("TopRight_UI_Challenge_IncrementalText", &canvas).transform();
    BuildSpeed(hud, panels, texts);
    BuildScoreAndDistance(hud, leftTop, panels, texts);
    BuildSidePanels(hud, animated);
    BuildTimerAndChallengePanels(hud, panels, challengeTexts);
    BuildPopups(hud, canvas);
    BuildChaseStrip(hud, canvas);
    // The challenge layer starts empty and serves as a holder the HUD can reach as a whole.
    hud.challengeMode_Canvas = &ui_build::MakeFullScreen("ChallengeMode", &canvas);
    BuildRewardedPopup(hud, canvas);
    BuildOnboardingPanels(hud, canvas);
    // Drawn above the HUD, like the controls' own canvas order.
    hudObject.transform().SetAsLastSibling();
    return hud;
}

}  // namespace game
