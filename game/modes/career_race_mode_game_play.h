#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;
class EmojiMultiplayer;

// The race scene's standings list: one slot per racer (slot i is racer i: career rivals in
// table order, then the player; or the room's player index), reordered into rank order as the
// racers pass, the player's position text and the career level header.
class careerRaceModeGamePlay : public engine::Component {
public:
    static inline engine::Ref<careerRaceModeGamePlay> instance;
    static constexpr int kSlots = 6;

    // ---- scene-assigned ----
    engine::Ref<engine::SceneObject> careerRaceModeSlot_GO;
    engine::Ref<engine::VerticalLayoutGroup> playerSlot_LayoutGroup;
    std::array<engine::Ref<engine::RectTransform>, kSlots> opponentsSlots;
    std::array<engine::Ref<engine::SceneObject>, kSlots> avatar_GO;
    std::array<engine::Ref<engine::Image>, kSlots> opponentPlayer_Image, opponentPlayerBG_Image;
    std::array<engine::Ref<engine::Text>, kSlots> avatarPlayerName_Text;
    std::array<engine::Ref<DynamicLocalizationKey>, kSlots> avatarPlayerName_TextKey;
    std::vector<std::shared_ptr<engine::Sprite>> opponentPlayers_Male_Sprite, opponentPlayers_Female_Sprite,
        opponentPlayers_Boss_Sprite, maleFemale_BG, avatarLogo_Sprite;
    std::shared_ptr<engine::Sprite> playerProfile_Sprite;
    engine::Ref<engine::Text> userPosition_Text;
    engine::Ref<engine::SceneObject> careerRaceLevel_GO;
    engine::Ref<engine::Text> careerRaceLevel_Text;
    engine::Ref<DynamicLocalizationKey> careerRaceHeader_TextKey;
    engine::Ref<engine::SceneObject> careerRacePreviewMap_GO, leftTopUI_CareerLevelText_GO;
    // The own taunt beside the own slot in a room race.
    engine::Ref<engine::SceneObject> emoji_UI_GO, emojiDisplay_GO;
    engine::Ref<engine::Image> emojiSpriteHolder_Image;
    std::vector<std::shared_ptr<engine::Sprite>> emoji_UI;
    std::array<engine::Ref<engine::Transform>, kSlots> referenceOpponentsEmojiSlots;

    // ---- values ----
    engine::Color maleColorCode{0.0901f, 0.5294f, 0.745f, 1};
    engine::Color femaleColorCode{0.898f, 0.5098f, 0.5725f, 1};
    engine::Color userColorCode{1, 0.8235f, 0.1137f, 1};
    std::string userName;
    int careerRaceModeUserPos = 0;
    int numberOfPlayersInCareerRaceMode = 0;
    // The own taunt's display timer.
    float emojiDisplayDuration = 3;
    float timePeriodForEmoji = 0;
    bool emojiTauntedTimeStart = false;
    engine::Ref<EmojiMultiplayer> emojiMultiplayer;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // rank: a standings position, 0 = leading; called for every position after a re-sort.
    void OpponentsSlotSwap(int playerIndex);
    // slot: a room racer's index, passed for each rank from first to last after a re-sort.
    void OpponentsSlotSwapForMultiplayer(int playerIndex);
    void CareerRaceLevelNumber();
    void AssignAvatarGameInformation();
    void AvatarSlotEnable();
    // The room's players by slot; `networkStatusCodes`[i] is 1 where a player is in place i.
    // The online subsystem calls it when the room race scene starts.
    void AssignMultiplayerSlotsInformation(std::span<const int> networkStatusCodes);
    // The own taunt: placed beside the own slot, shown when one was sent, hidden after a while.
    void EmojiAssignToUser();
    void EmojiUpdateForUserInUI();
    void EmojiReset();

private:
    void SetGap(float gap);
    void ShowRacer(int slot, const std::shared_ptr<engine::Sprite>& portrait, bool male);
    void ShowPlayer(int slot, const std::string& name, const std::shared_ptr<engine::Sprite>& portrait);
    void RefreshPosition();
    EmojiMultiplayer* OwnCarEmoji();
};

// The standings list on the race canvas, parked left of the screen until the pause layer
// slides it in, with the level header and the progress map beside it.
careerRaceModeGamePlay& BuildCareerRaceModeGamePlay();

}  // namespace game
