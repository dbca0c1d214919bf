#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Renderer;
class SceneObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class CarSettings;

// The taunt billboard above a car in a room: the own taunt in the lobby, an opponent's taunt
// in the lobby and the race, each shown for a few seconds with its sound.
class EmojiMultiplayer : public engine::Component {
public:
    static constexpr int kEmojiCount = 8;

    // ---- set by the car template ----
    engine::Ref<engine::AudioSource> emojiAudioSource;
    engine::Ref<engine::SceneObject> multiplayerOpponentGroup_GO, emojiPlane_GO;
    engine::Ref<engine::Renderer> emojiRenderer;
    std::array<std::shared_ptr<engine::Texture>, kEmojiCount> emojiSprites;
    engine::Ref<engine::Transform> emojiAnimation;

    // ---- state ----
    bool isOpponent = false;
    int emojiTauntIndexForOpponents = 0;
    float emojiAudioSoundVol = 1;
    bool playOpponentEmoji = false;
    float emojiUpdatedTime = 0;
    float emojiDisplayDuration = 3;
    float timePeriodForEmojiForUser = 0, timePeriodForEmojiOpponent = 0, timePeriodForEmoji = 0;
    bool emojiTauntedTimeStartForUser = false, emojiTauntedTimeStartForOpponent = false, emojiTauntedTimeStart = false;
    engine::Ref<engine::SceneObject> emoji_UI_GO;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void EmojiSoundEffectsForUser();
    void EmojiSoundEffectsForOpponent();
    // The own taunt on the own car, when one is pending.
    void EmojiUpdate();
    // An opponent's relayed taunt `emojiTauntIndexForOpponents` on its car.
    void EmojiUpdateForOpponentUser();
    // The opponent's taunt sound fades with the camera's distance for a while after it came.
    void UpdateOpponentEmojiSound();
    // Loads the eight taunt clips into the sound hub once.
    static void EmojiSoundAssignInSound();
    void EmojiResetForUser();
    void EmojiResetForOpponent();
    void EmojiReset();

private:
    void Play(int emoji);
    void ShowBillboard(int emoji);
    void HideBillboard();
};

// The car's child "EmojiMultiplayer" with its sound source, wired to the name group and the
// billboard the car template made.
EmojiMultiplayer& BuildEmojiMultiplayer(engine::Transform& car, engine::SceneObject& nameGroup,
                                         engine::SceneObject& billboard);

}  // namespace game
