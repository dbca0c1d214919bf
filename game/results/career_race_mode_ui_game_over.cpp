// The career and room result: waits for the end of the race, fills the ranked slots, credits
// the race once and offers replay (rematch), garage, next level and home.
#include "game/results/career_race_mode_ui_game_over.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/career_table.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/online/network_client.h"

namespace game {

namespace {

constexpr engine::Color kWinColour{0.1883f, 0.6415f, 0.0332f, 1};
constexpr engine::Color kLossColour{1.02f, 0, 0, 1};
constexpr engine::Color kGreenButton{0.3931f, 0.8207f, 0, 1};
constexpr engine::Color kOwnSlot{0.9882f, 0.7098f, 0.0784f, 0.6f};
// A finish time equal to this value marks a racer without a result; MultiplayerRoomResult then
// fills the slot with dashes instead of formatting the number.
constexpr float kNoTime = 10000;
// Caps both the listed players and the racer indices taken from the server ranks. It stays below
// kSlots, so slots[j] is in range for every listed player.
constexpr int kMaxRoomPlayers = 5;
// Indexed by userLastSelectedLocation in RestartButtonAction, so the order must follow the
// location ids; a swapped pair would reload the wrong road.
constexpr std::array<const char*, kLocationCount> kRaceSceneOf = {"Green_Highway", "City_Highway", "MountainDay_Highway",
                                                                  "MountainNight_Highway", "Snow_Highway"};

// Dereferences without a null test, so a GameManager must exist before any method here runs.
GameManager& Gm() { return *GameManager::instance; }
bool InRoom(const GameManager& gm) { return gm.inGlobalRoom || gm.inPrivateRoom; }

// Like the helpers below, skips a reference the scene left unassigned, so callers need no tests of
// their own.
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetKey(const engine::Ref<DynamicLocalizationKey>& k, const char* key) {
    if (k) k->SetKeyForText(key);
}

// The level is handed over before the key, so the number is in place when the key is set. The
// colour goes to the text itself and is applied even when there is no localisation component.
void SetStatus(const engine::Ref<engine::Text>& text, const engine::Ref<DynamicLocalizationKey>& key, const char* k,
               int level, engine::Color colour) {
    if (key) {
        key->SetIntValues(level);
        key->SetKeyForText(k);
    }
    if (text) text->color = colour;
}

// A top speed in km/h as the player reads it, with its unit key.
void SetSpeed(const engine::Ref<DynamicLocalizationKey>& key, float kmh) {
    // The input must already be in km/h. Career speeds are converted by the caller, room speeds
    // are passed as they are stored.
    if (!key) return;
    const GameManager& gm = Gm();
    const float shown = gm.speedInMiles ? gm.ChangeKmToMiles(kmh) : kmh;
    key->SetStringValues(engine::Format::Fixed(shown, 0));
    key->SetKeyForText(gm.speedInMiles ? "speed_mph" : "speed_kph");
}

// Replaces the value and the key together, so no unit key remains beside the dash.
void SetDash(const engine::Ref<DynamicLocalizationKey>& key) {
    if (!key) return;
    key->SetStringValues("-");
    key->SetKeyForText("-");
}

}  // namespace

void CareerRaceModeUIGameOver::Start() {
    GameManager& gm = Gm();
    if (engine::SceneObject* load = engine::SceneObject::Find("LoadScene")) loadSceneController = load->GetComponent<LoadSceneController>();
    if (headerImage_Recttransform) headerImage_Recttransform->SetAnchoredPosition({0, 0});
    // The buttons work after every race: a global room's set-up ends early below.
    WireButtons(*this, {{replay_Button, &CareerRaceModeUIGameOver::RestartButtonAction},
                        {garage_Button, &CareerRaceModeUIGameOver::GarageButtonAction},
                        {next_Button, &CareerRaceModeUIGameOver::NextCareerModeButtonAction},
                        {home_Button, &CareerRaceModeUIGameOver::HomePageButton_Action}});
    const int mode = gm.userLastSelectedGameMode;
    // The one-player result's panel has no place in these races.
    if (mode == GameModeId::FreeRide || mode == GameModeId::CareerRace || InRoom(gm))
        if (engine::SceneObject* other = engine::SceneObject::Find("GameOver_FX_Canvas/GameOver")) engine::SceneObject::Destroy(other);
    SetKey(reload_TextKey, "replay");
    if (mode == GameModeId::Multiplayer) {
        SetKey(reload_TextKey, "rematch");
        if (reload_Image) reload_Image->color = kGreenButton;
        if (reload_Text) reload_Text->color = kGreenButton;
        // A multiplayer race outside a private room stops here and keeps the points, result time
        // and penalty fields as the scene has them. A private room goes on, loses points and
        // result time, and keeps the penalty.
        if (!gm.inPrivateRoom) return;
    }
    for (Slot& s : slots) {
        Show(s.points_GO, false);
        Show(s.resultTime_GO, false);
        if (mode != GameModeId::Multiplayer) Show(s.penalty_GO, false);
    }
}

// The first part runs once, when the race is found to be over. The trophy timer and the
// multiplayer stamps below it are polled in every frame, because their flags may be raised later.
void CareerRaceModeUIGameOver::Update() {
    GameManager& gm = Gm();
    const int mode = gm.userLastSelectedGameMode;
    const bool ours = mode == GameModeId::CareerRace || mode == GameModeId::Multiplayer;
    if (ours && gm.gameOver && slotAnimationUpdateOnce) {
        // Cleared before any work starts, so later frames with gameOver still set cannot fill and
        // credit the result again.
        slotAnimationUpdateOnce = false;
        if (mode == GameModeId::Multiplayer)
            if (engine::SceneObject* preview =
                    engine::SceneObject::Find("Multiplayer_NetworkClient/Toast_Canvas/PreviewSlotReference/CareerRaceMode_GamePlay_PreviewMap_UI"))
                engine::SceneObject::Destroy(preview);
        // Switches off the Canvas component and leaves the object active, so the race's controls
        // vanish without deactivating what hangs below them.
        for (const char* name : {"Canvas", "CustomisationControls_Canvas"})
            if (engine::SceneObject* canvas = engine::SceneObject::Find(name))
                if (auto* c = canvas->GetComponent<engine::Canvas>()) c->SetEnabled(false);
        if (gameOverFxCanvas) {
            gameOverFxCanvas->SetEnabled(true);
            // The effects canvas it sits on stays off until a result shows.
            if (engine::Transform* fx = gameOverFxCanvas->transform().parent())
                if (auto* outer = fx->gameObject().GetComponent<engine::Canvas>()) outer->SetEnabled(true);
        }
        // The tween callback holds a Ref and tests it before use, because the component may be
        // gone by the time the slide ends.
        engine::Ref<CareerRaceModeUIGameOver> self(this);
        const bool career = mode == GameModeId::CareerRace;
        // The slots are filled from this tween's completion, not from Update directly. Without
        // gameover_RectTransform the panel is enabled but no result is written or credited.
        if (gameover_RectTransform) {
            engine::Tweens::MoveAnchoredX(*gameover_RectTransform, 0, career ? 0.1f : 0).SetLink(*this).OnComplete([self, career] {
                if (!self) return;
                if (career) self->SlotAnimation();
                else self->SlotAnimationMultiplayer();
            });
        }
        if (career && PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
    }
    TrophyDisableUpdate();
    if (mode == GameModeId::Multiplayer) {
        // LogForPlayerProfile clears this flag when it finishes. If there is no PlayerPrefsHandler
        // yet it returns with the flag still set, and the next frame tries again.
        if (gm.playerProfileDataUpdateOnce) LogForPlayerProfile();
        MultiplayerTimerStamp();
    }
}

// Shows the first `count` slots, hides the rest and starts the chain at slot 0. Every slot's
// active state is set before the first turn begins.
void CareerRaceModeUIGameOver::TurnSlotsIn(int count) {
    for (int i = 0; i < kSlots; ++i)
        if (slots[size_t(i)].rect) slots[size_t(i)].rect->gameObject().SetActive(i < count);
    TurnSlot(0, count);
}

// Each finished turn starts the next, so the slots follow one another: with count 3, slots 0, 1
// and 2 take 0.3 s each, and the call for slot 3 ends the chain. A slot without a rect ends it
// early, so the slots after it are never turned.
void CareerRaceModeUIGameOver::TurnSlot(int slot, int count) {
    if (slot >= count || slot >= kSlots || !slots[size_t(slot)].rect) return;
    engine::Ref<CareerRaceModeUIGameOver> self(this);
    engine::Tweens::Rotate(*slots[size_t(slot)].rect, {0, 0, 0}, 0.3f).SetLink(*this).OnComplete([self, slot, count] {
        if (self) self->TurnSlot(slot + 1, count);
    });
}

// Reads userCoins at the moment of the call, so it has to come after the race's cash has been
// applied.
void CareerRaceModeUIGameOver::ShowCash(int earned) {
    SetText(earnedInThisRace_Text, engine::Localization::Get().Grouped(earned));
    SetText(yourCash_Text, engine::Localization::Get().Grouped(Gm().userCoins));
}

void CareerRaceModeUIGameOver::GreenReplay(const char* key) {
    if (reload_Image) reload_Image->color = kGreenButton;
    if (reload_Text) reload_Text->color = kGreenButton;
    SetKey(reload_TextKey, key);
}

// Fills the career result in a fixed order: ranked slots, win or loss, credit, status line, cash,
// next button, own slot, profile totals. The cash line and the status depend on values worked out
// in the steps before them.
void CareerRaceModeUIGameOver::SlotAnimation() {
    GameManager& gm = Gm();
    // The level's progress, its cash and the statistics reach the store as one commit.
    engine::PrefsGroup group;
    const int level = gm.careerRaceModeLevelNumber;
    const int rivals = gm.careerRaceModeNumberOfOpponents;
    // Maps a finishing place to a racer's index: rank[0] is the winner. Names and top speeds are
    // looked up by that racer index, finish times by the place.
    const auto& rank = gm.careerRacePlayersRankIndex;
    // The rivals plus the player, cut to the length of the ranking so rank[i] stays in range.
    // Three rivals give four racers.
    const int racers = std::min<int>(rivals + 1, int(rank.size()));
    if (rivals >= 1 && rivals <= 5) TurnSlotsIn(racers);
    for (int i = 0; i < racers && i < kSlots; ++i) {
        Slot& s = slots[size_t(i)];
        const int racer = rank[size_t(i)];
        const bool named = racer >= 0 && size_t(racer) < gm.playerNameOfCareerRaceMode.size();
        SetText(s.name, named ? gm.playerNameOfCareerRaceMode[size_t(racer)] : "-");
        // Keeps markup characters in a name from being interpreted as formatting.
        if (s.name) s.name->richText = false;
        const float time = size_t(i) < gm.playersCompletedTheRaceTime.size() ? gm.playersCompletedTheRaceTime[size_t(i)] : 0;
        SetText(s.reachedTime, engine::Localization::Get().Fixed(time, 2));
        // The stored speed is in metres per second; 50 becomes 50 * 3600 / 1000 = 180 km/h. An
        // index outside the array shows zero.
        const bool known = racer >= 0 && size_t(racer) < gm.playersHighSpeedInTheRace.size();
        SetSpeed(s.highSpeed, known ? gm.playersHighSpeedInTheRace[size_t(racer)] * 3600 / 1000 : 0);
    }
    // The player has the index after the rivals: with three rivals they are 0 to 2 and the player
    // is 3, so rank[0] == 3 is a win. An empty ranking counts as a loss.
    const bool won = !rank.empty() && rank[0] == rivals;
    gm.careerRaceModeCompletedSuccessfully = won;
    SetKey(gameModeTitle_TextKey, "career_rr");
    // Taken before ApplyCareerProgress receives gm, so it describes the level as it stood when the
    // race ended. Read afterwards, it could miss a first win. IsCareerLevel guards the array
    // index.
    const bool firstWin = won && IsCareerLevel(level) && gm.careerRaceModeLocked[size_t(level)] == int(PinStatus::Current);
    // A second call for the same race shows the total already held in GameManager instead of
    // applying the progress again.
    const int earned = raceCredited ? gm.totalCashEarnedInThisRace : ApplyCareerProgress(gm, won);
    raceCredited = true;
    if (won) {
        SetStatus(careerMissionissionStatus_Text, careerMissionissionStatus_TextKey,
                  firstWin ? "level_succ_com_cc" : "level_succ_com_replayed_cc", level + 1, kWinColour);
        // The final stamp belongs to the first win of the last level; replaying that level later
        // gives the plain status line.
        if (firstWin && level == kCareerLevelCount - 1) CareerFinalStamp();
    } else {
        SetStatus(careerMissionissionStatus_Text, careerMissionissionStatus_TextKey, "level_loss_com_cc", level + 1, kLossColour);
    }
    ShowCash(earned);
    const bool last = level >= kCareerLevelCount - 1;
    // A win offers the next level unless this was the last one. A loss offers it when the
    // following level is already unlocked from earlier play. Testing !last first keeps the level +
    // 1 lookup inside the career table.
    const bool next = won ? !last
                          : !last && IsCareerLevel(level) && gm.careerRaceModeLocked[size_t(level) + 1] != int(PinStatus::Locked);
    Show(nextButtonCareerRaceMode_GO, next);
    // With the next button hidden, replay becomes the highlighted choice.
    if (!next) GreenReplay("replay_green");
    for (int i = 0; i < racers; ++i)
        if (rank[size_t(i)] + 1 == int(rank.size())) ChangeColorSlot(i);
    LogForPlayerProfile();
}

void CareerRaceModeUIGameOver::ChangeColorSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    Slot& s = slots[size_t(slot)];
    if (s.image) s.image->color = kOwnSlot;
    if (s.rect) s.rect->SetLocalScale({1, 1, 1});
}

void CareerRaceModeUIGameOver::CareerFinalStamp() {
    Show(careerRaceFinalStamp_GO, true);
    if (careerRaceFinalStamp_Recttransform) engine::Tweens::Scale(*careerRaceFinalStamp_Recttransform, 1, 0.2f).SetLink(*this);
    if (careerRaceFinal_Stamp_Particles) careerRaceFinal_Stamp_Particles->Play();
    HighScoreRibbonParticleEffects();
}

void CareerRaceModeUIGameOver::HighScoreRibbonParticleEffects() {
    const engine::Template* effect = engine::Resources::LoadTemplate("UIElements/GameLocationUnlockOverFlow_Particles");
    if (!effect || !highScoreRibbonParticlesReference_GO) return;
    engine::SceneObject* o = engine::Instantiate(*effect, &highScoreRibbonParticlesReference_GO->transform());
    o->transform().SetLocalPosition({0, 0, 377});
    o->transform().SetLocalScale({1, 1, 1});
    // The name must equal the last part of the path searched below. If the two differ, Find
    // returns nothing and the particles are never started.
    o->SetName("GameLocationUnlockOverFlow_Particles02");
    highscoreRibbonParticles_GO = engine::SceneObject::Find(
        "GameOver_FX_Canvas/CareerRace_GameOver/HighScoreRibbonParticlesReference/GameLocationUnlockOverFlow_Particles02");
    auto* particles = highscoreRibbonParticles_GO ? highscoreRibbonParticles_GO->GetComponent<engine::ParticleSystem>() : nullptr;
    if (particles) particles->Play();
}

// Takes the connection state when the slide ends. A missing client counts as disconnected.
void CareerRaceModeUIGameOver::SlotAnimationMultiplayer() {
    const NetworkClient* client = NetworkClient::instance.get();
    MultiplayerResult(client && client->IsConnected());
}

// The group makes the coins and the unsynced mark written by the room result one commit. The
// balance is printed after that result, so it includes the winnings.
void CareerRaceModeUIGameOver::MultiplayerResult(bool socketConnected) {
    GameManager& gm = Gm();
    engine::PrefsGroup group;
    // MultiplayerRoomResult dereferences the client, so the instance is tested here even though
    // socketConnected came in as true.
    if (socketConnected && NetworkClient::instance && InRoom(gm)) {
        MultiplayerRoomResult(gm.inGlobalRoom);
    } else {
        DisconnectedSummary();
    }
    SetText(yourCash_Text, engine::Localization::Get().Grouped(gm.userCoins));
    Show(nextButtonCareerRaceMode_GO, false);
}

void CareerRaceModeUIGameOver::DisconnectedSummary() {
    GameManager& gm = Gm();
    gm.multiPlayerGlobalCompletedSuccessfully = false;
    SetText(careerMissionissionStatus_Text, "-");
    if (careerMissionissionStatus_TextKey) careerMissionissionStatus_TextKey->SetEnabled(false);
    if (careerMissionissionStatus_Text) careerMissionissionStatus_Text->color = kLossColour;
    SetKey(gameModeTitle_TextKey, "mp_result");
    SetText(earnedInThisRace_Text, "-");
    // One slot is enough for the whole summary; the others are neither filled nor hidden here.
    Slot& s = slots[0];
    if (s.rect) s.rect->gameObject().SetActive(true);
    SetText(s.penalty, "-");
    SetText(s.reachedTime, "Disconnected");
    SetText(s.resultTime, "-");
    SetDash(s.highSpeed);
    SetText(s.name, "-");
}

// Server ranks, names and times index five-place arrays: every index is bounded and at most
// five players are listed.
void CareerRaceModeUIGameOver::MultiplayerRoomResult(bool global) {
    GameManager& gm = Gm();
    const NetworkClient& client = *NetworkClient::instance;
    // The smallest of three limits: racers known to the client, the room cap and the length of the
    // ranking. Six ids with a ranking of five list five players.
    const int n = std::min<int>({int(client.userIDsArray.size()), kMaxRoomPlayers, int(gm.multiPlayerPlayersRankIndex.size())});
    const auto& names = global ? gm.playerNameInGlobal : gm.playerNameInPrivate;
    const auto& times = global ? gm.multiplayer_playerCompletedRaceTime_Global : gm.multiplayer_playerCompletedRaceTime_Private;
    const auto& speeds = global ? gm.multiplayer_playersHighSpeed_Global : gm.multiplayer_playersHighSpeed_Private;
    const char* penaltyUnit = global ? "'s" : "s";
    TurnSlotsIn(n);
    for (int j = 0; j < n; ++j) {
        Slot& slot = slots[size_t(j)];
        // `j` is the finishing place and `s` the racer in it. Names, points, penalties and speeds
        // are indexed by `s`, times by `j`, as in the career result.
        const int s = gm.multiPlayerPlayersRankIndex[size_t(j)];
        const bool valid = s >= 0 && s < kMaxRoomPlayers;
        // Earlier places earn more: with four players the places add 400, 300, 200 and 100 to the
        // racers' running points. This precedes the text below, which shows the new sum. Once
        // raceCredited is set, a refill leaves the points alone.
        if (global && valid && !raceCredited) gm.multiplayer_playersPoints_Global[size_t(s)] += (n - j) * 100;
        const std::string name = valid ? names[size_t(s)] : "-";
        SetText(slot.name, name);
        if (slot.name) slot.name->richText = false;  // a player's chosen name, shown as typed
        const float time = times[size_t(j)];
        if (valid && time != kNoTime) {
            const float penalty = gm.multiplayer_playersPlayerTimePenalty[size_t(s)];
            if (global) SetText(slot.points, std::to_string(gm.multiplayer_playersPoints_Global[size_t(s)]));
            SetText(slot.penalty, engine::Localization::Get().Fixed(penalty, 2) + penaltyUnit);
            // The stored time includes the penalty: a time of 62.50 with a penalty of 5.00 is
            // shown as reached in 57.50, with a result of 62.50.
            SetText(slot.reachedTime, engine::Localization::Get().Fixed(time - penalty, 2));
            SetText(slot.resultTime, engine::Localization::Get().Fixed(time, 2));
            SetSpeed(slot.highSpeed, speeds[size_t(s)]);
        } else {
            SetText(slot.points, "-");
            SetText(slot.penalty, "-");
            // In a global room a place without a name is an empty seat and gets a dash. In a
            // private room any place without a time reads as disconnected.
            SetText(slot.reachedTime, global && name == "-" ? "-" : "Disconnected");
            SetText(slot.resultTime, "-");
            SetDash(slot.highSpeed);
        }
    }
    SetKey(gameModeTitle_TextKey, global ? "mp_global_result" : "mp_private_result");
    // The local player's own place, counted from zero, so 0 is the win.
    const int rank = global ? gm.playerRankIndexGlobal : gm.playerRankIndexPrivate;
    const int bucket = gm.betAmountPrivateSelectedIndex;
    // A private room's bet comes from the bucket table, and an index outside that table gives a
    // bet of zero.
    const int bet = global ? gm.betAmountInGlobalRoom
                           : (bucket >= 0 && size_t(bucket) < gm.betAmountBucketInPrivateRoom.size()
                                  ? gm.betAmountBucketInPrivateRoom[size_t(bucket)]
                                  : 0);
    // The winner takes every listed player's bet: 500 with four players is 2000. The product is
    // formed in 64 bits and clamped, so 1000000000 with five players becomes the largest int
    // instead of overflowing.
    const int winnings = int(std::clamp<int64_t>(int64_t(bet) * n, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
    if (rank != 0) {
        gm.multiPlayerGlobalCompletedSuccessfully = false;
        SetStatus(careerMissionissionStatus_Text, careerMissionissionStatus_TextKey, "mp_you_lost", 0, kLossColour);
        SetText(earnedInThisRace_Text, "-");
        OpponentRankStamp(global, winnings);
    } else {
        // The routine waits two seconds before it shows anything, so the rest of the result is
        // written first.
        StartRoutine(TrophyEnable(global));
        gm.multiPlayerGlobalCompletedSuccessfully = true;
        SetStatus(careerMissionissionStatus_Text, careerMissionissionStatus_TextKey, "mp_you_won", 0, kWinColour);
        SetText(earnedInThisRace_Text, engine::Localization::Get().Grouped(winnings));
        // Coins, their stored copy and the unsynced mark change together, once per race.
        // SaturatingAdd keeps a very large balance from wrapping round.
        if (!raceCredited) {
            gm.userCoins = SaturatingAdd(gm.userCoins, winnings);
            keys::userCoins.Store(gm.userCoins);
            gm.SetPlayerHasUnSyncedProgress(1);
        }
    }
    // Set after a loss too, because the global points above are guarded by the same flag.
    raceCredited = true;
    if (rank >= 0 && rank < n) ChangeColorSlot(rank);
}

void CareerRaceModeUIGameOver::OpponentRankStamp(bool global, int winnings) {
    Show(global ? winnerStamp_Public_GO : winnerStamp_Private_GO, true);
    Show(global ? cashEarned_Public_GO : cashEarned_Private_GO, true);
    const auto& key = global ? cashEarnedTopper_Public_TextKey : cashEarnedTopper_Private_TextKey;
    if (key) {
        key->SetIntValues(winnings);
        key->SetKeyForText("cash_earned_cc");
    }
}

// Runs beside the result panel: after the wait it shows the trophy and raises
// timeCanStartNowTrophy, which starts the countdown in TrophyDisableUpdate.
engine::Routine CareerRaceModeUIGameOver::TrophyEnable(bool global) {
    co_await engine::WaitForSeconds{2};
    if (cash_Particles) cash_Particles->Play();
    Show(trophy_GO, true);
    timeCanStartNowTrophy = true;
    const GameManager& gm = Gm();
    std::string name;
    if (const NetworkClient* client = NetworkClient::instance.get()) {
        const auto& ids = client->userIDsArray;
        const auto own = std::find(ids.begin(), ids.end(), NetworkClient::clientID);
        // The position in userIDsArray is also the index into the name arrays. For an id that is
        // not found it equals the array's size, so `own` is tested before the name is read, and
        // the name stays empty.
        const size_t s = size_t(own - ids.begin());
        const auto& names = global ? gm.playerNameInGlobal : gm.playerNameInPrivate;
        if (own != ids.end() && s < names.size()) name = names[s];
    }
    if (trophyName_Text) {
        trophyName_Text->richText = false;
        trophyName_Text->text = name;
    }
}

// Counts frame time from the moment the trophy appears and hides it after trophyDisableTime, 4 s
// by default. That is about six seconds after a won result is filled.
void CareerRaceModeUIGameOver::TrophyDisableUpdate() {
    if (!timeCanStartNowTrophy) return;
    timeToDisableTrophy += engine::Time::deltaTime();
    if (timeToDisableTrophy < trophyDisableTime) return;
    Show(trophy_GO, false);
    trophyDisableTime = 0;
    timeCanStartNowTrophy = false;
}

// Polled in every multiplayer frame; each flag is consumed when handled, so a stamp is switched
// once per request. If both are raised in one frame, the second block runs last and the
// previous-best stamp stays visible.
void CareerRaceModeUIGameOver::MultiplayerTimerStamp() {
    GameManager& gm = Gm();
    const std::string best = engine::Localization::Get().Fixed(gm.multiplayerCompletedRaceBestTime, 2) + "'s";
    if (gm.multiplayerNewBestTimeStampCanShow) {
        Show(multiplayerTimer_Stamp_GO, true);
        Show(previousMultiplayerTimer_Stamp_GO, false);
        SetText(multiplayerBestTimerInGameOver_Text, best);
        gm.multiplayerNewBestTimeStampCanShow = false;
    }
    if (gm.multiplayerPreviousBestTimeStampCanShow) {
        SetText(multiplayerPreviousBestTimerInGameOver_Text, best);
        Show(multiplayerTimer_Stamp_GO, false);
        Show(previousMultiplayerTimer_Stamp_GO, true);
        gm.multiplayerPreviousBestTimeStampCanShow = false;
    }
}

// Each call adds the race's distance again, so it must run once per race. Career races reach it
// through SlotAnimation behind slotAnimationUpdateOnce, multiplayer races through
// playerProfileDataUpdateOnce, which the last line clears.
void CareerRaceModeUIGameOver::LogForPlayerProfile() {
    GameManager& gm = Gm();
    PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get();
    if (!prefs) return;
    // The race's lifetime totals reach the store as one commit: a kill keeps all of them or none.
    engine::PrefsGroup group;
    // Overtakes are added here for multiplayer alone; distance, survival time and speed below are
    // recorded for career races as well.
    if (gm.userLastSelectedGameMode == GameModeId::Multiplayer && gm.playerProfileDataUpdateOnce) {
        gm.totalNumberOfOverTakes = SaturatingAdd(gm.totalNumberOfOverTakes, gm.totalOvertakes);
        prefs->SetTotalNumberofOverTakes(gm.totalNumberOfOverTakes);
    }
    gm.totalDistanceTravelled += gm.userTravelledDistance;
    prefs->SetTotalDistanceTravelled(gm.totalDistanceTravelled);
    // Records are raised, never lowered: a shorter race leaves the stored best untouched and
    // writes nothing for it.
    if (gm.userTravelledDistance > gm.highestDistanceTravelledInSingleRace) {
        gm.highestDistanceTravelledInSingleRace = gm.userTravelledDistance;
        prefs->SetHighestDistanceTravelledInSingleRace(gm.highestDistanceTravelledInSingleRace);
    }
    if (gm.currentSurvivalTime > gm.maxSurvivalTimeForPlayerProfile) {
        gm.maxSurvivalTimeForPlayerProfile = gm.currentSurvivalTime;
        prefs->SetMaximumSurvivalTime(gm.maxSurvivalTimeForPlayerProfile);
    }
    prefs->SetMaximumCarSpeedReached(gm.userCarMaximumSpeedforPlayerProfile);
    gm.playerProfileDataUpdateOnce = false;
}

// Kills all tweens before the scene is replaced, so a pending slot turn or slide cannot go on
// during the load. currentScene is already the new one when LoadLevel is called.
void CareerRaceModeUIGameOver::LeaveTo(SceneName scene, const char* name) {
    engine::Tweens::KillAll();
    Gm().currentScene = scene;
    if (loadSceneController) loadSceneController->LoadLevel(name);
}

// A career race reloads its road directly. A rematch goes through the garage, with one flag
// telling it whether the player came from a lost connection, a global room or a private room.
void CareerRaceModeUIGameOver::RestartButtonAction() {
    GameManager& gm = Gm();
    // The time scale is global and outlives the scene, so a slowed or stopped race must not pass
    // it on to the next one.
    engine::Time::SetTimeScale(1);
    if (gm.userLastSelectedGameMode != GameModeId::Multiplayer) {
        const int at = gm.userLastSelectedLocation;
        if (at < 0 || at >= kLocationCount) return;
        gm.nightMode = at == MountainNight ? 1 : 0;
        if (loadSceneController) loadSceneController->LoadLevel(kRaceSceneOf[size_t(at)]);
        return;
    }
    const NetworkClient* client = NetworkClient::instance.get();
    const bool connected = client && client->IsConnected();
    // Connected but in no room leaves nothing to rematch, so the button does nothing.
    if (connected && !InRoom(gm)) return;
    LeaveTo(SceneName::Garage, "Garage");
    // The room flags are read but not cleared, unlike in GarageButtonAction, so a rematch keeps
    // its room state.
    if (!connected) gm.navigateFromDisconnectToGarage = true;
    else if (gm.inGlobalRoom) gm.globalGameOverToGarage = true;
    else gm.privateGameOverToGarage = true;
}

void CareerRaceModeUIGameOver::GarageButtonAction() {
    GameManager& gm = Gm();
    LeaveTo(SceneName::Garage, "Garage");
    gm.inPrivateRoom = false;
    gm.inGlobalRoom = false;
}

void CareerRaceModeUIGameOver::NextCareerModeButtonAction() {
    GameManager& gm = Gm();
    // Levels count from zero and the number stops at the last one, so it never points past the
    // career table.
    if (gm.careerRaceModeLevelNumber != kCareerLevelCount - 1) ++gm.careerRaceModeLevelNumber;
    gm.gameOvertoCareerMode = true;
    LeaveTo(SceneName::Garage, "Garage");
}

void CareerRaceModeUIGameOver::HomePageButton_Action() {
    GameManager& gm = Gm();
    engine::Time::SetTimeScale(1);
    gm.isGamePaused = false;
    gm.onBoardingInstructionGameStartUpMainMenuIntro = false;
    gm.onBoardingInstructionOnLandingScene = true;
    LeaveTo(SceneName::LandingScreen, "LandingScreen");
    // Leaving for the landing screen also ends room play; with these flags still set, InRoom would
    // treat the next race as a room race.
    gm.inPrivateRoom = false;
    gm.inGlobalRoom = false;
}

}  // namespace game
