// The mode picker in the real garage: what each card stores and where Next then leads, the
// locked cards and their purchase, the road direction and its XP threshold.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/controller.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/sound_manager.h"
#include "game/garage/garage.h"
#include "game/garage/garage_fixture.h"
#include "game/menus/landing_fixture.h"
#include "game/modes/game_mode.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// Boots through the landing menu into the real garage, so a test starts with the mode picker
// already in the scene. The optional seed goes on to the landing fixture, and tests use it to
// write preferences such as locks and tips seen.
struct GarageFixture : LandingFixture {
    explicit GarageFixture(const std::function<void(engine::PrefsStore&)>& seed = {}) : LandingFixture(seed) {
        menu().NextButton();
        // All three conditions must hold: the garage scene is active, the loader has finished
        // switching, and the picker object can be found. The accessors below dereference the
        // picker and the garage instance without a check, so they rely on this wait.
        h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == kGarageScene && !LandingFixture::Loader().switching() &&
                   SceneObject::Find("FX_Canvas/GameModeUI");
        });
        h.Frames(2);
    }
    GameMode& picker() { return *SceneObject::Find("FX_Canvas/GameModeUI")->GetComponent<GameMode>(); }
    Garage& garage() { return *Garage::instance; }
    // The fallback of -99 tells a key that was never written from a stored 0, which is a real
    // value here: mode 0, unlocked, or one-way.
    int StoredInt(const char* key) { return engine::Prefs::Get().GetInt(key, -99); }
};

}  // namespace

TEST(GameModePicker, EachCardStoresItsModeAndSetsWhereNextAndBackLead) {
    struct Case {
        const char* name;
        void (GameMode::*tap)();
        int mode, next, back;  // back -1: left as the garage set it
    };
    // Chase and time trial are not in this table because they start locked; the locked-card and
    // purchase tests cover them.
    const Case cases[] = {
        {"challenge", &GameMode::CareerButtonAction, 0, 3, 2},
        {"endless", &GameMode::EndlessButtonAction, 1, 1, -1},
        {"free ride", &GameMode::FreeRideButtonAction, 4, 1, -1},
        {"career race", &GameMode::CareerRaceButtonAction, 5, 5, 2},
    };
    // One garage serves all four rows, so each pass resets the two step counters instead of
    // inheriting what the previous card left there.
    GarageFixture f;
    for (const Case& c : cases) {
        // 7 is a marker that no row expects as a back step. A card with back -1 must leave it at
        // 7, while challenge and career race must overwrite it with 2.
        f.garage().backClickCount = 7;
        f.garage().nextClickCount = 0;
        (f.picker().*c.tap)();
        EXPECT_EQ(f.gm().userLastSelectedGameMode, c.mode) << c.name;
        EXPECT_EQ(f.StoredInt("ULSGM"), c.mode) << c.name;
        EXPECT_EQ(f.garage().nextClickCount, c.next) << c.name;
        EXPECT_EQ(f.garage().backClickCount, c.back < 0 ? 7 : c.back) << c.name;
    }
}

TEST(GameModePicker, TheSelectedCardGrowsAndTheOthersShrinkBack) {
    GarageFixture f;
    GameMode& picker = f.picker();
    picker.CareerRaceButtonAction();
    // Lets the career race card finish growing first, so the next tap has to shrink it again and
    // the check does not pass on a card that never changed size.
    f.h.Seconds(0.6f);
    picker.EndlessButtonAction();
    f.h.Seconds(0.6f);
    for (int mode = 0; mode < 7; ++mode)
        EXPECT_NEAR(picker.cards[size_t(mode)].transform->localScale().x, mode == 1 ? 1.1f : 1.0f, 1e-3f) << mode;
    // The selected card is drawn over the others, its label group over it.
    engine::Transform& content = *picker.cards[1].transform->parent();
    // Later siblings draw on top, so the label group must be the last child and the selected card
    // the one just before it.
    EXPECT_EQ(content.GetChild(content.childCount() - 1), picker.textGroup_Transform.get());
    EXPECT_EQ(content.GetChild(content.childCount() - 2), static_cast<engine::Transform*>(picker.cards[1].transform.get()));
}

TEST(GameModePicker, ALockedChaseCardStillStoresTheModeAndShowsItsPrice) {
    GarageFixture f;
    GameMode& picker = f.picker();
    ASSERT_EQ(f.gm().gameModeLocked[2], 1);
    picker.ChaseButtonAction();
    // The lock does not stop the selection: mode 2 is stored and Next gets its step just as for an
    // open card. What differs is the price strip, checked below.
    EXPECT_EQ(f.StoredInt("ULSGM"), 2);
    EXPECT_EQ(f.garage().nextClickCount, 1);
    f.h.Frames(1);
    EXPECT_EQ(picker.lockStrips[0].price_TextKey->CharacSelectionName->text, "Unlock 99,000");
    // The strip slides in after the card's refusal shake of 0.5 s.
    f.h.Seconds(0.45f);
    // Only about 0.45 s have passed, less than the 0.5 s shake, so the strip must still be at its
    // resting height of 0. The further 0.6 s take the total past 1 s, enough for the slide to end
    // at 35.
    EXPECT_FLOAT_EQ(picker.lockStrips[0].strip->anchoredPosition().y, 0);
    f.h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(picker.lockStrips[0].strip->anchoredPosition().y, 35);
    EXPECT_FLOAT_EQ(picker.lockStrips[0].button->anchoredPosition().y, 0);
    // Every road row is away and the frame stays dark.
    for (const auto& row : picker.wayRows) EXPECT_FLOAT_EQ(row.row->anchoredPosition().y, -130);
    EXPECT_NEAR(picker.selectionStroke_Image[2]->color.a, 0, 1e-3f);
}

TEST(GameModePicker, BuyingWithExactlyThePriceLeavesNoCashAndOpensTheMode) {
    struct Case {
        const char* name;
        void (GameMode::*buy)();
        int mode;
        const char* lockKey;
        const char* trialKey;
        int price;
    };
    // The two keys are numbered differently: the lock key carries the mode number (2 and 3), while
    // the trial key counts the purchasable modes from 0. Chase therefore pairs LockStatus2 with
    // TrialStatus0.
    const Case cases[] = {
        {"chase", &GameMode::ChaseModeBuyButtonAction, 2, "GameModeLockStatus2", "GameModeTrialStatus0", 99000},
        {"time trial", &GameMode::TimeTrialBuyButtonAction, 3, "GameModeLockStatus3", "GameModeTrialStatus1", 49000},
    };
    for (const Case& c : cases) {
        // A fresh garage for each mode, so the second purchase starts from a locked card and an
        // unspent balance.
        GarageFixture f;
        // One coin short, for example 98,999 for chase. The refusal must change neither the coins
        // nor the lock, and must not even create the lock key, which is why HasKey is asked rather
        // than the stored value.
        f.gm().userCoins = c.price - 1;
        (f.picker().*c.buy)();
        EXPECT_EQ(f.gm().userCoins, c.price - 1) << c.name;
        EXPECT_EQ(f.gm().gameModeLocked[size_t(c.mode)], 1) << c.name;
        EXPECT_FALSE(engine::Prefs::Get().HasKey(c.lockKey)) << c.name;

        // The exact price must be enough, so the comparison has to include equality: 99,000 minus
        // 99,000 leaves 0, both in memory and in the preferences.
        f.gm().userCoins = c.price;
        (f.picker().*c.buy)();
        EXPECT_EQ(f.gm().userCoins, 0) << c.name;
        EXPECT_EQ(f.StoredInt("userCoins"), 0) << c.name;
        EXPECT_EQ(f.gm().gameModeLocked[size_t(c.mode)], 0) << c.name;
        EXPECT_EQ(f.StoredInt(c.lockKey), 0) << c.name;
        EXPECT_EQ(f.StoredInt(c.trialKey), 1) << c.name;
        EXPECT_EQ(f.StoredInt("ULSGM"), c.mode) << c.name;
        // Lock strips exist only for the purchasable modes, so mode 2 maps to strip 0 and mode 3
        // to strip 1.
        EXPECT_FALSE(f.picker().lockStrips[c.mode == 2 ? 0 : 1].lockIcon->activeSelf()) << c.name;
    }
}

using GameModePurchase = GarageTest;

TEST_F(GameModePurchase, BuyingChaseWithTapsPlaysBothUnlockBurstsOnTheEffectsCanvas) {
    Enter(150000);
    h.Seconds(2);
    // Next onto the mode panel (its first visit's challenge tip dismissed), the locked chase
    // card, then the buy button of the strip that slid in.
    TapAt(h, G().nextButton->gameObject());
    h.Seconds(0.5f);
    const char* tip = "GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/"
                      "OnboardingInstructionForChallengeMode_GotitButton";
    if (Shown(tip)) {
        TapPath(h, tip);
        h.Seconds(0.3f);
    }
    const char* bursts[2] = {"FX_Canvas/GameLocationUnlockOverFlow_Particles02",
                             "FX_Canvas/GameLocationUnlockBlow_Particles01"};
    // Neither burst can be found before the purchase, so finding them afterwards shows that the
    // purchase brought them in.
    for (const char* path : bursts) EXPECT_FALSE(SceneObject::Find(path)) << path;
    GameMode& picker = *G().gameMode;
    TapAt(h, picker.cards[Chase].button->gameObject());
    // The buy button arrives with the strip, after the 0.5 s shake and the slide. A tap made
    // sooner could miss it.
    h.Seconds(1.2f);
    TapAt(h, picker.lockStrips[0].buy_Button->gameObject());
    // Stops here if the purchase failed, since the burst checks would then only report a
    // consequence of it.
    ASSERT_EQ(GM().gameModeLocked[Chase], 0);
    const engine::Vector3 at[2] = {{0, 522, 20}, {-765, -344, -8}};
    for (int i = 0; i < 2; ++i) {
        SceneObject* burst = SceneObject::Find(bursts[i]);
        ASSERT_TRUE(burst) << bursts[i];
        EXPECT_TRUE(burst->GetComponent<engine::ParticleSystem>()->IsAlive()) << bursts[i];
        EXPECT_FLOAT_EQ(burst->transform().localPosition().x, at[i].x) << bursts[i];
        EXPECT_FLOAT_EQ(burst->transform().localPosition().y, at[i].y) << bursts[i];
    }
}

TEST(GameModePicker, TwoWayOpensAtTheXpThresholdForEveryRoadMode) {
    GarageFixture f;
    GameMode& picker = f.picker();
    f.gm().twoWayEndlessTappedAfter5ExpLevel = true;  // no voice line in this test
    // Indexed by mode, so entry 0 is only padding: the loop starts at 1.
    const char* keys[5] = {"", "LSWOT1", "LSWOT2", "LSWOT3", "LSWOT4"};
    for (int mode = 1; mode <= 4; ++mode) {
        // Each mode starts from one-way, so the refused tap at level 2 can be seen to leave the
        // direction, the remembered choice and the stored key at one-way. Level 3 is the first
        // that lets the same tap through.
        picker.OneWayButtonAction(mode);
        CONTROLLER::Get().userCurrentXpLevelProgress = 2;
        picker.TwoWayButtonAction(mode);
        EXPECT_TRUE(f.gm().oneWay) << mode;
        EXPECT_EQ(f.gm().lastSelectedWay[size_t(mode)], 0) << mode;
        EXPECT_EQ(f.StoredInt(keys[mode]), 0) << mode;
        CONTROLLER::Get().userCurrentXpLevelProgress = 3;
        picker.TwoWayButtonAction(mode);
        EXPECT_FALSE(f.gm().oneWay) << mode;
        EXPECT_EQ(f.gm().lastSelectedWay[size_t(mode)], 1) << mode;
        EXPECT_EQ(f.StoredInt(keys[mode]), 1) << mode;
        // Road rows are numbered from 0 while road modes start at 1, so free ride, mode 4, uses
        // row 3.
        EXPECT_TRUE(picker.wayRows[size_t(mode - 1)].twoWayActive->activeSelf()) << mode;
        EXPECT_FALSE(picker.wayRows[size_t(mode - 1)].oneWayActive->activeSelf()) << mode;
    }
}

TEST(GameModePicker, FreeRideAlwaysOpensOnOneWayAndEndlessRestoresItsTwoWay) {
    GarageFixture f;
    GameMode& picker = f.picker();
    CONTROLLER::Get().userCurrentXpLevelProgress = 5;
    picker.TwoWayButtonAction(FreeRide);
    picker.TwoWayButtonAction(Endless);
    // Free ride must really be stored as two-way first; otherwise the 0 expected after its card is
    // tapped would prove nothing.
    ASSERT_EQ(f.StoredInt("LSWOT4"), 1);
    picker.FreeRideButtonAction();
    EXPECT_EQ(f.StoredInt("LSWOT4"), 0);
    EXPECT_TRUE(f.gm().oneWay);
    picker.EndlessButtonAction();
    // The free ride card has just set the shared direction to one-way, so a two-way result here
    // can only come from endless's own remembered choice.
    EXPECT_FALSE(f.gm().oneWay);
    EXPECT_EQ(f.StoredInt("LSWOT1"), 1);
}

TEST(GameModePicker, TheFirstTwoWayAfterLaunchWarnsByVoiceAndLaterOnesOnlyClick) {
    GarageFixture f;
    GameMode& picker = f.picker();
    CONTROLLER::Get().userCurrentXpLevelProgress = 3;
    engine::AudioSource& voice = *SoundManager::instance->onBoardingVoiceOverAudioSource;
    const auto warning = engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/General/BewareOfOppositeSiders");
    picker.TwoWayButtonAction(Endless);
    EXPECT_EQ(voice.clip, warning);
    EXPECT_TRUE(voice.isPlaying());
    voice.Stop();
    // Clearing the clip makes the second tap observable: had it asked for the warning again, the
    // clip would no longer be null. The second tap uses another mode, so the warning is shown to
    // be once for all modes, not once per mode.
    voice.clip = nullptr;
    picker.TwoWayButtonAction(Chase);
    EXPECT_EQ(voice.clip, nullptr);
}

TEST(GameModePicker, AMultiplayerConfigurationSelectsTheCardUnlessTheServerIsClosed) {
    struct Case {
        bool maintenance, forcedUpdate, selects;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        GarageFixture f;
        // Starts from endless, mode 1 with next step 1, so a refused selection is recognised by
        // both values staying 1, while an accepted one turns both into 6.
        f.picker().EndlessButtonAction();
        f.garage().nextClickCount = 1;
        f.gm().multiplayerMaintenance = c.maintenance;
        f.gm().forcedUpdate = c.forcedUpdate;
        f.picker().SelectMultiplayer();
        EXPECT_EQ(f.gm().userLastSelectedGameMode, c.selects ? 6 : 1);
        EXPECT_EQ(f.garage().nextClickCount, c.selects ? 6 : 1);
    }
}

// The chase card moves the endless, chase and time-trial rows over 0.6 s; the free-ride row
// keeps the usual 0.4 s.
TEST(GameModePicker, TheChaseCardMovesTheFreeRideRowAtTheUsualPace) {
    // A returning player who bought both cards: past the first-run guide and the mode panel's tip.
    GarageFixture f([](engine::PrefsStore& s) {
        LandingFixture::PastTheGuide(s);
        s.SetInt("OnboardingForChallengeMode", 1);
        // A stored 0 means unlocked. Chase and time trial must be open here, because a locked card
        // hides the road rows and shows its price strip instead.
        s.SetInt("GameModeLockStatus2", 0);
        s.SetInt("GameModeLockStatus3", 0);
    });
    GameMode& picker = f.picker();
    f.h.Seconds(2.5f);
    ASSERT_TRUE(f.h.Tap("Canvas/NextBUttonPanelBG/NextButton"));
    f.h.Seconds(1.5f);
    ASSERT_TRUE(f.h.Tap("freeRide_Button"));
    f.h.Seconds(1);
    // The row must be fully shown before chase is tapped, or finding it hidden later would say
    // nothing about its speed.
    ASSERT_FLOAT_EQ(picker.wayRows[3].row->anchoredPosition().y, GameMode::kRowShownY);
    ASSERT_TRUE(f.h.Tap("chase_Button"));
    f.h.Seconds(0.45f);
    // 0.45 s lies between the two durations: a 0.4 s move has ended, a 0.6 s move has not. The
    // same wait therefore tells the two paces apart.
    EXPECT_FLOAT_EQ(picker.wayRows[3].row->anchoredPosition().y, GameMode::kRowHiddenY) << "free ride: 0.4 s";
    ASSERT_TRUE(f.h.Tap("timeTrial_Button"));
    f.h.Seconds(1);
    ASSERT_TRUE(f.h.Tap("chase_Button"));
    f.h.Seconds(0.45f);
    EXPECT_GT(picker.wayRows[2].row->anchoredPosition().y, GameMode::kRowHiddenY) << "time trial: still on its way";
    // Brings the total to 0.65 s, just past the slower 0.6 s move, so the time-trial row must now
    // have arrived.
    f.h.Seconds(0.2f);
    EXPECT_FLOAT_EQ(picker.wayRows[2].row->anchoredPosition().y, GameMode::kRowHiddenY);
}

// Below the XP level that opens two-way roads, the two-way button wears a padlock.
TEST(GameModePicker, TwoWayWearsALockBelowItsXpLevel) {
    // The two levels on either side of the threshold: at 2 the padlock shows, at 3 it is gone.
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        // A returning player, of XP level 2 or 3: past the first-run guide and the mode panel's tip.
        GarageFixture f([](engine::PrefsStore& s) {
            LandingFixture::PastTheGuide(s);
            s.SetInt("OnboardingForChallengeMode", 1);
        });
        // Set before the mode panel is opened and the endless card tapped, so the row comes in
        // with this level already in force.
        CONTROLLER::Get().userCurrentXpLevelProgress = level;
        f.h.Seconds(2.5f);
        ASSERT_TRUE(f.h.Tap("Canvas/NextBUttonPanelBG/NextButton"));
        f.h.Seconds(1.5f);
        ASSERT_TRUE(f.h.Tap("endless_Button"));
        f.h.Seconds(1);
        EXPECT_EQ(GameHarness::Shown("oneTwoWayEndless_Transform/TwoWay_Button/TwoWayLock_Icon"), level < 3);
    }
}
