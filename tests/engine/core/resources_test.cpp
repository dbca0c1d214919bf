/*
 * Exercises how resource folders are listed, loaded and sorted. The folder tests start an
 * EngineRuntime, fill the registry through Resources::Get() with templates, assets, generators or
 * declared names, then read it back through static Resources calls. Results are compared as
 * ordered lists, so a missing, repeated or misplaced entry fails alike. NaturalLess is checked by
 * itself first because the folder tests expect its order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/natural_order.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"

using namespace engine;

namespace {

struct Picture : Asset {
    bool generated = false;
};

// Keeps the order of the input, so comparing the result also checks how the folder was sorted.
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<Picture>>& pictures) {
    std::vector<std::string> names;
    for (const auto& p : pictures) names.push_back(p->name);
    return names;
}

}  // namespace

TEST(NaturalOrder, NumbersCompareByValue) {
    struct Case {
        const char* less;
        const char* more;
    };
    // Digit runs compare by value first: Set1 comes before Set002 because 1 < 2. With equal values
    // the run with more leading zeros goes first, so Set01 precedes Set1, and a name that is a
    // prefix of another precedes it.
    const Case cases[] = {
        {"Set2", "Set10"},  {"Set9", "Set10"},   {"Set0", "Set1"},     {"Set", "Set0"},
        {"Set10a", "Set10b"}, {"x2y3", "x2y10"}, {"Road", "Set0"},     {"Set1", "Set1_Tunnel"},
        {"Set01", "Set1"},  {"Set1", "Set002"},  {"Set99", "Set100"},  {"a/Set3", "a/Set20"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NaturalLess(c.less, c.more)) << c.less << " < " << c.more;
        EXPECT_FALSE(NaturalLess(c.more, c.less)) << c.more << " !< " << c.less;
    }
    EXPECT_FALSE(NaturalLess("Set7", "Set7"));
}

TEST(ResourceFolders, TemplatesOfAFolderComeInNaturalOrder) {
    EngineRuntime rt;
    Resources& resources = Resources::Get();
    // Registered in an order that is neither natural nor plain.
    for (int n : {10, 2, 0, 19, 1, 11, 9})
        resources.RegisterTemplate("Locations/City_Highway/Set" + std::to_string(n), Template{"", [](SceneObject&) {}});
    // Its path starts with the same text but names another folder; a plain prefix match would let
    // Set5 slip into the list.
    resources.RegisterTemplate("Locations/City_HighwayOld/Set5", Template{"", [](SceneObject&) {}});

    std::vector<std::string> names;
    for (const Template* t : Resources::LoadAllTemplates("Locations/City_Highway")) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Set0", "Set1", "Set2", "Set9", "Set10", "Set11", "Set19"}));
    // A trailing slash means the same folder, and this call gives whole paths where the templates
    // above carry only their last part as name.
    EXPECT_EQ(Resources::TemplatePathsUnder("Locations/City_Highway/").front(), "Locations/City_Highway/Set0");
}

TEST(ResourceFolders, LoadingADeclaredFolderAlsoReturnsGeneratedEntries) {
    EngineRuntime rt;
    Resources& resources = Resources::Get();
    resources.RegisterGenerator("ProfileLogo/", [](const std::string&) {
        // No name is set here or on the stored picture, so the names compared below have to come
        // from the registry.
        auto p = std::make_shared<Picture>();
        p->generated = true;
        return p;
    });
    auto stored = std::make_shared<Picture>();
    resources.RegisterAsset("ProfileLogo/3", stored);
    // Entry 3 is both declared and stored: it must appear once, as the stored object, while 0, 2
    // and 10 have to come from the generator.
    resources.DeclareFolder("ProfileLogo", {"10", "2", "3", "0"});
    resources.RegisterAsset("ProfileLogos/1", std::make_shared<Picture>());  // a sibling folder

    auto pictures = Resources::LoadAll<Picture>("ProfileLogo");
    EXPECT_EQ(NamesOf(pictures), (std::vector<std::string>{"0", "2", "3", "10"}));
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[2], stored);
    EXPECT_TRUE(pictures[0]->generated);
    EXPECT_TRUE(pictures[3]->generated);
    // The generated ones are the same objects a single load returns.
    EXPECT_EQ(Resources::Load<Picture>("ProfileLogo/10"), pictures[3]);
    // Comparing shared pointers compares identity, so a second load that built equal but new
    // pictures would fail.
    EXPECT_EQ(Resources::LoadAll<Picture>("ProfileLogo"), pictures);
}

TEST(ResourceFolders, DeclaredEntriesWithoutAnyMakerAreLeftOut) {
    EngineRuntime rt;
    Resources& resources = Resources::Get();
    // Horn1 has only its declaration, with neither an asset nor a generator to supply an object.
    resources.DeclareFolder("Sounds/Horns", {"Horn1", "Horn2"});
    resources.RegisterAsset("Sounds/Horns/Horn2", std::make_shared<Picture>());
    EXPECT_EQ(NamesOf(Resources::LoadAll<Picture>("Sounds/Horns")), (std::vector<std::string>{"Horn2"}));
}

TEST(ResourceFolders, AFolderListsItsTemplatesAssetsAndDeclaredNamesOnce) {
    EngineRuntime rt;
    Resources& resources = Resources::Get();
    resources.RegisterTemplate("UIElements/Row12", Template{"", [](SceneObject&) {}});
    resources.RegisterAsset("UIElements/Row3", std::make_shared<Picture>());
    // Both spellings of the folder add to one listing. Row3 is declared and registered, Row1
    // declared twice, yet each shows once; text order would put Row12 before Row3.
    resources.DeclareFolder("UIElements/", {"Row3", "Row1"});
    resources.DeclareFolder("UIElements", {"Row1"});
    EXPECT_EQ(Resources::FolderEntries("UIElements"),
              (std::vector<std::string>{"UIElements/Row1", "UIElements/Row3", "UIElements/Row12"}));
}
