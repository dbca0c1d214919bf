// The developer helpers: formats, conditions, exceptions, the pause and console requests, and
// lines and rays in the render record for their duration.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/developer_console.h"
#include "engine/render/render_frame.h"
#include "game/core/debug_x.h"
#include "game/support/game_harness.h"

using game::DebugX;

// Checks the developer helpers from their visible results: the text Format returns, the lines
// written to stderr, the debug lines held in the current render frame, and the state of the
// developer console. The formatting test needs no game, while the drawing test boots one, since
// lines expire as its frames advance.
TEST(DebugX, FormatsFillNumberedArgumentsAndKeepTheRest) {
    const struct {
        const char* format;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"{0} km in {1} s", {"3", "40"}, "3 km in 40 s"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{2} missing", {"a"}, "{2} missing"},
        {"{x} {} {", {"a"}, "{x} {} {"},
        {"plain", {}, "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(DebugX::Format(c.format, c.args), c.out) << c.format;
}

TEST(DebugX, MessagesGoToTheLogOnlyWhenTheirConditionHolds) {
    GameHarness h;
    engine::Debug::SetLogEnabled(true);
    testing::internal::CaptureStderr();
    DebugX::Log("shown");
    DebugX::Log("hidden", false);
    DebugX::LogWarningFormat("{0} of {1}", 2, 5);
    // The false between the format and its arguments is the condition, so nothing is printed; the
    // 1 would have filled {0}.
    DebugX::LogErrorFormat(DebugX::Context{}, "skipped {0}", false, 1);
    DebugX::LogException(std::runtime_error("bad lap"));
    DebugX::LogException(std::runtime_error("quiet"), nullptr, false);
    DebugX::Assert(false, "asserts do nothing");
    DebugX::LogAssertionFormat("nor {0}", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    // The whole capture is compared, so this also proves that the hidden messages and both
    // assertion calls wrote nothing.
    EXPECT_EQ(err, "shown\nwarning: 2 of 5\nerror: exception: bad lap\n");
}

TEST(DebugX, LinesAndRaysAreDrawnForTheirDuration) {
    GameHarness h;
    h.Boot();
    h.Frames(1);
    DebugX::DrawLine({0, 0, 0}, {1, 2, 3}, {1, 0, 0, 1});
    DebugX::DrawRay({1, 1, 1}, {0, 0, 5}, {0, 1, 0, 1}, 0.5f, false);
    h.Frames(1);
    const auto& lines = engine::RenderFrame::Get().debugLines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].end.y, 2);
    EXPECT_TRUE(lines[0].depthTest);
    // A ray is stored as a line ending at origin plus direction: z is 1 + 5 = 6.
    EXPECT_EQ(lines[1].end.z, 6);
    EXPECT_FALSE(lines[1].depthTest);
    h.Frames(1);
    ASSERT_EQ(engine::RenderFrame::Get().debugLines.size(), 1u);  // the line lasted one frame
    // 0.6 s outlasts the ray's duration of 0.5 s, so the list must now be empty.
    h.Seconds(0.6f);
    EXPECT_TRUE(engine::RenderFrame::Get().debugLines.empty());

    DebugX::Break();
    DebugX::ClearDeveloperConsole();
    EXPECT_TRUE(engine::DeveloperConsole::Get().breakRequested());
    EXPECT_EQ(engine::DeveloperConsole::Get().clears(), 1);
}
