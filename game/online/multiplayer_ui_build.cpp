// The lobby's scene data: "FX_Canvas/Multiplayer" with the room choice, the avatar strip, the
// global room with its five slots, the floor-tile pickers, the rules and the lobby's pop-ups;
// the lobby's 3D set with its tiled floor and the countdown's effects beside the garage's.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/driving/shape_build.h"
#include "game/garage/garage.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/menu_widgets.h"
#include "game/menus/qvid_ui.h"
#include "game/online/multiplayer_ui.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Color;
using engine::Vector2;

// The tile count sizes the two colour tables in Tile, the ground textures, the tile sprites and
// both pickers' buttons. Raising it needs a new colour in each table, since missing entries would
// be zero and draw black.
constexpr int kTiles = 6;
// Panels off stage sit at this x. The widest of them, the 1920-wide global room, then spans 2040
// to 3960, well past the right edge of a centred 1920 canvas at 960.
constexpr float kParkedX = 3000;
// Alpha is zero, so a dimmer exists from the start but shows nothing until its colour is changed.
constexpr Color kDim{0, 0, 0, 0};
// The lobby ground and the fire are both placed relative to this point, so moving it shifts them
// together.
const engine::Vector3 kCarSpot{2.74f, 0, -19.25f};

// ---- generated pictures ----

std::shared_ptr<engine::Texture2D> Picture(int w, int h, auto colourAt) {
    // Calls colourAt once for each pixel and writes the result as RGBA bytes. Channels must lie
    // within 0 to 1, because they are scaled without clamping; fractions are cut off, so 0.5
    // becomes 127.
    auto t = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = colourAt(x, y);
            // Four bytes per pixel, row after row: in a 64-wide picture, x 3 and y 2 gives (2 * 64
            // + 3) * 4 = byte 524.
            uint8_t* p = &t->pixels[size_t((y * w + x) * 4)];
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            // The colour's own alpha is ignored; each generated picture is opaque.
            p[3] = 255;
        }
    // The pixels were written straight into the array, so the texture is told once, after the last
    // of them.
    t->MarkChanged();
    return t;
}

// The rectangle is in pixels and must match the size the texture was drawn at: 64 by 64 for tiles,
// 160 by 90 for locations. The sprite shares ownership of the texture, so a caller may keep its
// own pointer too.
std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture2D> texture, int w, int h) {
    auto s = std::make_shared<engine::Sprite>();
    s->texture = std::move(texture);
    s->rect = {0, 0, float(w), float(h)};
    return s;
}

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha. For example, 0xFEC13B gives 254/255,
// 193/255 and 59/255.
Color Hex(unsigned rgb) { return {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255, float(rgb & 255) / 255, 1}; }

// A floor tile: two colours in squares, stripes or a diamond grid.
std::shared_ptr<engine::Texture2D> Tile(int i) {
    // Entry i here pairs with entry i of kB. The index is not checked, so callers must stay within
    // 0 to kTiles - 1.
    static constexpr unsigned kA[kTiles] = {0x2E3138, 0x22304D, 0x4C8C3A, 0x5A5F66, 0x8A7F72, 0x0B1026};
    static constexpr unsigned kB[kTiles] = {0x45494F, 0xFEC13B, 0x39D98A, 0xA9B4C8, 0xEDF3F8, 0x4DA3FF};
    const Color a = Hex(kA[i]), b = Hex(kB[i]);
    return Picture(64, 64, [&](int x, int y) {
        // The pattern repeats every three tiles: 0 and 3 are squares, 1 and 4 stripes, 2 and 5
        // diamonds. Only the colours tell the two of a pair apart.
        switch (i % 3) {
        // Squares are 16 pixels wide. At x 20, y 5 the sum is 1 + 0, which is odd, so the pixel
        // takes the plain first colour; even sums take it blended 35% towards the second.
        case 0: return ((x / 16) + (y / 16)) % 2 ? a : Color::Lerp(a, b, 0.35f);
        case 1: return (x / 8) % 2 ? a : Color::Lerp(a, b, 0.5f);
        // The sum is the diamond distance from the centre, from 0 to 64. Lines three steps thick
        // start at 0 and 32, and 64 falls on the corner pixel; the line at 32 reaches the edge
        // midpoints, which makes the diamond.
        default: return (std::abs(x - 32) + std::abs(y - 32)) % 32 < 3 ? b : a;
        }
    });
}

// A location card: sky above its ground, with the location's own marks.
std::shared_ptr<engine::Texture2D> Place(int location) {
    // Both tables have four entries and are indexed unchecked, so Multiplayer_UI::kLocations must
    // not go above four without new colours here.
    static constexpr unsigned kSky[4] = {0x8FC4F0, 0x9FB4CC, 0xB8D4EE, 0x0B1026};
    static constexpr unsigned kGround[4] = {0x4C8C3A, 0x5A5F66, 0x8A7F72, 0x3A352F};
    const Color sky = Hex(kSky[location]), ground = Hex(kGround[location]), road = Hex(0x2E3138);
    return Picture(160, 90, [&](int x, int y) {
        // Rows below 40 are ground and the rest is sky, so row 0 counts as the bottom of the
        // picture. The tests below run in order and the first match wins.
        const int horizon = 40;
        if (y < horizon) {
            // Half of this plus 4 is the road's reach from the centre at x 80: 44 at the bottom
            // row, and 5 at row 39 just under the horizon. The white centre line is three pixels
            // wide and broken into dashes six rows long.
            const int half = (horizon - y) * 2;  // the road narrows to the horizon
            if (std::abs(x - 80) < half / 2 + 4) return (std::abs(x - 80) < 2 && (y / 6) % 2) ? Color::White() : road;
            return ground;
        }
        if (location >= 2) {  // mountains
            // Two ridges fit across 160 pixels. At x 40 the peak is 80, and at x 0 it falls to the
            // horizon at 40. The top five rows of each column are white.
            const int peak = horizon + 40 - std::abs((x % 80) - 40);
            if (y < peak) return y > peak - 6 ? Color::White() : Color::Lerp(ground, sky, 0.3f);
        }
        // Each 24-pixel stretch holds a 14-pixel block followed by a gap. The height changes with
        // each column, 58 at x 0 and 65 at x 1, so the roofs are ragged. Windows fall on diagonals
        // six pixels apart.
        if (location == 1 && (x % 24) < 14 && y < horizon + 18 + (x * 7) % 20)  // blocks
            return ((x + y) % 6 == 0) ? Hex(0xFFC46B) : Hex(0x454A52);
        // Plain arithmetic instead of random numbers, so the stars land on the same pixels each
        // time. The mountains were tested first, so no star shows through them.
        if (location == 3 && (x * 13 + y * 7) % 97 == 0) return Color::White();  // stars
        return sky;
    });
}

// ---- pieces ----

engine::Image& Dimmer(const char* name, engine::Transform* parent) {
    engine::SceneObject& o = ui_build::MakeFullScreen(name, parent);
    return ui_build::AddImage(o, kDim, false);
}

// Hands back the text component inside the key label, not the label itself, so callers can store
// it and write names, figures or cash into it directly.
engine::Text& Plain(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size, int fontSize,
                    Color colour = Color::White()) {
    // A key that shows its value, so a language change keeps what the code wrote.
    engine::Text& t = *KeyLabel(name, parent, at, size, "mp_plain_cc", fontSize, colour).CharacSelectionName;
    return t;
}

// Shares its name with the template that draws textures; the arguments decide between them. This
// one makes a white image box with no sprite, which the caller sets.
engine::Image& Picture(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size) {
    return ui_build::AddImage(ui_build::MakeBox(name, parent, at, size), Color::White(), false);
}

engine::Button& CloseButton(const char* name, engine::Transform* parent, Vector2 at) {
    engine::Button& b = TextButton(name, parent, at, {90, 90}, "", false);
    Icon("Close_Icon", "Close", &b.gameObject().transform(), {0, 0}, 48, kAccent);
    return b;
}

// Builds the two race cards from a small table, then adds the prize, the rules button, the avatar
// strip and the leaderboard buttons. The cards, and all that sits on them, belong to the selection
// group and hide with it.
void BuildChoice(Multiplayer_UI& ui, engine::Transform* root, HeaderPanelUI& header) {
    engine::SceneObject& group = ui_build::MakeFullScreen("Global_Private_Selection_Group", root);
    ui.global_Private_Selection_Group_GO = &group;
    engine::Transform* g = &group.transform();
    KeyLabel("Title", g, {0, 320}, {1000, 80}, "ui_multiplayer", 48, kAccent);
    struct Card {
        const char* name;
        float x;
        const char* title;
        const char* line;
        // Pointers to members let a single loop store each card's image and button in different
        // fields of the UI.
        engine::Ref<engine::Image> Multiplayer_UI::*image;
        engine::Ref<engine::Button> Multiplayer_UI::*button;
    };
    const Card cards[2] = {
        {"GlobalRace", -300, "mp_global_race", "mp_global_race_line", &Multiplayer_UI::globalRoomRace_Image,
         &Multiplayer_UI::globalRace_Button},
        {"PrivateRace", 300, "mp_private_race", "mp_private_race_line", &Multiplayer_UI::privateRoomRace_Image,
         &Multiplayer_UI::privateRace_Button},
    };
    for (const Card& c : cards) {
        engine::SceneObject& card = PanelBox(std::string(c.name) + "_Button", g, {c.x, 20}, {560, 500}, "Card");
        engine::Image& image = *card.GetComponent<engine::Image>();
        image.color = {1, 1, 1, 0.3f};
        engine::Button& button = card.AddComponent<engine::Button>();
        // The card's own faint image is the button's target graphic, and it is also what the
        // pointer hits.
        button.targetGraphic = &image;
        ui.*c.image = &image;
        ui.*c.button = &button;
        engine::Transform* t = &card.transform();
        // The face is 20 smaller than the card each way, leaving a 10-wide rim of the card's image
        // visible. It ignores the pointer so that it does not stand between a click and the card.
        engine::SceneObject& face = PanelBox("Face", t, {0, 0}, {540, 480}, "Card");
        face.GetComponent<engine::Image>()->raycastTarget = false;
        // The sign of x also picks the icon: the left card gets the trophy, the right one the
        // profile. Swapping the cards' positions would swap their icons.
        Icon("Icon", c.x < 0 ? "Trophy" : "Profile", t, {0, 150}, 100, kAccent).raycastTarget = false;
        KeyLabel("Title", t, {0, 60}, {500, 70}, c.title, 48);
        KeyLabel("Line", t, {0, -15}, {480, 80}, c.line, 28, kSecondaryText);
        engine::SceneObject& play = PanelBox("Play", t, {0, -180}, {300, 90}, "Button");
        play.GetComponent<engine::Image>()->color = kAccent;
        // This only looks like a button; the whole card is the clickable part.
        play.GetComponent<engine::Image>()->raycastTarget = false;
        KeyLabel("Label", &play.transform(), {0, 0}, {280, 80}, "mp_play", 36, kNavy);
    }
    // The loop above must have run, since it fills globalRace_Button. Only the global card gets a
    // prize and a rules button.
    engine::Transform* global = &ui.globalRace_Button->gameObject().transform();
    KeyLabel("Prize", global, {-120, -115}, {200, 50}, "mp_prize", 28, kSecondaryText);
    Icon("Coin", "Coin", global, {10, -115}, 44, kAccent).raycastTarget = false;
    ui.overallCashWillGet = &Plain("overallCashWillGet", global, {120, -115}, {200, 50}, 36, kAccent);
    ui.overallCashWillGet->raycastTarget = false;
    // A real button lying inside the card's area, in its upper right corner, separate from the
    // card's own button.
    ui.globalRoomRules_Button = &TextButton("GlobalRoomRules_Button", global, {220, 190}, {80, 80}, "?", false);

    // The avatar strip: the picture the other racers see.
    const size_t avatars = header.profilePicturesSprites.size();
    engine::Transform* strip = &PanelBox("AvatarStrip", g, {0, -330}, {float(avatars) * 100 + 220, 120}).transform();
    KeyLabel("Label", strip, {-float(avatars) * 50 - 30, 0}, {170, 60}, "mp_avatar", 28, kSecondaryText);
    for (size_t i = 0; i < avatars; ++i) {
        // With five avatars the strip is 720 wide, the label is centred at -280 and the buttons at
        // -140, -40, 60, 160 and 260.
        const float x = -float(avatars) * 50 + 110 + 100 * float(i);
        engine::Button& b = TextButton("Avatar" + std::to_string(i), strip, {x, 0}, {90, 90}, "", false);
        Picture("Picture", &b.gameObject().transform(), {0, 0}, {72, 72}).sprite = header.profilePicturesSprites[i];
        // Buttons are added in sprite order, so a button's index is also the index of its picture.
        ui.avatarLogo_Button.push_back(&b);
    }

    // The weekly leaderboard's two buttons.
    ui.thisWeekTopper_GO = &TextButton("ThisWeekTopper", root, {770, 200}, {260, 110}, "", false).gameObject();
    KeyLabel("Label", &ui.thisWeekTopper_GO->transform(), {0, 0}, {240, 100}, "mp_this_week", 28, kAccent);
    ui.previousWeekWinner_GO = &TextButton("PreviousWeekWinner", root, {770, 60}, {260, 110}, "", false).gameObject();
    KeyLabel("Label", &ui.previousWeekWinner_GO->transform(), {0, 0}, {240, 100}, "mp_last_week", 28, kAccent);
}

// Fills entry i of the UI's per-slot arrays. The layout centres on slot 2, so five slots land at
// -660, -330, 0, 330 and 660, with a gap of 30 between their 300-wide cards. Another slot count
// would need a new centre.
void BuildSlot(Multiplayer_UI& ui, engine::Transform* row, size_t i) {
    engine::SceneObject& slot = PanelBox("Slot_" + std::to_string(i), row, {(float(i) - 2) * 330, 0}, {300, 280}, "Card");
    ui.numberOfPlayers_Slot_Public_GO[i] = &slot;
    engine::Transform* t = &slot.transform();
    engine::Image& glow = Panel(ui_build::MakeFullScreen("ShadowBGGlow", t), "Card");
    // Only the frame is drawn, so the glow does not cover the card beneath it.
    glow.fillCenter = false;
    glow.raycastTarget = false;
    ui.slots_ShadowBGGlow[i] = &glow;
    engine::Image& stroke = ui_build::AddImage(ui_build::MakeBox("BottomStroke", t, {0, -132}, {260, 8}), Color::White(), false);
    ui.slots_BottomStroke[i] = &stroke;
    // The second avatar picture lies under the first.
    ui.playerProfile_Image[i] = &Picture("Profile", t, {0, 70}, {110, 110});
    // The default sprite must already be loaded here; BuildMultiplayerUI does that before it calls
    // the builders.
    ui.playerProfile_Image[i]->sprite = ui.defaultSprite;
    ui.avatar_Sprites_Global[i] = &Picture("Avatar", t, {0, 70}, {110, 110});
    ui.avatar_Sprites_Global[i]->sprite = ui.defaultSprite;
    engine::Text& name = Plain("Name", t, {0, -20}, {280, 50}, 28);
    name.richText = false;  // a peer's name is shown as it stands
    ui.nameOfThePlayers[i] = &name;
    ui.winPercentage[i] = &Plain("WinPercentage", t, {-70, -80}, {130, 44}, 28, kAccent);
    ui.noOfRaces[i] = &Plain("Races", t, {70, -80}, {130, 44}, 28, kSecondaryText);
}

void BuildGlobalRoom(Multiplayer_UI& ui, engine::Transform* root) {
    // A full 1920 by 1080 page that starts off stage. Its transform is kept because showing the
    // room means moving it, not switching it on.
    engine::SceneObject& room = ui_build::MakeBox("Global_Room", root, {kParkedX, 0}, {1920, 1080});
    ui.global_Room_RectTransform = engine::GetRectTransform(room);
    engine::Transform* r = &room.transform();

    engine::Transform* where = &PanelBox("Location", r, {-690, 270}, {420, 150}).transform();
    ui.locationSelection_Image_Global = &Picture("locationSelection_Image_Global", where, {-110, 0}, {170, 96});
    // The global room uses the same location sprites as the private one, whatever the field's name
    // says. Picture 0 goes with the mp_location_0 label below, so the two agree from the start.
    ui.locationSelection_Image_Global->sprite = ui.location_Sprites_Private[0];
    KeyLabel("Caption", where, {90, 30}, {220, 44}, "mp_location", 24, kSecondaryText);
    ui.location_Global_Text =
        KeyLabel("location_Global_Text", where, {95, -20}, {220, 50}, "mp_location_0", 24, kAccent).CharacSelectionName;

    engine::Transform* count = &PanelBox("Countdown", r, {0, 270}, {860, 150}).transform();
    ui.matchStartedInSeconds_Text =
        KeyLabel("matchStartedInSeconds_Text", count, {0, 35}, {820, 56}, "mp_waiting_for_players", 36)
            .CharacSelectionName;
    engine::Slider& start = ui_build::MakeSlider("matchStartsPublic_Slider", count, {0, -30}, {760, 22});
    // The slider climbs from -10 to 0, so -3 shows as 70% full. The limits are set before the
    // value so that -10 is within range when it is assigned.
    start.SetMinValue(-10);
    start.SetMaxValue(0);
    start.SetValue(-10);
    // It only displays progress; the player cannot drag it.
    start.SetInteractable(false);
    ui.matchStartsPublic_Slider = &start;

    engine::SceneObject& wait = PanelBox("WaitTimer", r, {0, 150}, {700, 90});
    ui.waitTimer_GO = &wait;
    ui.waitTimerToplayersJoin_Text =
        KeyLabel("WaitText", &wait.transform(), {0, 18}, {660, 44}, "mp_searching_players", 28, kSecondaryText)
            .CharacSelectionName;
    engine::Slider& waiting = ui_build::MakeSlider("waitTimerToplayersJoin_Slider", &wait.transform(), {0, -22}, {600, 16});
    waiting.SetInteractable(false);
    ui.waitTimerToplayersJoin_Slider = &waiting;
    // Switched off once it is complete; the UI's references to its text and slider stay valid
    // while it is hidden.
    wait.SetActive(false);

    engine::Transform* side = &PanelBox("Online", r, {690, 270}, {420, 150}).transform();
    Icon("Icon", "Profile", side, {-160, 30}, 48, kAccent);
    ui.racersOnline_Text =
        KeyLabel("racersOnline_Text", side, {30, 30}, {340, 50}, "mp_racers_online_cc", 28).CharacSelectionName;
    engine::Button& tiles = TextButton("mainSelectionTiles_Public_Button", side, {-100, -35}, {180, 60}, "", false);
    ui.mainSelectionTiles_Public_Button = &tiles;
    ui.mainSelectedButton_Public_Image = &Picture("Picture", &tiles.gameObject().transform(), {-55, 0}, {48, 48});
    KeyLabel("Label", &tiles.gameObject().transform(), {30, 0}, {110, 50}, "mp_floor", 24, kAccent);

    // Five slots at a spacing of 330 take 4 * 330 + 300 = 1620, just inside this row.
    engine::Transform* row = &ui_build::MakeBox("Slots", r, {0, -250}, {1650, 280}).transform();
    for (size_t i = 0; i < size_t(Multiplayer_UI::kGlobalSlots); ++i) BuildSlot(ui, row, i);
}

// Names the UI fields that one floor picker fills, so that the same builder serves the public and
// the private picker without copying its layout.
struct Picker {
    engine::Ref<engine::RectTransform> Multiplayer_UI::*panel;
    engine::Ref<engine::Image> Multiplayer_UI::*dimmer;
    engine::Ref<engine::Button> Multiplayer_UI::*close;
    std::vector<engine::Ref<engine::Button>> Multiplayer_UI::*buttons;
    std::vector<engine::Ref<engine::Image>> Multiplayer_UI::*highlights;
};

void BuildTilePicker(Multiplayer_UI& ui, engine::Transform* root, const char* name, const Picker& p) {
    // The blocker is made before the panel so that it lies beneath it and over what was built
    // earlier.
    ui.*p.dimmer = &Dimmer((std::string(name) + "_Blocker").c_str(), root);
    engine::SceneObject& panel = PanelBox(name, root, {kParkedX, 0}, {1240, 460}, "Card");
    ui.*p.panel = engine::GetRectTransform(panel);
    engine::Transform* t = &panel.transform();
    KeyLabel("Title", t, {0, 160}, {900, 70}, "mp_choose_floor", 48, kAccent);
    ui.*p.close = &CloseButton("Close_Button", t, {560, 170});
    for (int i = 0; i < kTiles; ++i) {
        // Six buttons centred on 0 run from -475 to 475, each 170 wide with a gap of 20. Buttons
        // and highlights are appended together in tile order, so one index serves both lists and
        // tilesSprites.
        engine::Button& b = TextButton("Tiles" + std::to_string(i), t, {(float(i) - 2.5f) * 190, -40}, {170, 170}, "", false);
        Picture("Picture", &b.gameObject().transform(), {0, 0}, {140, 140}).sprite = ui.tilesSprites[size_t(i)];
        engine::Image& lit = Panel(ui_build::MakeFullScreen("Highlight", &b.gameObject().transform()), "Button");
        lit.fillCenter = false;
        lit.raycastTarget = false;
        // The accent colour is already set and only the alpha is zero, so marking a tile as chosen
        // needs no more than a change of alpha.
        lit.color = {kAccent.r, kAccent.g, kAccent.b, 0};
        (ui.*p.buttons).push_back(&b);
        (ui.*p.highlights).push_back(&lit);
    }
}

void BuildPopups(Multiplayer_UI& ui, engine::Transform* root) {
    // Made first, so the pop-ups that follow lie over it.
    ui.multiplayer_BG_Blocker_Image = &Dimmer("multiplayer_BG_Blocker_Image", root);

    // Parked nearer than the others, but at 900 wide its left edge is at 1550, still beyond the
    // canvas edge at 960.
    engine::SceneObject& bet = PanelBox("Global_Bet_Popup", root, {2000, 0}, {900, 420}, "Card");
    ui.global_Bet_popup_Transform = engine::GetRectTransform(bet);
    KeyLabel("Message", &bet.transform(), {0, 20}, {800, 200}, "mp_global_bet_info", 36);
    ui.global_Bet_popup_CloseButton = &CloseButton("Close_Button", &bet.transform(), {400, 160});

    engine::SceneObject& hostJoin = PanelBox("HostJoin_Popup", root, {kParkedX, 0}, {1100, 560}, "Card");
    ui.hostJoin_Popup_rectTransform = engine::GetRectTransform(hostJoin);
    ui.private_JoinHost_Close_Button = &CloseButton("Close_Button", &hostJoin.transform(), {500, 230});

    // A second dimmer, made after the earlier pop-ups, so it can darken them as well while the
    // cash message lies on top.
    ui.noCashPopupBlocker_Image = &Dimmer("noCashPopupBlocker_Image", root);
    engine::SceneObject& noCash = PanelBox("NoCash_Popup", root, {kParkedX, 0}, {900, 400}, "Card");
    ui.noCashPopup_Recttransform = engine::GetRectTransform(noCash);
    Icon("Coin", "Coin", &noCash.transform(), {0, 110}, 96, kAccent);
    ui.cashPopup_Text =
        KeyLabel("cashPopup_Text", &noCash.transform(), {0, 0}, {820, 100}, "mp_no_cash", 36).CharacSelectionName;
    ui.noCashPopup_Button = &KeyButton("OK_Button", &noCash.transform(), {0, -120}, {300, 100}, "ok");

    // Unlike the parked pop-ups, this overlay stays in place and is shown by switching the object
    // on.
    engine::SceneObject& rules = ui_build::MakeFullScreen("GlobalRoomRules", root);
    ui_build::AddImage(rules, {0, 0, 0, 0.7f});
    ui.globalRoomRules_GO = &rules;
    // Below the header bar, which stays on top.
    engine::Transform* panel = &PanelBox("Panel", &rules.transform(), {0, -60}, {1640, 800}, "Card").transform();
    KeyLabel("Title", panel, {0, 345}, {1000, 70}, "mp_global_rules_title", 48, kAccent);
    // Starts empty and is aligned to the upper left, so text of any length begins at the top of
    // the box.
    engine::Text& text = ui_build::AddText(ui_build::MakeBox("globalRules_Text", panel, {0, 10}, {1540, 580}), "", 28);
    text.alignment = engine::TextAnchor::UpperLeft;
    ui.globalRules_Text = &text;
    ui.globalRoomRulesOk_Button = &KeyButton("OK_Button", panel, {0, -335}, {300, 90}, "ok");
    rules.SetActive(false);
}

// The lobby's own header, in place of the landing header that moves away: cash and settings.
void BuildLobbyHeader(engine::Transform* root, Garage& garage, HeaderPanelUI& header) {
    engine::SceneObject& bar = ui_build::MakeBox("LobbyHeader", root, {0, 0}, {1920, 140});
    // Anchors and pivot are all at the top centre, so the bar hangs from the top edge and stays
    // there if the parent's height changes.
    engine::RectTransform& r = *engine::GetRectTransform(bar);
    r.SetAnchorMin({0.5f, 1});
    r.SetAnchorMax({0.5f, 1});
    r.SetPivot({0.5f, 1});
    r.SetAnchoredPosition({0, 0});
    engine::Transform* t = &bar.transform();
    garage.userCoinsIcon_Lobby = &Icon("userCoinsIcon_Lobby", "Cash", t, {450, -70}, 64, kAccent).gameObject();
    engine::Text& cash = Label("userCashText_Lobby", t, {650, -70}, {320, 80}, "0", 48, kAccent);
    cash.alignment = engine::TextAnchor::MiddleLeft;
    // The header keeps the text component so it can write the amount, while the garage keeps the
    // object so it can show or hide it. The settings button below is shared out in the same way.
    header.userCoins_Lobby_Text = &cash;
    garage.userCashText_Lobby = &cash.gameObject();
    engine::Button& settings = TextButton("settingsIcon_Lobby", t, {880, -70}, {110, 100}, "", false);
    Icon("Settings_Icon", "Settings", &settings.gameObject().transform(), {0, 0}, 64, kAccent);
    header.settingsButton_Lobby_Button = &settings;
    garage.settingsIcon_Lobby = &settings.gameObject();
    // The bar itself stays active and only its three parts are hidden, so whoever shows the lobby
    // must switch each of them on.
    for (auto* o : {garage.userCoinsIcon_Lobby.get(), garage.userCashText_Lobby.get(), garage.settingsIcon_Lobby.get()})
        o->SetActive(false);
}

// The lobby's set: a wide tiled floor under the cars and the countdown's fire and dust.
void BuildLobbySet(Multiplayer_UI& ui, Garage& garage) {
    engine::SceneObject& set = engine::SceneObject::Create("MULTIPLAYER_InteriorSet");
    auto floor = std::make_shared<engine::Material>("Default");
    // Needs the ground textures, so the tiles must be generated before this set is built. The
    // floor starts with tile 0.
    floor->SetMainTexture(ui.groundTexture[0]);
    // Raised by 0.004 because two flat surfaces at exactly the same height would flicker against
    // each other.
    engine::SceneObject& ground = shape_build::MeshChild("LobbyGround", set.transform(), kCarSpot + engine::Vector3{0, 0.004f, 0},
                                                         engine::Mesh::Plane(60, 60), floor);
    // Despite its name, the field holds the ground's scene object, not its material.
    ui.lobby_Ground_Material = &ground;
    engine::SceneObject& fire = shape_build::Child("FireParticle", set.transform(), kCarSpot + engine::Vector3{0, 0.2f, -2.6f});
    ui.fireParticle_GO = &fire;
    engine::Ref<engine::ParticleSystem> Multiplayer_UI::*dust[3] = {&Multiplayer_UI::dust_01_Particles,
                                                                   &Multiplayer_UI::dust_02_Particles,
                                                                   &Multiplayer_UI::dust_03_Particles};
    for (int i = 0; i < 3; ++i) {
        // The three emitters stand at x -0.9, 0 and 0.9 and are named Dust_01 to Dust_03. They are
        // children of the fire object, so its active state governs them too.
        engine::SceneObject& d = shape_build::Child("Dust_0" + std::to_string(i + 1), fire.transform(), {float(i - 1) * 0.9f, 0, 0});
        d.transform().SetLocalEulerAngles({-60, 180, 0});
        auto& p = d.AddComponent<engine::ParticleSystem>();
        // Switching the fire object on is not enough to start the dust; each system has to be
        // played explicitly.
        p.playOnAwake = false;
        p.startLifetime = engine::MinMax{1.2f};
        p.startSpeed = engine::MinMax{1.5f};
        p.startSize = engine::MinMax{0.5f};
        // The middle emitter is orange and the outer two are a greyish dust colour.
        p.startColor = i == 1 ? Color{1, 0.55f, 0.15f, 0.8f} : Color{0.75f, 0.72f, 0.68f, 0.6f};
        // With a lifetime of 1.2, each system settles at about 25 * 1.2 = 30 live particles.
        p.emission.rateOverTime = 25;
        p.shape.radius = 0.3f;
        ui.*dust[i] = &p;
    }
    fire.SetActive(false);
    // The set stays hidden beside the garage's until the lobby needs it; the garage holds the
    // reference for that.
    set.SetActive(false);
    garage.multiplayer_InteriorSet_GO = &set;
    // Looked up only if it is not already known. If the search finds nothing, the field stays
    // empty.
    if (!garage.garage_InteriorSet_GO) garage.garage_InteriorSet_GO = engine::SceneObject::Find("GARAGE_InteriorSet");
}

}  // namespace

// Builds the whole lobby and links it with the garage, the header and the account UI. The garage's
// camera must be set beforehand. The returned component belongs to the new root object.
Multiplayer_UI& BuildMultiplayerUI(engine::Transform& fxCanvas, Garage& garage, HeaderPanelUI& header, QVID_UI& account) {
    engine::SceneObject& root = ui_build::MakeFullScreen("Multiplayer", &fxCanvas);
    engine::RectTransform* panel = engine::GetRectTransform(root);
    // The whole page starts far off stage; the parked panels inside it are offset from this
    // position in turn.
    panel->SetAnchoredPosition({7000, 0});
    Multiplayer_UI& ui = root.AddComponent<Multiplayer_UI>();
    engine::Transform* r = &root.transform();

    // Each texture is stored twice, for the 3D floor and inside a picker sprite, at the same
    // index. The picture a player picks is therefore the very texture for the ground. This loop
    // must run before the pickers and the lobby set are built.
    for (int i = 0; i < kTiles; ++i) {
        auto texture = Tile(i);
        ui.groundTexture.push_back(texture);
        ui.tilesSprites.push_back(SpriteOf(texture, 64, 64));
    }
    for (int l = 0; l < Multiplayer_UI::kLocations; ++l) ui.location_Sprites_Private[size_t(l)] = SpriteOf(Place(l), 160, 90);
    ui.defaultSprite = engine::Resources::Load<engine::Sprite>("UIElements/Multiplayer/EmptySlot");

    // Built before everything else under the root, so it lies behind the rest.
    engine::SceneObject& background = ui_build::MakeFullScreen("LocationBackground_Image", r);
    ui_build::AddImage(background, kNavy);
    ui.locationBackgroundImage_GO = &background;
    engine::SceneObject& backdrop = ui_build::MakeFullScreen("Multiplayer_BG", r);
    ui_build::AddImage(backdrop, {1, 1, 1, 0}, false);
    ui.multiplayer_BG_GO = &backdrop;

    BuildChoice(ui, r, header);
    BuildGlobalRoom(ui, r);
    BuildTilePicker(ui, r, "TilesSelectionPanel_Public",
                    {&Multiplayer_UI::tilesSelectionPanel_Public_Popup, &Multiplayer_UI::tileSelection_Blocker_Public_Image,
                     &Multiplayer_UI::tilePublicSlectionClose_Button, &Multiplayer_UI::tilesButtonArray_Public,
                     &Multiplayer_UI::tilesSelectedHighlight_PublicRace_Image});
    BuildTilePicker(ui, r, "TilesSelectionPanel_Private",
                    {&Multiplayer_UI::tilesSelectionPanel_Private_Popup, &Multiplayer_UI::tileSelection_Blocker_Private_Image,
                     &Multiplayer_UI::tileSlectionClose_Button, &Multiplayer_UI::tilesButtonArray_Private,
                     &Multiplayer_UI::tilesSelectedHighlight_Image});
    // The private room's tile button, shown to its host only.
    engine::Button& privateTiles = TextButton("mainSelectionTiles_Private_Button", r, {690, 200}, {180, 60}, "", false);
    ui.mainSelectionTiles_Private_Button = &privateTiles;
    // The same button is kept both as a component and as an object, the latter for showing and
    // hiding it.
    ui.tilesSelectionButton_GO = &privateTiles.gameObject();
    ui.mainSelectedButton_Image = &Picture("Picture", &privateTiles.gameObject().transform(), {-55, 0}, {48, 48});
    KeyLabel("Label", &privateTiles.gameObject().transform(), {30, 0}, {110, 50}, "mp_floor", 24, kAccent);
    privateTiles.gameObject().SetActive(false);
    BuildLobbyTaunts(ui, *r);
    // Comes after the rooms and pickers so that the pop-ups and their dimmers lie over them.
    BuildPopups(ui, r);
    BuildLobbySet(ui, garage);
    Multiplayer_UI::BuildLeaderboard(ui, *r);
    Multiplayer_UI::BuildPrivateRoom(ui, *r);
    // Copied only once BuildPrivateRoom has run, as nothing earlier in this function assigns the
    // field.
    garage.privateRoom_Transform = ui.private_Room_RectTransform;
    // Built after the pop-ups, so the bar stays above the rules overlay.
    BuildLobbyHeader(r, garage, header);
    // Relies on BuildLobbySet having stored the set in the garage, which becomes the board's
    // parent.
    if (garage.multiplayer_InteriorSet_GO) Multiplayer_UI::BuildLeaderboardBoard(ui, garage.multiplayer_InteriorSet_GO->transform());

    ui.mainCameraToControlForClip = garage.mainCamera;
    // These buttons belong to another canvas and are found by path. If one is absent its field is
    // left alone, and previousButton_GO then simply mirrors backButton_GO.
    if (engine::SceneObject* back = engine::SceneObject::Find("Canvas/BackBUttonPanelBG")) ui.backButton_GO = back;
    if (engine::SceneObject* next = engine::SceneObject::Find("Canvas/NextBUttonPanelBG")) ui.nextButton_GO = next;
    ui.previousButton_GO = ui.backButton_GO;
    ui.qvid_script = &account;
    ui.headerUIScript = &header;

    // The garage receives copies of the references, so it and the UI act on the same objects.
    // These copies must stay after the builders, because a field copied before it is filled would
    // stay empty in the garage.
    garage.multiplayer_Parent_Transform = panel;
    garage.multiplayer_Script = &ui;
    garage.locationBackgroundImage_GO = ui.locationBackgroundImage_GO;
    garage.global_Private_Selection_Group_GO = ui.global_Private_Selection_Group_GO;
    garage.multiplayer_BG_GO = ui.multiplayer_BG_GO;
    garage.mainCameraToControlForClip = garage.mainCamera;
    garage.privateRoomRace_Image = ui.privateRoomRace_Image;
    garage.globalRoomRace_Image = ui.globalRoomRace_Image;
    garage.globalRoom_Transform = ui.global_Room_RectTransform;
    garage.previousWeekWinner_GO = ui.previousWeekWinner_GO;
    garage.thisWeekTopper_GO = ui.thisWeekTopper_GO;
    return ui;
}

}  // namespace game
