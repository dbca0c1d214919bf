// The rate-us question and its five-star panel on the landing canvas, and the saved-game panel
// on the settings canvas; all parked off at the left until their openers slide them in.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/localization_image.h"
#include "game/core/locatization_material.h"
#include "game/driving/shape_build.h"
#include "game/core/ui_build.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

using namespace menu_widgets;

constexpr float kHiddenX = -1900;

MainMenu* Menu() {
    engine::SceneObject* o = engine::SceneObject::Find("MainMenuUI");
    return o ? o->GetComponent<MainMenu>() : nullptr;
}

}  // namespace

void BuildLandingPrompts(MainMenu& menu, engine::SceneObject& canvas) {
    engine::SceneObject& question = PanelBox("RateUsPanel", &canvas.transform(), {kHiddenX, 0}, {1000, 460}, "Card");
    menu.rateUsPanel = engine::GetRectTransform(question);
    Localise(Label("RateUsQuestion_Text", &question.transform(), {0, 90}, {900, 140}, "", 44), "do_you_enjoy");
    menu.rateUsNo_Button = &KeyButton("RateUsNo_Button", &question.transform(), {-220, -120}, {360, 100}, "not_really", false);
    menu.rateUsYes = &KeyButton("RateUsYes_Button", &question.transform(), {220, -120}, {360, 100}, "yes_i_do");

    engine::SceneObject& stars = PanelBox("RateUs_RateUsFiveStar_Panel", &canvas.transform(), {kHiddenX, 0}, {1000, 520}, "Card");
    menu.RateUs_RateUsFiveStar_Panel = engine::GetRectTransform(stars);
    engine::SceneObject& row = ui_build::MakeBox("FiveStarImageInPopup", &stars.transform(), {0, 150}, {560, 100});
    for (int i = 0; i < 5; ++i) Icon("Star" + std::to_string(i), "Star", &row.transform(), {-220 + 110.0f * float(i), 0}, 90, kAccent);
    menu.fiveStarImageInPopup_GO = &row;
    menu.rateUsPopup_TextKey = &Localise(Label("RateUsPopup_Text", &stars.transform(), {0, 20}, {900, 120}, "", 40), "");
    engine::Button& five = KeyButton("RateUsFiveStars_Button", &stars.transform(), {0, -160}, {480, 100}, "rateus");
    menu.rateUsFiveStars = &five;
    menu.rateUsPopupButton_TextKey = five.gameObject().transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
    menu.rateUsClose_Button = &KeyButton("RateUsClose_Button", &stars.transform(), {430, 200}, {100, 90}, "close_x", false);
    menu.later_Button = menu.feedbackLater_Button;
}

// The language's badge beside the title, and its banner at the front of the showroom; both
// pictures come from the text tables, per language.
void BuildLanguageArt(engine::SceneObject& canvas) {
    engine::SceneObject& badge = ui_build::MakeBox("LanguageBadge", &canvas.transform(), {300, 320}, {110, 110});
    auto& picture = badge.AddComponent<LocalizationImage>();
    picture.img = &ui_build::AddImage(badge, {1, 1, 1, 1}, false);
    picture.assetReference.SetKey("img_language_badge");
    // Under the dimmer, so the pop-ups cover it.
    if (engine::Transform* dimmer = canvas.transform().Find("BgFade")) badge.transform().SetSiblingIndex(dimmer->GetSiblingIndex());

    // On the showroom's orbiting rig, so it stays in front of the plinth, facing the camera,
    // while the view circles the car.
    engine::SceneObject* rig = engine::SceneObject::Find("GARAGE SET");
    engine::SceneObject& holder = engine::SceneObject::Create("LanguageBanner", rig ? &rig->transform() : nullptr);
    holder.transform().SetLocalPosition({3.6f, 0.2f, 0});
    holder.transform().SetLocalEulerAngles({0, 90, 0});
    holder.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    engine::SceneObject& banner = shape_build::MeshChild("Banner", holder.transform(), {0, 0, 0},
                                                         shape_build::Boxes({{{0, 0, 0}, {2.4f, 0.5f, 0.06f}}}),
                                                         shape_build::Paint({1, 1, 1, 1}));
    auto& material = banner.AddComponent<LocatizationMaterial>();
    material.mesh = banner.GetComponent<engine::MeshRenderer>();
    material.assetReference.SetKey("mat_language_banner");
}

// Under "Settings_Canvas/SaveLoadData": no saved-game service is attached, so its buttons only
// say that the game is connecting.
void BuildSaveLoadData(engine::SceneObject& settingsCanvas) {
    engine::SceneObject& panel = PanelBox("SaveLoadData", &settingsCanvas.transform(), {-2000, 0}, {1000, 500}, "Card");
    Localise(Label("SaveLoad_Title", &panel.transform(), {0, 170}, {900, 80}, "", 48), "saved_game");
    engine::SceneObject& group = ui_build::MakeBox("SaveLoad", &panel.transform(), {0, 0}, {900, 120});
    KeyButton("Save_Button", &group.transform(), {-220, 0}, {360, 100}, "save_game").onClick.AddListener([] {
        if (MainMenu* menu = Menu()) menu->SaveDataFunction();
    });
    KeyButton("Load_Button", &group.transform(), {220, 0}, {360, 100}, "load_game", false).onClick.AddListener([] {
        if (MainMenu* menu = Menu()) menu->LoadDataFunction();
    });
    engine::Text& loading = Label("Loading_Text", &panel.transform(), {0, 0}, {900, 80}, "", 40);
    Localise(loading, "connecting_saved_game");
    loading.gameObject().SetActive(false);
    engine::Ref<engine::RectTransform> rect(engine::GetRectTransform(panel));
    KeyButton("SaveLoadClose_Button", &panel.transform(), {0, -170}, {320, 90}, "close", false).onClick.AddListener([rect] {
        if (rect) engine::Tweens::MoveAnchoredX(*rect, -2000, 0.3f);
        if (MainMenu* menu = Menu()) menu->SaveLoadDataPanelClose();
    });
}

}  // namespace game
