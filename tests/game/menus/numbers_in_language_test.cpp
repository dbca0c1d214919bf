// Numbers a player reads follow the chosen language: English groups thousands with "," and
// French with a no-break space, on the header's cash and on a price.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_frame.h"
#include "engine/ui/text.h"
#include "game/menus/landing_fixture.h"
#include "game/scenes/game_scenes.h"
#include "game/support/painted_ui.h"

namespace {

constexpr const char* kHeaderCash = "HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text";
constexpr const char* kCarPrice = "Canvas/Garage/CarBuyPanel/carPrice";
const std::string kNb = "\xC2\xA0";

void ReturningPlayerWithCash(engine::PrefsStore& s) {
    LandingFixture::PastTheGuide(s);
    s.SetInt("OBIMC", 1);
    s.SetInt("NOGL", 3);
    s.SetInt("OnboardingNewUpdateInformation", 1);
    s.SetInt("OnboardingForDailyRewards", 1);
    s.SetInt("userCoins", 1234567);
}

// The characters the last frame drew for the text of `path`; "(not drawn)" when it drew none.
std::string DrawnText(const char* path) {
    const engine::SceneObject* o = engine::SceneObject::Find(path);
    if (!o) return "(missing)";
    for (const engine::UIDrawItem* item : painted_ui::PaintOrder())
        if (item->text && &item->text->gameObject() == o) return std::string(engine::RenderFrame::Get().TextOf(*item));
    return "(not drawn)";
}

// The car's top speed as the showroom draws it in 3D ("220.0 km/h"), or "" when none is drawn.
std::string DrawnSpeed() {
    const engine::RenderFrame& frame = engine::RenderFrame::Get();
    for (const engine::TextItem& item : frame.texts) {
        const std::string text(frame.TextOf(item));
        if (text.size() > 5 && text.ends_with(" km/h")) return text;
    }
    return "";
}

// "<digits><mark><one digit> km/h".
bool OneDecimalWith(const std::string& speed, char mark) {
    if (speed.size() < 9) return false;
    const size_t end = speed.size() - 5;
    return speed[end - 2] == mark && std::isdigit(static_cast<unsigned char>(speed[end - 1])) &&
           std::isdigit(static_cast<unsigned char>(speed[end - 3]));
}

void TapAndWait(LandingFixture& f, const char* path, float seconds) {
    ASSERT_TRUE(f.h.Tap(path)) << path << ": " << f.h.tapRefusal;
    f.h.Seconds(seconds);
}

}  // namespace

TEST(NumbersInTheLanguage, TheHeaderCashAndACarPriceReadWithTheChosenLanguagesSeparators) {
    LandingFixture f(ReturningPlayerWithCash);
    f.h.Seconds(1);
    EXPECT_EQ(DrawnText(kHeaderCash), "1,234,567");

    TapAndWait(f, "HeaderpanelCanvas/Header_Panel/SettingsButton", 1);
    TapAndWait(f, "FRANCAIS_Button", 0.5f);
    TapAndWait(f, "Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button", 1);
    EXPECT_EQ(DrawnText(kHeaderCash), "1" + kNb + "234" + kNb + "567");

    TapAndWait(f, "Canvas/NextButtonPannelBG/Next_Button", 0);
    ASSERT_TRUE(f.InScene(game::kGarageScene));
    ASSERT_TRUE(f.h.RunUntil([] { return !engine::SceneObject::Find(game::kLoadingScreenPath); }));
    f.h.Seconds(2);
    TapAndWait(f, "Canvas/Garage/RightArrow_Button", 1.5f);  // car 1, locked: 12,000
    EXPECT_EQ(DrawnText(kCarPrice), "12" + kNb + "000");
    EXPECT_EQ(DrawnText(kHeaderCash), "1" + kNb + "234" + kNb + "567");
    EXPECT_TRUE(OneDecimalWith(DrawnSpeed(), ',')) << DrawnSpeed();

    // Back to English from the garage's own settings: what is on screen follows at once.
    TapAndWait(f, "HeaderpanelCanvas/Header_Panel/SettingsButton", 1);
    TapAndWait(f, "ENGLISH_Button", 0.5f);
    TapAndWait(f, "Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button", 1);
    EXPECT_EQ(DrawnText(kCarPrice), "12,000");
    EXPECT_EQ(DrawnText(kHeaderCash), "1,234,567");
    EXPECT_TRUE(OneDecimalWith(DrawnSpeed(), '.')) << DrawnSpeed();
}
