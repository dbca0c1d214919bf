// With the language set to French, every label a player reads on the screens of a whole path is
// French: no text an English-only scene builder wrote is left.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_list.h"
#include "game/core/dynamic_localization_key.h"
#include "game/menus/landing_fixture.h"
#include "game/results/game_over.h"

namespace {

std::set<std::string> Values(const char* language) {
    std::ifstream in(std::string(OVERLANE_ASSET_DIR) + "/locales/" + language + ".json");
    std::set<std::string> values;
    const nlohmann::json table = nlohmann::json::parse(in);
    for (const auto& entry : table.items())
        if (entry.value().is_string()) values.insert(entry.value().get<std::string>());
    return values;
}

std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// Drawn texts with letters that no localised key writes and that are no French entry (names
// aside), and any English entry the French table does not share.
std::vector<std::string> EnglishLabels(const std::set<std::string>& names) {
    static const std::set<std::string> english = Values("en"), french = Values("fr");
    std::vector<std::string> found;
    engine::UIRenderList& list = engine::UIRenderList::Get();
    list.Build();
    for (const engine::UIDrawItem& item : list.items()) {
        if (!item.text) continue;
        const std::string text = list.textChars().substr(item.textLook.start, item.textLook.length);
        int letters = 0;
        for (char c : text) letters += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // A measure reads as its unit: "0.05 KM".
        std::string words;
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',' && (c != ' ' || !words.empty())) words += c;
        if (letters < 2 || french.count(text) || french.count(words) || names.count(text)) continue;
        const bool keyed = item.text->gameObject().GetComponent<game::DynamicLocalizationKey>() != nullptr;
        if (keyed && !english.count(text)) continue;
        found.push_back(PathOf(item.text->gameObject()) + " = \"" + text + "\"");
    }
    return found;
}

}  // namespace

// Every panel of a screen is built when the screen loads, so the draw list holds the labels of
// the panels off screen too.
TEST(FrenchScreens, EveryLabelOfTheLandingGarageRaceAndResultScreensIsFrench) {
    LandingFixture f([](engine::PrefsStore& s) { s.SetString("LANG", "fr"); });
    std::set<std::string> names = {"OVERLANE", f.gm().playerName};
    // The achievements' and cars' names are names.
    for (const std::string& n : f.gm().achievementsListArray) names.insert(n);
    auto check = [&](const char* screen) {
        for (const std::string& s : EnglishLabels(names)) ADD_FAILURE() << screen << ": " << s;
    };
    f.h.Seconds(1);
    check("landing");

    ASSERT_TRUE(f.h.Tap("Canvas/NextButtonPannelBG/Next_Button"));
    ASSERT_TRUE(f.InScene(game::kGarageScene));
    ASSERT_TRUE(f.h.RunUntil([] { return !engine::SceneObject::Find(game::kLoadingScreenPath); }));
    f.h.Seconds(2);
    for (const std::string& n : f.gm().carName) names.insert(n);
    check("garage");

    f.gm().userLastSelectedGameMode = game::GameModeId::Endless;
    f.gm().currentScene = game::SceneName::GameScene;
    f.h.runtime->LoadSceneImmediate(game::kRaceScenes[0]);
    f.h.Seconds(4);
    ASSERT_TRUE(f.h.Tap("GamePauseUI/Pause_Button"));
    f.h.Seconds(1);
    check("race, paused");
    ASSERT_TRUE(f.h.Tap("GamePauseBottomPanel/Continue_Button"));
    f.h.Seconds(4);
    f.gm().gameOver = true;
    game::GameOver::instance->Crashed();
    f.h.Seconds(4);
    check("result");

    // The labels follow a change of language at once.
    const engine::Text* home = engine::SceneObject::Find("GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button/Text")
                                   ->GetComponent<engine::Text>();
    EXPECT_EQ(home->text, "ACCUEIL");
    engine::Localization::Get().SetLocale("en");
    EXPECT_EQ(home->text, "HOME");
}
