// The pause layer's scene data: "Canvas/GamePauseUI" with the pause button, the dimmer, the
// countdown signs and start badge, the sliding pause menu with its button row and camera
// panel, the quit confirmation and the idle prompt; the start pop-up on its own canvas; the
// sounds the layer finds by path.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/race_ui/game_pause.h"

namespace game {

namespace {

using engine::Vector2;
using namespace menu_widgets;

// Builds a tree of scene objects in code and leaves the references to them in one GamePause
// component. BuildGamePause adds that component to the layer's root first, then hands it to the
// Build helpers, and each makes its piece under a given parent and fills in the matching fields.
// Pieces meant to slide start at the hidden offsets that GamePause declares. Texts with a fixed
// wording get their key here, while those that depend on the race stay empty and only their key
// component is kept. HUD objects are looked up by path, so those fields can stay null.
engine::RectTransform* Rect(engine::SceneObject& o) { return engine::GetRectTransform(o); }

// Ties a new key component to the text and returns it without choosing a key. Callers store the
// address, so the wording can be set later through GamePause; until then the label keeps the
// string it was made with.
DynamicLocalizationKey& Localised(engine::Text& text) {
    auto& key = text.gameObject().AddComponent<DynamicLocalizationKey>();
    key.CharacSelectionName = &text;
    return key;
}

// A sign of the countdown: big bold accent text, transparent until its turn.
engine::Text& Sign(const char* name, engine::Transform* parent, const char* text, int size) {
    // Every sign gets the same centre and the same 900 by 360 box, so the signs of one parent lie
    // on top of each other.
    engine::Text& sign = Label(name, parent, {0, 0}, {900, 360}, text, size, kAccent);
    sign.fontStyle = engine::FontStyle::Bold;
    // The colour comes from kAccent and only its alpha is changed, so a fade has to touch nothing
    // but alpha to bring the sign up.
    sign.color.a = 0;
    return sign;
}

// A selection mark pair on a button: an accent frame when chosen, a dim one when not.
void Marks(engine::Transform& button, engine::Ref<engine::SceneObject>& selected,
           engine::Ref<engine::SceneObject>& deselected) {
    engine::SceneObject& on = ui_build::MakeFullScreen("Selected", &button);
    ui_build::AddImage(on, {kAccent.r, kAccent.g, kAccent.b, 0.35f}, false);
    engine::SceneObject& off = ui_build::MakeFullScreen("Deselected", &button);
    ui_build::AddImage(off, {0, 0, 0, 0}, false);
    // A fresh button counts as not chosen: "Selected" is off and "Deselected" stays on. The two
    // are independent objects, so whoever changes the choice has to switch both.
    on.SetActive(false);
    selected = &on;
    deselected = &off;
}

void BuildSounds() {
    // An "Audios" object of this scene is reused. A persistent one is passed over and a new parent
    // is made, so that these sources do not end up under an object that outlives the scene.
    engine::SceneObject* audios = engine::SceneObject::Find("Audios");
    if (!audios || audios->IsPersistent()) audios = &engine::SceneObject::Create("Audios");
    for (const char* name : {"ButtonSelection", "PanelSlideIn"}) {
        // The check goes by path and not through the parent picked above, so a sound that can
        // already be found as "Audios/ButtonSelection" is not made a second time.
        if (engine::SceneObject::Find(std::string("Audios/") + name)) continue;
        auto& source = engine::SceneObject::Create(name, &audios->transform()).AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        // One name serves as object name and as clip name: "PanelSlideIn" loads
        // "Sounds/UI/PanelSlideIn". Renaming one means renaming the other.
        source.clip = engine::Resources::Load<engine::AudioClip>(std::string("Sounds/UI/") + name);
    }
}

void BuildCounter(GamePause& p, engine::Transform* root) {
    engine::SceneObject& counter = ui_build::MakeBox("Counter", root, {0, 120}, {900, 400});
    p.counter_GO = &counter;
    p.counter_Transform = Rect(counter);
    // The member pointers let one loop fill a different pair of fields for each sign.
    struct SignSlot {
        const char* name;
        const char* text;  // empty: the localised "go" sign
        engine::Ref<engine::Graphic> GamePause::*image;
        engine::Ref<engine::RectTransform> GamePause::*rect;
    };
    for (const SignSlot& s : {SignSlot{"Counter_3", "3", &GamePause::counter_3_Text_Image, &GamePause::counter_3_Text_Transform},
                              SignSlot{"Counter_2", "2", &GamePause::counter_2_Text_Image, &GamePause::counter_2_Text_Transform},
                              SignSlot{"Counter_1", "1", &GamePause::counter_1_Text_Image, &GamePause::counter_1_Text_Transform},
                              SignSlot{"Counter_GO", "", &GamePause::counter_GO_Text_Image, &GamePause::counter_GO_Text_Transform}}) {
        engine::Text& sign = Sign(s.name, &counter.transform(), s.text, 260);
        // The digits are the same in every language and are used as they are; only the sign with
        // empty text gets a key.
        if (!*s.text) Localise(sign, "ui_go");
        // The field takes any Graphic, which is why a Text fits here despite the field's name.
        p.*s.image = &sign;
        p.*s.rect = Rect(sign.gameObject());
    }
    // Only the "3" is moved to the hidden x. The other signs stay at the centre and are kept out
    // of sight by their alpha alone.
    p.counter_3_Text_Transform->SetAnchoredPosition({GamePause::kCounterHiddenX, 0});
    engine::Text& badge = Sign("LetsGo", &counter.transform(), "", 160);
    Localise(badge, "ui_lets_go");
    p.letsGo_Image = &badge;
    p.letsGo_Transform = Rect(badge.gameObject());
    // The parent is switched off after its children are wired, so raising a sign's alpha shows
    // nothing until counter_GO is active again.
    counter.SetActive(false);
}

void BuildButtonRow(GamePause& p, engine::Transform* viewport) {
    // The row starts at the centre of the viewport, the place the camera panel is parked away
    // from. The widths share one grid: Continue covers x -470 to 150 and Home 170 to 470, and
    // below them three buttons of 300 at -320, 0 and 320 end at the same edges with gaps of 20.
    engine::SceneObject& row = ui_build::MakeBox("GamePauseBottomPanel", viewport, {0, 0}, {960, 260});
    p.gamePauseBottomPanel_Transform = Rect(row);
    engine::Transform* t = &row.transform();
    p.continue_Button = &KeyButton("Continue_Button", t, {-160, 70}, {620, 110}, "ui_resume");
    p.mainmenu_Button = &KeyButton("MainMenu_Button", t, {320, 70}, {300, 110}, "ui_home", false);
    // Marks needs the button's transform, so the button has to be stored first.
    Marks(p.mainmenu_Button->transform(), p.mainMenu_Selected, p.mainMenu_Deselected);
    p.restart_Button = &KeyButton("Restart_Button", t, {-320, -70}, {300, 110}, "ui_restart", false);
    p.camera_Button = &KeyButton("Camera_Button", t, {0, -70}, {300, 110}, "ui_camera", false);
    p.settings_Button = &KeyButton("Settings_Button", t, {320, -70}, {300, 110}, "ui_settings", false);
}

void BuildCameraPanel(GamePause& p, engine::Transform* viewport) {
    // Same size and same parent as the button row, so the two can trade places by x alone. This
    // one begins at the hidden x.
    engine::SceneObject& panel =
        ui_build::MakeBox("GamePauseCameraBottomPanel", viewport, {GamePause::kCameraPanelHiddenX, 0}, {960, 260});
    p.gamePauseCameraBottomPanel_Transform = Rect(panel);
    engine::Transform* t = &panel.transform();
    p.camera01_Button = &KeyButton("Camera01_Button", t, {-320, 70}, {300, 110}, "ui_chase_view", false);
    p.camera02_Button = &KeyButton("Camera02_Button", t, {0, 70}, {300, 110}, "ui_driver_view", false);
    p.camera03_Button = &KeyButton("Camera03_Button", t, {320, 70}, {300, 110}, "ui_top_view", false);
    // All three pairs start as not chosen; nothing here says which view is current, so that has to
    // be set before the panel is shown.
    Marks(p.camera01_Button->transform(), p.camera1_Selected, p.camera1_Deselected);
    Marks(p.camera02_Button->transform(), p.camera2_Selected, p.camera2_Deselected);
    Marks(p.camera03_Button->transform(), p.camera3_Selected, p.camera3_Deselected);
    p.back_Button = &KeyButton("Back_Button", t, {0, -70}, {620, 110}, "ui_play");
}

void BuildLabels(GamePause& p, engine::Transform* menu) {
    KeyLabel("Title", menu, {0, 300}, {900, 90}, "ui_paused", 72);
    // Location and mode differ from race to race, so both texts start empty and only their key
    // components are stored.
    engine::Text& location = Label("CurrentLocation_Text", menu, {-230, 200}, {420, 60}, "", 36, kSecondaryText);
    engine::Text& mode = Label("CurrentGameMode_Text", menu, {230, 200}, {420, 60}, "", 36, kSecondaryText);
    p.currentLocation_TextKey = &Localised(location);
    p.currentGameMode_TextKey = &Localised(mode);
    // The array's size decides how many icons are made. They all stand on the same spot, so no
    // more than one should be active at a time. Each is 48 wide at x -470 and ends at -446, just
    // left of the location text, which starts at -440.
    for (size_t i = 0; i < p.locationIcons.size(); ++i) {
        p.locationIcons[i] = &Icon("LocationIcon" + std::to_string(i), "Location", menu, {-470, 200}, 48, kAccent).gameObject();
        p.locationIcons[i]->SetActive(false);
    }
    for (size_t i = 0; i < p.gameModeIcons.size(); ++i) {
        p.gameModeIcons[i] = &Icon("GameModeIcon" + std::to_string(i), "Flag", menu, {-10, 200}, 48, kAccent).gameObject();
        p.gameModeIcons[i]->SetActive(false);
    }
}

void BuildPauseMenu(GamePause& p, engine::Transform* root) {
    // The panel covers the whole layer and its image starts fully transparent. The menu hangs
    // below it, so switching gamePause_Panel_GO switches the dimming and the menu together.
    engine::SceneObject& panel = ui_build::MakeFullScreen("GamePause_Panel", root);
    p.gamePause_Panel_GO = &panel;
    p.gamePausePanel_Image = &ui_build::AddImage(panel, {0, 0, 0, 0});
    // The menu is parked at the hidden y, so an active panel alone does not bring it into view.
    engine::SceneObject& menu = PanelBox("GamePauseBG", &panel.transform(), {0, GamePause::kMenuHiddenY}, {1100, 760});
    p.gamePauseBG_Transform = Rect(menu);
    BuildLabels(p, &menu.transform());
    // The row and the camera panel slide sideways inside this window and vanish at its edge.
    engine::SceneObject& viewport = ui_build::MakeBox("Viewport", &menu.transform(), {0, -130}, {980, 300});
    // The mask clips to the image on the same object, so the two belong together, and its own
    // graphic is not drawn. The window is 980 wide for panels of 960, which leaves 10 on each side
    // when one is centred.
    viewport.AddComponent<engine::Mask>().showMaskGraphic = false;
    ui_build::AddImage(viewport, {1, 1, 1, 0}, false);
    BuildButtonRow(p, &viewport.transform());
    BuildCameraPanel(p, &viewport.transform());
}

void BuildQuitPopup(GamePause& p, engine::Transform* root) {
    // Parked at its left, nearer than half a wide screen.
    engine::SceneObject& band = ui_build::MakeLayoutWidthBand("QuitPopup_Band", root);
    engine::SceneObject& popup = PanelBox("QuitPopup", &band.transform(), {GamePause::kQuitPopupHiddenX, 0}, {1000, 460}, "Card");
    p.quitPopup_Image = popup.GetComponent<engine::Image>();
    // The question has no key yet; one has to be set through quitPopup_TextKey before the popup
    // says anything.
    p.quitPopup_TextKey = &Localised(Label("Quit_Text", &popup.transform(), {0, 90}, {900, 160}, "", 48));
    p.quitPopup_Yes_Button = &KeyButton("Yes_Button", &popup.transform(), {-200, -120}, {320, 110}, "ui_yes", false);
    p.quitPopup_No_Button = &KeyButton("No_Button", &popup.transform(), {200, -120}, {320, 110}, "ui_no");
}

void BuildIdlePrompt(GamePause& p, engine::Transform* root) {
    engine::SceneObject& prompt = PanelBox("AutomaticPauseGuidePanel", root, {0, GamePause::kIdlePromptHiddenY}, {900, 400}, "Card");
    p.automaticPauseGuidePanel_Transform = Rect(prompt);
    KeyLabel("Message", &prompt.transform(), {0, 90}, {800, 120}, "ui_paused", 48);
    engine::Button& button = TextButton("AutomaticContinue_Button", &prompt.transform(), {0, -90}, {620, 120}, "");
    p.automaticContinue_Button = &button;
    // The caption is a child made by TextButton, so it has to be searched for. If the button has
    // no text, automaticPauseGuideButton_TextKey stays unset.
    if (engine::Text* label = button.GetComponentInChildren<engine::Text>()) p.automaticPauseGuideButton_TextKey = &Localised(*label);
}

void BuildStartPopup(GamePause& p) {
    // This canvas is not a child of "GamePauseUI", so hiding or moving that root leaves the pop-up
    // alone. GamePause reaches it through the stored references.
    engine::SceneObject& canvas = ui_build::MakeCanvas("Challenge_Chase_SuggestionPopup_Canvas", 20);
    engine::SceneObject& popup = PanelBox("BuyCar_Popup", &canvas.transform(), {GamePause::kPopupGoneX, 0}, {1200, 700}, "Card");
    p.buyCarPopup_Transform = Rect(popup);
    engine::Transform* t = &popup.transform();
    const char* others[] = {"SwapUnlockedCarSuggestion_Upgrade", "NextCar_Upgrade", "UpgradeCar_Text"};
    // These are bare boxes without a graphic, so they draw nothing; they give GamePause objects to
    // hold and switch.
    for (size_t i = 0; i < 3; ++i) p.otherSuggestions[i] = &ui_build::MakeBox(others[i], t, {0, 0}, {10, 10});
    // The fourth entry sits inside the third and has the same name, so the loop must have run
    // first, and a lookup by path needs the name twice.
    p.otherSuggestions[3] = &ui_build::MakeBox("UpgradeCar_Text", &p.otherSuggestions[2]->transform(), {0, 0}, {10, 10});
    const char* parts[] = {"Rays_Image", "Car_Image", "CarName_Text"};
    for (size_t i = 0; i < 3; ++i) p.carSuggestionParts[i] = &ui_build::MakeBox(parts[i], t, {0, 0}, {10, 10});

    // The challenge and chase pages fill the same card and put their OK button on the same spot,
    // so only one may be active at a time.
    engine::SceneObject& challenge = ui_build::MakeFullScreen("ChallengeMode", t);
    p.challengeModePopup_GO = &challenge;
    KeyLabel("Title", &challenge.transform(), {0, 250}, {1000, 90}, "ui_challenge", 72, kAccent);
    p.challenge_TextKey = &Localised(Label("Challenge_Text", &challenge.transform(), {0, 40}, {1000, 200}, "", 48));
    p.challengeOk_Button = &KeyButton("Challenge_OK_Button", &challenge.transform(), {0, -250}, {400, 120}, "ok");

    engine::SceneObject& chase = ui_build::MakeFullScreen("ChaseMode", t);
    p.chaseModePopup_GO = &chase;
    KeyLabel("Title", &chase.transform(), {0, 250}, {1000, 90}, "ui_chase", 72, kAccent);
    p.chaseLevel_TextKey = &Localised(Label("ChaseLevel_Text", &chase.transform(), {0, 150}, {1000, 70}, "", 48));
    p.targetCount_TextKey = &Localised(Label("TargetCount_Text", &chase.transform(), {0, 60}, {1000, 70}, "", 36));
    p.chaseModeTimer_TextKey = &Localised(Label("ChaseTimer_Text", &chase.transform(), {0, -30}, {1000, 70}, "", 36));
    // The row is made empty and kept as a Transform, ready to be a parent for its contents.
    p.chaseTarget_Row = &ui_build::MakeBox("Target", &chase.transform(), {0, -120}, {800, 80}).transform();
    p.chaseOk_Button = &KeyButton("Chase_OK_Button", &chase.transform(), {0, -250}, {400, 120}, "ok");
    // Both pages start hidden, so moving the card into view is not enough: one page has to be
    // activated as well.
    challenge.SetActive(false);
    chase.SetActive(false);
}

// The HUD's panels that slide in at start and back after a pause, where the HUD has them.
void WireHudPanels(GamePause& p) {
    // A path that is not found gives null instead of an error, so each of these fields has to be
    // checked before use, and a renamed HUD object simply goes unwired.
    auto rect = [](const char* path) -> engine::RectTransform* {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        return o ? Rect(*o) : nullptr;
    };
    p.leftTopUI_Transform = rect("Canvas/LeftTop_UI");
    p.LeftTop_UI_AnimatedUI = rect("Canvas/LeftTop_UI_AnimatedUI");
    p.TopRight_UI_IncrementalText = rect("Canvas/TopRight_UI_IncrementalText");
    p.TopRight_UI_Challenge_IncrementalText = rect("Canvas/TopRight_UI_Challenge_IncrementalText");
    p.topRightPanelUI_Transform = rect("Canvas/TopRightPanel_UI");
}

}  // namespace

// Every call makes another "GamePauseUI", so call it once for a scene. HUD objects must already
// exist by then, because they are looked up only here.
GamePause& BuildGamePause() {
    BuildSounds();
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    if (!canvas) canvas = &ui_build::MakeCanvas("Canvas", 0);
    engine::SceneObject& root = ui_build::MakeFullScreen("GamePauseUI", &canvas->transform());
    GamePause& p = root.AddComponent<GamePause>();
    engine::Transform* t = &root.transform();

    engine::SceneObject& dummy = ui_build::MakeBox("DummyNavigation", t, {0, 0}, {1, 1});
    p.DummyNavigation = &dummy.AddComponent<engine::Button>();
    // The children are made from back to front: the dimmer first, then the pause button, the
    // countdown, the menu, the quit popup and the idle prompt. Moving a call changes what covers
    // what.
    engine::SceneObject& dimmer = ui_build::MakeFullScreen("CounterBG", t);
    p.counterBG_Image = &ui_build::AddImage(dimmer, {0, 0, 0, 0}, false);
    p.counterBG_Image_GO = &dimmer;
    engine::SceneObject& pause = ui_build::MakeBox("Pause_Button", t, {680, 430}, {120, 120});
    Panel(pause, "Card");
    Icon("Pause_Icon", "Pause", &pause.transform(), {0, 0}, 72);
    p.pauseButton = &pause.AddComponent<engine::Button>();
    p.pauseButton_GO = &pause;
    BuildCounter(p, t);
    BuildPauseMenu(p, t);
    BuildQuitPopup(p, t);
    BuildIdlePrompt(p, t);
    BuildStartPopup(p);

    // This button belongs to the HUD and is not made here; without it cameraButton stays unset.
    if (engine::SceneObject* camera = engine::SceneObject::Find("Canvas/GamePlay_UI/Camera_Button"))
        p.cameraButton = camera->GetComponent<engine::Button>();
    WireHudPanels(p);
    return p;
}

}  // namespace game
