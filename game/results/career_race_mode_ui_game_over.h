#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/types.h"

namespace engine {
class Button;
class Canvas;
class Image;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class LoadSceneController;

// The result screen of career and room races, on "GameOver_FX_Canvas/CareerRace_GameOver": idle
// until the race is over, then one ranked slot per racer turned in one after another, the
// race's cash credited once, the career progress, room points, stamps and the trophy.
class CareerRaceModeUIGameOver : public engine::Component {
public:
    static constexpr int kSlots = 6;
    struct Slot {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> name, reachedTime, resultTime, points, penalty;
        engine::Ref<DynamicLocalizationKey> highSpeed;
        engine::Ref<engine::SceneObject> points_GO, resultTime_GO, penalty_GO;
    };

    // ---- scene-assigned ----
    std::array<Slot, kSlots> slots;
    engine::Ref<DynamicLocalizationKey> gameModeTitle_TextKey, careerMissionissionStatus_TextKey;
    engine::Ref<engine::Text> careerMissionissionStatus_Text, earnedInThisRace_Text, yourCash_Text;
    engine::Ref<engine::Image> reload_Image;
    engine::Ref<engine::Text> reload_Text;
    engine::Ref<DynamicLocalizationKey> reload_TextKey;
    engine::Ref<engine::SceneObject> nextButtonCareerRaceMode_GO;
    engine::Ref<engine::SceneObject> winnerStamp_Public_GO, cashEarned_Public_GO, winnerStamp_Private_GO, cashEarned_Private_GO;
    engine::Ref<DynamicLocalizationKey> cashEarnedTopper_Public_TextKey, cashEarnedTopper_Private_TextKey;
    engine::Ref<engine::SceneObject> multiplayerTimer_Stamp_GO, previousMultiplayerTimer_Stamp_GO;
    engine::Ref<engine::Text> multiplayerBestTimerInGameOver_Text, multiplayerPreviousBestTimerInGameOver_Text;
    engine::Ref<engine::SceneObject> careerRaceFinalStamp_GO;
    engine::Ref<engine::RectTransform> careerRaceFinalStamp_Recttransform;
    engine::Ref<engine::ParticleSystem> careerRaceFinal_Stamp_Particles;
    engine::Ref<engine::SceneObject> highScoreRibbonParticlesReference_GO;
    engine::Ref<engine::SceneObject> trophy_GO;
    engine::Ref<engine::Text> trophyName_Text;
    engine::Ref<engine::ParticleSystem> cash_Particles;
    engine::Ref<engine::Canvas> gameOverFxCanvas;
    engine::Ref<engine::RectTransform> gameover_RectTransform, headerImage_Recttransform;
    engine::Ref<engine::Button> replay_Button, garage_Button, next_Button, home_Button;

    // ---- state ----
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<engine::SceneObject> highscoreRibbonParticles_GO;
    float trophyDisableTime = 4;
    bool slotAnimationUpdateOnce = true;
    float timeToDisableTrophy = 0;
    bool timeCanStartNowTrophy = false;
    // The cash of this result is credited; nothing credits it again.
    bool raceCredited = false;

    void Start() override;
    void Update() override;

    void RestartButtonAction();
    void GarageButtonAction();
    void NextCareerModeButtonAction();
    void HomePageButton_Action();

    void SlotAnimation();
    void SlotAnimationMultiplayer();
    // The room result from the room state in GameManager and NetworkClient's racers; with the
    // socket down, the disconnected summary. SlotAnimationMultiplayer passes the live state.
    void MultiplayerResult(bool socketConnected);
    void LogForPlayerProfile();
    void MultiplayerTimerStamp();

private:
    void TurnSlotsIn(int count);
    void TurnSlot(int slot, int count);
    void ChangeColorSlot(int slot);
    void MultiplayerRoomResult(bool global);
    void DisconnectedSummary();
    void OpponentRankStamp(bool global, int winnings);
    engine::Routine TrophyEnable(bool global);
    void TrophyDisableUpdate();
    void CareerFinalStamp();
    void HighScoreRibbonParticleEffects();
    void GreenReplay(const char* key);
    void ShowCash(int earned);
    void LeaveTo(SceneName scene, const char* name);
};

// The career and room result panel, hidden until a race ends.
CareerRaceModeUIGameOver& BuildCareerRaceModeUIGameOver();

}  // namespace game
