// The landing screen's scene data: the title, the bottom bar with the mode shortcut and Next
// at the bottom right, two turning gears beside Next, the dimmers and the quit pop-up parked
// off screen at the left.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

using namespace menu_widgets;

engine::Image& Dimmer(const char* name, engine::Transform* parent, float x) {
    engine::SceneObject& o = ui_build::MakeBox(name, parent, {x, 0}, {4000, 4000});
    return ui_build::AddImage(o, {0, 0, 0, 0}, false);
}

void BuildBottomBar(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& bar = PanelBox("MainMenuPanel", &canvas.transform(), {0, -470}, {1920, 140});
    menu.mainMenuPanel_Transform = engine::GetRectTransform(bar);
    menu.gameModeSelection_Button =
        &TextButton("GameModeSelection_Button", &bar.transform(), {-640, 0}, {420, 100}, "GAME MODES", false);

    engine::SceneObject& nextBG = ui_build::MakeBox("NextButtonPannelBG", &canvas.transform(), {700, -470}, {420, 140});
    menu.nextButtonPannelBG_Transform = engine::GetRectTransform(nextBG);
    engine::Button& next = TextButton("Next_Button", &nextBG.transform(), {0, 0}, {360, 110}, "NEXT");
    menu.next_Button = &next;
    menu.next_Transform = engine::GetRectTransform(next.gameObject());
    Icon("Next_Icon", "Next", &next.gameObject().transform(), {130, 0}, 56, kNavy);
    menu.gear01_Transform = &Icon("Gear01", "Settings", &nextBG.transform(), {-250, 20}, 80, kSecondaryText).gameObject().transform();
    menu.gear02_Transform = &Icon("Gear02", "Settings", &nextBG.transform(), {-200, -30}, 56, kSecondaryText).gameObject().transform();
}

void BuildQuitPopup(MainMenu& menu, engine::SceneObject& canvas) {
    menu.BgFade = &Dimmer("BgFade", &canvas.transform(), 0);
    menu.feedBack_Blocker_Image = &Dimmer("FeedBack_Blocker", &canvas.transform(), MainMenu::kBlockerHiddenX);
    menu.feedBack_Blocker_Transform = engine::GetRectTransform(menu.feedBack_Blocker_Image->gameObject());
    engine::SceneObject& popup = PanelBox("ExitPopUp", &canvas.transform(), {MainMenu::kQuitPopupHiddenX, 0}, {900, 480});
    menu.exitPopUp_Transform = engine::GetRectTransform(popup);
    Label("Quit_Text", &popup.transform(), {0, 90}, {800, 160}, "Do you want to quit the game?", 48);
    menu.exitYes_Button = &TextButton("ExitYes_Button", &popup.transform(), {-200, -130}, {320, 110}, "YES", false);
    menu.exitNo_Button = &TextButton("ExitNo_Button", &popup.transform(), {200, -130}, {320, 110}, "NO");
}

engine::Text& ResumeRow(const char* name, const char* caption, engine::Transform* panel, float y) {
    engine::Text& label = Label(std::string(name) + "_Caption", panel, {-180, y}, {440, 70}, caption, 36, kSecondaryText);
    label.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& value = Label(name, panel, {230, y}, {360, 70}, "", 40);
    value.alignment = engine::TextAnchor::MiddleRight;
    return value;
}

// Hidden until an interrupted run is found; its two buttons resume or discard it.
void BuildResumeOffer(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& panel = PanelBox("PreviousProgressPanel", &canvas.transform(), {0, -20}, {1000, 640});
    menu.previousProgressPanel = &panel;
    engine::Transform* t = &panel.transform();
    Label("PreviousProgress_Title", t, {0, 240}, {900, 80}, "CONTINUE YOUR LAST RUN?", 48);
    menu.previousEarnedCash_Text = &ResumeRow("PreviousEarnedCash_Text", "CASH EARNED", t, 130);
    menu.previousScore_Text = &ResumeRow("PreviousScore_Text", "SCORE", t, 50);
    menu.previousOvertakes_Text = &ResumeRow("PreviousOvertakes_Text", "OVERTAKES", t, -30);
    menu.previousDistanceTravelled_Text = &ResumeRow("PreviousDistanceTravelled_Text", "DISTANCE", t, -110);
    engine::Ref<MainMenu> target(&menu);
    TextButton("PreviousProgressNo_Button", t, {-220, -230}, {360, 100}, "NO", false).onClick.AddListener([target] {
        if (target) target->NoIAmNotReadyToTakePreviousProgressedGame();
    });
    TextButton("PreviousProgressYes_Button", t, {220, -230}, {360, 100}, "CONTINUE").onClick.AddListener([target] {
        if (target) target->YesIAmInForThePreviousProgressedGame();
    });
    panel.SetActive(false);
}

}  // namespace

MainMenu& BuildMainMenu() {
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    if (!canvas) canvas = &ui_build::MakeCanvas("Canvas", 0);
    MainMenu& menu = engine::SceneObject::Create("MainMenuUI").AddComponent<MainMenu>();
    BuildBottomBar(menu, *canvas);
    BuildResumeOffer(menu, *canvas);
    BuildQuitPopup(menu, *canvas);
    return menu;
}

}  // namespace game
