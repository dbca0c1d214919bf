#include "engine/ui/canvas_registry.h"

#include <algorithm>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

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

bool HasCanvas(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && !canvas->IsDestroyed()) return true;
    return false;
}

// The layout pass runs only below an enabled root canvas; the root is the highest object with a
// canvas, enabled or not. Also gives the depth of `t` in the hierarchy.
bool UnderEnabledRootCanvas(const Transform& t, uint32_t& depth) {
    const SceneObject* root = nullptr;
    depth = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (HasCanvas(p->gameObject())) root = &p->gameObject();
        if (p->parent()) ++depth;
    }
    if (!root) return false;
    for (const auto& c : root->components())
        if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && !canvas->IsDestroyed() && canvas->enabled())
            return true;
    return false;
}

}  // namespace

CanvasRegistry& CanvasRegistry::Get() { return Runtime::Current().Get<CanvasRegistry>(); }

void CanvasRegistry::Add(Canvas& canvas) {
    if (std::find(enabled_.begin(), enabled_.end(), &canvas) == enabled_.end()) enabled_.push_back(&canvas);
    syncWanted_ = true;
    layoutOrderStale_ = true;
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(enabled_, &canvas);
    std::erase(sorted_, &canvas);
    layoutOrderStale_ = true;
}

void CanvasRegistry::OnCanvasDestroyed() { layoutOrderStale_ = true; }

void CanvasRegistry::AddGroup(CanvasGroup& group) {
    groups_.push_back({&group, group.interactable, group.ignoreParentGroups});
    retintAll_ = true;
}

void CanvasRegistry::RemoveGroup(CanvasGroup& group) {
    std::erase_if(groups_, [&](const GroupState& g) { return g.group == &group; });
    retintAll_ = true;
}

void CanvasRegistry::AddLayoutGroup(LayoutGroup& group) {
    layoutGroups_.push_back(&group);
    layoutOrderStale_ = true;
}

void CanvasRegistry::RemoveLayoutGroup(LayoutGroup& group) {
    std::erase(layoutGroups_, &group);
    layoutOrderStale_ = true;
}

void CanvasRegistry::AddSelectable(Selectable& selectable) {
    if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end())
        selectables_.push_back(&selectable);
}

void CanvasRegistry::RemoveSelectable(Selectable& selectable) {
    std::erase(selectables_, &selectable);
    if (selectable.tintMarked_) {
        selectable.tintMarked_ = false;
        std::erase(marked_, &selectable);
    }
}

void CanvasRegistry::MarkTint(Selectable& selectable) {
    if (selectable.tintMarked_) return;
    selectable.tintMarked_ = true;
    marked_.push_back(&selectable);
}

void CanvasRegistry::Refresh() {
    const Vector2 screen = ScreenSize();
    // Only a rectangle's re-parenting leaves it out of line, so without one the walk finds nothing.
    const bool sync = syncWanted_ || rectMoves_ != syncedRectMoves_;
    for (size_t i = 0; i < enabled_.size(); ++i) {
        Canvas* c = enabled_[i];
        if (!c->isRootCanvas()) continue;
        c->FitToScreen(screen);
        if (sync) SyncMoved(c->transform());
    }
    syncWanted_ = false;
    syncedRectMoves_ = rectMoves_;
    // Insertion sort: stable, and it allocates nothing once the list has its capacity.
    sorted_.assign(enabled_.begin(), enabled_.end());
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
}

void CanvasRegistry::ApplyLayouts() {
    RetintMarked();
    RunLayoutGroups();
}

// A control's own state re-tints it at once; what the groups above it decide is read here, so
// a control is visited only when something it depends on may have changed.
void CanvasRegistry::RetintMarked() {
    bool all = retintAll_;
    if (!groups_.empty()) {
        // Without a group anywhere, moving controls around changes nothing they show.
        const uint64_t parentChanges = Runtime::Current().parentChanges();
        all = all || parentChanges != tintedParentChanges_;
        tintedParentChanges_ = parentChanges;
        for (GroupState& g : groups_) {
            if (g.interactable == g.group->interactable && g.ignoreParentGroups == g.group->ignoreParentGroups) continue;
            g.interactable = g.group->interactable;
            g.ignoreParentGroups = g.group->ignoreParentGroups;
            all = true;
        }
    }
    retintAll_ = false;
    if (all)
        for (Selectable* s : selectables_) s->UpdateTint();
    else
        for (Selectable* s : marked_) s->UpdateTint();
    for (Selectable* s : marked_) s->tintMarked_ = false;
    marked_.clear();
}

void CanvasRegistry::OrderLayoutGroups() {
    layoutOrder_.clear();
    for (LayoutGroup* g : layoutGroups_) {
        uint32_t depth;
        if (!UnderEnabledRootCanvas(g->transform(), depth)) continue;
        const auto& components = g->gameObject().components();
        uint32_t index = 0;
        while (index < components.size() && components[index].get() != g) ++index;
        layoutOrder_.push_back({g, &g->gameObject(), depth, index});
    }
    // A nested group lays out inside the rectangle its parent's group gave it; groups that are
    // not above one another do not touch each other's children.
    std::sort(layoutOrder_.begin(), layoutOrder_.end(), [](const LayoutEntry& a, const LayoutEntry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.object != b.object) return std::less<const SceneObject*>()(a.object, b.object);
        return a.index < b.index;
    });
    layoutOrderStale_ = false;
}

void CanvasRegistry::RunLayoutGroups() {
    const uint64_t parentChanges = Runtime::Current().parentChanges();
    if (layoutOrderStale_ || parentChanges != orderedParentChanges_) {
        orderedParentChanges_ = parentChanges;
        OrderLayoutGroups();
    }
    for (const LayoutEntry& e : layoutOrder_) e.group->ApplyLayout();
}

}  // namespace engine
