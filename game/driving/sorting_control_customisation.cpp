/*
 * Keeps the stacking order of the custom layout's holders as a list of names, one list for each
 * pairing of control mode and acceleration mode. SaveAndExit reads the container's children from
 * first to last into the current list and stores it as one joined text. On start, TopLayerAssign
 * takes the names from GameManager's list, not from the stored text, and moves the holders back
 * into that order. Both directions do nothing unless the custom layout is selected.
 */
#include "game/driving/sorting_control_customisation.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

// Points into GameManager, so writing through `list` changes the live order and not a copy.
struct OrderList {
    GameManager::Texts<19>* list;
    const char* key;
};

// The current layout cell's order list and the key it is stored under (the list's name).
OrderList CurrentList(GameManager& gm) {
    const bool automatic = gm.autoAcceleration == AccelerationMode::Automatic;
    switch (gm.mobilePlayUserControl) {
        case ControlMode::Tilt:
            return automatic ? OrderList{&gm.customisation_Controls_Order_Tilt_Auto, "customisation_Controls_Order_Tilt_Auto"}
                             : OrderList{&gm.customisation_Controls_Order_Tilt_Manual, "customisation_Controls_Order_Tilt_Manual"};
        case ControlMode::Buttons:
            return automatic ? OrderList{&gm.customisation_Controls_Order_Button_Auto, "customisation_Controls_Order_Button_Auto"}
                             : OrderList{&gm.customisation_Controls_Order_Button_Manual, "customisation_Controls_Order_Button_Manual"};
        // Any mode other than tilt or buttons shares the steering lists.
        default:
            return automatic ? OrderList{&gm.customisation_Controls_Order_Steering_Auto, "customisation_Controls_Order_Steering_Auto"}
                             : OrderList{&gm.customisation_Controls_Order_Steering_Manual, "customisation_Controls_Order_Steering_Manual"};
    }
}

// Joins all 19 entries, empty ones too, so a place in the text matches a place in the list: A and
// B alone give "A|B|" and 16 more bars.
std::string Joined(const GameManager::Texts<19>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "|" : "") + list[i];
    return text;
}

// A stored name counts only as one of the container's own holders: it is never a path.
engine::Transform* Holder(engine::Transform& container, const std::string& name) {
    // Unused entries are empty; returning null for them lets TopLayerAssign see where the list
    // ends.
    if (name.empty()) return nullptr;
    for (engine::Transform* child : container.children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

}  // namespace

void SortingControlCustomisation::Start() {
    GameManager::instance->indexIncrementSorting = 0;
    StartRoutine(TopLayerAssign());
}

void SortingControlCustomisation::OnDestroy() {
    for (auto& slot : orderSlot_Transform) slot.Reset();
}

void SortingControlCustomisation::SaveAndExit() { ForEachLoopForCanvasButtonLayers(); }

// Each save starts afresh, so that the list names every holder once, in drawing order.
void SortingControlCustomisation::ForEachLoopForCanvasButtonLayers() {
    GameManager& gm = *GameManager::instance;
    if (gm.lastSelectedControl != HandLayout::Custom) return;
    const OrderList order = CurrentList(gm);
    // Clears names left from a longer earlier save, which would otherwise remain behind the new
    // ones.
    order.list->fill(std::string());
    gm.indexIncrementSorting = 0;
    for (engine::Transform* child : transform().children()) {
        if (size_t(gm.indexIncrementSorting) >= order.list->size()) break;
        (*order.list)[size_t(gm.indexIncrementSorting)] = child->gameObject().name();
        ++gm.indexIncrementSorting;
    }
    engine::Prefs::Get().SetString(order.key, Joined(*order.list));
}

engine::Routine SortingControlCustomisation::TopLayerAssign() {
    if (GameManager::instance->lastSelectedControl != HandLayout::Custom) co_return;
    co_await engine::WaitForSeconds{1};
    // Fetched again after the wait, together with the list, so the modes that count are those in
    // force now and not a second ago.
    GameManager& gm = *GameManager::instance;
    const OrderList order = CurrentList(gm);
    for (auto& slot : orderSlot_Transform) slot.Reset();
    for (size_t i = 0; i < orderSlot_Transform.size() && i < order.list->size(); ++i) {
        engine::Transform* holder = Holder(transform(), (*order.list)[i]);
        // The first name without a holder ends the work, and the slots after it stay empty.
        if (!holder) break;
        orderSlot_Transform[i] = engine::GetRectTransform(holder->gameObject());
        // Each holder goes behind all its siblings in the child order, so handling A, B, C in turn
        // leaves them last as A, B, C. Holders the list doesn't name end up before them.
        holder->SetAsLastSibling();
    }
}

}  // namespace game
