#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "game/support/game_harness.h"
#include "game/support/tap.h"

// Swipes a sideways-scrolled list with a finger, as the player does, until `item` stands in the
// screen's middle part; a few swipes at most.
inline void SwipeIntoView(GameHarness& h, const engine::SceneObject& list, const engine::SceneObject& item) {
    const float width = float(engine::Screen::Get().width());
    const engine::Vector2 from = ScreenCentre(list);
    for (int swipe = 0; swipe < 20; ++swipe) {
        const float off = ScreenCentre(item).x - width / 2;
        if (std::abs(off) < width * 0.3f) return;
        const float by = std::clamp(-off, -width * 0.4f, width * 0.4f);
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, from);
        h.Frames(1);
        for (int i = 1; i <= 20; ++i) {
            engine::Input::Get().InjectPointer(0, engine::PointerAction::Move, {from.x + by * float(i) / 20, from.y});
            h.Frames(1);
        }
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, {from.x + by, from.y});
        h.Seconds(1);
    }
}
