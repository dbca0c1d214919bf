// French labels fit their frames: every painted one-word label of the screens a French player
// opens (settings with the custom layout's edit button, the profile, the garage's left panel
// and Next) is laid out with the game's own font at its size and must not be wider than its
// rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/font_atlas.h"
#include "engine/backends/sdl/text_layout.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/menus/landing_fixture.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

namespace {

struct Overflow {
    std::string path, text;
    float width, room;
};

// The painted one-word labels under `root` whose glyphs run wider than their rectangle.
std::vector<Overflow> TooWide(const engine::SceneObject& root, engine::FontAtlas& font) {
    std::vector<Overflow> out;
    engine::TextLayout layout;
    std::vector<engine::TextRun> runs;
    const engine::RenderFrame& frame = engine::RenderFrame::Get();
    for (const engine::UIDrawItem* item : painted_ui::PaintOrder()) {
        if (!item->text || item->color.a <= 0 || !painted_ui::Within(item->text->gameObject(), root)) continue;
        const std::string text(frame.TextOf(*item));
        if (text.empty() || text.find(' ') != std::string::npos) continue;
        engine::TextStyle style;
        style.size = item->textLook.fontSize;
        style.bold = item->textLook.fontStyle == engine::FontStyle::Bold;
        engine::ParseRichText(text, style, runs);
        layout.Layout(text, runs, 1, 0, 1, font);
        if (layout.width() > item->size.x)
            out.push_back({painted_ui::PathOf(item->text->gameObject()), text, layout.width(), item->size.x});
    }
    return out;
}

std::string Describe(const std::vector<Overflow>& list) {
    std::string s;
    for (const Overflow& o : list)
        s += o.path + " \"" + o.text + "\" " + std::to_string(int(o.width)) + " > " + std::to_string(int(o.room)) + "\n";
    return s;
}

}  // namespace

// A returning French player on the landing screen, with the font the window draws with.
class FrenchFit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.loaded()) << "fonts-dejavu-core is not installed";
        h.Seconds(1);
    }
    static GameHarness::Options French() {
        GameHarness::Options options;
        options.language = "fr";
        return options;
    }
    engine::FontAtlas font;
    LandingFixture landing{LandingFixture::PastTheGuide, French()};
    GameHarness& h = landing.h;
};

TEST_F(FrenchFit, OneWordLabelsFitTheirFrames) {
    TapPath(h, "HeaderpanelCanvas/Header_Panel/SettingsButton");
    h.Seconds(1);
    TapPath(h, "Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Customize_Button");
    h.Seconds(0.5f);
    const engine::SceneObject& settings = *engine::SceneObject::Find("Settings_Canvas/SettingsPanel");
    EXPECT_EQ(Describe(TooWide(settings, font)), "");
}

TEST_F(FrenchFit, TheGarageLabelsFitTheirFrames) {
    TapPath(h, "Canvas/NextButtonPannelBG/Next_Button");
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == game::kGarageScene; }, 15))
        << engine::SceneManager::ActiveSceneName();
    h.Seconds(2);
    EXPECT_EQ(Describe(TooWide(*engine::SceneObject::Find("Canvas/Garage/GarageUpgrade_Panel"), font)), "");
    EXPECT_EQ(Describe(TooWide(*engine::SceneObject::Find("Canvas/NextBUttonPanelBG"), font)), "");
    TapPath(h, "HeaderpanelCanvas/Header_Panel/PlayerProfile_Button");
    h.Seconds(1);
    EXPECT_EQ(Describe(TooWide(*engine::SceneObject::Find("HeaderpanelCanvas"), font)), "");
}
