// Scene data of the control placement: the anchor frames of the left-hand, right-hand and
// custom layouts inside the containers that slide in at the race start, the pause layer's
// references to the drive controls, and the layout editor's guide.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/race_ui/game_pause.h"

namespace game {

namespace {

using engine::Vector2;
using Rect = GamePause::Rect;

// The canvas's reference size: frame places are given from its centre in these units.
constexpr Vector2 kReference{1920, 1080};
// These are offsets from a container's rest place, not screen places. A pedal resting at y -330
// starts at -330 - 600 = -930, well under the canvas's lower edge at -540; a camera frame at 430
// starts at 830, above the upper edge at 540.
constexpr Vector2 kFromBelow{0, -600}, kFromAbove{0, 400};

// One row drives both the creation of the objects and the filling of the pause layer's fields, so
// a new control place needs only a new row. The name and field of a pair sit next to each other
// because FIELD expands to both.
struct FramePlace {
    const char* container;
    Rect GamePause::*containerField;  // null: known to the pause layer only as a slide-in frame
    Vector2 at;
    const char* frame;  // null: the container is itself the frame
    Rect GamePause::*frameField;
};

// Expands to two initialisers, the member's name as a string and the pointer to that member, so an
// object's name always matches its field. Renaming the field renames the scene object too.
#define FIELD(f) #f, &GamePause::f
#define SLIDE(c) #c, nullptr

// Pedals right and steering left read as right-handed; the mirror as left-handed. A frame's
// name tells its place, not the control that uses it.
constexpr FramePlace kFrames[] = {
    {SLIDE(accelerator_RightHandControl), {790, -330}, FIELD(accelerator_RightHandUser_Reference)},
    {SLIDE(brake_RightHandControl), {-790, -330}, FIELD(brake_RightHandUser_Reference)},
    {SLIDE(horn_RightHandControl), {-560, -400}, FIELD(horn_RightHandUser_Reference)},
    {SLIDE(accelerator_LeftControl), {700, -360}, FIELD(accelerator_LeftHandUser_Reference)},
    {SLIDE(brake_LeftControl), {540, -380}, FIELD(brake_LeftHandUser_Reference)},
    {SLIDE(horn_LeftControl), {330, -420}, FIELD(horn_LeftHandUser_Reference)},
    {SLIDE(leftRightControl_LeftControl), {-670, -380}, FIELD(leftandRightControl_LeftHandUser_Reference)},
    {SLIDE(steeringControl_RightHandControl), {640, -300}, FIELD(steering_RightHandUser_Reference)},
    {SLIDE(steering_LeftControl), {-640, -300}, FIELD(steering_LeftHandUser_Reference)},
    {SLIDE(camera_LeftControl), {-840, 430}, FIELD(camera_LeftHandUser_Reference)},
    {SLIDE(tilt_Accelerate_LeftControl), {-790, -330}, FIELD(tilt_Accelerate_Reference)},
    {SLIDE(tilt_Brake_LeftControl), {790, -330}, FIELD(brake_Tilt_LeftHandUser)},
    {SLIDE(brake_Tilt_LeftControl), {-420, -420}, FIELD(brake_Tilt_LeftHandUser_Reference)},
    {SLIDE(brake_Button_LeftControl), {-790, -110}, FIELD(brake_LeftTop_Recttransform)},
    {SLIDE(horn_Tilt_LeftControl), {0, -420}, nullptr, nullptr},
    {SLIDE(camera_Reference_LeftControl), {-840, 430}, nullptr, nullptr},
    {SLIDE(leftRightControl_RightHandControl), {670, -380}, nullptr, nullptr},
    {SLIDE(horn_Steering_RightHandControl), {0, -420}, nullptr, nullptr},
    {FIELD(camera_RightHandUser_Reference), {840, 430}, nullptr, nullptr},
    {FIELD(booster_RightHandUserReference), {330, -150}, nullptr, nullptr},
    {FIELD(booster_LeftHandUserReference), {-330, -150}, nullptr, nullptr},
    {FIELD(emoji_RightHandUserReference), {780, 100}, nullptr, nullptr},
    {FIELD(emoji_LeftHandUserReference), {-780, 100}, nullptr, nullptr},
    // The custom layout's default places.
    {FIELD(accelerator_Custom), {790, -330}, FIELD(acceleratorTransform_Customisation)},
    {FIELD(brake_Custom), {540, -380}, FIELD(brakeTransform_Customisation)},
    {FIELD(horn_Custom), {330, -420}, FIELD(hornTransform_Customisation)},
    {FIELD(horn_Steering_Button_Custom), {330, -200}, FIELD(hornTransform_Button_Customisation)},
    {FIELD(camera_Reference_Custom), {840, 430}, FIELD(cameraTransform_Customisation)},
    {FIELD(leftControl_Custom), {-790, -380}, FIELD(leftControl_Customisation)},
    {FIELD(rightControl_Custom), {-550, -380}, FIELD(rightControl_Customisation)},
    {FIELD(steering_Custom), {-640, -300}, FIELD(steeringControl_Customisation)},
    {FIELD(booster_CustomisationReference), {560, -150}, FIELD(boosterTransform_Customisation)},
    {FIELD(emoji_CustomisationReference), {-780, 100}, FIELD(emojiTransform_Customisation)},
};

#undef FIELD
#undef SLIDE

// Anchored at its place on the holder, so that its rest position is (0, 0); it starts off
// screen and the slide-in brings it there.
engine::RectTransform& Container(const FramePlace& p, engine::Transform& holder) {
    engine::RectTransform& r = *engine::GetRectTransform(engine::CreateUIObject(p.container, &holder));
    // Turns a place measured from the centre into a fraction of the holder: {790, -330} gives 0.5
    // + 790/1920 = 0.911 and 0.5 - 330/1080 = 0.194. As a fraction the place follows the holder
    // when its size differs from the reference.
    const Vector2 anchor{0.5f + p.at.x / kReference.x, 0.5f + p.at.y / kReference.y};
    // Equal minimum and maximum anchors make a point, not a stretched area, so the size delta
    // below is the real size.
    r.SetAnchorMin(anchor);
    r.SetAnchorMax(anchor);
    r.SetSizeDelta({200, 200});
    // In the table only the camera frames, at y 430, pass this limit and drop in from the top; the
    // next highest place is 100, so the rest rise from below.
    r.SetAnchoredPosition(p.at.y > 200 ? kFromAbove : kFromBelow);
    return r;
}

// A name that is not found gives null, which the callers store as it is; code that uses these
// fields has to test them.
engine::RectTransform* Child(engine::Transform& hud, const char* name) {
    engine::Transform* t = hud.Find(name);
    return t ? engine::GetRectTransform(t->gameObject()) : nullptr;
}

engine::SceneObject* ChildObject(engine::Transform& hud, const char* name) {
    engine::Transform* t = hud.Find(name);
    return t ? &t->gameObject() : nullptr;
}

// The left and right buttons share one frame, each held at its own edge.
void LeftRightParent(GamePause& pause, engine::Transform& hud) {
    engine::SceneObject& parent = engine::CreateUIObject("leftRight_Button_Parent", &hud);
    pause.leftRight_Button_Parent = engine::GetRectTransform(parent);
    // The place equals that of the leftRightControl_LeftControl row in the table, so a change to
    // one probably needs the same change in the other.
    pause.leftRight_Button_Parent->SetSizeDelta({440, 200});
    pause.leftRight_Button_Parent->SetAnchoredPosition({-670, -380});
    // The number is the horizontal edge, 0 for left and 1 for right, and serves as both anchor and
    // pivot below.
    const std::pair<engine::RectTransform*, float> edges[] = {{pause.leftButton_Recttransform.get(), 0},
                                                              {pause.rightButton_Recttransform.get(), 1}};
    for (const auto& [button, edge] : edges) {
        if (!button) continue;
        // The parent changes first, because the anchors and the position set next are measured
        // against it.
        button->SetParent(&parent.transform(), false);
        button->SetAnchorMin({edge, 0.5f});
        button->SetAnchorMax({edge, 0.5f});
        // With pivot and anchor on the same edge, position (0, 0) lays the button's own side flush
        // with the parent's: the right button's right side meets the parent's right side, whatever
        // the button's width.
        button->SetPivot({edge, 0.5f});
        button->SetAnchoredPosition({0, 0});
    }
}

// Finds the HUD's controls by object name, so renaming one in the HUD leaves its field null
// without any error here.
void BindControls(GamePause& pause, engine::Transform& hud) {
    pause.accelerator_Recttransform = Child(hud, "Accelerator");
    pause.brake_Recttransform = Child(hud, "Brake");
    pause.horn_Recttransform = Child(hud, "Horn");
    pause.camera_Recttransform = Child(hud, "Camera_Button");
    pause.leftButton_Recttransform = Child(hud, "LeftButton");
    pause.rightButton_Recttransform = Child(hud, "RightButton");
    pause.steering_Recttransform = Child(hud, "Steering_Image");
    pause.booster_RectTransform = Child(hud, "Booster");
    pause.emoji_RectTransform = Child(hud, "Emoji_Taunt");
    pause.horn_GO = ChildObject(hud, "Horn");
    pause.camera_GO = ChildObject(hud, "Camera_Button");
    pause.booster_GO = ChildObject(hud, "Booster");
    pause.emoji_GO = ChildObject(hud, "Emoji_Taunt");
    if (engine::SceneObject* wheel = ChildObject(hud, "Steering_Image"))
        pause.steeringChild_Image = wheel->GetComponent<engine::Image>();
}

// Builds the guide hidden. Resume shows it when the editor is entered from a race and
// onboardingCustomiseControl is still 0.
void EditorGuide(GamePause& pause) {
    engine::SceneObject& guide = ui_build::MakeFullScreen("onboarding_Customisation_GO", &pause.transform());
    ui_build::AddImage(guide, {0, 0, 0, 0.6f});
    menu_widgets::Localise(ui_build::AddText(ui_build::MakeBox("Text", &guide.transform(), {0, 120}, {1200, 200}), "", 44),
             "ui_editor_guide");
    engine::SceneObject& gotIt = ui_build::MakeBox("GotIt_Button", &guide.transform(), {0, -120}, {360, 120});
    ui_build::AddImage(gotIt, {0.95f, 0.75f, 0.1f, 1});
    menu_widgets::Localise(ui_build::AddText(ui_build::MakeBox("Text", &gotIt.transform(), {0, 0}, {360, 120}), "", 44), "ui_got_it");
    // The listener keeps a Ref and tests it on each click, so a click after the pause layer has
    // gone does nothing.
    engine::Ref<GamePause> target(&pause);
    gotIt.AddComponent<engine::Button>().onClick.AddListener([target] {
        if (target) target->OnboardingCustomiseControlGotItButtonAction();
    });
    guide.SetActive(false);
    pause.onboarding_Customisation_GO = &guide;
}

}  // namespace

// Without the HUD object nothing is built or bound, not even the editor's guide, so every field
// filled here may stay null.
void BuildControlPlacement(GamePause& pause) {
    engine::SceneObject* hudObject = engine::SceneObject::Find("Canvas/GamePlay_UI");
    if (!hudObject) return;
    engine::Transform& hud = hudObject->transform();
    // Has to come before LeftRightParent, which reads the left and right button fields bound here.
    BindControls(pause, hud);
    LeftRightParent(pause, hud);

    // Spans the whole HUD, since the containers' anchor fractions are taken from this object's
    // size.
    engine::SceneObject& holder = ui_build::MakeFullScreen("ControlFrames", &hud);
    // The containers of the custom layout do not go under this object; like all others they are
    // made directly under the holder.
    engine::SceneObject& custom = ui_build::MakeFullScreen("customisationCanvas_Recttransform", &holder.transform());
    pause.customisationCanvas_Recttransform = engine::GetRectTransform(custom);
    for (const FramePlace& p : kFrames) {
        engine::RectTransform& container = Container(p, holder.transform());
        // Each container is listed, with or without a field of its own, so the slide-in can reach
        // those that have no other reference.
        pause.slideInFrames.push_back(&container);
        if (p.containerField) pause.*p.containerField = &container;
        // These rows have a null frameField as well, so going on would write through a null member
        // pointer.
        if (!p.frame) continue;
        // The frame is a child of its container and so travels with it during the slide-in.
        engine::RectTransform& frame = *engine::GetRectTransform(engine::CreateUIObject(p.frame, &container));
        frame.SetSizeDelta({100, 100});
        pause.*p.frameField = &frame;
    }
    EditorGuide(pause);
}

}  // namespace game
