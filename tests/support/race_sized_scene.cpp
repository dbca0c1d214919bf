/*
 * Fills the current runtime with a fixed, repeatable load, created between BeginBuild and
 * EndBuild. Loop indices alone decide positions and components, so each call makes the same mix.
 * Once frames run, Drifter moves objects in Update and Sway turns every fourth plain object in
 * LateUpdate.
 */
#include "support/race_sized_scene.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"

using namespace engine;

namespace {

struct Drifter : Component {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        // Reading x back keeps what the MoveLocalX tween wrote; z becomes phase itself, so the z
        // given at creation is replaced on the first Update.
        transform().SetLocalPosition({transform().localPosition().x, 0, phase});
    }
};

struct Sway : Component {
    void LateUpdate() override { transform().SetLocalEulerAngles({0, Time::time() * 10, 0}); }
};

}  // namespace

void BuildRaceSizedScene() {
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    for (int i = 0; i < 2000; ++i) {
        auto& o = SceneObject::Create("Obj" + std::to_string(i));
        o.transform().SetLocalPosition({float(i % 40), 0, float(i / 40)});
        o.AddComponent<Drifter>();
        if (i % 4 == 0) o.AddComponent<Sway>();
        if (i < 300) Tweens::MoveLocalX(o.transform(), float(i % 40) + 3, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // 20 cars and 20 traffic boxes crossing each other's paths.
    for (int i = 0; i < 40; ++i) {
        auto& o = SceneObject::Create("Box" + std::to_string(i));
        // Steps of 1.5 and 2.0 are smaller than the 1.8 by 4.2 box footprint, so neighbours
        // overlap from the start.
        o.transform().SetLocalPosition({float(i % 4) * 1.5f, 0, float(i / 4) * 2.0f});
        o.AddComponent<BoxCollider>().size = {1.8f, 1.2f, 4.2f};
        if (i % 2 == 0) o.AddComponent<Rigidbody>();
        o.AddComponent<Drifter>();
    }
    auto& canvas = game::ui_build::MakeCanvas("Canvas", 0);
    for (int i = 0; i < 200; ++i) {
        // Twenty widgets per row, 90 apart: i = 25 lands at (-450, -360).
        auto& w = game::ui_build::MakeBox("W" + std::to_string(i), &canvas.transform(),
                                          {float(i % 20) * 90 - 900, float(i / 20) * 90 - 450}, {80, 80});
        // One widget in four is text, giving 50 texts and 150 translucent images.
        if (i % 4 == 0) game::ui_build::AddText(w, "123", 24);
        else game::ui_build::AddImage(w, Color(1, 1, 1, 0.8f));
    }
    rt.EndBuild();
}
