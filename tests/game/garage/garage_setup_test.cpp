// What the garage does as it opens and in every frame: visit counting, the race music handed
// back to the landing music, the units switch and the back key.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/core/audio_object.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage_fixture.h"

using namespace game;

TEST_F(GarageTest, APlainEntryCountsAVisitAndAShortcutDoesNot) {
    Enter(0);
    EXPECT_EQ(GM().numberOfVisitinGarage, 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("NOVIG"), 1);
    // Raising this flag by hand makes the next garage load a shortcut entry, without a trip
    // through the landing scene.
    GM().landingSceneGameModeSelectionButtonInteracted = true;
    GM().currentScene = SceneName::Garage;
    engine::SceneObject::Find("LoadScene")->GetComponent<LoadSceneController>()->LoadLevel(kGarageScene);
    // The shortcut opens the mode step 0.2 s after the garage starts, and is used up.
    ASSERT_TRUE(h.RunUntil([this] { return !GM().landingSceneGameModeSelectionButtonInteracted; }, 5));
    // The count is still 1 from the plain entry, so the second load of the garage added nothing to
    // the stored value.
    EXPECT_EQ(engine::Prefs::Get().GetInt("NOVIG"), 1);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::ModePanel));
}

TEST_F(GarageTest, TheRaceMusicFadesOutAndStopsAsTheLandingMusicReturns) {
    Enter(0);
    engine::AudioSource& race = *SoundManager::instance->musicSource;
    race.clip = engine::Resources::Load<engine::AudioClip>("Sounds/BGM/DoWhatYaLike");
    race.volume = 1;
    race.Play();
    engine::AudioSource& landing = *AudioObject::instance->landingBGMusic;
    landing.SetEnabled(false);  // as a race leaves it
    // One frame is enough for the garage to switch the landing source back on, while the race
    // source still plays because it fades instead of being cut off.
    h.Frames(1);
    EXPECT_TRUE(landing.enabled());
    EXPECT_TRUE(race.isPlaying());
    h.Seconds(1.1f);
    EXPECT_FALSE(race.isPlaying());
    // The clip is dropped as well as stopped, so a finished fade leaves the race source empty.
    EXPECT_EQ(race.clip, nullptr);
    EXPECT_NEAR(landing.volume, 1, 1e-4f);
}

TEST_F(GarageTest, SwitchingUnitsRewritesTheCarsSpeedTextOnce) {
    Enter(0);
    ASSERT_TRUE(G().carSettings && G().carSettings->carSpeedMeshKey);
    DynamicLocalizationKey& speed = *G().carSettings->carSpeedMeshKey;
    struct Case { bool miles; const char* value; const char* key; };
    // Both cases describe the same speed: 220.0 km/h divided by 1.609 gives 136.7 mph. The number
    // and the localization key have to change together, or the text would pair a value with the
    // wrong unit.
    for (const Case& c : {Case{false, "220.0", "car_speed_kph"}, Case{true, "136.7", "car_speed_mph"}}) {
        GM().speedPercentage[0] = 50;
        GM().speedInMiles = c.miles;
        // The request is used up by the frame that rewrites the text, so each case has to raise it
        // again.
        GM().speedInMilesUpdateOnce = true;
        h.Frames(1);
        EXPECT_EQ(speed.stringValues, c.value);
        EXPECT_EQ(speed.stringRef.key(), c.key);
        EXPECT_FALSE(GM().speedInMilesUpdateOnce);
    }
}

TEST_F(GarageTest, TheBackKeyFirstClosesAPopUpAndOnlyThenStepsBack) {
    // With the onboarding stored as done, Next keeps the stored Endless mode; otherwise the first
    // Next would choose Challenge.
    h.store.SetInt("OnboardingForChallengeMode", 1);
    h.store.SetInt("ULSGM", Endless);
    Enter(0);
    Click(G().nextButton);
    ASSERT_EQ(G().backClickCount, int(GarageBackStep::ModePanel));
    // Only the flag is set and no panel is opened, so this checks the back key's handling of the
    // flag alone.
    GM().popUp = true;
    engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
    h.Frames(1);
    // The release gets a frame of its own so that the second injection counts as a new press.
    engine::Input::Get().InjectKey(engine::KeyCode::Escape, false);
    h.Frames(1);
    EXPECT_FALSE(GM().popUp);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::ModePanel));
    engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
    h.Frames(1);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::CarView));
}
