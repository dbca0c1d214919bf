/*
 * Lets a control of the custom layout be dragged about the screen and remembers where it was
 * dropped. A drag begins by noting the pointer, moves the control by the pointer's steps while it
 * stays on the screen, and ends by writing the position into GameManager and, if present, the
 * stored preferences. EditorOpen guards these steps, so outside the editor a drag changes nothing.
 * A tap takes another path: it records the control's name and raises its frame among its siblings.
 */
#include "game/driving/drag_ui.h"

#include <cmath>
#include <span>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/core/control_layout_cells.h"
#include "game/core/control_layout_keys.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// Links one slot of a position array to the two setters that store its x and y. The array is
// reached through a function because it belongs to the GameManager instance, which is not at hand
// when the table is built.
struct PositionKey {
    std::span<engine::Vector2> (*cell)(GameManager&);
    int slot;
    void (PlayerPrefsHandler::*storeX)(float);
    void (PlayerPrefsHandler::*storeY)(float);
};

// Expands one entry of the shared key list into a PositionKey; the lambda captures nothing, so it
// converts to the plain function pointer. The key arguments are not needed here, as the setters do
// the storing.
#define POSITION_KEY(field, slot, setX, keyX, setY, keyY) \
    {[](GameManager& gm) { return std::span<engine::Vector2>(gm.field); }, slot, &PlayerPrefsHandler::setX, &PlayerPrefsHandler::setY},
const PositionKey kPositionKeys[] = {CONTROL_POSITION_KEYS(POSITION_KEY)};
#undef POSITION_KEY

}  // namespace

// GameManager must exist. Either way into the editor will do, but the custom layout has to be the
// selected one.
bool Drag_UI::EditorOpen() {
    const GameManager& gm = *GameManager::instance;
    return gm.lastSelectedControl == HandLayout::Custom &&
           (gm.fromCustomisationButtonNotFromGamePlay || gm.fromCustomisationInGameplay);
}

void Drag_UI::Start() {
    width = engine::Screen::Get().width();
    height = engine::Screen::Get().height();
}

void Drag_UI::OnDestroy() {
    defaultPositionParentOfTheObject.Reset();
    parentOfTheObject.Reset();
    button_HL_Rect.Reset();
    targetButton_HL_GO.Reset();
}

void Drag_UI::OnBeginDrag(engine::PointerEventData& data) {
    if (!EditorOpen()) return;
    // OnDrag moves by the difference from this point, so without it the first step would jump from
    // where the previous drag ended.
    lastMousePosition = data.position;
    if (targetButton_HL_GO) targetButton_HL_GO->SetActive(true);
}

void Drag_UI::OnDrag(engine::PointerEventData& data) {
    if (!EditorOpen()) return;
    engine::RectTransform* rect = engine::GetRectTransform(gameObject());
    if (!rect) return;
    const engine::Vector3 old = rect->position();
    const engine::Vector3 moved{old.x + data.position.x - lastMousePosition.x,
                                old.y + data.position.y - lastMousePosition.y, old.z + rect->localPosition().z};
    // Moved before the test because the corners are read from the rect itself; a refused step is
    // then undone as a whole. With 8 pixels left to the edge, a step of 12 leaves the control 8
    // away.
    rect->SetPosition(moved);
    if (button_HL_Rect) button_HL_Rect->SetPosition(moved);
    // A step that would put a corner off the screen is refused.
    if (!IsRectTransformInsideSreen(*rect)) {
        rect->SetPosition(old);
        if (button_HL_Rect) button_HL_Rect->SetPosition(old);
    }
    // Taken over after a refused step as well, so the next difference covers just the newest
    // pointer movement.
    lastMousePosition = data.position;
}

void Drag_UI::OnEndDrag(engine::PointerEventData&) {
    if (!EditorOpen()) return;
    if (targetButton_HL_GO) targetButton_HL_GO->SetActive(false);
    TrackingButtonsPosition();
    GameManager::instance->canChangeControlOpacity = true;
}

void Drag_UI::OnPointerClick(engine::PointerEventData&) {
    ButtonOnTap();
    if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->ButtonOnTapForName();
}

// The far edges are exclusive: on a screen 1920 wide a corner at x 1920 is outside. The negated
// test also counts a NaN coordinate as outside.
bool Drag_UI::IsRectTransformInsideSreen(const engine::RectTransform& rect) {
    const engine::Screen& screen = engine::Screen::Get();
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    for (const engine::Vector3& c : corners)
        if (!(c.x >= 0 && c.x < float(screen.width()) && c.y >= 0 && c.y < float(screen.height()))) return false;
    return true;
}

// Blends the width and height ratios by powers: with ratios 2 and 1, match 0 gives 2, match 1
// gives 1 and match 0.5 about 1.41. Both reference sides must be non-zero.
float Drag_UI::GetScale(int w, int h, engine::Vector2 reference, float match) {
    return std::pow(float(w) / reference.x, 1 - match) * std::pow(float(h) / reference.y, match);
}

void Drag_UI::TrackingButtonsPosition() {
    if (!EditorOpen()) return;
    GameManager& gm = *GameManager::instance;
    const std::vector<std::string>& slots = CellControls(gm);
    const std::string& name = gameObject().name();
    // The slot is found by object name, and the last of equal names wins. It then indexes the
    // position array unchecked, so both lists must have the same order and length.
    int slot = -1;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == name) slot = int(i);
    if (slot < 0) return;
    const std::span<engine::Vector2> cell = CellPositions(gm);
    const engine::Vector3 at = transform().position();
    cell[size_t(slot)] = {at.x, at.y};
    PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get();
    if (!prefs) return;
    // Slot numbers repeat from one layout array to another, so the array's address has to match
    // too before a setter is called.
    for (const PositionKey& key : kPositionKeys)
        if (key.slot == slot && key.cell(gm).data() == cell.data()) {
            (prefs->*key.storeX)(at.x);
            (prefs->*key.storeY)(at.y);
        }
}

void Drag_UI::ButtonOnTap() {
    GameManager& gm = *GameManager::instance;
    // Set before the editor test, so a tap outside the editor is recorded as well.
    gm.lastSelectedButtonName = gameObject().name();
    if (!gm.fromCustomisationButtonNotFromGamePlay && !gm.fromCustomisationInGameplay) return;
    engine::Transform* frame = transform().parent();
    parentOfTheObject = frame ? engine::GetRectTransform(frame->gameObject()) : nullptr;
    if (!frame) return;
    // The last sibling is drawn on top. Normally the frame's holder is raised; if that is
    // ParentOfCusCanvas or there is none, the frame itself is.
    engine::Transform* above = frame->parent();
    if (above && above->gameObject().name() != "ParentOfCusCanvas") above->SetAsLastSibling();
    else frame->SetAsLastSibling();
}

}  // namespace game
