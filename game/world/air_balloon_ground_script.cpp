/*
 * Decides once, in Start, whether the ground balloons are shown, then animates them frame by
 * frame. The decision is kept in airBallonsActive on GameManager, where Update reads it, so
 * without a GameManager nothing moves. Colour runs once from Start and again in each animated
 * frame, so the tints keep changing.
 */
#include "game/world/air_balloon_ground_script.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/world/scenery_clock.h"

namespace game {

void AirBalloonGroundScript::Start() {
    GameManager* gm = GameManager::instance.get();
    balloonRandomNumber = engine::Random::Range(1, 100);
    const bool active = ShownFor(balloonRandomNumber);
    if (gm) gm->airBallonsActive = active;
    for (auto* balloon : {&airBallons01InGround_GO, &airBallons02InGround_GO})
        if (*balloon) (*balloon)->SetActive(active);
    if (active) Colour();
}

void AirBalloonGroundScript::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->airBallonsActive || SceneryFrozen()) return;
    for (auto& balloon : airBalloonsInGround_Transform)
        if (balloon) balloon->Rotate({0, 0.8f + engine::Time::deltaTime(), 0});
    if (gm->userLastSelectedLocation == MountainNight) PulseLights();
    Colour();
}

// Both lights share one direction flag, as they swing between 2 and 20 together.
void AirBalloonGroundScript::PulseLights() {
    for (auto& light : airBalloonsInGround_Light) {
        if (!light) continue;
        // The limits are tested before the step, and the step is per frame: at 0.1 a swing from 2
        // to 20 takes 180 frames, about 3 seconds at 60 frames a second.
        if (light->intensity >= 20) lightEnable = false;
        if (light->intensity <= 2) lightEnable = true;
        light->intensity += lightEnable ? balloon01_Light : -balloon01_Light;
    }
}

void AirBalloonGroundScript::Colour() {
    GameManager* gm = GameManager::instance.get();
    for (auto& m : airBalloonsInGround_Material)
        if (m) m->SetColor({engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f), 1});
    for (auto& m : airBalloonsInGroundMiddle_Material)
        if (m) m->SetColor(engine::Color::Black());
    for (auto* balloon : {&airBallons01InGround_GO, &airBallons02InGround_GO}) {
        if (!*balloon || !gm) continue;
        engine::Transform* sphere = (*balloon)->transform().Find("Sphere");
        engine::Renderer* r = sphere ? sphere->gameObject().GetComponent<engine::Renderer>() : nullptr;
        // The upper bound is exclusive, so indices run from 0 to 10 and airBalloonsColorCode must
        // hold at least 11 entries.
        if (r && r->material()) r->material()->SetColor("_Color", gm->airBalloonsColorCode[size_t(engine::Random::Range(0, 11))]);
    }
}

}  // namespace game
