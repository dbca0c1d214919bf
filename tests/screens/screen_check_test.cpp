// The screen check on small made-up screens: each fault it looks for, planted once, is found,
// and the same screen without it passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/screen_check.h"

namespace {

using namespace engine;

// With a constant pixel size the numbers given to the helpers below can be read as screen pixels.
SceneObject& MakeCanvas(const char* name) {
    SceneObject& o = CreateUIObject(name);
    o.AddComponent<CanvasScaler>().uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    o.AddComponent<Canvas>();
    return o;
}
// Placed by its lower-left corner in screen pixels.
SceneObject& MakeRect(const char* name, SceneObject& parent, Rect r) {
    SceneObject& o = CreateUIObject(name, &parent.transform());
    // CreateUIObject has to supply a RectTransform, as the result is used without a check. With
    // both anchors and the pivot at the parent's lower-left corner, the anchored position is
    // simply the offset from that corner.
    RectTransform& rt = *GetRectTransform(o);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition({r.x, r.y});
    return o;
}
Text& MakeText(const char* name, SceneObject& parent, Rect r, const char* text) {
    Text& t = MakeRect(name, parent, r).AddComponent<Text>();
    t.text = text;
    t.fontSize = 24;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}
// The Image is needed on the same object as the Button: it is the drawn graphic through which
// CheckScreen finds the control.
Button& MakeButton(const char* name, SceneObject& parent, Rect r) {
    SceneObject& o = MakeRect(name, parent, r);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
}

class ScreenCheck : public ::testing::Test {
protected:
    // rt is a member and so already exists when this body runs. The table test below keeps the
    // same order, runtime first and then resolution.
    ScreenCheck() { Screen::Get().SetResolution(1280, 720); }

    // Steps one frame before looking, so changes a test has just made to the scene are in the
    // record being checked.
    std::vector<std::string> Checks(bool french = false) {
        rt.Step(1.0f / 60);
        std::vector<std::string> found;
        for (const ScreenFault& f : CheckScreen({french, {}})) found.push_back(f.check + ": " + f.what);
        return found;
    }
    // The check's name must stand at the very start, and the colon keeps one name from matching a
    // longer one that begins with it.
    static bool Has(const std::vector<std::string>& found, const std::string& check) {
        return std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.rfind(check + ":", 0) == 0; });
    }

    EngineRuntime rt;
};

TEST_F(ScreenCheck, AScreenWithoutFaultsPasses) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, {100, 100, 300, 80});
    // The label's rectangle counts from the button's corner, so it fills the button. A control's
    // own label must not be reported as covering it.
    MakeText("Label", *SceneObject::Find("Canvas/Play"), {0, 0, 300, 80}, "PLAY");
    MakeText("Title", canvas, {100, 400, 600, 60}, "THIS WEEK");
    MakeButton("Back", canvas, {500, 100, 200, 80});
    EXPECT_EQ(Checks(), std::vector<std::string>{});
}

// Not on the fixture, because every case builds a runtime of its own in the loop and starts from
// an empty scene. A case passes if its fault is among those found; further faults are not looked
// at.
TEST(ScreenCheckFaults, EachPlantedFaultIsFound) {
    const struct {
        const char* check;
        std::function<void(SceneObject& canvas)> plant;
    } cases[] = {
        {"text-outside-rect", [](SceneObject& c) { MakeText("Long", c, {100, 400, 80, 30}, "A LABEL FAR TOO LONG"); }},
        {"texts-overlap",
         [](SceneObject& c) {
             // The same words shifted by 10 and 5 pixels, so the glyphs surely run into each
             // other.
             MakeText("One", c, {100, 400, 400, 60}, "THIS WEEK");
             MakeText("Two", c, {110, 405, 400, 60}, "THIS WEEK");
         }},
        {"texts-overlap",  // a panel short of opaque lets the text under it read through
         [](SceneObject& c) {
             MakeText("Under", c, {100, 400, 400, 60}, "THIS WEEK");
             MakeRect("Panel", c, {50, 350, 500, 200}).AddComponent<Image>().color = {0.1f, 0.2f, 0.3f, 0.9f};
             MakeText("Over", c, {110, 405, 400, 60}, "THIS WEEK");
         }},
        {"texts-overlap",  // the same with the panel's 90 % in its picture, drawn untinted
         [](SceneObject& c) {
             MakeText("Under", c, {100, 400, 400, 60}, "THIS WEEK");
             auto sprite = std::make_shared<Sprite>();
             // Every pixel gets an alpha of 0.9, which is stored below 255. The image's own colour
             // is left alone, so only the scan of the sprite's pixels can tell that the panel is
             // not opaque.
             sprite->texture = std::make_shared<Texture2D>(8, 8);
             sprite->texture->Fill({0.1f, 0.2f, 0.3f, 0.9f});
             sprite->rect = {0, 0, 8, 8};
             MakeRect("Panel", c, {50, 350, 500, 200}).AddComponent<Image>().sprite = sprite;
             MakeText("Over", c, {110, 405, 400, 60}, "THIS WEEK");
         }},
        {"control-covered",
         [](SceneObject& c) {
             // The centre of the first button is (200, 140), and the second spans 150 to 350 by
             // 110 to 190 and is drawn later.
             MakeButton("Under", c, {100, 100, 200, 80});
             MakeButton("Over", c, {150, 110, 200, 80});
         }},
        {"control-covered",  // centre free, but most of it under two others
         [](SceneObject& c) {
             // The centre at y 200 lies in the gap between 190 and 210 that the other two leave.
             // Of the sampled rows 120, 160, 200, 240 and 280 only the middle one is free, so 20
             // of 25 points are hidden.
             MakeButton("Star", c, {100, 100, 200, 200});
             MakeButton("Upper", c, {80, 210, 260, 100});
             MakeButton("Lower", c, {80, 90, 260, 100});
         }},
        {"control-off-screen", [](SceneObject& c) { MakeButton("Cut", c, {1200, 100, 200, 80}); }},
        {"panel-not-drawn",
         [](SceneObject&) {
             // A culling mask of 0 selects no layer, so the canvas tied to this camera is active
             // but not drawn.
             Camera& camera = SceneObject::Create("FX_Camera").AddComponent<Camera>();
             camera.cullingMask = 0;
             SceneObject& fx = MakeCanvas("FX_Canvas");
             fx.GetComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
             fx.GetComponent<Canvas>()->worldCamera = &camera;
             MakeRect("Panel", fx, {100, 100, 400, 300}).AddComponent<Image>();
         }},
    };
    for (const auto& c : cases) {
        EngineRuntime runtime;
        Screen::Get().SetResolution(1280, 720);
        c.plant(MakeCanvas("Canvas"));
        runtime.Step(1.0f / 60);
        std::vector<std::string> found;
        for (const ScreenFault& f : CheckScreen({})) found.push_back(f.check + ": " + f.what);
        EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                [&](const std::string& f) { return f.rfind(std::string(c.check) + ":", 0) == 0; }))
            << c.check << " not found";
    }
}

TEST_F(ScreenCheck, APopUpsBackdropKeepsWhatLiesUnderItOutOfTheCheck) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // The backdrop belongs to no control and fills the screen, so this button is passed over
    // although it is covered. "Ok" is added after the backdrop and is still checked.
    MakeButton("Under", canvas, {100, 100, 200, 80});
    Image& backdrop = MakeRect("Backdrop", canvas, {0, 0, 1280, 720}).AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0.9f};
    MakeButton("Ok", canvas, {500, 300, 200, 80});
    EXPECT_EQ(Checks(), std::vector<std::string>{});
    // The pop-up's opaque card hides the texts under it, so they do not clash with the pop-up's.
    MakeText("Behind", canvas, {500, 500, 300, 60}, "THIS WEEK");
    // Index 1 puts the text right after "Under" and so beneath the backdrop. Left at the end, it
    // would be drawn over the pop-up's layers.
    canvas.transform().Find("Behind")->SetSiblingIndex(1);
    // The card spans 450 to 850 by 450 to 650, which contains the whole rectangle of the text
    // behind it, and it is drawn between the two texts.
    Image& card = MakeRect("Card", canvas, {450, 450, 400, 200}).AddComponent<Image>();
    MakeText("Front", canvas, {505, 505, 300, 60}, "THIS WEEK");
    EXPECT_EQ(Checks(), std::vector<std::string>{});
    card.color = {1, 1, 1, 0.9f};  // a dimmer and a card short of opaque: one layer reads through
    EXPECT_TRUE(Has(Checks(), "texts-overlap"));
    card.color = {1, 1, 1, 0};  // the dimmer alone
    EXPECT_TRUE(Has(Checks(), "texts-overlap"));
}

// Relies on the locale files: "THIS WEEK" must be the English text of an entry whose French
// differs.
TEST_F(ScreenCheck, AFrenchScreenShowsNoEnglishLabel) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Text& label = MakeText("Title", canvas, {100, 400, 600, 60}, "THIS WEEK");
    // Has no letters, so it must pass on a French screen too.
    MakeText("Number", canvas, {100, 200, 600, 60}, "10,000");
    EXPECT_TRUE(Has(Checks(true), "english-label"));
    EXPECT_FALSE(Has(Checks(false), "english-label"));
    label.text = "CETTE SEMAINE";
    EXPECT_EQ(Checks(true), std::vector<std::string>{});
}

// 3D texts a camera draws: two over each other clash, apart or under an opaque panel they pass.
TEST_F(ScreenCheck, ThreeDTextsOverEachOtherClash) {
    SceneObject::Create("Main Camera").AddComponent<Camera>();
    auto text = [](const char* name, Vector3 at, const char* chars) -> TextMesh& {
        TextMesh& t = SceneObject::Create(name).AddComponent<TextMesh>();
        t.transform().SetPosition(at);
        t.anchor = TextMesh::Anchor::MiddleCenter;
        t.characterSize = 0.05f;
        t.fontSize = 40;
        t.text = chars;
        return t;
    };
    TextMesh& tag = text("Tag", {0, 0, 10}, "RACER");
    // Ten units further away but on the same line of sight, so the two overlap on screen though
    // they are apart in the world.
    text("Board", {0, 0, 20}, "THIS WEEK");
    EXPECT_TRUE(Has(Checks(), "world-texts-overlap"));
    tag.transform().SetPosition({0, 1, 10});
    EXPECT_EQ(Checks(), std::vector<std::string>{});
    tag.transform().SetPosition({0, 0, 10});
    // Centred on (640, 360), the middle of the 1280 by 720 screen, where the two texts meet again.
    MakeRect("Panel", MakeCanvas("Canvas"), {440, 260, 400, 200}).AddComponent<Image>();
    EXPECT_EQ(Checks(), std::vector<std::string>{});
}

}  // namespace
