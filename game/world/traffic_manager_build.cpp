// The traffic component's scene data: templates, horns, and the chase and career markers.
#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/text_mesh.h"
#include "game/world/prop_build.h"
#include "game/world/traffic_template_paths.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

using namespace prop_build;

// One marker colour per race position, first to sixth.
constexpr const char* kPositionColours[] = {"#FEC13B", "#C9D2DE", "#C98A4B", "#4DA3FF", "#39D98A", "#FF4D5E"};

// The arrow is a child of the pointer and the label a child of the top-down group, so moving the
// parent transforms carries them along.
void BuildChaseMarkers(TrafficManager& traffic) {
    engine::SceneObject& pointer = AddGroup("TargetPointer", nullptr);
    // The box is 1.2 tall and centred at 0.6, so its base rests on the pointer's origin.
    engine::SceneObject& arrow = AddBox("Arrow", &pointer.transform(), {0.6f, 1.2f, 0.6f}, {0, 0.6f, 0}, Paint(Hex("#FF4D5E")));
    arrow.transform().SetLocalEulerAngles({0, 45, 0});
    engine::SceneObject& line = AddMesh("TargetFinishLine", nullptr, engine::Mesh::Plane(14, 0.6f), Paint(Hex("#FF4D5E")), {});
    engine::SceneObject& topDown = AddGroup("TargetDistance_TopDown", nullptr);
    engine::SceneObject& label = AddGroup("TargetDistance_Text", &topDown.transform());
    // Turned 90 degrees about x, the text lies flat and can be read from above.
    label.transform().SetLocalEulerAngles({90, 0, 0});
    auto& text = label.AddComponent<engine::TextMesh>();
    text.anchor = engine::TextMesh::Anchor::MiddleCenter;
    text.characterSize = 0.3f;
    traffic.targetPointer = &pointer.transform();
    traffic.arrow = &arrow.transform();
    traffic.targetFinishLineTransform = &line.transform();
    traffic.targetDistance_TopDownTransform = &topDown.transform();
    traffic.targetDistance_TopDown_Text = &text;
    traffic.targetPointer_GO = &pointer;
    traffic.targetFinishLineTransform_GO = &line;
    traffic.targetDistance_TopDownTransform_GO = &topDown;
    traffic.targetDistance_TopDown_Text_GO = &label;
}

}  // namespace

// The host must already carry a TrafficManager, because the looked-up pointer is dereferenced at
// once.
void BuildTrafficManager(engine::SceneObject& host) {
    TrafficManager& traffic = *host.GetComponent<TrafficManager>();
    // Push order becomes the template index that a room layout's tvo entries refer to, so
    // TrafficTemplatePath must keep its order.
    for (int i = 0; i < TrafficTemplateCount(); ++i)
        if (const engine::Template* t = engine::Resources::LoadTemplate(TrafficTemplatePath(i))) traffic.trafficVehicles.push_back(*t);
    // A clip is pushed whatever Load returns, so entry i stays horn i.
    for (int i = 0; i < kTrafficHornCount; ++i)
        traffic.trafficVehicleHornsArray.push_back(engine::Resources::Load<engine::AudioClip>(TrafficHornPath(i)));
    traffic.policeCarIndex = kPoliceTemplate;
    traffic.ambulanceIndex = kAmbulanceTemplate;
    BuildChaseMarkers(traffic);
    // Only the template is kept here; CreateCareerRival makes one marker from it per rival.
    traffic.playerPos_Go = engine::Resources::LoadTemplate("UIElements/PlayerPosition");
    // Pushed from first place to last, since the career code picks a material by race position.
    for (const char* colour : kPositionColours) traffic.playerPosMat_Array.push_back(Paint(Hex(colour)));
}

}  // namespace game
