// The race scene's objects that the mode rules look up and the HUD does not make: the
// low-time overlay, the challenge check-point bar, the finish sound, the check-point templates.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/driving/car_controller.h"

namespace game {

namespace {

using engine::SceneObject;

// Into the HUD's challenge panel when it has one.
void BuildCheckPointBar(engine::Transform& canvas) {
    // Without a HUD panel a full-screen one is created under the canvas. A bar that already exists
    // is left as it is, so building again adds no second one.
    SceneObject* panel = SceneObject::Find("Canvas/ChallengeMode");
    if (!panel) panel = &ui_build::MakeFullScreen("ChallengeMode", &canvas);
    if (panel->transform().Find("ChallengeCheckPointSlider")) return;
    SceneObject& bar = ui_build::MakeBox("ChallengeCheckPointSlider", &panel->transform(), {0, 300}, {880, 16});
    ui_build::AddImage(ui_build::MakeFullScreen("Background", &bar.transform()), {0.15f, 0.15f, 0.15f, 0.8f}, false);
    SceneObject& area = ui_build::MakeFullScreen("Fill Area", &bar.transform());
    SceneObject& fill = ui_build::MakeFullScreen("Fill", &area.transform());
    ui_build::AddImage(fill, {1, 0.76f, 0.23f, 1}, false);
    // The fill image is handed to the slider as its fill rect. The slider takes no input from the
    // player, since ReachTheFinishLineInTime sets its value from the car's position.
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFillRect(engine::GetRectTransform(fill));
    slider.SetInteractable(false);
}

void BuildCheckPointMarker(SceneObject& root) {
    ui_build::AddImage(ui_build::MakeBox("Marker", &root.transform(), {0, 0}, {6, 24}), {1, 1, 1, 1}, false);
}

// Builds only the time text above the road. Its position is the one ChallengeModeTimerOnAsphalt
// uses for cameras other than top-down.
void BuildCheckPointRoadMarker(SceneObject& root) {
    SceneObject& time = SceneObject::Create("Time", &root.transform());
    time.transform().SetLocalPosition({0, 5.3f, 5.3f});
    auto& text = time.AddComponent<engine::TextMesh>();
    text.anchor = engine::TextMesh::Anchor::MiddleCenter;
    text.characterSize = 0.5f;
    text.fontSize = 40;
}

// A template that can already be loaded under the same path wins; the ones built in code only fill
// the gap. The builder functions are stored in the templates, not called here.
void RegisterCheckPointTemplates() {
    engine::Resources& resources = engine::Resources::Get();
    if (!engine::Resources::LoadTemplate("UIElements/ChallengeModeCheckPoint"))
        resources.RegisterTemplate("UIElements/ChallengeModeCheckPoint",
                                   engine::Template{"ChallengeModeCheckPoint", BuildCheckPointMarker});
    if (!engine::Resources::LoadTemplate("UIElements/ChallengeModeCheckPoint_Mesh"))
        resources.RegisterTemplate("UIElements/ChallengeModeCheckPoint_Mesh",
                                   engine::Template{"ChallengeModeCheckPoint_Mesh", BuildCheckPointRoadMarker});
}

}  // namespace

// Call this once per scene: the overlay and the bar are looked up before they are made, but the
// finish sound is created on each call. Without a canvas the UI part is skipped, while the
// templates and the sound are still set up.
void BuildRaceRuleObjects() {
    RegisterCheckPointTemplates();
    SceneObject* canvas = SceneObject::Find("Canvas");
    if (canvas) {
        engine::Transform& c = canvas->transform();
        // Starts with alpha 0 and is thus invisible. The red is already in place, because the
        // pulse of LowTimeWarning changes the alpha alone.
        if (!SceneObject::Find("Canvas/LowTime"))
            ui_build::AddImage(ui_build::MakeFullScreen("LowTime", &c), {0.476f, 0, 0, 0}, false);
        BuildCheckPointBar(c);
    }
    SceneObject* audios = SceneObject::Find("Audios");
    if (!audios) audios = &SceneObject::Create("Audios");
    // playOnAwake is turned off before the clip is assigned, so the sound waits for an explicit
    // Play.
    auto& finish = SceneObject::Create("ChaseComplete_Sound", &audios->transform()).AddComponent<engine::AudioSource>();
    finish.playOnAwake = false;
    finish.clip = engine::Resources::Load<engine::AudioClip>("Sounds/ChaseComplete");
}

}  // namespace game
