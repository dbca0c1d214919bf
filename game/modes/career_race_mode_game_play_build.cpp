// The standings list's scene data on the race canvas: the level header and position text
// above a column of six racer slots (portrait on a background and a name), parked left of the
// screen until the pause layer slides it in.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage_ui.h"
#include "game/modes/career_race_mode_game_play.h"

namespace game {

namespace {

using namespace garage_ui;

// The slots share the column's height less the list gap, so a larger negative gap on fewer
// racers keeps the column's steps even.
constexpr float kListHeight = 520, kParkedX = -420;

// Loads prefix0 up to prefix(count - 1), so "Emoji/" with 8 gives Emoji/0 to Emoji/7. One entry is
// added per number, which keeps the index in the list equal to the number in the name.
std::vector<std::shared_ptr<engine::Sprite>> Sprites(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<engine::Sprite>> list;
    for (int i = 0; i < count; ++i) list.push_back(engine::Resources::Load<engine::Sprite>(prefix + std::to_string(i)));
    return list;
}

// Builds row `i` and puts its parts at the same index in each of the list's arrays. The arrays
// must stay in step, because the filling code reaches all parts of a racer by one slot number.
void BuildSlot(careerRaceModeGamePlay& list, engine::Transform& column, int i) {
    const size_t at = size_t(i);
    engine::SceneObject& slot = Box("OpponentSlot_" + std::to_string(i), column, {0, 0}, {300, 80});
    list.opponentsSlots[at] = engine::GetRectTransform(slot);
    // The avatar object is the slot itself, so hiding it takes the whole row out of the column. It
    // is also the object that the re-sorts move among its siblings, so it must stay a direct child
    // of the column.
    list.avatar_GO[at] = &slot;
    engine::SceneObject& card = Box("Avatar", slot.transform(), {0, 0}, {300, 72});
    list.opponentPlayerBG_Image[at] = &Rounded(card, "Card", engine::Color::White(), false);
    engine::SceneObject& face = Box("Portrait", card.transform(), {-110, 0}, {60, 60});
    list.opponentPlayer_Image[at] = &face.AddComponent<engine::Image>();
    list.opponentPlayer_Image[at]->raycastTarget = false;
    engine::SceneObject& name = Box("Name", card.transform(), {36, 0}, {210, 60});
    list.avatarPlayerName_TextKey[at] = &Localised(name, "", 28);
    // The text is fetched from the object after Localised has set it up, so these two lines cannot
    // change places.
    list.avatarPlayerName_Text[at] = name.GetComponent<engine::Text>();
    list.avatarPlayerName_Text[at]->alignment = engine::TextAnchor::MiddleLeft;
    list.referenceOpponentsEmojiSlots[at] = &Box("EmojiSlot", card.transform(), {184, 0}, {60, 60}).transform();
}

// The own taunt's picture, moved beside the own slot when the room race starts.
void BuildEmojiDisplay(careerRaceModeGamePlay& list) {
    // Slot 0 is only a first parent, which has to exist already; EmojiAssignToUser moves the
    // picture to the own slot.
    engine::SceneObject& display = Box("EmojiDisplay", *list.referenceOpponentsEmojiSlots[0], {0, 0}, {60, 60});
    list.emojiDisplay_GO = &display;
    list.emojiSpriteHolder_Image = &display.AddComponent<engine::Image>();
    list.emojiSpriteHolder_Image->raycastTarget = false;
    list.emoji_UI = Sprites("Emoji/", 8);
    display.SetActive(false);
}

}  // namespace

careerRaceModeGamePlay& BuildCareerRaceModeGamePlay() {
    // The canvas must be in the scene before this is called, as the result of Find is used without
    // a check.
    engine::SceneObject& canvas = *engine::SceneObject::Find("Canvas");
    engine::SceneObject& root =
        Anchored("CareerRaceMode_GamePlay", canvas.transform(), {0, 0.5f}, {kParkedX, -120}, {340, kListHeight + 140});
    // Start reads the references assigned below, so they all have to be in place before it runs.
    // Awake needs none of them.
    careerRaceModeGamePlay& list = root.AddComponent<careerRaceModeGamePlay>();
    list.careerRaceModeSlot_GO = &root;

    // The parts stack without a gap, measured from the root's centre: the header spans 270 to 330,
    // the position text 230 to 270 and the column -290 to 230. The root is 520 + 140 = 660 high,
    // so the header ends at its top edge.
    engine::SceneObject& header = Box("CareerRaceLevel", root.transform(), {0, kListHeight / 2 + 40}, {320, 60});
    Rounded(header, "Panel", kPanel, false);
    list.careerRaceLevel_GO = &header;
    list.careerRaceHeader_TextKey = &Localised(Box("Header", header.transform(), {-50, 0}, {200, 50}), "race", 30, kAccent);
    list.careerRaceLevel_Text = &Label(Box("Level", header.transform(), {110, 0}, {80, 50}), "", 34, kAccent);
    // Starts hidden; Start shows it in a career race only.
    header.SetActive(false);
    list.userPosition_Text = &Label(Box("UserPosition", root.transform(), {0, kListHeight / 2 - 10}, {320, 40}), "1/2", 34);

    engine::SceneObject& column = Box("PlayerSlots", root.transform(), {0, -30}, {320, kListHeight});
    auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
    // The layout sets the row heights, so the 80 given in BuildSlot is not final: six rows with no
    // gap share 520, about 86.7 each.
    layout.childControlHeight = true;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    list.playerSlot_LayoutGroup = &layout;
    for (int i = 0; i < careerRaceModeGamePlay::kSlots; ++i) BuildSlot(list, column.transform(), i);
    // Has to follow the loop, since it hangs the picture on slot 0's emoji place.
    BuildEmojiDisplay(list);

    // The counts set the highest portrait number that shows a picture: 6 for male rivals, 4 for
    // female and boss ones. The controls preview uses number 4 of both shorter lists, so neither
    // can shrink without emptying a sample row.
    list.opponentPlayers_Male_Sprite = Sprites("CareerRivals/Male_", 7);
    list.opponentPlayers_Female_Sprite = Sprites("CareerRivals/Female_", 5);
    list.opponentPlayers_Boss_Sprite = Sprites("CareerRivals/Boss_", 5);
    // ShowRacer uses these only when there are exactly two, and ShowPlayer takes the first.
    list.maleFemale_BG = Sprites("CareerRivals/BG_", 2);
    list.avatarLogo_Sprite = Sprites("ProfileLogo/", 12);
    list.playerProfile_Sprite = engine::Resources::Load<engine::Sprite>("ProfileLogo/0");
    return list;
}

}  // namespace game
