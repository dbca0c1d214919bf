#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

Vector2 ScreenSize() { return {float(Screen::Get().width()), float(Screen::Get().height())}; }

void SyncMoved(Transform& t) {
    auto* r = ComponentAs<RectTransform>(&t);
    if (r && r->NeedsSync()) {
        r->SyncSubtree();
        return;
    }
    for (Transform* child : t.children()) SyncMoved(*child);
}

void LayoutTree(Transform& t) {
    SceneObject& o = t.gameObject();
    if (!o.activeSelf()) return;
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* group = ComponentAs<LayoutGroup>(components[i].get()))
            if (group->enabled() && !group->IsDestroyed()) group->ApplyLayout();
    for (Transform* child : t.children()) LayoutTree(*child);
}

}  // namespace

CanvasRegistry& CanvasRegistry::Get() { return Runtime::Current().Get<CanvasRegistry>(); }


void CanvasRegistry::Add(Canvas& canvas) {
    if (std::find(enabled_.begin(), enabled_.end(), &canvas) == enabled_.end()) enabled_.push_back(&canvas);
    syncWanted_ = true;
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(enabled_, &canvas);
    std::erase(sorted_, &canvas);
}

void CanvasRegistry::Refresh() {
    const Vector2 screen = ScreenSize();
    // Only a re-parenting leaves a rectangle out of line, so without one the walk finds nothing.
    const uint64_t parentChanges = Runtime::Current().parentChanges();
    const bool sync = syncWanted_ || parentChanges != syncedParentChanges_;
    for (size_t i = 0; i < enabled_.size(); ++i) {
        Canvas* c = enabled_[i];
        if (!c->isRootCanvas()) continue;
        c->FitToScreen(screen);
        if (sync) SyncMoved(c->transform());
    }
    syncWanted_ = false;
    syncedParentChanges_ = parentChanges;
    // Insertion sort: stable, and it allocates nothing once the list has its capacity.
    sorted_.assign(enabled_.begin(), enabled_.end());
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
}

void CanvasRegistry::ApplyLayouts() {
    for (size_t i = 0; i < enabled_.size(); ++i) {
        Canvas* c = enabled_[i];
        if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) LayoutTree(c->transform());
    }
}

}  // namespace engine
