#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/host/script_runner.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/support/game_harness.h"

// Where the centre of a UI object lies on screen, in pixels.
inline engine::Vector2 ScreenCentre(const engine::SceneObject& o) {
    engine::Vector3 corners[4];
    engine::GetRectTransform(o)->GetWorldCorners(corners);
    return engine::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
}

// A finger press and release at the centre of a shown control, as the player taps it: a layer on
// top that catches touches takes the tap instead.
inline void TapAt(GameHarness& h, const engine::SceneObject& control) {
    const engine::Vector2 at = ScreenCentre(control);
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
    h.Frames(1);
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
    h.Frames(1);
}

// Whether the object at `path` is shown as a window draws it.
inline bool Shown(const std::string& path) { return GameHarness::Shown(path); }

// Taps the shown object at `path` as the player does; a missing, hidden or covered one fails the test.
inline void TapPath(GameHarness& h, const std::string& path) { ASSERT_TRUE(h.Tap(path)) << path << ": " << h.tapRefusal; }

// Taps a control where the window draws it, as the player does: a hidden or covered one fails the
// test, where calling its handler would not.
inline void TapControl(GameHarness& h, const engine::SceneObject& control) { TapPath(h, engine::PathOf(control)); }
