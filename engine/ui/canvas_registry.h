#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class LayoutGroup;
class SceneObject;
class Selectable;
class Transform;

// Per-runtime lists of the enabled canvases, canvas groups, layout groups and controls. Once a
// frame, after LateUpdate, it fits the root canvases to the screen, brings re-parented
// rectangles in line, re-tints the controls whose state may have changed and runs the layout
// groups.
class CanvasRegistry {
public:
    static CanvasRegistry& Get();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // A canvas went away; the roots of the layout groups below may have changed.
    void OnCanvasDestroyed();
    // In draw order: by sorting order, equal orders in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return sorted_; }

    void AddGroup(CanvasGroup& group);
    void RemoveGroup(CanvasGroup& group);
    void AddLayoutGroup(LayoutGroup& group);
    void RemoveLayoutGroup(LayoutGroup& group);
    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);
    // Re-tints the control in the next frame's pass.
    void MarkTint(Selectable& selectable);
    // A rectangle is being re-parented: the next refresh looks for rectangles out of line.
    void NoteRectMoved() { ++rectMoves_; }

    void Refresh();
    // The frame's pass after LateUpdate: the marked controls' tints (all of them after a change
    // of the canvas groups or of the hierarchy under them), then the layout groups.
    void ApplyLayouts();
    // Every enabled layout group under an enabled root canvas, parents before children.
    void RunLayoutGroups();

private:
    struct GroupState {
        CanvasGroup* group;
        bool interactable, ignoreParentGroups;  // as last seen
    };
    struct LayoutEntry {
        LayoutGroup* group;
        const SceneObject* object;
        uint32_t depth, index;  // in the hierarchy, and among its object's components
    };
    void RetintMarked();
    void OrderLayoutGroups();

    std::vector<Canvas*> enabled_;
    std::vector<Canvas*> sorted_;
    // The count of rectangle re-parentings at the last walk for moved rectangles; a canvas
    // enabled since asks for a walk too.
    uint64_t rectMoves_ = 0;
    uint64_t syncedRectMoves_ = 0;
    bool syncWanted_ = true;

    std::vector<GroupState> groups_;
    std::vector<Selectable*> selectables_;  // enabled, in the order they were enabled
    std::vector<Selectable*> marked_;
    bool retintAll_ = false;
    uint64_t tintedParentChanges_ = 0;  // the re-parentings the last pass took account of

    std::vector<LayoutGroup*> layoutGroups_;  // enabled
    std::vector<LayoutEntry> layoutOrder_;    // those that apply, parents first
    bool layoutOrderStale_ = true;
    uint64_t orderedParentChanges_ = 0;
};

}  // namespace engine
