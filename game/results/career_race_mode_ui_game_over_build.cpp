// The career and room result's scene data under "GameOver_FX_Canvas": its own canvas, off until
// a race ends; the panel parked right with the title, the status line, six ranked slots (name,
// time, result time, penalty, points, top speed), the cash line, the four buttons, and the
// stamps and trophy it may show.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/results/career_race_mode_ui_game_over.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Vector2;

// Horizontal offset of the full-screen panel while it is parked. Only the panel and its children
// move with it; anything hung on the root stays put.
constexpr float kParkedX = 2600;
// Centre height of the first slot and the drop to each following one. Slot 0 sits at 250 and slot
// 2 at 250 - 2 * 96 = 58; rows are 84 high, so the step leaves a gap of 12.
constexpr float kSlotTop = 250, kSlotStep = 96;

engine::Transform* T(engine::SceneObject& o) { return &o.transform(); }

// Puts the key component on the text's own object and points it back at that text before any key
// is set. An empty key is not passed on: the component then exists without a key, ready for one
// chosen at run time, as with the status line.
DynamicLocalizationKey& Localised(engine::Text& text, const char* key) {
    auto& k = text.gameObject().AddComponent<DynamicLocalizationKey>();
    k.CharacSelectionName = &text;
    if (*key) k.SetKeyForText(key);
    return k;
}

// The label sits in a box of its own. When a holder is given it receives that box, not the text,
// so the column can be switched as a whole.
engine::Text& Column(const char* name, engine::Transform* row, float x, float width, engine::Ref<engine::SceneObject>* holder = nullptr) {
    engine::SceneObject& box = ui_build::MakeBox(std::string(name) + "_GO", row, {x, 0}, {width, 80});
    if (holder) *holder = &box;
    return Label(name, T(box), {0, 0}, {width, 80}, "", 32);
}

// Fills slots[i], where i counts from 0 while the rank shown is i + 1. Column positions are
// offsets from the middle of the row, and the widths are fitted to them: Name ends at -470 + 210 =
// -260 and ReachedTime starts at -110 - 110 = -220. Widening one column means checking its
// neighbours.
void BuildSlot(CareerRaceModeUIGameOver& screen, engine::Transform* panel, int i) {
    CareerRaceModeUIGameOver::Slot& s = screen.slots[size_t(i)];
    engine::SceneObject& row = PanelBox("Slot_" + std::to_string(i), panel, {0, kSlotTop - kSlotStep * float(i)}, {1600, 84}, "Card");
    // Turned away until revealed.
    row.transform().SetLocalEulerAngles({90, 0, 0});
    s.rect = engine::GetRectTransform(row);
    s.image = row.GetComponent<engine::Image>();
    Label("Rank", T(row), {-740, 0}, {80, 80}, std::to_string(i + 1), 40, kAccent);
    s.name = &Column("Name", T(row), -470, 420);
    s.reachedTime = &Column("ReachedTime", T(row), -110, 220);
    s.resultTime = &Column("ResultTime", T(row), 110, 200, &s.resultTime_GO);
    s.penalty = &Column("Penalty", T(row), 300, 160, &s.penalty_GO);
    s.points = &Column("Points", T(row), 460, 140, &s.points_GO);
    engine::Text& speed = Column("HighSpeed", T(row), 650, 220);
    // The speed column keeps its key component where the other columns keep the text itself, and
    // it starts without a key.
    s.highSpeed = &Localised(speed, "");
}

// The stamps stand beside the title, left (the room's winner) and right (best times, the
// career's end), clear of the title and of the latency badge under the right corner.
constexpr float kStampX = 718, kStampY = 460, kStampWidth = 380, kStampHeight = 130;
// The stamp's lower edge is at 460 - 65 = 395. A box 64 high centred here reaches up to 382, which
// leaves 13 between them.
constexpr float kUnderStampY = 350;

// With `line`, a second text under the stamp's caption, inside the stamp.
engine::SceneObject& Stamp(const char* name, engine::Transform* parent, float x, const char* key, engine::Color colour,
                           engine::Ref<engine::Text>* line = nullptr) {
    engine::SceneObject& o = PanelBox(name, parent, {x, kStampY}, {kStampWidth, kStampHeight}, "Card");
    // With a second line the caption moves up by 28 and shrinks from 36 to 26 to make room; alone
    // it stays in the middle at full size.
    Localised(Label("Stamp_Text", T(o), {0, line ? 28.0f : 0.0f}, {kStampWidth - 20, 60}, "", line ? 26 : 36, colour), key);
    if (line) *line = &Label("BestTime", T(o), {0, -32}, {kStampWidth - 20, 50}, "", 30);
    // Stamps come back switched off, so the caller must keep the reference in order to show one
    // later.
    o.SetActive(false);
    return o;
}

}  // namespace

// Builds the tree from the root down and stores each part in the screen component as it is made.
// If the parent canvas is not found, the root is created with no parent instead of failing.
CareerRaceModeUIGameOver& BuildCareerRaceModeUIGameOver() {
    engine::SceneObject* fx = engine::SceneObject::Find("GameOver_FX_Canvas");
    engine::SceneObject& root = ui_build::MakeFullScreen("CareerRace_GameOver", fx ? T(*fx) : nullptr);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Only the canvas is disabled. The root object stays active, so showing the result means
    // enabling the canvas, with nothing left to build.
    canvas.SetEnabled(false);
    CareerRaceModeUIGameOver& screen = root.AddComponent<CareerRaceModeUIGameOver>();
    screen.gameOverFxCanvas = &canvas;

    engine::SceneObject& panel = ui_build::MakeFullScreen("CareerRace_GameOver_Panel", T(root));
    ui_build::AddImage(panel, {kNavy.r, kNavy.g, kNavy.b, 0.9f});
    screen.gameover_RectTransform = engine::GetRectTransform(panel);
    screen.gameover_RectTransform->SetAnchoredPosition({kParkedX, 0});
    engine::Transform* p = T(panel);

    // Hangs from the top edge: the screen puts it at (0, 0) when the race starts.
    engine::SceneObject& header = PanelBox("Header", p, {0, 0}, {1000, 110});
    screen.headerImage_Recttransform = engine::GetRectTransform(header);
    // Sets both anchors and the pivot to the middle of the top edge, replacing whatever PanelBox
    // chose. This must come before the position below, which is measured from them: -20 then means
    // 20 under the parent's top edge.
    for (auto set : {&engine::RectTransform::SetAnchorMin, &engine::RectTransform::SetAnchorMax, &engine::RectTransform::SetPivot})
        (screen.headerImage_Recttransform.get()->*set)({0.5f, 1});
    screen.headerImage_Recttransform->SetAnchoredPosition({0, -20});
    screen.gameModeTitle_TextKey = &Localised(Label("Title", T(header), {0, 0}, {980, 100}, "", 52, kAccent), "career_rr");
    engine::Text& status = Label("Status", p, {0, 345}, {1000, 70}, "", 44);
    screen.careerMissionissionStatus_Text = &status;
    // The same status text is held twice, as a text and through its key component, so both its
    // look and its wording can be changed.
    screen.careerMissionissionStatus_TextKey = &Localised(status, "");
    for (int i = 0; i < CareerRaceModeUIGameOver::kSlots; ++i) BuildSlot(screen, p, i);

    engine::SceneObject& cash = PanelBox("CashLine", p, {0, -345}, {1100, 80}, "Card");
    Localised(Label("EarnedCaption", T(cash), {-400, 0}, {240, 70}, "", 32, kSecondaryText), "earned_cc");
    Icon("EarnedIcon", "Cash", T(cash), {-250, 0}, 44, kAccent);
    screen.earnedInThisRace_Text = &Label("EarnedInThisRace", T(cash), {-120, 0}, {220, 70}, "", 36, kAccent);
    Localised(Label("CashCaption", T(cash), {110, 0}, {240, 70}, "", 32, kSecondaryText), "your_cash_cc");
    Icon("CashIcon", "Cash", T(cash), {260, 0}, 44, kAccent);
    screen.yourCash_Text = &Label("YourCash", T(cash), {400, 0}, {240, 70}, "", 36, kAccent);

    // Creates the button with an empty caption, stores it in `out`, then gives its child text a
    // key. Returns that key component, or null when the button has no text child, so a caller that
    // keeps the result must allow for null.
    auto button = [&](const char* name, float x, const char* key, engine::Ref<engine::Button>& out, bool primary) {
        engine::Button& b = TextButton(name, p, {x, -450}, {320, 100}, "", primary);
        out = &b;
        engine::Text* label = b.gameObject().GetComponentInChildren<engine::Text>();
        return label ? &Localised(*label, key) : nullptr;
    };
    button("Home_Button", -600, "home_cc", screen.home_Button, false);
    button("Garage_Button", -200, "garage_cc", screen.garage_Button, false);
    // Replay is the one button whose key, image and text are all kept, so its caption and look can
    // change after the build.
    screen.reload_TextKey = button("Replay_Button", 200, "replay", screen.replay_Button, false);
    screen.reload_Image = screen.replay_Button->gameObject().GetComponent<engine::Image>();
    screen.reload_Text = screen.replay_Button->gameObject().GetComponentInChildren<engine::Text>();
    button("NextLevel_Button", 600, "next_level_cc", screen.next_Button, true);
    screen.nextButtonCareerRaceMode_GO = &screen.next_Button->gameObject();
    // Hidden by default; the other three buttons are visible from the start.
    screen.nextButtonCareerRaceMode_GO->SetActive(false);

    engine::SceneObject& finalStamp = Stamp("CareerRaceFinal_Stamp", p, kStampX, "final_stamp_cc", kAccent);
    screen.careerRaceFinalStamp_GO = &finalStamp;
    screen.careerRaceFinalStamp_Recttransform = engine::GetRectTransform(finalStamp);
    // The stamp is both inactive and scaled to nothing, so activating it is not enough: its scale
    // has to be raised as well.
    screen.careerRaceFinalStamp_Recttransform->SetLocalScale({0, 0, 0});
    // The stamp's own burst is the purchase blow.
    if (const engine::Template* burst = engine::Resources::LoadTemplate("UIElements/GameLocationUnlockBlow_Particles")) {
        // Parented to the stamp, so the burst follows its place and scale. If the template does
        // not load, the particle field is left unset.
        engine::SceneObject* o = engine::Instantiate(*burst, T(finalStamp));
        o->SetName("CareerRaceFinal_Stamp_Particles");
        screen.careerRaceFinal_Stamp_Particles = o->GetComponent<engine::ParticleSystem>();
    }
    // A bare marker on the root, so it stays at the centre whatever the panel does.
    screen.highScoreRibbonParticlesReference_GO =
        &ui_build::MakeBox("HighScoreRibbonParticlesReference", T(root), {0, 0}, {1, 1});
    // The public and private winner stamps share one place and caption, and so do the two cash
    // boxes below. Showing both of a pair would draw one over the other.
    screen.winnerStamp_Public_GO = &Stamp("WinnerStamp_Public", p, -kStampX, "winner_cc", kAccent);
    screen.winnerStamp_Private_GO = &Stamp("WinnerStamp_Private", p, -kStampX, "winner_cc", kAccent);
    // The winner's cash under the winner stamp.
    for (auto* out : {&screen.cashEarned_Public_GO, &screen.cashEarned_Private_GO}) {
        engine::SceneObject& o = PanelBox("CashEarned", p, {-kStampX, kUnderStampY}, {kStampWidth, 64}, "Card");
        auto& key = Localised(Label("CashEarned_Text", T(o), {0, 0}, {kStampWidth - 20, 56}, "", 30, kAccent), "");
        (out == &screen.cashEarned_Public_GO ? screen.cashEarnedTopper_Public_TextKey : screen.cashEarnedTopper_Private_TextKey) = &key;
        o.SetActive(false);
        *out = &o;
    }
    // Shares the right-hand place with the previous-best stamp and the career's final stamp, so
    // these three are alternatives too.
    screen.multiplayerTimer_Stamp_GO =
        &Stamp("MultiplayerTimer_Stamp", p, kStampX, "best_time_cc", kAccent, &screen.multiplayerBestTimerInGameOver_Text);
    screen.previousMultiplayerTimer_Stamp_GO = &Stamp("PreviousMultiplayerTimer_Stamp", p, kStampX, "previous_best_cc", kAccent,
                                                      &screen.multiplayerPreviousBestTimerInGameOver_Text);
    // Hung on the root rather than on the panel, so it keeps its place at the centre while the
    // panel is parked or moving.
    engine::SceneObject& trophy = PanelBox("Trophy", T(root), {0, 0}, {600, 300}, "Card");
    Icon("Cup", "Star", T(trophy), {0, 50}, 140, kAccent);
    screen.trophyName_Text = &Label("TrophyName", T(trophy), {0, -100}, {560, 70}, "", 40);
    trophy.SetActive(false);
    screen.trophy_GO = &trophy;
    // The winner's cash bursts beside the trophy, so it plays while the trophy is still hidden.
    if (const engine::Template* burst = engine::Resources::LoadTemplate("UIElements/GameLocationUnlockOverFlow_Particles")) {
        engine::SceneObject* o = engine::Instantiate(*burst, T(root));
        o->SetName("Cash_Particles");
        screen.cash_Particles = o->GetComponent<engine::ParticleSystem>();
    }
    return screen;
}

}  // namespace game
