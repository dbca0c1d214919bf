// The landing screen's scene data: the title, the bottom bar with the mode shortcut and Next
// at the bottom right, two turning gears beside Next, the dimmers and the quit pop-up parked
// off screen at the left.
#include <string>

#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/grouped_number_label.h"
#include "game/driving/shape_build.h"
#include "game/core/ui_build.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

using namespace menu_widgets;

// Starts fully transparent; the code that opens a panel fades it in later. The 4000 by 4000 box
// leaves a wide margin around the 1920-wide layout.
engine::Image& Dimmer(const char* name, engine::Transform* parent, float x) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, {x, 0}, {4000, 4000});
    return ui_build::AddImage(o, {0, 0, 0, 0}, false);
}

// Has to run before BuildAchievements, which hangs its entry button on the bar stored here.
void BuildBottomBar(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& bar = PanelBox("MainMenuPanel", &canvas.transform(), {0, -470}, {1920, 140});
    menu.mainMenuPanel_Transform = engine::GetRectTransform(bar);
    menu.gameModeSelection_Button =
        &KeyButton("GameModeSelection_Button", &bar.transform(), {-640, 0}, {420, 100}, "ui_game_modes", false);

    // A sibling of the bar, not its child, with a transform of its own in the menu, so moving one
    // leaves the other in place.
    engine::SceneObject& nextBG = ui_build::MakeBox("NextButtonPannelBG", &canvas.transform(), {700, -470}, {420, 140});
    menu.nextButtonPannelBG_Transform = engine::GetRectTransform(nextBG);
    engine::Button& next = KeyButton("Next_Button", &nextBG.transform(), {0, 0}, {360, 110}, "ui_next");
    menu.next_Button = &next;
    menu.next_Transform = engine::GetRectTransform(next.gameObject());
    Icon("Next_Icon", "Next", &next.gameObject().transform(), {130, 0}, 56, kNavy);
    // Both gears are the same "Settings" picture at 80 and 56 units. Their transforms are kept so
    // that each can be turned by itself.
    menu.gear01_Transform = &Icon("Gear01", "Settings", &nextBG.transform(), {-250, 20}, 80, kSecondaryText).gameObject().transform();
    menu.gear02_Transform = &Icon("Gear02", "Settings", &nextBG.transform(), {-200, -30}, 56, kSecondaryText).gameObject().transform();
}

// Creates the pieces and hands them to the menu; no listeners are attached here.
void BuildQuitPopup(MainMenu& menu, engine::SceneObject& canvas) {
    menu.BgFade = &Dimmer("BgFade", &canvas.transform(), 0);
    menu.feedBack_Blocker_Image = &Dimmer("FeedBack_Blocker", &canvas.transform(), MainMenu::kBlockerHiddenX);
    // The blocker waits at kBlockerHiddenX, unlike BgFade, which stays centred and is only faded.
    // Its rect is stored because showing it means moving it.
    menu.feedBack_Blocker_Transform = engine::GetRectTransform(menu.feedBack_Blocker_Image->gameObject());
    engine::SceneObject& popup = PanelBox("ExitPopUp", &canvas.transform(), {MainMenu::kQuitPopupHiddenX, 0}, {900, 480}, "Card");
    menu.exitPopUp_Transform = engine::GetRectTransform(popup);
    KeyLabel("Quit_Text", &popup.transform(), {0, 90}, {800, 160}, "ui_quit_game", 48);
    menu.exitYes_Button = &KeyButton("ExitYes_Button", &popup.transform(), {-200, -130}, {320, 110}, "ui_yes", false);
    menu.exitNo_Button = &KeyButton("ExitNo_Button", &popup.transform(), {200, -130}, {320, 110}, "ui_no");
}

// Builds a fixed caption and an empty value field on one line and returns the value, for the
// caller to store and fill later. Around their centres the caption covers x -400 to 40 and the
// value 50 to 410, so widening either one makes them meet.
engine::Text& ResumeRow(const char* name, const char* caption, engine::Transform* panel, float y) {
    engine::Text& label = Label(std::string(name) + "_Caption", panel, {-180, y}, {440, 70}, caption, 36, kSecondaryText);
    label.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& value = Label(name, panel, {230, y}, {360, 70}, "", 40);
    value.alignment = engine::TextAnchor::MiddleRight;
    return value;
}

// Hidden until an interrupted run is found; its two buttons resume or discard it.
void BuildResumeOffer(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& panel = PanelBox("PreviousProgressPanel", &canvas.transform(), {0, -20}, {1000, 640}, "Card");
    menu.previousProgressPanel = &panel;
    engine::Transform* t = &panel.transform();
    KeyLabel("PreviousProgress_Title", t, {0, 240}, {900, 80}, "ui_continue_last_run", 48);
    // The four rows step down by 80, from 130 to -110, which leaves room for the buttons at -230.
    menu.previousEarnedCash_Text = &ResumeRow("PreviousEarnedCash_Text", "CASH EARNED", t, 130);
    menu.previousScore_Text = &ResumeRow("PreviousScore_Text", "SCORE", t, 50);
    menu.previousOvertakes_Text = &ResumeRow("PreviousOvertakes_Text", "OVERTAKES", t, -30);
    menu.previousDistanceTravelled_Text = &ResumeRow("PreviousDistanceTravelled_Text", "DISTANCE", t, -110);
    // The listeners hold a Ref and test it, so a tap that comes after the menu is destroyed does
    // nothing.
    engine::Ref<MainMenu> target(&menu);
    KeyButton("PreviousProgressNo_Button", t, {-220, -230}, {360, 100}, "ui_no", false).onClick.AddListener([target] {
        if (target) target->NoIAmNotReadyToTakePreviousProgressedGame();
    });
    KeyButton("PreviousProgressYes_Button", t, {220, -230}, {360, 100}, "ui_continue").onClick.AddListener([target] {
        if (target) target->YesIAmInForThePreviousProgressedGame();
    });
    panel.SetActive(false);
}

// Shared by the build and the close button. The panel is 1200 wide, so at -2000 it covers -2600 to
// -1400, well beyond the left edge of a 1920-wide layout at -960.
constexpr float kAchievementsHiddenX = -2000;

// Every achievement with its state; the rows of waiting cash go on top when the screen starts.
void BuildAchievementRows(MainMenu& menu, engine::Transform* content) {
    // Reads GameManager::instance unchecked: the manager must exist with its achievement arrays
    // filled before the menu is built.
    const int count = int(GameManager::instance->achievementLockStatusArray.size());
    for (int id = 0; id < count; ++id) {
        engine::SceneObject& row = BuildAchievementRow(content, id, false);
        // "ui_locked" is only the starting key; ShowAchievementStatus swaps it for the real state.
        engine::Text& state = *KeyLabel("State", &row.transform(), {400, 0}, {220, 60}, "ui_locked", 28, kSecondaryText)
                                   .CharacSelectionName;
        state.alignment = engine::TextAnchor::MiddleRight;
        // Pushed in id order, because ShowAchievementStatus uses the position in this list as the
        // achievement id.
        menu.achievementStatus_Texts.push_back(&state);
    }
    // A row is 8 lower than kAchievementRowHeight and the layout puts 8 between rows, so each row
    // takes one full step. The 16 covers the padding of 8 above and below.
    // CleanAndLoadTheAchievementsListing adds its waiting rows to this size, and a claim returns
    // to it.
    menu.scrollGroup_Transform_ParentDefaultSize = {1080, kAchievementRowHeight * float(count) + 16};
    menu.scrollGroup_Transform->SetSizeDelta(menu.scrollGroup_Transform_ParentDefaultSize);
}

// The entry on the bottom bar with its badge, and the panel parked off at the left.
void BuildAchievements(MainMenu& menu, engine::SceneObject& canvas, engine::Transform* bar) {
    // The caption is left empty because the trophy and a localized label are placed on the button
    // separately.
    engine::Button& entry = TextButton("Achievements_Button", bar, {-260, 0}, {300, 100}, "", false);
    Icon("Trophy_Icon", "Trophy", &entry.gameObject().transform(), {-100, 0}, 60, kAccent);
    KeyLabel("Achievements_Text", &entry.gameObject().transform(), {40, 0}, {200, 60}, "ui_awards", 32, kAccent);
    // Visible as built; ShowAchievementStatus hides it when no cash is waiting.
    engine::SceneObject& badge = PanelBox("EsclamationMark", &entry.gameObject().transform(), {135, 40}, {44, 44}, "Button");
    Label("Mark", &badge.transform(), {0, 0}, {40, 40}, "!", 28, kNavy);
    menu.esclamationMark = &badge;

    engine::SceneObject& panel = PanelBox("AchievementsPanel", &canvas.transform(), {kAchievementsHiddenX, -40}, {1200, 820}, "Card");
    engine::RectTransform* panelRect = engine::GetRectTransform(panel);
    KeyLabel("Achievements_Title", &panel.transform(), {0, 350}, {900, 80}, "ui_achievements", 48);
    engine::SceneObject& view = ui_build::MakeBox("Achievements_ScrollRect", &panel.transform(), {0, 0}, {1100, 580});
    // The mask takes its shape from this image, while showMaskGraphic below keeps the image itself
    // from being drawn.
    ui_build::AddImage(view, {1, 1, 1, 0});
    view.AddComponent<engine::Mask>().showMaskGraphic = false;
    engine::SceneObject& content = engine::CreateUIObject("AchievementsContent", &view.transform());
    engine::RectTransform* c = engine::GetRectTransform(content);
    // Anchors and pivot all sit at the top centre. The list therefore grows downwards when its
    // height is raised, and its first row stays at the top of the view. With both anchors on one
    // point, the size delta is also the actual size.
    c->SetAnchorMin({0.5f, 1});
    c->SetAnchorMax({0.5f, 1});
    c->SetPivot({0.5f, 1});
    c->SetAnchoredPosition({0, 0});
    // Must be set before BuildAchievementRows below, which sizes the content through it.
    menu.scrollGroup_Transform = c;
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    // The vertical padding and the spacing are part of the height sum in BuildAchievementRows;
    // change them together.
    layout.padding = {10, 10, 8, 8};
    layout.spacing = 8;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    // The content scrolls vertically inside the masked view, and Clamped stops it at its ends
    // without overshoot.
    scroll.content = c;
    scroll.viewport = engine::GetRectTransform(view);
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollMovement::Clamped;
    BuildAchievementRows(menu, &content.transform());

    engine::Ref<MainMenu> target(&menu);
    // The menu has no field for this panel's rect, so the open and close listeners each carry a
    // Ref to it. That is why the slide is done here and not in AchievementButtonAction.
    engine::Ref<engine::RectTransform> rect(panelRect);
    entry.onClick.AddListener([target, rect] {
        if (!target) return;
        target->AchievementButtonAction();
        if (rect) engine::Tweens::MoveAnchoredX(*rect, 0, 0.3f);
    });
    // Claiming leaves the panel open, so the player sees the waiting rows go and the states
    // change.
    KeyButton("ClaimAchievements_Button", &panel.transform(), {-180, -340}, {340, 90}, "ui_claim_cash").onClick.AddListener([target] {
        if (target) target->AchievementsMoneyClaimButtonAction();
    });
    // Undoes the opening in full: the panel slides back to its parking place, the two dimmers
    // clear, and LeftMiddleUIAnimIn returns the gift icon and drops popUp.
    KeyButton("AchievementsClose_Button", &panel.transform(), {180, -340}, {340, 90}, "ui_close", false).onClick.AddListener([target, rect] {
        if (!target) return;
        if (rect) engine::Tweens::MoveAnchoredX(*rect, kAchievementsHiddenX, 0.3f);
        // The same two images that AchievementButtonAction darkens; a dimmer added there needs its
        // entry here too.
        for (engine::Image* dimmer : {target->BgFade.get(), target->dailyRewardsBGheader_Image.get()}) {
            if (!dimmer) continue;
            // Switched off at once, so the dimmer doesn't catch taps during its 0.3 second fade.
            dimmer->raycastTarget = false;
            engine::Tweens::Fade(*dimmer, 0, 0.3f);
        }
        target->LeftMiddleUIAnimIn();
    });
}

// The effects camera draws no layer of its own: the daily panel's canvas is an overlay.
void BuildFxCamera(MainMenu& menu) {
    auto& camera = engine::SceneObject::Create("FX_Camera").AddComponent<engine::Camera>();
    // Clears depth only, so the picture drawn by cameras of lower depth stays; with an empty
    // culling mask nothing is drawn over it.
    camera.clearFlags = engine::Camera::ClearFlags::DepthOnly;
    camera.cullingMask = 0;
    camera.depth = 1;
    menu.fx_Camera = &camera;
}

// Gold sparks over the showroom car, played once when cash comes in.
void BuildCashParticles(MainMenu& menu) {
    engine::SceneObject& holder = engine::SceneObject::Create("Cash_Particles");
    // A fixed place in the world, outside the canvas, so moving the showroom car means moving this
    // too.
    holder.transform().SetPosition({-15.85f, 2, 9.87f});
    auto& sparks = holder.AddComponent<engine::ParticleSystem>();
    // Neither starts by itself nor repeats: each burst needs a Play call, as in
    // AchievementsMoneyClaimButtonAction and CashAnimation.
    sparks.playOnAwake = false;
    sparks.loop = false;
    sparks.duration = 0.6f;
    sparks.startColor = {kAccent.r, kAccent.g, kAccent.b, 1};
    sparks.startSize = engine::MinMax{0.15f, 0.35f};
    sparks.startLifetime = engine::MinMax{0.8f};
    sparks.startSpeed = engine::MinMax{2, 4};
    // 80 a second over 0.6 seconds gives about 48 sparks; with a lifetime of 0.8 the last is gone
    // after about 1.4 seconds.
    sparks.emission.rateOverTime = 80;
    sparks.material = shape_build::Paint(kAccent, "Unlit");
    menu.cash_Particles = &sparks;
}

// The cash fly-in over the landing canvas: six coins waiting, transparent, on the daily-bonus
// slot left of the daily panel, and the place where the header shows the cash.
void BuildCashFlyIn(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& holder = ui_build::MakeFullScreen("CashFlyIn", &canvas.transform());
    engine::Transform* t = &holder.transform();
    // The names are numbered by the list's size before each push, giving 0 and 1. The second
    // marker, at y -40, is the one the coins start from and return to, so its index matters.
    for (const engine::Vector2 at : {engine::Vector2{-720, 60}, engine::Vector2{-720, -40}})
        menu.dailyRewardsSlotCash_Transform.push_back(
            &ui_build::MakeBox("DailyRewardsSlotCash_" + std::to_string(menu.dailyRewardsSlotCash_Transform.size()), t, at,
                               {10, 10})
                 .transform());
    // The header bar hangs from the top; its cash icon sits 70 below the top edge.
    engine::SceneObject& header = ui_build::MakeBox("HeaderUserCashPosition", t, {170, -70}, {10, 10});
    // Anchored to the top edge so that the target follows the header on screens of other heights.
    // CashAnimation reads its local position, which is measured from the holder and not from that
    // edge.
    engine::RectTransform& place = *engine::GetRectTransform(header);
    place.SetAnchorMin({0.5f, 1});
    place.SetAnchorMax({0.5f, 1});
    menu.HeaderUserCashPosition_Transform = &header.transform();
    // Needs both markers from the loop above; index 1 is also what ResetMoneyAnimation returns the
    // coins to.
    const engine::Vector3 slot = menu.dailyRewardsSlotCash_Transform[1]->localPosition();
    for (int k = 0; k < MainMenu::kCashIcons; ++k) {
        engine::Image& coin = Icon("CashIconShouldAnimate_" + std::to_string(k), "Cash", t, {slot.x, slot.y}, 64, kAccent);
        // The coins lie on the screen all the time, so they are made invisible by alpha and kept
        // from catching taps.
        coin.color.a = 0;
        coin.raycastTarget = false;
        engine::RectTransform* rect = engine::GetRectTransform(coin.gameObject());
        // The same rect goes into two lists: CashAnimation flies the coins through this one and
        // ResetMoneyAnimation puts them back through the other. The image list shares the index,
        // so coin k fades when rect k arrives.
        menu.cashIconShouldAnimate_Transform.push_back(rect);
        menu.CashIconAnimation_Transform.push_back(rect);
        menu.cashIconShouldAnimate_Image.push_back(&coin);
    }
    menu.mainMenu_Canvas = canvas.GetComponent<engine::Canvas>();
    // The header is looked up by name and must already be in the scene. If it isn't found,
    // header_Canvas and userCash_Icon stay unset, and the methods that use them skip those steps.
    if (engine::SceneObject* bar = engine::SceneObject::Find("HeaderpanelCanvas")) menu.header_Canvas = bar->GetComponent<engine::Canvas>();
    if (engine::SceneObject* icon = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel/HeaderBGButton/Cash_Icon"))
        menu.userCash_Icon = &icon->transform();
}

}  // namespace

// Makes both kinds of row: the permanent one, to which the caller adds a state label, and the
// highlighted waiting one. The id must be a valid index into the titles, as it isn't checked here.
engine::SceneObject& BuildAchievementRow(engine::Transform* content, int id, bool waiting) {
    const GameManager& gm = *GameManager::instance;
    const std::string name = (waiting ? "Waiting_" : "Achievement_") + std::to_string(id);
    engine::SceneObject& row = PanelBox(name, content, {0, 0}, {1060, kAchievementRowHeight - 8}, waiting ? "Button" : "Card");
    // The row is for show only; its background takes no pointer input.
    row.GetComponent<engine::Image>()->raycastTarget = false;
    const engine::Color colour = waiting ? kNavy : engine::Color{1, 1, 1, 1};
    // In a row reaching from -530 to 530, the title covers -510 to -10, the reward 10 to 230 and
    // the state label of a permanent row 290 to 510. A wider column runs into its neighbour.
    Label("Title", &row.transform(), {-260, 0}, {500, 60}, gm.achievementsListArray[size_t(id)], 32, colour).alignment =
        engine::TextAnchor::MiddleLeft;
    engine::Text& reward = Label("Reward", &row.transform(), {120, 0}, {220, 60}, "", 32, waiting ? kNavy : kAccent);
    reward.alignment = engine::TextAnchor::MiddleRight;
    // Widened to 64 bits before the product. At a price amount of 1000, id 9 shows 10,000.
    GroupedNumberLabel::Show(reward, int64_t(gm.achievementsPriceAmount) * (id + 1));
    return row;
}

// Creates the menu first and then lets each builder fill in its references. The order counts:
// BuildAchievements dereferences the bar that BuildBottomBar stores.
MainMenu& BuildMainMenu() {
    // A canvas already in the scene under this name is reused, and a new one is made only when
    // there is none.
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    if (!canvas) canvas = &ui_build::MakeCanvas("Canvas", 0);
    MainMenu& menu = engine::SceneObject::Create("MainMenuUI").AddComponent<MainMenu>();
    BuildBottomBar(menu, *canvas);
    BuildQuitPopup(menu, *canvas);
    BuildAchievements(menu, *canvas, &menu.mainMenuPanel_Transform->gameObject().transform());
    BuildResumeOffer(menu, *canvas);
    BuildLandingRequests(menu, *canvas);
    BuildLanguageArt(*canvas);
    BuildCashParticles(menu);
    BuildCashFlyIn(menu, *canvas);
    BuildFxCamera(menu);
    return menu;
}

}  // namespace game
