// The career map's highlight rings follow the selected pin, on opening and on a tap, reached
// with taps as the player does.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/garage_fixture.h"
#include "game/modes/career_race_mode_ui.h"
#include "game/modes/game_mode.h"
#include "game/support/tap.h"
#include "game/support/painted_ui.h"
#include "engine/input/input.h"

using namespace game;

namespace {

constexpr const char* kChallengeTipGotIt =
    "GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/"
    "OnboardingInstructionForChallengeMode_GotitButton";

// Builds fifty states joined by "|", where 0 is completed, 1 current and 2 locked. Progress(2)
// starts "0|0|1|2", and the separator is left out before the first entry only.
std::string Progress(int completed) {
    std::string out;
    for (int i = 0; i < 50; ++i) out += (i ? "|" : "") + std::to_string(i < completed ? 0 : i == completed ? 1 : 2);
    return out;
}

class CareerRings : public GarageTest {
protected:
    void Open(int completed) {
        // The progress is written before the garage is entered, because the map picks its opening
        // level from what is stored at that point.
        h.store.SetString("CareerRaceModeNumberOfLevelCompleted", Progress(completed));
        Enter(0);
        map = engine::SceneObject::Find("FX_Canvas/CareerMode_UI_Script")->GetComponent<CareerRaceModeUi>();
        ASSERT_TRUE(map);
        TapAt(h, G().nextButton->gameObject());
        h.Seconds(0.5f);
        // The tip appears only on some visits. It is closed when shown, since it would otherwise
        // lie over the cards that the next steps touch.
        if (Shown(kChallengeTipGotIt)) {
            TapPath(h, kChallengeTipGotIt);
            h.Seconds(0.3f);
        }
        // The swipe starts on the challenge card and brings the career card within reach; only
        // then can it be tapped and Next lead to the map.
        DragLeft(G().gameMode->cards[Challenge].button->gameObject(), 700);
        TapAt(h, G().gameMode->cards[CareerRace].button->gameObject());
        TapAt(h, G().nextButton->gameObject());
        h.Seconds(1);
    }
    // The finger pressed on `from` and moved left by `pixels` before it lifts, as a swipe.
    void DragLeft(const engine::SceneObject& from, float pixels) {
        const engine::Vector2 at = painted_ui::ScreenRect(from).Center();
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
        h.Frames(1);
        // Thirty small moves, one per frame, make the drag look like a finger. For 700 pixels each
        // step is about 23.3, and the last one reaches the full distance, so the release happens
        // where the finger already is.
        for (int i = 1; i <= 30; ++i) {
            engine::Input::Get().InjectPointer(0, engine::PointerAction::Move, {at.x - pixels * float(i) / 30, at.y});
            h.Frames(1);
        }
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, {at.x - pixels, at.y});
        h.Seconds(1);
    }
    // Both rings stand on the pin of `level`, in the content's space.
    void ExpectRingsOn(int level) {
        // The argument is an index from 0, while the messages print level + 1, the number as the
        // player counts it.
        const engine::Vector2 pin = engine::GetRectTransform(map->careerRacePin_Button[size_t(level)]->gameObject())->anchoredPosition();
        for (auto* ring : {map->ringHighlight_Transform_01.get(), map->ringHighlight_Transform_02.get()}) {
            EXPECT_NEAR(ring->anchoredPosition().x, pin.x, 0.5f) << "level " << level + 1;
            EXPECT_NEAR(ring->anchoredPosition().y, pin.y, 0.5f) << "level " << level + 1;
        }
    }
    engine::Ref<CareerRaceModeUi> map;
};

}  // namespace

TEST_F(CareerRings, TheRingsStandOnTheCurrentLevelAndMoveToATappedPin) {
    Open(4);
    ExpectRingsOn(4);
    // With four levels completed, index 3 is a completed pin and index 5 a locked one. The rings
    // must therefore follow a tap whatever the status of the pin.
    for (int level : {3, 5}) {
        TapAt(h, map->careerRacePin_Button[size_t(level)]->gameObject());
        // The rings travel to the tapped pin, so their position is compared only after the move
        // has had time to finish.
        h.Seconds(0.6f);
        EXPECT_EQ(map->selectedCareerRacePin, level);
        ExpectRingsOn(level);
    }
}
