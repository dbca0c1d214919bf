// Each race scene brings its own sky: a day gradient, at MountainNight a navy sky with stars;
// the race's lighting preset tints it, and only Green and City turn it and set its exposure.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/driving/race_fixture.h"

using namespace game;

TEST(SceneSky, TheNightLocationHasANavySkyWithStarsAndThePresetTintsEachSky) {
    struct Case {
        int location;
        bool night;
        bool turnsAndExposes;
    };
    for (const Case c : {Case{Green, false, true}, Case{City, false, true}, Case{MountainDay, false, false},
                         Case{MountainNight, true, false}, Case{Snow, false, false}}) {
        // The preset is drawn at random for each race: a few seeds meet more than one.
        for (uint64_t seed : {1, 2, 3}) {
            GameHarness::Options options;
            options.seed = seed;
            RaceFixture f(options);
            f.Enter(0, {}, c.location);
            SCOPED_TRACE(std::string(kRaceScenes[size_t(c.location)]) + " preset " +
                         std::to_string(f.gm().environmentRandomType));
            f.Seconds(0.5f);
            const auto& sky = engine::RenderSettings::Get().skybox;
            ASSERT_TRUE(sky);
            EXPECT_EQ(sky->GetColor("_Tint"), f.gm().skyboxColor);
            EXPECT_EQ(sky->HasProperty("_Stars"), c.night);
            if (c.night) {
                const engine::Color navy = sky->GetColor("_ZenithColor");
                EXPECT_NEAR(navy.r, 0x0B / 255.0f, 1e-4f);
                EXPECT_NEAR(navy.g, 0x10 / 255.0f, 1e-4f);
                EXPECT_NEAR(navy.b, 0x26 / 255.0f, 1e-4f);
            }
            EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), c.turnsAndExposes ? f.gm().skyboxRotation : 0);
            EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), c.turnsAndExposes ? f.gm().skyboxExposure : 1);
        }
    }
}
