#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/host/engine_runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

using namespace engine;

constexpr float kDt = 1.0f / 60;

// A runtime with a 1920x1080 screen, and pointer helpers that inject into Input and step a frame.
class UITest : public ::testing::Test {
protected:
    UITest() { Screen::Get().SetResolution(1920, 1080); }

    Input& input() { return Input::Get(); }
    void Frame() { rt.Step(kDt); }
    void Down(Vector2 p, int id = 0) { Pointer(id, PointerAction::Down, p); }
    void MoveTo(Vector2 p, int id = 0) { Pointer(id, PointerAction::Move, p); }
    void Up(Vector2 p, int id = 0) { Pointer(id, PointerAction::Up, p); }
    void Tap(Vector2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    void Pointer(int id, PointerAction action, Vector2 p) {
        input().InjectPointer(id, action, p);
        Frame();
    }

    // A root canvas scaled from a 1920x1080 reference by width.
    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject& o = CreateUIObject(name);
        o.AddComponent<CanvasScaler>();
        o.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    // Places a rectangle by its lower-left corner, measured from its parent's lower-left corner.
    static RectTransform& Place(SceneObject& o, Rect r) {
        RectTransform& rt = *GetRectTransform(o);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        return rt;
    }

    static Image& MakeImage(const std::string& name, SceneObject& parent, Rect r) {
        SceneObject& o = CreateUIObject(name, &parent.transform());
        Place(o, r);
        return o.AddComponent<Image>();
    }

    // Declared before the runtime: its teardown may still run listeners that write here.
    std::vector<std::string> log;
    EngineRuntime rt;
};

}  // namespace ui_test
