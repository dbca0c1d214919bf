// What the garage marks as chosen, tapped through as the player does: a bought location's card
// reads as open, and only the open customisation panel's button is highlighted.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/garage/garage_fixture.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

using namespace game;

namespace {

constexpr const char* kCity = "FX_Canvas/LocationPanel/city_Button";
const engine::Color kOrange{0.937255f, 0.6745098f, 0.1607843f, 1};

::testing::AssertionResult Near(engine::Color actual, engine::Color expected) {
    if (std::abs(actual.r - expected.r) < 2e-3f && std::abs(actual.g - expected.g) < 2e-3f &&
        std::abs(actual.b - expected.b) < 2e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ")";
}

class GarageMarks : public GarageTest {
protected:
    void TapObject(const engine::SceneObject& o, float wait = 0.7f) {
        TapAt(h, o);
        h.Seconds(wait);
    }
    void TapButton(const engine::Ref<engine::Button>& b) { TapObject(b->gameObject()); }
    const engine::SceneObject& CityBacking() { return L().lockStatusTextBG_Transform[City]->gameObject(); }
    const engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
};

}  // namespace

TEST_F(GarageMarks, ABoughtCityCardReadsAsOpenAndKeepsItsBonusTag) {
    h.store.SetInt("OnboardingForChallengeMode", 1);
    h.store.SetInt("ULSGM", Endless);
    Enter(19000);
    TapButton(G().nextButton);
    TapButton(G().nextButton);
    ASSERT_NEAR(X(G().locationPanel_Transform), 0, 1);
    EXPECT_TRUE(painted_ui::Painted(CityBacking()));
    TapButton(L().city_Button);
    TapButton(L().cityBuy_Button);
    h.Seconds(1);
    ASSERT_EQ(GM().locationLocked[City], 0);
    // Nothing greys the name of the bought card, as on the always open Farm land card.
    EXPECT_FALSE(painted_ui::Painted(CityBacking()));
    EXPECT_TRUE(painted_ui::Painted(Object(std::string(kCity) + "/Name")));
    // The chosen open card hides its bonus tag; it shows again once another card is chosen.
    TapButton(L().forest_Button);
    EXPECT_TRUE(painted_ui::Painted(*L().cashBonusText_GO[City]));
    EXPECT_FALSE(painted_ui::Painted(CityBacking()));
}

TEST_F(GarageMarks, OpeningPaintOrRimsAfterLightsLeavesOnlyThatButtonHighlighted) {
    Enter(0);
    for (auto opener : {&Garage::paint_Button, &Garage::wheel_Button}) {
        TapButton(G().lightLeftCustomize_Button);
        ASSERT_TRUE(Near(G().lightIconUpgradePanel_Image->color, kOrange));
        TapButton(G().*opener);
        const bool rims = opener == &Garage::wheel_Button;
        EXPECT_TRUE(Near((rims ? G().wheelIcon_Image : G().paintIcon_Image)->color, kOrange)) << rims;
        EXPECT_TRUE(Near(G().lightIconUpgradePanel_Image->color, engine::Color::White())) << rims;
        EXPECT_TRUE(Near(G().lightTextUpgradePanel_Text->color, engine::Color::White())) << rims;
        TapButton(G().*opener);  // closes it again
    }
}
