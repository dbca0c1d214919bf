// The challenge map's pins: the start-up pass over the stored statuses, a tap on a pin, and
// the way back to the garage.
#include "game/modes/challenge_mode.h"

#include <charconv>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/garage/garage.h"
#include "game/modes/challenge_mode_pins.h"

namespace game {

namespace {

// Runs the challenge map, where a pin's id is read from its object name and its look follows the
// status stored in GameManager. Start finds the scene objects, connects the taps and then goes
// over the pins to choose the opening selection. A tap puts the previous pin to rest, gives the
// new one the look for its status and brings the garage's Next button into line. The selection is
// held both in selectedCareerModePinIndex and in the game manager's challengeId, and the two are
// set together. Marker animations loop until they are killed, so a pin that loses the selection
// has to be put to rest.
constexpr int kLast = kChallengeCount - 1;

void SetStatusText(DynamicLocalizationKey* key, const char* text) {
    if (key) key->SetKeyForText(text);
}

}  // namespace

int ChallengeMode::PinId(const engine::Button& pin) {
    const std::string& name = pin.gameObject().name();
    // Also keeps the parse below from starting beyond the end of a name shorter than the prefix.
    if (name.size() <= size_t(kPinPrefixLength)) return -1;
    int id = -1;
    const char* first = name.data() + kPinPrefixLength;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, id);
    // A result of 0 or more is always a valid index into the status array. Trailing characters
    // after the number or an id past the last challenge give -1.
    return ec == std::errc() && end == last && id >= 0 && id < kChallengeCount ? id : -1;
}

// Searches by id because the array follows the order in which the scene search returned the pins,
// so a position in it need not equal the id. Gives null when no pin has the id, as for a selection
// that was never made.
engine::Button* ChallengeMode::PinOf(int id) const {
    for (const auto& pin : careerModePinArray)
        if (pin && PinId(*pin) == id) return pin.get();
    return nullptr;
}

void ChallengeMode::Start() {
    thisScreenResolutionHeight = float(engine::Screen::Get().height());
    thisScreenResolutionWidth = float(engine::Screen::Get().width());
    // Fills the pin array and the garage reference, on which the rest of Start depends.
    FindObjects();
    if (garage) garage->challengeMode = this;
    if (!careerModePinArray.empty() && garage && garage->challengeModeMap_GO)
        garage->challengeModeMap_GO->SetEnabled(false);
    engine::Ref<ChallengeMode> self(this);
    for (const auto& pin : careerModePinArray) {
        engine::Ref<engine::Button> tapped = pin;
        // One token is added per pin in array order, because OnDestroy matches pins and tokens by
        // index. Running FindObjects again while these listeners are live could break that match.
        pinTokens_.push_back(pin->onClick.AddListener([self, tapped] {
            if (self && tapped) self->CareerModeButtonClicked(*tapped);
        }));
    }
    StartClouds();
    // Comes after FindObjects, since it walks the pin array and the views it opens move the map to
    // a pin.
    CheckPinStatus();
    if (garageButton) backToken_ = garageButton->onClick.AddListener([self] {
        if (self) self->GarageButtonAction();
    });
}

void ChallengeMode::FindObjects() {
    // Cleared first so that a second search would not list the same pins twice.
    careerModePinArray.clear();
    // Buttons whose name holds no valid id are left out. CheckPinStatus relies on this when it
    // indexes the statuses by PinId without a check.
    if (engine::SceneObject* map = engine::SceneObject::Find("Canvas/ChallengeMode/CareerModeMap"))
        for (engine::Button* pin : map->GetComponentsInChildren<engine::Button>(true))
            if (PinId(*pin) >= 0) careerModePinArray.push_back(pin);
    // Path i fills bandIcons[i], so the order here must match the indexes used for that array. An
    // object that is not found leaves a null entry.
    static constexpr const char* kIconPaths[IconCount] = {
        "Canvas/ChallengeMode/BottomPanelBG/RectMask/LocationPanel/LocationMask/Green",
        "Canvas/ChallengeMode/BottomPanelBG/RectMask/LocationPanel/LocationMask/City",
        "Canvas/ChallengeMode/BottomPanelBG/RectMask/LocationPanel/LocationMask/MountainDay",
        "Canvas/ChallengeMode/BottomPanelBG/RectMask/LocationPanel/LocationMask/Mountain_Night",
        "Canvas/ChallengeMode/BottomPanelBG/RectMask/LocationPanel/LocationMask/Snow",
        "Canvas/ChallengeMode/BottomPanelBG/RectMask/TimePanel/TimeMask/Day",
        "Canvas/ChallengeMode/BottomPanelBG/RectMask/TimePanel/TimeMask/Night"};
    auto rect = [](const char* path) -> engine::RectTransform* {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        return o ? engine::GetRectTransform(*o) : nullptr;
    };
    for (int i = 0; i < IconCount; ++i) bandIcons[size_t(i)] = rect(kIconPaths[i]);
    oneWayIcon = rect("Canvas/ChallengeMode/BottomPanelBG/RectMask/Way_Panel/WayMask/OneWay");
    twoWayIcon = rect("Canvas/ChallengeMode/BottomPanelBG/RectMask/Way_Panel/WayMask/TwoWay");
    if (engine::SceneObject* ui = engine::SceneObject::Find("GarageUI")) garage = ui->GetComponent<Garage>();
}

void ChallengeMode::OnDestroy() {
    // Has to run before the two lists are cleared below, because the shared index is the only link
    // between a pin and its token.
    for (size_t i = 0; i < careerModePinArray.size() && i < pinTokens_.size(); ++i)
        if (careerModePinArray[i]) careerModePinArray[i]->onClick.RemoveListener(pinTokens_[i]);
    if (garageButton && backToken_) garageButton->onClick.RemoveListener(backToken_);
    pinTokens_.clear();
    careerModePinArray.clear();
    garage.Reset();
}

// The first Completed pin opens the view of the last challenge, and a Current pin met later in the
// array replaces that selection. With challenges 0 to 4 completed and 5 current, the map therefore
// ends on 5. Locked pins are passed over and keep the look they have.
void ChallengeMode::CheckPinStatus() {
    const GameManager& gm = *GameManager::instance;
    for (const auto& pin : careerModePinArray) {
        const int id = PinId(*pin);
        const int status = gm.careerStatusLocked[size_t(id)];
        if (status == int(PinStatus::Current)) MarkCurrent(*pin, id);
        else if (status == int(PinStatus::Completed)) MarkCompleted(*pin, id);
    }
}

void ChallengeMode::MarkCurrent(engine::Button& pin, int id) {
    GameManager& gm = *GameManager::instance;
    gm.challengeModeLastUnlockedLevel = id;
    gm.challengeId = id;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetChallengeIDstatus(id);
    // Matches gm.challengeId above. The next tap uses this index to find the pin it has to put to
    // rest.
    selectedCareerModePinIndex = id;
    // The selected pin takes no more taps. CareerRaceModeButtonClicked's counterpart here,
    // CareerModeButtonClicked, turns it on again when another pin is chosen.
    pin.SetInteractable(false);
    StartMarkers(pin);
    Look(pin, int(PinStatus::Current), 0.05f);
    LocationInformation();
    SetStatusText(status_Key.get(), "unlocked");
    TextAnimations();
    TipsBoxForSelectedChallengeMode();
    if (auto* rect = engine::GetRectTransform(pin.gameObject())) SnapTo(*rect);
    gm.SetChallengeModeParameters();
    ChallengeModeMissions();
    PlaceCarIcon();
}

void ChallengeMode::MarkCompleted(engine::Button& pin, int id) {
    GameManager& gm = *GameManager::instance;
    Look(pin, int(PinStatus::Completed), 0.05f);
    // Overwritten by each Completed pin in turn, so after the pass it holds the last one in array
    // order.
    gm.lastCompletedLevelInChallengeMode = id;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastCompletedChallengeInChallengeMode(id);
    // AllCompletedView clears this flag, so further Completed pins in the same pass do not move
    // the map again.
    if (challengeCarIconSnapOnce) AllCompletedView();
}

// Until a Current pin says otherwise, the map shows the last challenge.
void ChallengeMode::AllCompletedView() {
    GameManager& gm = *GameManager::instance;
    challengeCarIconSnapOnce = false;
    selectedCareerModePinIndex = kLast;
    // May be null when the scene has no such pin. The snap and the markers are then skipped, and
    // the rest of the view is still set up.
    engine::Button* last = PinOf(kLast);
    if (last) {
        if (auto* rect = engine::GetRectTransform(last->gameObject())) SnapTo(*rect);
    }
    PlaceCarIcon();
    if (carIcon) carIcon->SetLocalScale({1.5f, 1.5f, 1.5f});
    // This view also opens when only some challenges are completed, so the markers and the finish
    // flag wait for the last challenge itself to be done.
    if (gm.careerStatusLocked[kLast] == int(PinStatus::Completed)) {
        if (last) StartMarkers(*last);
        if (finishFlag) finishFlag->SetActive(true);
    }
    gm.challengeId = kLast;
    TipsBoxForSelectedChallengeMode();
    LocationInformation();
    TextAnimations();
    gm.SetChallengeModeParameters();
    ChallengeModeMissions();
}

void ChallengeMode::CareerModeButtonClicked(engine::Button& tapped) {
    GameManager& gm = *GameManager::instance;
    const int id = PinId(tapped);
    if (id < 0) return;
    previousSelectedPinIndex = selectedCareerModePinIndex;
    engine::Button* previous = PinOf(previousSelectedPinIndex);
    // Done before the tapped pin is turned off, so that if both are the same pin it does not end
    // up enabled by this line.
    if (previous) previous->SetInteractable(true);
    selectedCareerModePinIndex = id;
    tapped.SetInteractable(false);
    gm.challengeId = id;
    if (auto* rect = engine::GetRectTransform(tapped.gameObject())) SnapTo(*rect);
    TextAnimations();
    TipsBoxForSelectedChallengeMode();
    // RestPin kills the marker tweens, so it must run before new ones start. A selected locked pin
    // can be tapped again, and then previous and tapped are the same pin; in the other order its
    // shake would be killed at once.
    if (previous) RestPin(*previous);

    const int status = gm.careerStatusLocked[size_t(id)];
    if (status == int(PinStatus::Locked)) {
        // Undoes the switch-off above: a locked pin stays tappable, so each tap on it can shake
        // the markers again.
        tapped.SetInteractable(true);
        Look(tapped, status, 0.5f);
        ShakeMarkers(tapped);
        SetStatusText(status_Key.get(), "locked");
        if (garage) garage->NextButtonAnimationkillFunction();
    } else {
        const bool current = status == int(PinStatus::Current);
        // The badges of a Current pin change over half a second, while those of a Completed one
        // switch almost at once.
        Look(tapped, status, current ? 0.5f : 0.05f);
        StartMarkers(tapped);
        SetStatusText(status_Key.get(), current ? "unlocked" : "completed");
        // Reached only for Current and Completed pins, so a tap on a locked one leaves the car
        // icon where it was.
        ResetCarAnimation();
        PlaceCarIcon();
        if (garage) {
            garage->NextButtonAnim();
            if (garage->next_Text) engine::Tweens::Fade(*garage->next_Text, 1, 1);
            if (!current) garage->NextButtonPingpongAnimation();
            if (garage->nextButton) garage->nextButton->SetInteractable(true);
        }
    }
    LocationInformation();
    MissionInformation();
}

// The previous pin goes back to its status look with its markers at rest.
void ChallengeMode::RestPin(engine::Button& pin) {
    // The index needs no check here, because the pin comes from PinOf, which searches an array
    // holding only pins with valid ids.
    const int status = GameManager::instance->careerStatusLocked[size_t(PinId(pin))];
    PinParts parts(pin);
    // A locked pin already has its locked look from the tap. The 0 passed as the third badge value
    // below would take its lock badge away.
    if (status != int(PinStatus::Locked)) {
        parts.Colour(status);
        parts.Badges(status == int(PinStatus::Current) ? 1.0f : 0.0f, status == int(PinStatus::Completed) ? 1.0f : 0.0f,
                     0, 0.05f);
    }
    for (engine::RectTransform* marker : {parts.Rect(kDriftMarker), parts.Rect(kRiseMarker)}) {
        if (!marker) continue;
        // The loops from StartMarkers never end on their own and would work against the move back
        // to {0, 0}.
        engine::Tweens::Kill(marker);
        engine::Tweens::MoveAnchored(*marker, {0, 0}, 0.3f);
    }
}

// At most one of the three badge values is 1: Current gives 1, 0, 0, Completed 0, 1, 0 and Locked
// 0, 0, 1.
void ChallengeMode::Look(engine::Button& pin, int status, float seconds) {
    PinParts parts(pin);
    parts.Colour(status);
    parts.Badges(status == int(PinStatus::Current) ? 1.0f : 0.0f, status == int(PinStatus::Completed) ? 1.0f : 0.0f,
                 status == int(PinStatus::Locked) ? 1.0f : 0.0f, seconds);
}

// Both tweens swing back and forth until RestPin kills them. One marker moves on both axes and the
// other only up and down, so they do not move in step along one line.
void ChallengeMode::StartMarkers(engine::Button& pin) {
    PinParts parts(pin);
    if (engine::RectTransform* drift = parts.Rect(kDriftMarker))
        engine::Tweens::MoveAnchored(*drift, {15, 10}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::RectTransform* rise = parts.Rect(kRiseMarker))
        engine::Tweens::MoveAnchoredY(*rise, 20, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void ChallengeMode::ShakeMarkers(engine::Button& pin) {
    PinParts parts(pin);
    // The shake lasts half a second and ends by itself, unlike the loops in StartMarkers.
    for (engine::RectTransform* marker : {parts.Rect(kDriftMarker), parts.Rect(kRiseMarker)})
        if (marker) engine::Tweens::ShakeAnchored(*marker, 0.5f, engine::Vector2{6, 6}, 14, 10, true, true);
}

void ChallengeMode::GarageButtonAction() {
    // The tween callback holds this copy, so it can reach the garage without going through the
    // challenge map component.
    engine::Ref<Garage> g = garage;
    if (challengeModePanel) {
        // The map is disabled only when the slide is over, so it stays in view for those 0.2
        // seconds.
        engine::Tweens::MoveAnchoredX(*challengeModePanel, -3000, 0.2f).OnComplete([g] {
            if (g) g->ChallengeModeMapDisable();
        });
    }
    if (!g) return;
    g->ChallengeGarageButtonAction();
    // Set after the garage's own action, so this step stands whatever that call did to the count.
    g->nextClickCount = GarageStep::ChallengeSelected;
    if (g->leftArrow_Button) g->leftArrow_Button->SetInteractable(true);
    if (g->rightArrow_Button) g->rightArrow_Button->SetInteractable(true);
}

}  // namespace game
