// The result screen's scene data: the effects canvas "GameOver_FX_Canvas" with the outcome
// stamps, the result panel and its tally lines, the XP bar, the cash and bonus panels, the
// bottom panel with the buttons, the first-run tip, the rate-us pop-up and the (never shown)
// video offer; and the screen's two sounds under "Audios".
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/results/game_over.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Vector2;

// These repeat the values of GameOver::kDoneGreen and kFailedRed, which colour the mission status
// at run time. Change both places together or the stamp and the status line will differ.
constexpr engine::Color kSuccess{0x39 / 255.0f, 0xD9 / 255.0f, 0x8A / 255.0f, 1};
constexpr engine::Color kDanger{0xFF / 255.0f, 0x4D / 255.0f, 0x5E / 255.0f, 1};
constexpr float kParkedRight = 2000;  // tally lines wait off the panel's right edge

engine::RectTransform* Rect(engine::SceneObject& o) { return engine::GetRectTransform(o); }
engine::Transform* T(engine::SceneObject& o) { return &o.transform(); }

// Adds a key component to an existing text and points it at that text. No key is chosen here, so
// the text stays as it is until code calls SetKeyForText or writes to it directly.
DynamicLocalizationKey& Localised(engine::Text& text) {
    auto& key = text.gameObject().AddComponent<DynamicLocalizationKey>();
    key.CharacSelectionName = &text;
    return key;
}

// The stamps share one position, since a result shows just one of them; ShowStamp activates it and
// scales it up from zero.
engine::SceneObject& Stamp(const char* name, engine::Transform* parent, const char* key, engine::Color color) {
    // As wide as the result panel allows: the French stamps run to seventeen letters.
    engine::SceneObject& o = PanelBox(name, parent, {0, 440}, {920, 120}, "Card");
    KeyLabel("Stamp_Text", T(o), {0, 0}, {900, 110}, key, 72, color);
    return o;
}

// Builds one tally row as two nested boxes. The holder marks the row's place and never moves,
// while the card inside it slides, so an animation to x 0 always ends exactly on the holder.
// line_GO is the holder and line_Rect the card; value_Key stays empty unless the caller adds it.
GameOver::TallyLine Line(const char* name, engine::Transform* parent, float y, const char* captionKey) {
    engine::SceneObject& holder = ui_build::MakeBox(std::string(name) + "_Holder", parent, {0, y}, {960, 76});
    // At x 2000 a card 960 wide covers 1520 to 2480, far beyond the result panel's half width of
    // 520.
    engine::SceneObject& o = PanelBox(name, T(holder), {kParkedRight, 0}, {960, 76}, "Card");
    GameOver::TallyLine line;
    line.line_GO = &holder;
    line.line_Rect = Rect(o);
    KeyLabel("Caption", T(o), {-300, 0}, {340, 70}, captionKey, 36, kSecondaryText);
    line.value_Text = &Label("Value_Text", T(o), {60, 0}, {360, 70}, "", 36);
    Icon("Cash_Icon", "Cash", T(o), {280, 0}, 44, kAccent);
    line.cash_Text = &Label("Cash_Text", T(o), {390, 0}, {200, 70}, "", 36, kAccent);
    return line;
}

// Builds a bottom-row button from a glyph and a localised label. `image` and `label` are optional
// outputs for callers that recolour the button later; pass nullptr where the look stays fixed.
engine::Button& IconButton(const char* name, engine::Transform* parent, Vector2 at, const char* glyph,
                           const char* key, engine::Image** image, engine::Text** label) {
    engine::Button& b = TextButton(name, parent, at, {300, 110}, "", false);
    Icon(std::string(glyph) + "_Icon", glyph, T(b.gameObject()), {-90, 0}, 64);
    // KeyLabel returns the key component; CharacSelectionName is the text behind it, which is what
    // the caller needs for colouring.
    engine::Text& l = *KeyLabel("Text", T(b.gameObject()), {40, 0}, {190, 90}, key, 36).CharacSelectionName;
    if (image) *image = b.gameObject().GetComponent<engine::Image>();
    if (label) *label = &l;
    return b;
}

engine::AudioSource& Sound(engine::Transform* audios, const char* name, const char* clip) {
    auto& source = engine::SceneObject::Create(name, audios).AddComponent<engine::AudioSource>();
    // Without this the source could sound as soon as the screen is built; it has to wait for an
    // explicit Play.
    source.playOnAwake = false;
    source.clip = engine::Resources::Load<engine::AudioClip>(std::string("Sounds/UI/") + clip);
    return source;
}

// Nothing is returned or stored on the screen, so the sources have to be looked up by these names
// under "Audios". Renaming one here breaks such a lookup.
void BuildSounds() {
    engine::SceneObject& audios = engine::SceneObject::Create("Audios");
    Sound(T(audios), "GameOverPanelSlide", "GameOverPanelSlide");
    Sound(T(audios), "GameOver_TotalCash", "GameOver_TotalCash");
    // The click sound may already be in the scene, so it is created only when the lookup finds
    // none. The other two are always created.
    if (!engine::SceneObject::Find("Audios/ButtonSelection")) Sound(T(audios), "ButtonSelection", "ButtonSelection");
}

// Lays out the level badge, the slider and the two counters above it. Texts that start empty are
// filled when the XP count runs; the rectangles are kept as well as the texts so that they can be
// animated separately.
void BuildXpBar(GameOver& s, engine::Transform* panel) {
    engine::SceneObject& xp = ui_build::MakeBox("XP_Bar", panel, {0, 275}, {960, 90});
    engine::SceneObject& level = PanelBox("Level", T(xp), {-420, 0}, {96, 96}, "Button");
    s.level_Rect = Rect(level);
    s.level_Text = &Label("Level_Text", T(level), {0, 0}, {90, 90}, "1", 48, kNavy);
    // A child of the badge, so it follows when the badge is moved or scaled. It starts at the left
    // edge: centred on -40 and 12 wide, it covers -46 to -34 of a badge that begins at -48.
    engine::SceneObject& glare = ui_build::MakeBox("LevelGlare", T(level), {-40, 0}, {12, 80});
    ui_build::AddImage(glare, {1, 1, 1, 0.15f}, false);
    s.levelGlare_Rect = Rect(glare);
    engine::Slider& bar = ui_build::MakeSlider("XP_Slider", T(xp), {20, -14}, {720, 28});
    s.xp_Slider = &bar;
    // An empty box the size of the slider, kept as the place for the bar's effect; nothing is
    // drawn by it here.
    s.barParticles_GO = &ui_build::MakeBox("SliderParticles", T(bar.gameObject()), {0, 0}, {720, 28});
    engine::SceneObject& counting = ui_build::MakeBox("Counting", T(xp), {200, 24}, {380, 44});
    s.counting_Rect = Rect(counting);
    s.counting_Text = &ui_build::AddText(counting, "", 28);
    // Right alignment holds the end of the text still while the number of digits changes.
    s.counting_Text->alignment = engine::TextAnchor::MiddleRight;
    engine::SceneObject& glareText = ui_build::MakeBox("TextGlare", T(counting), {-160, 0}, {10, 40});
    ui_build::AddImage(glareText, {1, 1, 1, 0.1f}, false);
    s.textGlare_Rect = Rect(glareText);
    engine::SceneObject& score = ui_build::MakeBox("CurrentScore", T(xp), {-200, 24}, {300, 44});
    s.currentScore_Rect = Rect(score);
    s.currentScore_Text = &ui_build::AddText(score, "", 36);
    s.currentScore_Text->color = kAccent;
    engine::Text& xpLabel =
        *KeyLabel("XP_Label", T(xp), {-300, 24}, {120, 44}, "ui_xp", 28, kSecondaryText).CharacSelectionName;
    xpLabel.alignment = engine::TextAnchor::MiddleLeft;
}

// Same holder-and-card construction as Line, but the left text is an outcome set at run time
// instead of a fixed caption, so it gets a key component of its own.
void BuildMission(GameOver& s, engine::Transform* panel) {
    // Between the score row above and the tally lines below, clear of both.
    engine::SceneObject& holder = ui_build::MakeBox("MissionLine_Holder", panel, {0, 132}, {960, 76});
    s.missionLine_GO = &holder;
    // Waits off to the right until MissionLineSlideIn brings it to x 0 of its holder. A crash
    // never calls that, so the line then stays parked.
    engine::SceneObject& line = PanelBox("MissionLine", T(holder), {kParkedRight, 0}, {960, 76}, "Card");
    s.missionLine_Rect = Rect(line);
    engine::Text& status = Label("MissionStatus_Text", T(line), {-300, 0}, {340, 70}, "", 36);
    s.missionStatus_Text = &status;
    s.missionStatus_Rect = Rect(status.gameObject());
    // The entries choose "done" or "failed" through this key; the colour is set separately on
    // missionStatus_Text after the slide.
    s.missionStatus_Key = &Localised(status);
    Icon("Cash_Icon", "Cash", T(line), {280, 0}, 44, kAccent);
    s.missionValue_Text = &Label("MissionValue_Text", T(line), {390, 0}, {200, 70}, "", 36, kAccent);
}

// The rows are children of one panel, so moving that panel, as a crash does, shifts them all
// together. Rows are 80 apart and 76 high, leaving 4 units between them: 50, -30, -110, -190. The
// total is taller: its top at -240 lies 12 below the last row's bottom at -228. Keep these numbers
// in step when adding a row.
void BuildTally(GameOver& s, engine::Transform* panel) {
    engine::SceneObject& progress = ui_build::MakeBox("MissionProgressPanel", panel, {0, 0}, {960, 400});
    s.missionProgressPanel_Rect = Rect(progress);
    engine::Transform* p = T(progress);
    s.distanceLine = Line("DistanceLine", p, 50, "ui_distance");
    s.overtakesLine = Line("OvertakesLine", p, -30, "ui_overtakes");
    s.highSpeedLine = Line("HighSpeedLine", p, -110, "ui_high_speed");
    // The speed row is the one whose value goes through localisation, so only here does a value
    // text get a key component.
    s.highSpeedLine.value_Key = &Localised(*s.highSpeedLine.value_Text);
    s.oppositeLine = Line("OppositeLine", p, -190, "ui_opposite_lane");
    engine::SceneObject& totalHolder = ui_build::MakeBox("TotalLine_Holder", p, {0, -285}, {960, 90});
    s.totalLine_GO = &totalHolder;
    engine::SceneObject& total = PanelBox("TotalLine", T(totalHolder), {kParkedRight, 0}, {960, 90}, "Button");
    s.totalLine_Rect = Rect(total);
    KeyLabel("Caption", T(total), {-300, 0}, {340, 80}, "ui_total", 48, kNavy);
    engine::SceneObject& badge = PanelBox("TwoX_Badge", T(total), {60, 0}, {110, 70}, "Card");
    Label("TwoX_Text", T(badge), {0, 0}, {100, 64}, "2x", 48, kAccent);
    s.twoX_GO = &badge;
    // Hidden by default; the badge belongs on the total only when the cash has been doubled.
    badge.SetActive(false);
    Icon("Cash_Icon", "Cash", T(total), {280, 0}, 52, kNavy);
    s.total_Text = &Label("Total_Text", T(total), {390, 0}, {200, 80}, "", 48, kNavy);
}

void BuildSummary(GameOver& s, engine::Transform* panel) {
    engine::Text& summary = Label("ChallengeSummary_Text", panel, {0, 345}, {960, 50}, "", 28, kSecondaryText);
    // The key takes the chase numbers through its int values, while challenges and time trials
    // write or clear the text behind it directly. Both ways depend on Localised having linked the
    // two.
    s.challengeSummary_Key = &Localised(summary);
    engine::Text& chase = Label("ChaseStatus_Text", panel, {-300, 200}, {360, 44}, "", 28, kSecondaryText);
    s.chaseStatus_Key = &Localised(chase);
    KeyLabel("Score_Caption", panel, {200, 200}, {200, 44}, "ui_score", 28, kSecondaryText);
    s.score_Text = &Label("Score_Text", panel, {380, 200}, {200, 44}, "0", 36);
}

// Places the records beside the result panel, whose half width is 520: the smaller card is 280
// wide at x 740, so it starts at 600. They are children of the result, not of the panel.
void BuildRecords(GameOver& s, engine::Transform* result) {
    engine::SceneObject& previous = PanelBox("PreviousHighScore", result, {740, 150}, {280, 60}, "Card");
    KeyLabel("Caption", T(previous), {-60, 0}, {140, 56}, "ui_best", 28, kSecondaryText);
    s.previousHighScore_Text = &Label("PreviousHighScore_Text", T(previous), {60, 0}, {150, 56}, "", 28);
    s.previousHighScore_GO = &previous;
    previous.SetActive(false);
    engine::SceneObject& best = PanelBox("NewHighScore", result, {740, 250}, {300, 90}, "Button");
    KeyLabel("NewHighScore_Text", T(best), {30, 0}, {220, 80}, "ui_new_best", 36, kNavy);
    engine::Image& star = Icon("Star", "Star", T(best), {-110, 0}, 64, kNavy);
    s.star_Transform = &star.transform();
    s.newHighScore_GO = &best;
    s.newHighScore_Rect = Rect(best);
    // Zero scale and inactive: activating the badge is not enough to show it, its scale has to be
    // raised too.
    best.transform().SetLocalScale({0, 0, 0});
    best.SetActive(false);
    // Siblings of the badge at the same spot, not its children, because the badge's zero scale
    // would otherwise shrink the effect as well.
    s.highScoreParticles_GO = &ui_build::MakeBox("HighScoreParticles", result, {740, 250}, {300, 90});
    s.ribbonReference = &ui_build::MakeBox("HighScoreRibbonParticlesReference", result, {740, 250}, {10, 10}).transform();
}

void BuildCashPanels(GameOver& s, engine::Transform* result) {
    // The holder keeps the screen's margin; the panel slides in to x 0 inside it.
    engine::SceneObject& holder = ui_build::MakeBox("CashPanel_Holder", result, {-48, -48}, {440, 110});
    engine::RectTransform* h = Rect(holder);
    // Anchors and pivot all go to the top right corner, so the position {-48, -48} reads as a
    // margin from that corner at any screen size.
    h->SetAnchorMin({1, 1});
    h->SetAnchorMax({1, 1});
    h->SetPivot({1, 1});
    // Parked by its own position: with a half width of 220 at x 700, its left edge is at 480,
    // which is 260 past the holder's right edge and so beyond the 48-unit margin too.
    engine::SceneObject& cash = PanelBox("CashPanel", T(holder), {700, 0}, {440, 110});
    s.cashPanel_Rect = Rect(cash);
    s.cashHeader_Text =
        KeyLabel("CashHeader_Text", T(cash), {-80, 28}, {260, 40}, "ui_cash", 28, kSecondaryText).CharacSelectionName;
    Icon("Cash_Icon", "Cash", T(cash), {-170, -18}, 48, kAccent);
    // Both references have the position and size of the cash text built below, so CashPosition can
    // move the text under either of them without a visible jump. Shift one and the cash shows
    // elsewhere in that mode.
    s.challengeCashReference = &ui_build::MakeBox("ChallengeCashReference", T(cash), {30, -18}, {320, 56}).transform();
    s.endlessCashReference = &ui_build::MakeBox("EndlessCashReference", T(cash), {30, -18}, {320, 56}).transform();
    engine::Text& coins = Label("PlayerCash_Text", T(cash), {30, -18}, {320, 56}, "", 48, kAccent);
    s.playerCash_Text = &coins;
    s.playerCash_Rect = Rect(coins.gameObject());

    engine::SceneObject& window = ui_build::MakeBox("BonusPanel_Window", result, {-680, 440}, {480, 90});
    // The mask takes its shape from the window's image and cuts off whatever lies outside. The
    // bonus card starts at y -200 and covers -240 to -160, while the window covers -45 to 45, so
    // the card is hidden until it slides up.
    window.AddComponent<engine::Mask>().showMaskGraphic = false;
    ui_build::AddImage(window, {0, 0, 0, 0}, false);
    engine::SceneObject& bonus = PanelBox("BonusPanel", T(window), {0, -200}, {480, 80}, "Card");
    s.bonusPanel_Rect = Rect(bonus);
    s.bonusPanel_Key = &Localised(Label("Bonus_Text", T(bonus), {0, 0}, {460, 70}, "", 36, kAccent));
}

void BuildButtons(GameOver& s, engine::Transform* result) {
    engine::SceneObject& bottom = ui_build::MakeBox("BottomPanel", result, {0, -400}, {1800, 170});
    engine::RectTransform* r = Rect(bottom);
    // Anchored and pivoted at the bottom centre, so y 0 would rest on the screen's lower edge. At
    // -400 with a height of 170 the top is still 230 below that edge, which keeps the row out of
    // sight until it slides in.
    r->SetAnchorMin({0.5f, 0});
    r->SetAnchorMax({0.5f, 0});
    r->SetPivot({0.5f, 0});
    s.bottomPanel_Rect = r;
    engine::Transform* b = T(bottom);
    engine::Image* homeImage = nullptr;
    s.home_Button = &IconButton("Home_Button", b, {-700, 0}, "Home", "ui_home", &homeImage, nullptr);
    s.homeButton_Image = homeImage;
    s.garage_Button = &IconButton("Garage_Button", b, {-360, 0}, "Gear", "ui_garage", nullptr, nullptr);
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    s.replay_Button = &IconButton("Replay_Button", b, {360, 0}, "Replay", "ui_replay", &image, &label);
    s.replayButton_GO = &s.replay_Button->gameObject();
    // Copy these before building the next button: `image` and `label` are reused, and the second
    // IconButton call overwrites them.
    s.replay_Image = image;
    s.replay_Label = label;
    s.next_Button = &IconButton("Next_Button", b, {700, 0}, "Next", "ui_next", &image, &label);
    s.nextButton_GO = &s.next_Button->gameObject();
    s.next_Image = image;
    s.next_Label = label;
    // IconButton hands out only the text, so the key component is fetched from the same object. It
    // lets the wording of the button change later.
    s.nextLabel_Key = label->GetComponent<DynamicLocalizationKey>();
    // Starts hidden, so an ending that never highlights next does not offer it;
    // HighlightNext(true) brings it up.
    s.nextButton_GO->SetActive(false);
    // The video offer's bottom button: there is never a video, so it stays hidden.
    engine::Button& doubleBottom = KeyButton("DoubleCash_BottomButton", b, {0, 0}, {300, 110}, "ui_double_cash");
    doubleBottom.gameObject().SetActive(false);
    // Gathers the copies of the same offer so they can be handled together. The bottom copy comes
    // first; BuildOffer later adds the pop-up's button and then the small one.
    s.doubleCash_Buttons.push_back(&doubleBottom);
    engine::Button& addBottom = TextButton("AddThousand_BottomButton", b, {0, 0}, {300, 110}, "+1,000");
    addBottom.gameObject().SetActive(false);
    s.addThousand_Buttons.push_back(&addBottom);
}

// Two separate overlays that start inactive: a marker with a hand, and a full-screen shade holding
// the skip button. Both hang from the canvas, so they are drawn over the result.
void BuildTip(GameOver& s, engine::Transform* root) {
    engine::SceneObject& tip = ui_build::MakeBox("HomeTip_Highlight", root, {0, 0}, {320, 130});
    ui_build::AddImage(tip, {kAccent.r, kAccent.g, kAccent.b, 0.25f}, false);
    s.tipHighlight_GO = &tip;
    s.tipHighlight_Rect = Rect(tip);
    engine::SceneObject& hand = ui_build::MakeBox("HandIcon", T(tip), {60, -40}, {80, 80});
    s.handIcon_Rect = Rect(hand);
    engine::Image& handImage = Icon("Hand_Image", "Play", T(hand), {0, 0}, 72);
    // The hand starts transparent, so activating the tip shows the marker alone until the hand is
    // faded in.
    handImage.color = {1, 1, 1, 0};
    s.hand_Image = &handImage;
    tip.SetActive(false);
    engine::SceneObject& highlight = ui_build::MakeFullScreen("Onboarding_Highlight", root);
    ui_build::AddImage(highlight, {0, 0, 0, 0.5f}, false);
    // In the gap between garage and replay on the bottom row, clear of the cash panel.
    s.skip_Button = &KeyButton("Skip_Button", T(highlight), {0, -455}, {240, 90}, "ui_skip", false);
    // The skip button is a child of this shade, so showing or hiding the shade is enough for both.
    s.onboardingHighlight2_GO = &highlight;
    highlight.SetActive(false);
}

// Made of three siblings, in drawing order: the dimmer, the card with title and stars, and a clear
// full-screen layer with the buttons. The card and the button layer are parked at different
// distances to the left, so each needs its own slide to meet in the middle.
void BuildRateUs(GameOver& s, engine::Transform* root) {
    engine::SceneObject& dim = ui_build::MakeFullScreen("RateUs_BG", root);
    s.rateUsBackground_Image = &ui_build::AddImage(dim, {0, 0, 0, 0}, false);
    // The card goes under the pop-up's buttons, so it never takes their taps.
    engine::SceneObject& container = PanelBox("RateUs_Container", root, {-3000, 60}, {900, 420});
    s.rateUsContainer_Rect = Rect(container);
    KeyLabel("RateUs_Title", T(container), {0, 120}, {840, 80}, "ui_enjoying_the_ride", 48);
    // Five stars 120 apart around the centre: i = 0 gives -240, i = 2 gives 0 and i = 4 gives 240.
    for (int i = 0; i < 5; ++i) Icon("Star" + std::to_string(i), "Star", T(container), {-240.0f + 120 * i, 10}, 88, kAccent);
    engine::SceneObject& popup = ui_build::MakeFullScreen("RateUs_PopUp", root);
    Rect(popup)->SetAnchoredPosition({-1900, 0});
    s.rateUs_Rect = Rect(popup);
    // Neither button is stored on the screen here; the header lists them among the references
    // found at set-up, so keep both names and their parent's name as they are.
    engine::Button& rate = TextButton("RateusFiveStar_Button", T(popup), {0, -120}, {420, 100}, "RATE US");
    // Takes the text that TextButton put inside the button; "RATE US" stays until a key is set on
    // the component.
    Localised(*rate.gameObject().GetComponentInChildren<engine::Text>());
    TextButton("Close_Button", T(popup), {380, 200}, {100, 100}, "X", false);
}

// Each piece is kept out of sight in its own way: the blocker and the pop-up wait at x 3000, while
// the two small buttons are inactive. Their references are still filled, so code that loops over
// the button lists finds real objects.
void BuildOffer(GameOver& s, engine::Transform* root) {
    engine::SceneObject& blocker = ui_build::MakeFullScreen("WatchAndEarn_Blocker", root);
    s.offerBlocker_Image = &ui_build::AddImage(blocker, {0, 0, 0, 0}, false);
    s.offerBlocker_Rect = Rect(blocker);
    Rect(blocker)->SetAnchoredPosition({3000, 0});
    engine::SceneObject& popup = PanelBox("WatchAndEarn_PopUp", root, {3000, 0}, {900, 500}, "Card");
    s.offerPopup_Rect = Rect(popup);
    s.doubleCash_Buttons.push_back(&KeyButton("DoubleCash_Button", T(popup), {-200, -120}, {340, 100}, "ui_double_cash"));
    s.addThousand_Buttons.push_back(&TextButton("AddThousand_Button", T(popup), {200, -120}, {340, 100}, "+1,000"));
    s.offerClose_Button = &TextButton("WatchAndEarnClose_Button", T(popup), {400, 200}, {90, 90}, "X", false);
    // The small buttons are children of the root and not of the pop-up, so moving the pop-up does
    // not carry them along.
    engine::Button& doubleSmall = TextButton("DoubleCash_SmallButton", root, {-200, -500}, {240, 80}, "2x");
    s.doubleCashSmall_Rect = Rect(doubleSmall.gameObject());
    s.doubleCash_Buttons.push_back(&doubleSmall);
    engine::Button& addSmall = TextButton("AddThousand_SmallButton", root, {200, -500}, {240, 80}, "+1,000");
    s.addThousandSmall_Rect = Rect(addSmall.gameObject());
    s.addThousand_Buttons.push_back(&addSmall);
    doubleSmall.gameObject().SetActive(false);
    addSmall.gameObject().SetActive(false);
}

}  // namespace

// Creates the component first and passes it through the helpers, each of which fills its own share
// of the references. The order of the calls sets what is drawn on top, so a new overlay belongs
// after BuildButtons.
GameOver& BuildGameOver() {
    engine::SceneObject& canvas = ui_build::MakeCanvas("GameOver_FX_Canvas", 30);
    GameOver& s = canvas.AddComponent<GameOver>();
    s.gameOverFX_Canvas = canvas.GetComponent<engine::Canvas>();
    engine::SceneObject& result = ui_build::MakeFullScreen("GameOver", T(canvas));
    ui_build::AddImage(result, {kNavy.r, kNavy.g, kNavy.b, 0.85f});
    s.gameOverPanel_GO = &result;
    s.gameOverPanel_Rect = Rect(result);
    s.missionCompleted_GO = &Stamp("MissionCompleted_Stamp", T(result), "ui_mission_completed", kSuccess);
    s.challengeFailed_GO = &Stamp("ChallengeFailed_Stamp", T(result), "ui_challenge_failed", kDanger);
    s.chaseFailed_GO = &Stamp("ChaseFailed_Stamp", T(result), "ui_chase_failed", kDanger);
    s.timeOut_GO = &Stamp("TimeOut_Stamp", T(result), "ui_time_out", kDanger);
    s.successfullyChased_GO = &Stamp("SuccessfullyChased_Stamp", T(result), "ui_successfully_chased", kSuccess);
    s.crashed_GO = &Stamp("Crashed_Stamp", T(result), "ui_crashed", kDanger);
    // With a height of 720 its top is at y 360, 20 units under the stamps, which reach down to
    // 380. Raising the panel or lowering the stamps uses up that gap.
    engine::SceneObject& panel = PanelBox("ResultPanel", T(result), {0, 0}, {1040, 720});
    BuildSummary(s, T(panel));
    BuildXpBar(s, T(panel));
    BuildMission(s, T(panel));
    BuildTally(s, T(panel));
    BuildRecords(s, T(result));
    BuildCashPanels(s, T(result));
    BuildButtons(s, T(result));
    // From here on the parent is the canvas and not the result, so these overlays lie above the
    // result and do not depend on its active state.
    BuildTip(s, T(canvas));
    BuildRateUs(s, T(canvas));
    BuildOffer(s, T(canvas));
    BuildSounds();
    return s;
}

}  // namespace game
