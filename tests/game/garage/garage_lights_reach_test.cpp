// Every underglow light can be reached in the open light panel: by tapping its thumbnail in the
// strip, which scrolls to keep the next one in view, and by the garage's arrows, which lie
// clear of the strip.
#include <string>

#include "engine/ui/button.h"
#include "game/garage/garage_fixture.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

using namespace game;

namespace {

class LightPanel : public GarageTest {
protected:
    void Open() {
        Enter(0);
        TapAt(h, G().lightLeftCustomize_Button->gameObject());
        h.Seconds(1);
    }
    int Applied() { return GM().appliedLightId[size_t(GM().userLastSelectedCar)]; }
    // The topmost painted graphic at the centre of `o` is `o` or one of its children.
    static ::testing::AssertionResult OnTop(const engine::SceneObject& o) {
        const engine::SceneObject* top = painted_ui::TopmostAt(painted_ui::ScreenRect(o).Center());
        if (top && painted_ui::Within(*top, o)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << painted_ui::PathOf(o) << " is under "
                                             << (top ? painted_ui::PathOf(*top) : "nothing");
    }
    void TapShown(const engine::SceneObject& o) {
        ASSERT_TRUE(OnTop(o));
        TapAt(h, o);
        h.Seconds(1);
    }
};

}  // namespace

TEST_F(LightPanel, EachLightIsTappedInTheStripInTurn) {
    Open();
    for (int light = 1; light <= 11; ++light) {
        SCOPED_TRACE("light " + std::to_string(light));
        TapShown(G().light_Button[size_t(light)]->gameObject());
        EXPECT_EQ(Applied(), light);
    }
}

TEST_F(LightPanel, TheArrowsStepThroughEveryLightBothWays) {
    Open();
    const engine::SceneObject& left = *G().leftArrow_Button_GO;
    const engine::SceneObject& right = *G().rightArrow_Button_GO;
    for (int light = 1; light <= 11; ++light) {
        SCOPED_TRACE("right to light " + std::to_string(light));
        TapShown(right);
        EXPECT_EQ(Applied(), light);
        EXPECT_TRUE(painted_ui::Painted(G().light_Button[size_t(light)]->gameObject()));
    }
    for (int light = 10; light >= 0; --light) {
        SCOPED_TRACE("left to light " + std::to_string(light));
        TapShown(left);
        EXPECT_EQ(Applied(), light);
    }
}
