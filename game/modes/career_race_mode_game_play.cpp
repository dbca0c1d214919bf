// The standings list: filled for the career level, the room or the controls preview, then
// reordered into rank order by the traffic (career) or the online subsystem (rooms).
#include "game/modes/career_race_mode_game_play.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/career_table.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/online/emoji_multiplayer.h"
#include "game/online/network_client.h"

namespace game {

namespace {

void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Separates room races from the rest. Callers then read inGlobalRoom to choose between the global
// and the private set of counts and names.
bool InRoom(const GameManager& gm) { return gm.inGlobalRoom || gm.inPrivateRoom; }

// The player's place in the room's rank list, 1 = leading; 0 when the player is not in it.
int RoomPosition(const GameManager& gm) {
    // Two lookups: the own id gives the slot, then the slot's place in the rank list gives the
    // position. With own id second in the list the slot is 1, and a rank list of 2, 1, 0 holds it
    // at index 1, so the result is 2.
    const NetworkClient* client = NetworkClient::instance.get();
    if (!client) return 0;
    const auto& ids = client->userIDsArray;
    const auto own = std::find(ids.begin(), ids.end(), NetworkClient::clientID);
    if (own == ids.end()) return 0;
    const int slot = int(own - ids.begin());
    const auto& rank = gm.multiPlayerPlayersRankIndex;
    const auto at = std::find(rank.begin(), rank.end(), slot);
    return at == rank.end() ? 0 : int(at - rank.begin()) + 1;
}

}  // namespace

// The first list to wake keeps the instance. OnDestroy clears it only when it points at this
// object, so destroying a second list leaves the first one reachable.
void careerRaceModeGamePlay::Awake() {
    if (!instance) instance = this;
}

void careerRaceModeGamePlay::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void careerRaceModeGamePlay::Start() {
    GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    // The list serves three modes. In any other its objects and this component are destroyed, and
    // the return keeps the rest of Start from filling them.
    if (mode != GameModeId::FreeRide && mode != GameModeId::CareerRace && mode != GameModeId::Multiplayer) {
        for (auto* o : {careerRaceModeSlot_GO.get(), careerRacePreviewMap_GO.get(), leftTopUI_CareerLevelText_GO.get()})
            if (o) engine::SceneObject::Destroy(o);
        engine::SceneObject::Destroy(this);
        return;
    }
    // Only where a list shows it: the shared string also carries the challenge summary.
    if (mode == GameModeId::CareerRace || gm.fromCustomisationButtonNotFromGamePlay) {
        // SetKeyForString leaves its result in translatedString, so it is copied straight away.
        // This has to come before AssignAvatarGameInformation and AvatarSlotEnable, which both
        // show userName.
        gm.SetKeyForString("you_cc");
        userName = gm.translatedString;
    }
    if (mode == GameModeId::CareerRace) {
        Show(careerRaceLevel_GO.get(), true);
        CareerRaceLevelNumber();
        AssignAvatarGameInformation();
    }
    if (mode == GameModeId::Multiplayer) EmojiAssignToUser();
    // The opponents plus the player. RefreshPosition shows this as the total in a career race; in
    // a room it takes the room's count instead.
    numberOfPlayersInCareerRaceMode = gm.careerRaceModeNumberOfOpponents + 1;
    AvatarSlotEnable();
    if (mode == GameModeId::Multiplayer)
        if (const NetworkClient* client = NetworkClient::instance.get())
            AssignMultiplayerSlotsInformation(client->networkStatusCodeArray);
    // An early lookup whose result is ignored; a hit is kept in emojiMultiplayer, so a later taunt
    // needs no search by path.
    OwnCarEmoji();
}

// Hides the taunt picture and hangs it on the emoji place of the player's own slot. With no
// client, an id not in the list or a slot beyond kSlots it stays hidden under its present parent.
void careerRaceModeGamePlay::EmojiAssignToUser() {
    if (!emojiDisplay_GO) return;
    emojiDisplay_GO->SetActive(false);
    const NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    const auto& ids = client->userIDsArray;
    const auto own = std::find(ids.begin(), ids.end(), NetworkClient::clientID);
    const size_t k = size_t(own - ids.begin());
    if (own == ids.end() || k >= size_t(kSlots) || !referenceOpponentsEmojiSlots[k]) return;
    engine::Transform& display = emojiDisplay_GO->transform();
    // Parented without keeping the world position, then set to the local origin, so the picture
    // sits exactly on the slot's marker and follows the row when the standings are reordered.
    display.SetParent(referenceOpponentsEmojiSlots[k].get(), false);
    display.SetLocalPosition({0, 0, 0});
}

// The own car may be placed after the list started, so a miss is looked up again on the next taunt.
EmojiMultiplayer* careerRaceModeGamePlay::OwnCarEmoji() {
    if (!emojiMultiplayer) {
        const std::string path = "Car" + std::to_string(GameManager::instance->userLastSelectedCar) + "/EmojiMultiplayer";
        const engine::SceneObject* o = engine::SceneObject::Find(path);
        EmojiMultiplayer* own = o ? o->GetComponent<EmojiMultiplayer>() : nullptr;
        // A peer's car is named by its id, which could read as a car number.
        if (own && !own->isOpponent) emojiMultiplayer = own;
    }
    return emojiMultiplayer.get();
}

// Runs each frame in a multiplayer race and acts once per raised emojiDisplayInGamePlayDelay flag.
// It shows the picture, plays the sound through the own car and starts the timer that EmojiReset
// counts.
void careerRaceModeGamePlay::EmojiUpdateForUserInUI() {
    GameManager& gm = *GameManager::instance;
    if (!gm.emojiDisplayInGamePlayDelay) return;
    EmojiMultiplayer* car = OwnCarEmoji();
    // Leaving before the flag is cleared keeps the taunt pending, so it is tried again next frame
    // until the own car is found.
    if (!car) return;
    const int emoji = gm.emojiTauntIndex;
    if (emojiDisplay_GO) emojiDisplay_GO->SetActive(true);
    car->EmojiSoundEffectsForUser();
    if (emojiSpriteHolder_Image && emoji >= 0 && size_t(emoji) < emoji_UI.size())
        emojiSpriteHolder_Image->sprite = emoji_UI[size_t(emoji)];
    // emoji_UI_GO is off while a taunt is on show; EmojiReset switches it on again when the time
    // is up.
    if (emoji_UI_GO && emoji_UI_GO->activeSelf()) emoji_UI_GO->SetActive(false);
    gm.emojiDisplayInGamePlayDelay = false;
    timePeriodForEmoji = 0;
    emojiTauntedTimeStart = true;
}

// Adds up frame time until emojiDisplayDuration, 3 s by default, then hides the picture and stops
// itself by clearing emojiTauntedTimeStart. A new taunt during that time sets the count back to 0
// and so extends the display.
void careerRaceModeGamePlay::EmojiReset() {
    if (!emojiTauntedTimeStart) return;
    timePeriodForEmoji += engine::Time::deltaTime();
    if (timePeriodForEmoji < emojiDisplayDuration) return;
    if (emoji_UI_GO && !emoji_UI_GO->activeSelf()) emoji_UI_GO->SetActive(true);
    timePeriodForEmoji = 0;
    if (emojiDisplay_GO) emojiDisplay_GO->SetActive(false);
    emojiTauntedTimeStart = false;
}

// Levels count from 0 inside the game and from 1 on screen, so level 4 reads "5". A number outside
// the career leaves the header as it was.
void careerRaceModeGamePlay::CareerRaceLevelNumber() {
    const int level = GameManager::instance->careerRaceModeLevelNumber;
    if (!IsCareerLevel(level)) return;
    if (careerRaceHeader_TextKey) careerRaceHeader_TextKey->SetKeyForText(CareerHeaderKey(level));
    if (careerRaceLevel_Text) careerRaceLevel_Text->text = std::to_string(level + 1);
}

void careerRaceModeGamePlay::SetGap(float gap) {
    if (playerSlot_LayoutGroup) playerSlot_LayoutGroup->spacing = gap;
}

// `slot` must be from 0 to kSlots - 1, as the arrays are indexed without a check. The name itself
// is set by the caller, through the text's key.
void careerRaceModeGamePlay::ShowRacer(int slot, const std::shared_ptr<engine::Sprite>& portrait, bool male) {
    const size_t at = size_t(slot);
    Show(avatar_GO[at].get(), true);
    if (opponentPlayer_Image[at]) opponentPlayer_Image[at]->sprite = portrait;
    if (opponentPlayerBG_Image[at]) {
        // Background 0 is for the female style and 1 for the male, the reverse of the order in the
        // field's name. The colour goes back to white because ShowPlayer may have blackened the
        // same slot earlier.
        if (maleFemale_BG.size() == 2) opponentPlayerBG_Image[at]->sprite = maleFemale_BG[male ? 1 : 0];
        opponentPlayerBG_Image[at]->color = engine::Color::White();
    }
    if (avatarPlayerName_Text[at]) avatarPlayerName_Text[at]->color = male ? maleColorCode : femaleColorCode;
}

void careerRaceModeGamePlay::ShowPlayer(int slot, const std::string& name, const std::shared_ptr<engine::Sprite>& portrait) {
    const size_t at = size_t(slot);
    Show(avatar_GO[at].get(), true);
    // The key component is switched off because this name is literal text and must not be replaced
    // by a translation.
    if (avatarPlayerName_TextKey[at]) avatarPlayerName_TextKey[at]->SetEnabled(false);
    if (avatarPlayerName_Text[at]) {
        avatarPlayerName_Text[at]->text = name;
        avatarPlayerName_Text[at]->color = userColorCode;
    }
    if (opponentPlayerBG_Image[at]) {
        if (!maleFemale_BG.empty()) opponentPlayerBG_Image[at]->sprite = maleFemale_BG[0];
        opponentPlayerBG_Image[at]->color = {0, 0, 0, 1};
    }
    if (opponentPlayer_Image[at]) opponentPlayer_Image[at]->sprite = portrait;
}

// Rivals take slots 0 to n - 1 and the player slot n, the numbering that OpponentsSlotSwap relies
// on. A level can have five rivals at most, as the player needs the sixth slot.
void careerRaceModeGamePlay::AssignAvatarGameInformation() {
    GameManager& gm = *GameManager::instance;
    const int level = gm.careerRaceModeLevelNumber;
    if (!IsCareerLevel(level)) return;
    const auto rivals = CareerRivals(level);
    const int n = int(rivals.size());
    // With three rivals, slots 0 to 3 are shown, the last being the player's, and 4 and 5 are
    // hidden. Hidden ones are switched off here so that no row is left over.
    for (int slot = 0; slot < kSlots; ++slot) Show(avatar_GO[size_t(slot)].get(), slot <= n);
    if (auto gap = CareerListGap(level)) SetGap(*gap);
    const int avatar = gm.avatarLogo_Index;
    const auto portrait = avatar >= 0 && size_t(avatar) < avatarLogo_Sprite.size() ? avatarLogo_Sprite[size_t(avatar)] : nullptr;
    ShowPlayer(n, gm.playerName == kDefaultPlayerName ? userName : gm.playerName, portrait);
    for (int i = 0; i < n; ++i) {
        const CareerRival& rival = rivals[size_t(i)];
        const auto& list = rival.list == PortraitList::Male     ? opponentPlayers_Male_Sprite
                           : rival.list == PortraitList::Female ? opponentPlayers_Female_Sprite
                                                                : opponentPlayers_Boss_Sprite;
        // The cast turns a negative portrait number into a huge one, so this single test covers
        // both ends of the list; a number out of range gives an empty portrait.
        ShowRacer(i, size_t(rival.portrait) < list.size() ? list[size_t(rival.portrait)] : nullptr,
                  rival.style == RivalStyle::Male);
        if (avatarPlayerName_TextKey[size_t(i)]) avatarPlayerName_TextKey[size_t(i)]->SetKeyForText(rival.nameKey);
    }
    // The player is shown as leading until the first re-sort brings the real place.
    careerRaceModeUserPos = 1;
    if (userPosition_Text) userPosition_Text->text = "1/" + std::to_string(n + 1);
}

// Fills the list with fixed sample racers for the controls preview, the player in the last slot.
// It does nothing when the scene was opened for a race, so Start can call it in every mode it
// serves.
void careerRaceModeGamePlay::AvatarSlotEnable() {
    if (!GameManager::instance->fromCustomisationButtonNotFromGamePlay) return;
    struct Sample {
        const char* key;
        PortraitList list;
        int portrait;
        bool male;
    };
    static constexpr Sample kSample[] = {{"pink_panther", PortraitList::Female, 2, false},
                                         {"white_chocolate", PortraitList::Female, 1, false},
                                         {"suga", PortraitList::Female, 3, false},
                                         {"nelly", PortraitList::Female, 4, false},
                                         {"the_legend", PortraitList::Boss, 4, true}};
    SetGap(0);
    for (int slot = 0; slot < 5; ++slot) {
        const Sample& s = kSample[slot];
        const auto& list = s.list == PortraitList::Female ? opponentPlayers_Female_Sprite : opponentPlayers_Boss_Sprite;
        ShowRacer(slot, size_t(s.portrait) < list.size() ? list[size_t(s.portrait)] : nullptr, s.male);
        if (avatarPlayerName_TextKey[size_t(slot)]) avatarPlayerName_TextKey[size_t(slot)]->SetKeyForText(s.key);
    }
    ShowPlayer(5, userName, playerProfile_Sprite);
    if (userPosition_Text) userPosition_Text->text = "1/5";
}

// Fills the slots by the room's player index, not by rank; the re-sorts move the rows later.
// Outside a room it changes nothing.
void careerRaceModeGamePlay::AssignMultiplayerSlotsInformation(std::span<const int> networkStatusCodes) {
    GameManager& gm = *GameManager::instance;
    if (!InRoom(gm)) return;
    const bool global = gm.inGlobalRoom;
    const int count = global ? gm.noOfPlayersJoinedInGlobal : gm.noOfPlayersJoinedInPrivate;
    // The gap table is entered at a different point for each kind of room: three players give
    // index 2 in a global room and 1 in a private one. A count that falls outside the four entries
    // keeps the present gap.
    const int gapIndex = global ? count - 1 : count - 2;
    if (gapIndex >= 0 && gapIndex < 4) SetGap(kSlotSortingSpace[size_t(gapIndex)]);
    const auto& names = global ? gm.playerNameInGlobal : gm.playerNameInPrivate;
    for (int slot = 0; slot < kSlots; ++slot) {
        const size_t at = size_t(slot);
        // A global room can have empty places, so its status codes decide: 1, 0, 1 shows slots 0
        // and 2. A private room fills from the front, so a count of 2 shows slots 0 and 1.
        const bool present = global ? at < networkStatusCodes.size() && networkStatusCodes[at] == 1 : slot < count;
        const bool known = at < names.size();
        Show(avatar_GO[at].get(), present && known);
        if (!present || !known) continue;
        if (avatarPlayerName_TextKey[at]) avatarPlayerName_TextKey[at]->SetEnabled(false);
        if (avatarPlayerName_Text[at]) {
            avatarPlayerName_Text[at]->richText = false;  // a player's chosen name, shown as typed
            avatarPlayerName_Text[at]->text = names[at];
        }
        // A missing or unknown avatar number leaves the slot's current picture in place.
        const int avatar = at < gm.avatarLogoArray.size() ? gm.avatarLogoArray[at] : -1;
        if (opponentPlayer_Image[at] && avatar >= 0 && size_t(avatar) < avatarLogo_Sprite.size())
            opponentPlayer_Image[at]->sprite = avatarLogo_Sprite[size_t(avatar)];
    }
}

// Each call moves one row to the end, so calls for positions 0, 1, 2 and on leave the rows in rank
// order. With the rank list 2, 0, 1 the rows end as 2, 0, 1. Skipping a position or calling out of
// order would break this.
void careerRaceModeGamePlay::OpponentsSlotSwap(int playerIndex) {
    const GameManager& gm = *GameManager::instance;
    if (playerIndex < 0 || size_t(playerIndex) >= gm.careerRacePlayersRankIndex.size()) return;
    const int racer = gm.careerRacePlayersRankIndex[size_t(playerIndex)];
    // The player's racer number equals the opponent count, since rivals are numbered from 0 before
    // it. The place is stored from 1, and RefreshPosition writes it out.
    if (racer == gm.careerRaceModeNumberOfOpponents) careerRaceModeUserPos = playerIndex + 1;
    if (racer >= 0 && racer < kSlots && opponentsSlots[size_t(racer)]) opponentsSlots[size_t(racer)]->SetAsLastSibling();
}

void careerRaceModeGamePlay::OpponentsSlotSwapForMultiplayer(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= kSlots || !opponentsSlots[size_t(playerIndex)]) return;
    if (NetworkClient* client = NetworkClient::instance.get()) {
        const auto& finished = client->playerCompletedTheRaceArray;
        // A finished racer's row is not moved. As the others go to the end in turn, finished rows
        // gather at the top in the order they already had: with slot 1 finished and calls for 1,
        // 2, 0 the rows read 1, 2, 0.
        if (size_t(playerIndex) < finished.size() && finished[size_t(playerIndex)]) return;
    }
    opponentsSlots[size_t(playerIndex)]->SetAsLastSibling();
}

void careerRaceModeGamePlay::Update() {
    // Comes before the mode test because career races need the position text too; the taunt steps
    // below are for multiplayer only.
    RefreshPosition();
    if (GameManager::instance->userLastSelectedGameMode != GameModeId::Multiplayer) return;
    EmojiUpdateForUserInUI();
    EmojiReset();
}

// In a room the position is the player's rank and the count the room's, both from the rank
// list; in a career race the re-sort keeps the position.
void careerRaceModeGamePlay::RefreshPosition() {
    GameManager& gm = *GameManager::instance;
    // The flag is raised by a re-sort and cleared here, so the text is rebuilt once per re-sort
    // and not on every frame.
    if (!gm.playersRankUpdated) return;
    gm.playersRankUpdated = false;
    int position = careerRaceModeUserPos;
    int racers = numberOfPlayersInCareerRaceMode;
    if (InRoom(gm)) {
        racers = gm.inGlobalRoom ? gm.noOfPlayersJoinedInGlobal : gm.noOfPlayersJoinedInPrivate;
        position = RoomPosition(gm);
        // A result of 0 means the player was not found, and the stored position then keeps its
        // last real value.
        if (position > 0) careerRaceModeUserPos = position;
    }
    if (userPosition_Text) userPosition_Text->text = std::to_string(position) + "/" + std::to_string(racers);
}

}  // namespace game
