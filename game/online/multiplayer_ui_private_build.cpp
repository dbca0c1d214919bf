// The private room's scene objects under the lobby: the host-or-join pop-up's blocks, the room
// with its five slots, bet, location, ready button and countdown, the kick-out buttons, the bet
// pop-up and the private rules.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/garage/garage_ui.h"
#include "game/menus/menu_widgets.h"
#include "game/online/multiplayer_ui.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Vector2;

constexpr engine::Color kDim{0, 0, 0, 0};
// Both the host-or-join panel and the room rest at this x while staying active, so they come into
// view by being moved, not by being switched on. The bet pop-up rests at its own 4000.
constexpr float kParkedX = 3000;

// Box makes the rectangle and TextButton turns it into a button. The key goes through as a text
// key, not as finished words, so callers pass names such as "private_join".
engine::Button& KeyButton(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size, const char* key,
                          bool primary = true, int fontSize = 36) {
    return TextButton(Box(name, parent, at, size), key, primary, fontSize);
}

// A pop-up panel parked off screen at x 3000 on its own full-screen holder.
engine::SceneObject& ParkedPanel(const std::string& name, engine::Transform& parent, Vector2 size) {
    engine::SceneObject& panel = Box(name, parent, {kParkedX, 0}, size);
    Rounded(panel, "Card", kCard);
    return panel;
}

// The text of a peer's name: plain, so markup in it shows as typed.
engine::Text& PlainLabel(engine::SceneObject& o, int fontSize, engine::Color color = engine::Color::White()) {
    // The label starts empty and rich text is turned off before it is handed back, so no name can
    // be written while tags are still interpreted.
    engine::Text& t = Label(o, "", fontSize, color);
    t.richText = false;
    return t;
}

// Three blocks share one rectangle, 860 by 360 at y -30, so at most one may be active at a time.
// The choice between joining and hosting starts active and the other two are switched off once
// filled. The title sits outside the blocks and stays through each step.
void BuildChoiceBlocks(Multiplayer_UI& ui, engine::Transform& popup) {
    Localised(Box("Title", popup, {0, 200}, {800, 80}), "private_host_or_join", 48, kAccent);

    engine::SceneObject& choice = Box("JoinHost_Block", popup, {0, -30}, {860, 360});
    ui.joinHost_Popup_GO = &choice;
    ui.privateRace_Join_Button = &KeyButton("PrivateRace_Join_Button", choice.transform(), {-200, 0}, {340, 140}, "private_join");
    ui.global_Host_Button = &KeyButton("Global_Host_Button", choice.transform(), {200, 0}, {340, 140}, "private_host");

    // Built while active and hidden at the end; switching the block hides its caption, input field
    // and button together, so none of them needs its own switch.
    engine::SceneObject& code = Box("EnterCode_Block", popup, {0, -30}, {860, 360});
    ui.enterCode_Popup_GO = &code;
    Localised(Box("Caption", code.transform(), {0, 110}, {700, 60}), "private_enter_code", 36, kSecondaryText);
    ui.roomCode_InputField = &menu_widgets::TextInput("RoomCode_InputField", &code.transform(), {0, 20}, {560, 96}, "", 40);
    ui.private_Code_join_Button = &KeyButton("Private_Code_Join_Button", code.transform(), {0, -110}, {340, 110}, "private_join");
    code.SetActive(false);

    engine::SceneObject& players = Box("NumberOfPlayers_Block", popup, {0, -30}, {860, 360});
    ui.numberOfRacesPopup_GO = &players;
    Localised(Box("Caption", players.transform(), {0, 120}, {700, 60}), "private_number_of_players", 36, kSecondaryText);
    ui.leftButtonIncrement_Button = &Multiplayer_UI::GlyphButton("LeftButtonIncrement_Button", players.transform(), -180, 20, 100, "Back");
    // The two fields refer to one arrow: the button for its clicks, its object for showing or
    // hiding the background and the icon together.
    ui.leftIncrementButton_GO = &ui.leftButtonIncrement_Button->gameObject();
    ui.rightButtonIncrement_Button = &Multiplayer_UI::GlyphButton("RightButtonIncrement_Button", players.transform(), 180, 20, 100, "Next");
    ui.rightIncrementButton_GO = &ui.rightButtonIncrement_Button->gameObject();
    // Opens at 2, the same count as the slots BuildSlot leaves active, so the two starting values
    // should change together.
    ui.numberOfPlayers_Text = &Label(Box("NumberOfPlayers_Text", players.transform(), {0, 20}, {200, 100}), "2", 72, kAccent);
    ui.private_NumberofPlayers_Host_Button =
        &KeyButton("Private_NumberofPlayers_Host_Button", players.transform(), {0, -120}, {340, 110}, "private_host");
    players.SetActive(false);
}

// The host-or-join pop-up; the lobby may have made its panel and close button already.
void BuildHostOrJoin(Multiplayer_UI& ui, engine::Transform& root) {
    // An existing panel is reused, so the blocks land in the one the field already points to. Only
    // the panel and the close button are guarded: the blocks are added on each call, and a second
    // call would stack another set and repoint the fields to it.
    if (!ui.hostJoin_Popup_rectTransform) {
        engine::SceneObject& popup = ParkedPanel("HostJoin_Popup", root, {960, 560});
        ui.hostJoin_Popup_rectTransform = engine::GetRectTransform(popup);
    }
    engine::Transform& popup = ui.hostJoin_Popup_rectTransform->gameObject().transform();
    // Checked apart from the panel, since one may exist without the other.
    if (!ui.private_JoinHost_Close_Button)
        ui.private_JoinHost_Close_Button = &Multiplayer_UI::GlyphButton("Private_JoinHost_Close_Button", popup, 420, 220, 80, "Close");
    BuildChoiceBlocks(ui, popup);
}

// Fills entry i of each per-slot array, so i must stay below kRoomSlots. One index ties the name,
// avatar, figures, ready label and host mark of a slot together.
void BuildSlot(Multiplayer_UI& ui, engine::Transform& room, size_t i) {
    // Slots step down by 136 and are 120 high, leaving gaps of 16: y is 300, 164, 28, -108 and
    // -244 for i from 0 to 4. The index is converted to float first because unsigned arithmetic
    // would wrap at i = 3, where 300 - 408 is negative.
    const float y = 300 - float(i) * 136;
    // Names count from 1 while the arrays count from 0, so index 0 is "Slot_01". The fixed zero in
    // the prefix suits single digits only.
    engine::SceneObject& slot = Anchored("Slot_0" + std::to_string(i + 1), room, {0, 0.5f}, {48, y}, {520, 120});
    ui.numberOfPlayers_Slot_GO[i] = &slot;
    ui.slot_Transform[i] = engine::GetRectTransform(slot);
    // The glow is the slot's frame: white while waiting, green once ready.
    ui.slots_ShadowBGglow_Private_Image[i] = &Rounded(ui_build::MakeFullScreen("Glow", &slot.transform()), "Panel", {1, 1, 1, 1}, false);
    engine::SceneObject& card = ui_build::MakeFullScreen("Card", &slot.transform());
    engine::RectTransform& cardRect = *engine::GetRectTransform(card);
    // On a stretched rectangle a negative size delta shrinks it: 8 less each way makes the card
    // 512 by 112 inside the 520 by 120 slot. That leaves a rim 4 wide where the glow behind it
    // shows.
    cardRect.SetSizeDelta({-8, -8});
    engine::Image& cardImage = Rounded(card, "Card", kCard);
    auto& button = card.AddComponent<engine::Button>();
    // Press feedback goes to the card, not to the glow, whose colour carries the ready state and
    // must not be overwritten by the button.
    button.targetGraphic = &cardImage;
    ui.slot_Button[i] = &button;
    ui.avatar_Sprites_Private[i] = &Rounded(Anchored("Avatar", card.transform(), {0, 0.5f}, {16, 0}, {88, 88}), "Card", {1, 1, 1, 1}, false);
    // Set after Rounded so that this type is the one that lasts. Simple scales the whole picture
    // into the square, where a sliced type would keep the corners and stretch the middle of an
    // avatar.
    ui.avatar_Sprites_Private[i]->type = engine::ImageType::Simple;
    // The x of 120 is the avatar's inset of 16, its width of 88 and another 16 of space. The name
    // sits above the card's middle line and the two figures below it start from the same left
    // edge.
    ui.nameOfPlayers_Private_Text[i] = &PlainLabel(Anchored("Name", card.transform(), {0, 0.5f}, {120, 22}, {190, 48}), 26);
    ui.nameOfPlayers_Private_Text[i]->alignment = engine::TextAnchor::MiddleLeft;
    ui.winPercentage_Private_Text[i] = &Label(Anchored("WinPercentage", card.transform(), {0, 0.5f}, {120, -26}, {110, 40}), "-", 26, kSecondaryText);
    ui.noOfRaces_Private_Text[i] = &Label(Anchored("Races", card.transform(), {0, 0.5f}, {236, -26}, {110, 40}), "-", 26, kSecondaryText);
    // The ready label on its pill, the slot's bottom stroke.
    engine::SceneObject& pill = Anchored("ReadyPill", card.transform(), {1, 0.5f}, {-14, 0}, {190, 64});
    ui.slots_BottomStroke_Private_Image[i] = &ui_build::AddImage(pill, {1, 1, 1, 1}, false);
    // Kept as a localisation component, not a plain text, so the label's wording follows its key.
    ui.slotButton_Text[i] = &Localised(ui_build::MakeFullScreen("SlotButton_Text", &pill.transform()), "private_yet_to_ready", 24, {0, 0, 0, 1});
    // A child of the slot, not of the card, and made after it, so the star lies over the card and
    // can reach past the corner by its offset of 10 and 14.
    engine::SceneObject& host = Anchored("Hoster", slot.transform(), {1, 1}, {10, 14}, {48, 48});
    Glyph(host, "Star", kAccent);
    ui.hoster_Go[i] = &host;
    host.SetActive(false);
    // Slots 0 and 1 start visible, the rest hidden. The fields of hidden slots are filled too, so
    // showing another one needs no building.
    slot.SetActive(i < 2);
}

// One dimmer and one button pair serve the whole room. Both have a slot's size, 520 by 120, and
// their rectangles are stored so that they can be placed over the chosen slot. The dimmer is made
// first so that the buttons lie above it.
void BuildKickButtons(Multiplayer_UI& ui, engine::Transform& room) {
    engine::SceneObject& dimmer = Box("BgBlockerSelectedSlot", room, {0, 0}, {520, 120});
    ui_build::AddImage(dimmer, {0, 0, 0, 0.6f});
    ui.bgBlockerSelectedSlot_GO = &dimmer;
    ui.bgBlockerSelectedSlot_Transform = engine::GetRectTransform(dimmer);
    dimmer.SetActive(false);
    engine::SceneObject& group = Box("KickCloseButtonGroup", room, {0, 0}, {520, 120});
    ui.kickCloseButtonGroup_GO = &group;
    ui.kickCloseButton_Recttransform = engine::GetRectTransform(group);
    // The offsets are uneven because the widths are: Kick spans -230 to 10 and Close 30 to 230,
    // which leaves a gap of 20 and keeps the pair centred.
    ui.kick_Button = &KeyButton("Kick_Button", group.transform(), {-110, 0}, {240, 88}, "private_kick", true, 30);
    ui.close_Button = &KeyButton("Close_Button", group.transform(), {130, 0}, {200, 88}, "private_close", false, 30);
    group.SetActive(false);
}

// Two boxes stacked on the room's right edge, both inset by 48. The bet box spans y -60 to 140 and
// the location box -370 to -90, so resizing either eats into the gap of 30 between them.
void BuildBetAndLocation(Multiplayer_UI& ui, engine::Transform& room) {
    engine::SceneObject& bet = Anchored("BetBox", room, {1, 0.5f}, {-48, 40}, {440, 200});
    Rounded(bet, "Panel", kPanel, false);
    Localised(Box("Caption", bet.transform(), {0, 70}, {400, 50}), "private_bet", 30, kSecondaryText);
    engine::SceneObject& coin = Box("Coin", bet.transform(), {-90, 10}, {56, 56});
    Glyph(coin, "Coin", kAccent);
    ui.betAmountPrivateRoom_Text = &Label(Box("BetAmount_Text", bet.transform(), {30, 10}, {200, 80}), "2000", 56, kAccent);
    ui.betDecrement_Button = &Multiplayer_UI::GlyphButton("BetDecrement_Button", bet.transform(), -175, 10, 76, "Back");
    ui.betDecrement_Button_GO = &ui.betDecrement_Button->gameObject();
    ui.betIncrement_Button = &Multiplayer_UI::GlyphButton("BetIncrement_Button", bet.transform(), 175, 10, 76, "Next");
    ui.betIncrement_Button_GO = &ui.betIncrement_Button->gameObject();
    ui.maximumBetAmountInRoom_Private_Text = &Localised(Box("MaxBet_Text", bet.transform(), {0, -70}, {420, 50}), "", 28, kSecondaryText);

    engine::SceneObject& place = Anchored("LocationBox", room, {1, 0.5f}, {-48, -230}, {440, 280});
    Rounded(place, "Panel", kPanel, false);
    Localised(Box("Caption", place.transform(), {0, 112}, {400, 44}), "private_location", 30, kSecondaryText);
    ui.locationSelection_Image_Private = &ui_build::AddImage(Box("LocationSelection_Image", place.transform(), {0, 10}, {260, 146}), {1, 1, 1, 1}, false);
    // The wording starts at the key for location 0, but no sprite is set on the picture above it
    // here; whoever changes the location has to update both.
    ui.selectedLocation_Text = &Localised(Box("SelectedLocation_Text", place.transform(), {0, -106}, {400, 50}), "mp_location_0", 36);
    ui.location_Previous_ButtonSwap = &Multiplayer_UI::GlyphButton("Location_Previous_Button", place.transform(), -185, 10, 64, "Back");
    ui.location_Previous_Button_GO = &ui.location_Previous_ButtonSwap->gameObject();
    ui.location_NextSwap_Button = &Multiplayer_UI::GlyphButton("Location_Next_Button", place.transform(), 185, 10, 64, "Next");
    ui.location_Next_Button_GO = &ui.location_NextSwap_Button->gameObject();

    engine::SceneObject& graphics = Box("HosterGraphics", place.transform(), {0, 10}, {440, 160});
    ui.hosterGraphics_GO = &graphics;
}

void BuildReadyAndCountdown(Multiplayer_UI& ui, engine::Transform& room) {
    engine::SceneObject& ready = Anchored("ReadyButton", room, {1, 0}, {-48, 24}, {300, 120});
    // This green is about 80, 147, 0 on a scale of 255.
    ui.readyButton_Image = &Rounded(ready, "Button", {0.3137f, 0.5764f, 0, 1});
    ui.readyButton_Private = &ready.AddComponent<engine::Button>();
    ui.readyButton_Private->targetGraphic = ui.readyButton_Image.get();
    ui.readyButton_Text = &Localised(ui_build::MakeFullScreen("ReadyButton_Text", &ready.transform()), "private_ready", 40);
    // The holder's bottom is at 170, while the ready button ends at 24 + 120 = 144, so the hint
    // floats 26 above it. The arrow is a child of the holder, so its own position is an offset
    // from that spot.
    engine::SceneObject& hintHolder = Anchored("ReadyHint", room, {1, 0}, {-168, 170}, {80, 80});
    engine::SceneObject& arrow = Box("DownArrowImage", hintHolder.transform(), {0, 10}, {72, 72});
    ui.downArrowImage_GO = &arrow;
    ui.downArrowImage_Transform = engine::GetRectTransform(arrow);
    Glyph(arrow, "Next", kAccent);
    // Minus 90 degrees about z is a clockwise quarter turn, which makes the right-pointing glyph
    // point down.
    arrow.transform().SetLocalEulerAngles({0, 0, -90});
    arrow.SetActive(false);

    engine::SceneObject& countdown = Anchored("Countdown", room, {0.5f, 0}, {0, 40}, {820, 130});
    Rounded(countdown, "Panel", kPanel, false);
    ui.privateMatchStartedInSeconds_Text = &Localised(Box("MatchStarts_Text", countdown.transform(), {0, 24}, {780, 56}), "private_waiting_to_join", 28);
    ui.matchStartsPrivate_Slider = &ui_build::MakeSlider("MatchStarts_Slider", &countdown.transform(), {0, -34}, {700, 18});
    // The limits go in before the value, which would otherwise be clamped to the old range. The
    // scale climbs from -10 to 0, so the bar fills as the value rises: -4 stands at 60 percent.
    // Setting the start value without notice keeps building from triggering change listeners.
    ui.matchStartsPrivate_Slider->SetMinValue(-10);
    ui.matchStartsPrivate_Slider->SetMaxValue(0);
    ui.matchStartsPrivate_Slider->SetValueWithoutNotify(-10);
}

void BuildRoom(Multiplayer_UI& ui, engine::Transform& root) {
    engine::SceneObject& room = ui_build::MakeFullScreen("Private_Room", &root);
    ui.private_Room_RectTransform = engine::GetRectTransform(room);
    // The whole full-screen room is shifted, so its children keep their layout relative to it and
    // arrive in place when its x returns to 0.
    ui.private_Room_RectTransform->SetAnchoredPosition({kParkedX, 0});
    engine::SceneObject& code = Anchored("RoomCode", room.transform(), {0.5f, 1}, {0, -150}, {560, 96});
    Rounded(code, "Panel", kPanel, false);
    Localised(Anchored("Caption", code.transform(), {0, 0.5f}, {24, 0}, {260, 60}), "private_room_code", 30, kSecondaryText);
    ui.privateRoomCode_Text = &Label(Anchored("PrivateRoomCode_Text", code.transform(), {1, 0.5f}, {-24, 0}, {260, 80}), "", 48, kAccent);
    ui.privateRoomCode_Text->richText = false;
    // Sits just outside the code panel: half of 560 is 280, and the button's left edge is at 330 -
    // 40 = 290.
    ui.privateRoomRules_Button = &Multiplayer_UI::GlyphButton("PrivateRoomRules_Button", code.transform(), 330, 0, 80, "Flag");
    // Slots come before the kick buttons so that the shared dimmer and button pair, made later,
    // lie over them.
    for (size_t i = 0; i < size_t(Multiplayer_UI::kRoomSlots); ++i) BuildSlot(ui, room.transform(), i);
    BuildKickButtons(ui, room.transform());
    BuildBetAndLocation(ui, room.transform());
    BuildReadyAndCountdown(ui, room.transform());
}

// The dimmer and the pop-up are siblings with separate controls: the dimmer is switched on and
// off, the pop-up is moved in from x 4000. Showing or hiding the message therefore takes both
// steps. The dimmer is made first so that it stays behind the pop-up.
void BuildBetPopup(Multiplayer_UI& ui, engine::Transform& root) {
    engine::SceneObject& dimmer = ui_build::MakeFullScreen("BgBlocker_Bet_Popup", &root);
    ui_build::AddImage(dimmer, {0, 0, 0, 0.6f});
    ui.bgBlocker_Bet_popup_GO = &dimmer;
    dimmer.SetActive(false);
    engine::SceneObject& popup = Box("Bet_Popup", root, {4000, 0}, {860, 380});
    Rounded(popup, "Card", kCard);
    ui.betPopup_Transform = engine::GetRectTransform(popup);
    ui.betPopup_Text = &Localised(Box("BetPopup_Text", popup.transform(), {0, 50}, {780, 160}), "private_not_enough_cash", 36);
    // Reaches through the localisation component to the text it drives, so anything put into the
    // message shows its tags as typed.
    ui.betPopup_Text->CharacSelectionName->richText = false;
    ui.betPopup_Ok_Button = &KeyButton("BetPopup_Ok_Button", popup.transform(), {0, -120}, {260, 100}, "private_ok");
    ui.betPopupClose_Button = &Multiplayer_UI::GlyphButton("BetPopupClose_Button", popup.transform(), 380, 140, 72, "Close");
}

// Unlike the parked pop-ups, the panel is a centred child of its own dimmer, so a single switch on
// the outer object shows or hides everything.
void BuildPrivateRules(Multiplayer_UI& ui, engine::Transform& root) {
    engine::SceneObject& rules = ui_build::MakeFullScreen("PrivateRoomRules", &root);
    ui_build::AddImage(rules, {0, 0, 0, 0.7f});
    ui.privateRoomRules_GO = &rules;
    engine::SceneObject& panel = Box("Panel", rules.transform(), {0, 0}, {1400, 820});
    Rounded(panel, "Card", kCard);
    Localised(Box("Title", panel.transform(), {0, 340}, {1200, 80}), "private_rules_title", 48, kAccent);
    DynamicLocalizationKey& text = Localised(Box("Rules_Text", panel.transform(), {0, 20}, {1280, 520}), "private_rules", 34);
    text.CharacSelectionName->alignment = engine::TextAnchor::MiddleLeft;
    ui.privateRoomRulesOk_Button = &KeyButton("PrivateRoomRulesOk_Button", panel.transform(), {0, -330}, {280, 100}, "private_ok");
    rules.SetActive(false);
}

}  // namespace

// The button tints its background, while the icon is a separate child at 60 percent of the size: a
// button of 80 gets an icon of 48. The returned reference belongs to the new scene object and
// lasts only as long as it does.
engine::Button& Multiplayer_UI::GlyphButton(const std::string& name, engine::Transform& parent, float x, float y,
                                            float size, const char* glyph) {
    engine::SceneObject& o = Box(name, parent, {x, y}, {size, size});
    engine::Image& image = Rounded(o, "Button", kCard);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    Glyph(Box("Icon", o.transform(), {0, 0}, {size * 0.6f, size * 0.6f}), glyph, kAccent);
    return button;
}

// Fills the ui's fields with pointers to objects that live in the tree under root; no click
// handlers are attached here. The room goes first so that pop-ups created after it lie on top,
// with the rules last. Call it once per ui, since a repeat adds a second room and repoints the
// fields.
void Multiplayer_UI::BuildPrivateRoom(Multiplayer_UI& ui, engine::Transform& root) {
    BuildRoom(ui, root);
    BuildHostOrJoin(ui, root);
    BuildBetPopup(ui, root);
    BuildPrivateRules(ui, root);
}

}  // namespace game
