// The garage scene's objects: the showroom camera and car holder, its sounds, the canvases
// with Next and Back, the information block and the pop-ups; the car view and the look
// panels are laid out beside this.
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/cubemap.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/core/ui_build.h"
#include "game/driving/car_rotation_script.h"
#include "game/driving/shape_build.h"
#include "game/garage/garage.h"
#include "game/garage/garage_build_parts.h"
#include "game/garage/garage_ui.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Vector2;

// Each name serves twice in BuildSounds, as the child object's name and as the end of its clip
// path. "Upgrade" makes an object called Upgrade that loads Sounds/UI/Upgrade, so renaming an
// entry changes both at once.
constexpr const char* kSounds[] = {"Purchased", "LeftUIselection", "CarTransitionSound", "Upgrade", "TextSound",
                                   "PaintTransition", "BackButton", "PanelSlideIn", "WheelSelection",
                                   "UI_Button_Slide", "ButtonSelection", "NextButton", "LockStatus", "UnLockStatus"};

void BuildSounds() {
    // Its own root, so that the persistent "Audios" of the landing music keeps only its own.
    engine::SceneObject& audios = engine::SceneObject::Create("Audios");
    // One source per sound, so two different sounds can play at once and each is found under its
    // own object name.
    for (const char* name : kSounds) {
        auto& source = engine::SceneObject::Create(name, &audios.transform()).AddComponent<engine::AudioSource>();
        // Without this the sounds would all start together as soon as the garage is built.
        source.playOnAwake = false;
        source.clip = engine::Resources::Load<engine::AudioClip>(std::string("Sounds/UI/") + name);
    }
}

// The stage under the shown car that takes the paint's tint, and its glass rim.
void BuildGarageSet() {
    engine::SceneObject& holder = engine::SceneObject::Create("GARAGE_InteriorSet");
    auto stage = std::make_shared<engine::Material>("Default");
    // The stage's centre is 0.003 higher than the rim's and both are 0.01 thick, so the stage
    // covers the middle of the larger box. Only the border where 7.6 exceeds 7 is left showing,
    // and the tops never share a plane and flicker.
    engine::SceneObject& set = shape_build::MeshChild("Gradiant mat 1", holder.transform(), {2.74f, 0.005f, -19.25f},
                                                      engine::Mesh::Box({7, 0.01f, 7}), stage);
    set.GetComponent<engine::Renderer>()->material()->SetColor({0.2735f, 0.2735f, 0.2735f, 1});
    auto glass = std::make_shared<engine::Material>("Unlit");
    // The rim's colour has an alpha of 0.6, so it has to be drawn after the opaque objects to
    // blend over them.
    glass->renderQueue = engine::Material::TransparentQueue;
    engine::SceneObject& rim = shape_build::MeshChild("GarageGlassShader", holder.transform(), {2.74f, 0.002f, -19.25f},
                                                      engine::Mesh::Box({7.6f, 0.01f, 7.6f}), glass);
    rim.GetComponent<engine::Renderer>()->material()->SetColor({0.5686f, 0.5686f, 0.5686f, 0.6f});
}

// Fills in only a name and a tint; no face images are set here. The caller shares ownership
// through the returned pointer.
std::shared_ptr<engine::Cubemap> Reflection(const char* name, engine::Color tint) {
    auto map = std::make_shared<engine::Cubemap>();
    map->name = name;
    map->tint = tint;
    return map;
}

// Fills the garage's carPositionHolder, cameraHolder and mainCamera, so the Garage component must
// exist before this runs.
void BuildShowroom(Garage& garage) {
    engine::SceneObject& sun = engine::SceneObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::Light::Type::Directional;
    sun.transform().SetEulerAngles({50, -30, 0});
    engine::SceneObject& holder = engine::SceneObject::Create("CarPositionHolder");
    // The car models stand on their wheels this high above their root.
    holder.transform().SetPosition({0, 0.34f, 0});
    garage.carPositionHolder = &holder.transform();
    // The orbit pivot sits on the shown car; the camera looks at it from the front.
    engine::SceneObject& pivot = engine::SceneObject::Create("CameraHolder");
    // The x and z are the same as those of the stage and rim in BuildGarageSet. Move all three
    // together, or the camera will circle a point beside the stage.
    pivot.transform().SetPosition({2.74f, 2.2f, -19.25f});
    // Turned a little, so the opening intro swings it round to the front.
    pivot.transform().SetLocalEulerAngles({0, 330, 0});
    garage.cameraHolder = &pivot.transform();
    engine::SceneObject& cam = engine::SceneObject::Create("Main Camera", &pivot.transform());
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.farClipPlane = 300;
    camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = kNavy;
    // The camera is a child of the pivot, 13 units behind it, so turning the pivot swings the
    // camera round at a constant distance.
    cam.transform().SetLocalPosition({0, 0, -13});
    // The tilt is on the camera alone, which leaves the pivot with a plain turn about the
    // vertical. Over 13 units, 9 degrees lowers the line of sight by about 2.06, so from a height
    // of 2.2 it crosses the pivot's axis at about 0.14, close to the floor.
    cam.transform().SetLocalEulerAngles({9, 0, 0});
    garage.mainCamera = &camera;
    // The script sits on the pivot and is handed both the pivot and the camera's transform, so it
    // is added once both exist.
    auto& orbit = pivot.AddComponent<CarRotationScript>();
    orbit.cameraReference = &pivot;
    orbit.mainCameraTransform = &cam.transform();
    BuildGarageSet();
}

// Wires the press and release of a button to two Garage methods, passed as member pointers so that
// Back and Next can share this code. It does not touch the button's click, which is separate.
void PressFeedback(engine::SceneObject& o, Garage& garage, void (Garage::*down)(), void (Garage::*up)()) {
    auto& trigger = o.AddComponent<engine::EventTrigger>();
    // The listeners outlive this call, so they capture the Ref and the member pointers by value.
    // The Ref is tested on each event, and a press does nothing once the garage is gone.
    engine::Ref<Garage> target(&garage);
    trigger.onPointerDown.AddListener([target, down](engine::PointerEventData&) {
        if (target) (target.get()->*down)();
    });
    trigger.onPointerUp.AddListener([target, up](engine::PointerEventData&) {
        if (target) (target.get()->*up)();
    });
}

void BuildNextAndBack(engine::Transform& canvas, Garage& garage) {
    // Back is anchored to the bottom left corner and Next to the bottom right, with the same
    // insets of 48 and 24 mirrored. Each button fills a holder of its own, so the holder's size
    // sets the area that can be pressed.
    engine::SceneObject& backBg = Anchored("BackBUttonPanelBG", canvas, {0, 0}, {48, 24}, {260, 120});
    engine::SceneObject& back = ui_build::MakeFullScreen("BackButton", &backBg.transform());
    engine::Image& backImage = Rounded(back, "Button", kCard);
    back.AddComponent<engine::Button>().targetGraphic = &backImage;
    Glyph(Box("BackIcon", back.transform(), {-80, 0}, {56, 56}), "Back", kAccent);
    garage.backButton_Text = Localised(Box("BackButton_Text", back.transform(), {30, 0}, {160, 100}), "ui_back", 36, kAccent).CharacSelectionName;
    PressFeedback(back, garage, &Garage::BackButtonPointDown, &Garage::BackButtonPointUp);

    engine::SceneObject& nextBg = Anchored("NextBUttonPanelBG", canvas, {1, 0}, {-48, 24}, {300, 120});
    engine::SceneObject& next = ui_build::MakeFullScreen("NextButton", &nextBg.transform());
    // This is the holder and not the button inside it, so switching it off hides the button, its
    // text and its arrows together.
    garage.nextButton_GO = &nextBg;
    engine::Image& nextImage = Rounded(next, "Button", kAccent);
    next.AddComponent<engine::Button>().targetGraphic = &nextImage;
    garage.next_Text = Localised(Box("next_Text", next.transform(), {-60, 0}, {170, 100}), "ui_next", 34, kNavy).CharacSelectionName;
    // The arrows' group rests at x 0 of its holder: its idle swing starts from there.
    engine::SceneObject& holder = Box("NextIcons", next.transform(), {90, 0}, {96, 48});
    engine::SceneObject& arrows = Box("nextIcon_Transform", holder.transform(), {0, 0}, {96, 48});
    garage.nextIcon_Transform = engine::GetRectTransform(arrows);
    // The arrows stand at x -24, 0 and 24. Each is 34 wide, so neighbours overlap by 10 and the
    // three span 82 of the group's 96.
    for (int i = 0; i < 3; ++i)
        garage.nextIcon_Image[size_t(i)] =
            &Glyph(Box("nextIcon_Image" + std::to_string(i), arrows.transform(), {-24.0f + 24 * i, 0}, {34, 34}), "Next", kNavy);
    PressFeedback(next, garage, &Garage::NextButtonOnDown, &Garage::NextButtonOnUp);
}

// The mode, location and distance block shown over the mode and location panels.
void BuildSceneInformation(engine::Transform& canvas, Garage& garage) {
    // Starts 500 below the bottom edge, out of sight; the rect stored below is what brings it into
    // view.
    engine::SceneObject& panel = Anchored("SceneInformationPanel", canvas, {0.5f, 0}, {0, -500}, {1000, 150});
    Rounded(panel, "Panel", kPanel, false);
    garage.sceneInformationPanelReference_Transform = engine::GetRectTransform(panel);
    garage.garageInformationPanel_GO = &panel;
    // Pointers to members let one loop fill four pairs of Garage fields. A new row needs only a
    // table entry and its two fields.
    struct Row {
        const char* name;
        const char* caption;
        Vector2 at;
        engine::Ref<engine::SceneObject> Garage::*row;
        engine::Ref<DynamicLocalizationKey> Garage::*value;
    };
    static const Row kRows[] = {
        {"gameModeSelection_GO", "mode", {-250, 37}, &Garage::gameModeSelection_GO, &Garage::dynamicKeyGameModeText},
        {"locationSelection_GO", "location", {250, 37}, &Garage::locationSelection_GO, &Garage::dynamicKeyLocationText},
        {"totalDistance_GO", "total_distance", {-250, -37}, &Garage::totalDistance_GO, &Garage::totalDistance_TextKey},
        {"maximumDistanceInSingleRace_GO", "best_single_race", {250, -37}, &Garage::maximumDistanceInSingleRace_GO,
         &Garage::maximumDistanceInSingleRace_TextKey},
    };
    // Each caption over its value: a locked location's or mode's name takes the row's width.
    for (const Row& r : kRows) {
        // Within the 72 high row the caption covers y 4 to 34 and the value -36 to 4. They meet
        // without overlapping, so making either taller means moving the other.
        engine::SceneObject& row = Box(r.name, panel.transform(), r.at, {480, 72});
        Localised(Box("Caption", row.transform(), {0, 19}, {470, 30}), r.caption, 24, kSecondaryText);
        engine::SceneObject& value = Box("Value", row.transform(), {0, -16}, {470, 40});
        // The member access r.value binds before the .* operator, so this assigns to the Garage
        // field that the table row names.
        garage.*r.value = &Localised(value, "", 30, kAccent);
        garage.*r.row = &row;
    }
    // Has to follow the loop, which sets dynamicKeyGameModeText. It refers to the value's object
    // only, so hiding it leaves the "mode" caption and the row in place.
    garage.currentSelectedGameModeText_GO = &garage.dynamicKeyGameModeText->gameObject();
}

// Builds the card at parkedX, off to the side, where it stays active but out of view. On a canvas
// 1920 wide, the lock pop-up at 2000 has its left edge at 1550, well past the screen edge at 960.
// A wider card needs a larger parkedX.
engine::SceneObject& Popup(const char* name, engine::Transform& canvas, float parkedX, Vector2 size) {
    engine::SceneObject& popup = Box(name, canvas, {parkedX, 0}, size);
    // Opaque: it opens over the cards and panels, whose texts must not read through.
    Rounded(popup, "Card", kCard);
    return popup;
}

void BuildPopups(engine::Transform& canvas, Garage& garage) {
    // Both dimming images are made before the pop-ups, so they lie behind them. They start fully
    // transparent and take no presses, which leaves the garage usable until they are changed.
    engine::SceneObject& dim = ui_build::MakeFullScreen("GarageBG_Image", &canvas);
    garage.garageBG_Image = &ui_build::AddImage(dim, {0, 0, 0, 0}, false);
    engine::SceneObject& headerDim = Anchored("HeaderBG_Image", canvas, {0.5f, 1}, {0, 0}, {1920, 160});
    garage.headerBG_Image = &ui_build::AddImage(headerDim, {0, 0, 0, 0}, false);

    engine::SceneObject& lock = Popup("CarLockPopup", canvas, 2000, {900, 420});
    garage.carLockPopup_Transform = engine::GetRectTransform(lock);
    Glyph(Box("Lock", lock.transform(), {0, 120}, {96, 96}), "Lock", kAccent);
    garage.carLockPopup_TextKey = &Localised(Box("carLockPopup_TextKey", lock.transform(), {0, 10}, {820, 110}), "buy_car", 40);
    engine::SceneObject& ok = Box("lockPopUpOk_Button", lock.transform(), {160, -135}, {300, 100});
    // The same object is kept twice, here as a scene object to show or hide and below as a button
    // to listen to.
    garage.commonForAllCarsBuyButton_GO = &ok;
    garage.lockPopUpOk_Button = &TextButton(ok, "buy", true);
    garage.lockPopUpCancel_Button =
        &TextButton(Box("lockPopUpCancel_Button", lock.transform(), {-160, -135}, {300, 100}), "cancel", false);

    // Made between the two pop-ups on purpose: it lies over the car lock pop-up and under the
    // no-cash one, so the no-cash message can cover an open lock pop-up.
    engine::SceneObject& blocker = ui_build::MakeFullScreen("noCashPopupBlocker_Image", &canvas);
    garage.noCashPopupBlocker_Image = &ui_build::AddImage(blocker, {0, 0, 0, 0}, false);
    engine::SceneObject& noCash = Popup("noCashPopup_Recttransform", canvas, 3000, {900, 380});
    garage.noCashPopup_Recttransform = engine::GetRectTransform(noCash);
    Glyph(Box("Coin", noCash.transform(), {0, 100}, {96, 96}), "Coin", kAccent);
    Localised(Box("Message", noCash.transform(), {0, 0}, {820, 100}), "not_enough_cash", 40);
    garage.cashPopup_Button = &TextButton(Box("cashPopup_Button", noCash.transform(), {0, -120}, {300, 100}), "ok", true);
}

}  // namespace

// Builds the scene and returns the Garage component, which belongs to the "GarageUI" object and
// not to the caller. GameManager::instance must already be set, because the car strip and the
// light row read from it.
Garage& BuildGarage() {
    BuildSounds();
    engine::SceneObject& ui = engine::SceneObject::Create("GarageUI");
    // The component comes before the panels because each builder below stores what it creates in
    // the garage's fields.
    Garage& garage = ui.AddComponent<Garage>();
    BuildShowroom(garage);
    garage.interior_Garage_Cubemap = Reflection("Interior_Garage_Cubemap", {0.55f, 0.52f, 0.48f, 1});
    garage.interior_multiplayerLobby_Cubemap = Reflection("Interior_MultiplayerLobby_Cubemap", {0.25f, 0.4f, 0.7f, 1});
    // The mode and location panels lie under the garage canvas, so Next, Back and the
    // information block stay on top of them; pop-ups cover everything.
    engine::SceneObject& fx = ui_build::MakeCanvas("FX_Canvas", 0);
    engine::SceneObject& canvas = ui_build::MakeCanvas("Canvas", 1);
    engine::SceneObject& popups = ui_build::MakeCanvas("Popup_Canvas", 2);
    // Must run before BuildExtraLookPanels, which looks up the "Garage" area that this call
    // creates on the same canvas.
    BuildCarView(canvas.transform(), garage);
    BuildLookPanels(canvas.transform(), garage);
    BuildExtraLookPanels(canvas.transform(), garage);
    BuildSceneInformation(canvas.transform(), garage);
    BuildNextAndBack(canvas.transform(), garage);
    // Being called late does not raise it: it goes on FX_Canvas, whose order of 0 keeps it under
    // the other canvases.
    BuildLocationPicker(fx.transform(), garage);
    BuildPopups(popups.transform(), garage);
    BuildRateUsPopup(popups.transform(), garage);
    // Order 15 puts the onboarding above the pop-ups' canvas at 2 and leaves room for canvases in
    // between.
    BuildGarageOnboarding(ui_build::MakeCanvas("GarageOnboarding_Canvas", 15).transform(), garage);
    return garage;
}

}  // namespace game
