#pragma once
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/driving/race_fixture.h"

// The player's finger (or mouse) on the race screens: presses land where a control is drawn,
// so that whatever lies on top of it takes them first.
struct Pointer {
    RaceFixture& race;

    static engine::Vector2 Centre(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Down(engine::Vector2 at) {
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
        race.Frames(1);
    }
    void Move(engine::Vector2 to) {
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Move, to);
        race.Frames(1);
    }
    void Up(engine::Vector2 at) {
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
        race.Frames(1);
    }
    void Tap(engine::Vector2 at) {
        Down(at);
        Up(at);
    }
    void Tap(const engine::RectTransform& rect) { Tap(Centre(rect)); }
    // Presses the object at `path`, if it is shown.
    bool Tap(const char* path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        if (!o) return false;
        Tap(*engine::GetRectTransform(*o));
        return true;
    }
    // From `from` by `by` in `steps` equal moves, then released.
    void Drag(engine::Vector2 from, engine::Vector2 by, int steps = 8) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move({from.x + by.x * float(i) / float(steps), from.y + by.y * float(i) / float(steps)});
        Up({from.x + by.x, from.y + by.y});
    }
};
