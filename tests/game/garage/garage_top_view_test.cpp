// What the garage camera shows over the car: the car's speed line under the header, and no
// part of the lobby's set.
#include "engine/render/camera.h"
#include "engine/render/render_frame.h"
#include "engine/render/text_mesh.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage_fixture.h"
#include "game/support/painted_ui.h"

using namespace game;

TEST_F(GarageTest, TheSpeedLineShowsUnderTheHeaderAndTheLobbyBoardStaysAway) {
    Enter(0);
    h.Seconds(3);
    const engine::RenderFrame& frame = engine::RenderFrame::Get();
    const engine::SceneObject& speed = G().carSettings->carSpeedMesh->gameObject();
    const engine::TextItem* drawn = nullptr;
    // The frame's texts are matched to the scene object by world position, which must be equal
    // exactly; the pointer stays null if the line was not drawn.
    for (const engine::TextItem& t : frame.texts)
        if (t.position == speed.transform().position()) drawn = &t;
    ASSERT_TRUE(drawn) << "the speed line is drawn";
    EXPECT_GT(drawn->color.a, 0.5f);
    const engine::Vector3 at = G().mainCamera->WorldToScreenPoint(drawn->position);
    const engine::Rect header = painted_ui::ScreenRect(*engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel"));
    // A positive z means the point lies in front of the camera; without that the screen position
    // would mean nothing.
    EXPECT_GT(at.z, 0);
    // Screen y grows upwards, so below the header means less than its yMin, here by more than 10.
    EXPECT_LT(at.y, header.yMin() - 10) << "below the header's bottom edge";
    for (const engine::TextItem& t : frame.texts)
        EXPECT_NE(std::string(frame.TextOf(t)), "LAST WEEK'S TOP 3");
}
