#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;
class RectTransform;

// A screen-space overlay on which UI graphics are drawn. A root canvas (one with no canvas
// above it) covers the screen: its rectangle is the screen size divided by the scale factor,
// which a CanvasScaler on the same object decides (1 without one). A nested canvas draws
// inside its parent's order unless it overrides the sorting. A root canvas in camera mode
// lies on a plane in front of its camera and draws with that camera's view, so the camera's
// clear and depth apply to it and to the particle systems under it.
class Canvas : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    using KindOwner = Canvas;
    Canvas() { AddKind(kKind); }
    ~Canvas() override { DropKind(kKind); }

    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera a camera-mode canvas draws through; without one it draws as an overlay.
    Ref<Camera> worldCamera;
    // World distance of the canvas's plane in front of its camera.
    float planeDistance = 100;
    // Higher orders draw on top and get pointer events first.
    int sortingOrder = 0;
    bool overrideSorting = false;

    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Sizes a root canvas to the screen; the UI does this every frame.
    void FitToScreen(Vector2 screenSize);
    // Fits every canvas to the screen and runs the layout groups now.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float scaleFactor_ = 1;
};

// Nearest canvas at or above `t` (enabled or not), or null.
Canvas* FindCanvasAbove(const Transform& t);

}  // namespace engine
