#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Transform;

// Per-runtime list of the enabled canvases. Once a frame, after LateUpdate, it fits the root
// canvases to the screen, brings re-parented rectangles in line and runs the layout groups.
class CanvasRegistry {
public:
    static CanvasRegistry& Get();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // In draw order: by sorting order, equal orders in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return sorted_; }

    void Refresh();
    // Every enabled layout group under an active canvas, parents before children.
    void ApplyLayouts();

private:
    std::vector<Canvas*> enabled_;
    std::vector<Canvas*> sorted_;
    // The runtime's re-parenting count at the last walk for moved rectangles; a canvas enabled
    // since asks for a walk too.
    uint64_t syncedParentChanges_ = 0;
    bool syncWanted_ = true;
};

}  // namespace engine
