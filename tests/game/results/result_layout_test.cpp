// The challenge result's rows stand clear of each other on screen, and its NEXT tile is labelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_list.h"
#include "game/results/result_fixture.h"

using namespace game;

namespace {

// Where the object's own graphic is drawn, or an empty rectangle.
engine::Rect Drawn(const std::string& path) {
    // An object that does not exist gives the same empty rectangle as one that draws nothing, so
    // callers test the width before they trust the position.
    engine::SceneObject* o = engine::SceneObject::Find(path);
    if (!o) return {};
    engine::UIRenderList& list = engine::UIRenderList::Get();
    // The list is built again on each call, so the rectangle belongs to the layout as it stands
    // now and not to an earlier call's.
    list.Build();
    for (const engine::UIDrawItem& item : list.items())
        if (&item.graphic->gameObject() == o) return item.rect;
    return {};
}

// The comparisons are strict, so rows that only share an edge do not overlap: 0..10 and 10..20 are
// clear of each other.
bool Overlap(engine::Rect a, engine::Rect b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

TEST(ResultLayout, TheChallengeRowsStandClearOfEachOtherWonOrLost) {
    const std::string panel = "GameOver_FX_Canvas/GameOver/ResultPanel/";
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        ResultFixture f;
        f.Enter(Challenge, Green);
        f.Race(1, 0, 0, 100, 250);
        if (won) f.screen().MissionCompleted();
        else f.screen().MissionFailed();
        f.Seconds(6);
        const engine::Rect line = Drawn(panel + "MissionLine_Holder/MissionLine");
        // This line must be drawn in both outcomes; with an empty rectangle here the comparisons
        // below would prove nothing.
        ASSERT_GT(line.width, 0);
        for (const char* row : {"ChaseStatus_Text", "Score_Caption", "Score_Text", "ChallengeSummary_Text",
                                "MissionProgressPanel/DistanceLine_Holder/DistanceLine"}) {
            const engine::Rect other = Drawn(panel + row);
            // Not each row has to be drawn in both outcomes, so one that is missing or hidden is
            // skipped and does not fail the test.
            if (other.width > 0) {
                EXPECT_FALSE(Overlap(line, other)) << row << " " << line.yMin() << ".." << line.yMax() << " vs " << other.yMin() << ".." << other.yMax();
            }
        }
        if (won) {
            const auto* next = engine::SceneObject::Find("GameOver_FX_Canvas/GameOver/BottomPanel/Next_Button/Text");
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->GetComponent<engine::Text>()->text, "NEXT");
        }
    }
}
