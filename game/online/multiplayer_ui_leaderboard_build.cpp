// The weekly leaderboard's scene objects: the lobby's two leaderboard buttons and the rules
// question mark, the current-week and previous-weeks panels with eleven rows each, the rules
// pop-up, and the 3D board of last week's top three in the garage set.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/types.h"
#include "game/core/ui_build.h"
#include "game/driving/shape_build.h"
#include "game/garage/garage_ui.h"
#include "game/online/multiplayer_ui.h"

namespace game {

namespace {

using namespace garage_ui;
using engine::Vector2;

// Creates the leaderboard's objects and stores pointers to them in Multiplayer_UI, whose handlers
// later fill, move, show and hide them. BuildLeaderboard makes the screen parts under one root,
// and BuildLeaderboardBoard makes the podium in the garage set. The two panels are hidden by
// position, parked at this x until an answer slides them to 0, while the rules pop-up and the
// podium start inactive. Building has to come before the listeners are connected, because those
// skip a button that is still null.
constexpr float kParkedX = 3000;
// Distance from one row to the next. Eleven rows take 638; each row is 54 high, which leaves a gap
// of 4, and its texts are 52.
constexpr float kRowHeight = 58;

// Makes one cell, x being its offset from the row's left side. The flag plain turns rich text off
// and is used for player names, so that tags typed into a name appear as characters and do not
// style the row.
engine::Text& RowText(const std::string& name, engine::Transform& row, float x, float width, bool plain = false) {
    engine::Text& t = Label(Anchored(name, row, {0, 0.5f}, {x, 0}, {width, kRowHeight - 6}), "", 20);
    t.richText = !plain;
    return t;
}

// The lobby's two leaderboard buttons are the lobby's own objects; the rules button stands below them.
void BuildButtons(Multiplayer_UI& ui, engine::Transform& root) {
    // The field stays as it was if the lobby button is missing, and LeaderboardListeners passes
    // over a null button.
    if (ui.thisWeekTopper_GO) ui.todayTopper_Button = ui.thisWeekTopper_GO->GetComponent<engine::Button>();
    if (ui.previousWeekWinner_GO) ui.previousDayWinner_Button = ui.previousWeekWinner_GO->GetComponent<engine::Button>();
    // A child of the lobby's this-week button, so that it hides with it while a room is open.
    engine::Transform& beside = ui.thisWeekTopper_GO ? ui.thisWeekTopper_GO->transform() : root;
    // Under the lobby button it sits 190 to the left; placed directly on the root it has no
    // offset.
    ui.leaderBoardRulesQuestionmark_Button =
        &Multiplayer_UI::GlyphButton("LeaderBoardRulesQuestionmark_Button", beside, ui.thisWeekTopper_GO ? -190.0f : 0.0f, 0, 90, "Flag");
}

// Frame shared by both weekly panels: a card with a title, parked off to the side. The handlers
// tween only x, so the -40 in y stays as the panel slides in and out.
engine::SceneObject& Panel(const std::string& name, engine::Transform& root, const char* titleKey) {
    engine::SceneObject& panel = Box(name, root, {kParkedX, -40}, {1560, 880});
    Rounded(panel, "Card", kCard);
    Localised(Box("Title", panel.transform(), {0, 390}, {900, 80}), titleKey, 48, kAccent);
    return panel;
}

void ColumnHeads(engine::Transform& list) {
    // The x and width pairs repeat those of the Rank, Name and Points cells in both row loops;
    // change them together or the heads no longer stand over their columns.
    const struct { const char* key; float x, width; } heads[] = {
        {"lb_rank", 0, 110}, {"lb_name", 180, 440}, {"lb_points", 640, 200}};
    for (const auto& h : heads)
        Localised(Anchored(std::string("Head_") + h.key, list, {0, 1}, {h.x, 48}, {h.width, 44}), h.key, 26, kSecondaryText);
}

// Builds the current-week panel: the leader's slot with the countdown on the left, eleven rows on
// the right. The per-row arrays are filled by index, and LoadCurrentToppersList goes through them
// with the same index.
void BuildCurrentWeek(Multiplayer_UI& ui, engine::Transform& root) {
    engine::SceneObject& panel = Panel("TodayTopper_Panel", root, "lb_this_week");
    // Opening and closing move this transform; the panel object itself is never switched off by
    // the handlers.
    ui.todayTopper_Transform = engine::GetRectTransform(panel);
    ui.todayTopperClose_Button = &Multiplayer_UI::GlyphButton("TodayTopperClose_Button", panel.transform(), 720, 380, 80, "Close");

    engine::SceneObject& top = Anchored("TopSlot", panel.transform(), {0, 0.5f}, {48, 0}, {480, 640});
    Rounded(top, "Card", kCard, false);
    Glyph(Box("Trophy", top.transform(), {0, 250}, {80, 80}), "Trophy", kAccent);
    ui.thisWeekTopperLeftSlotImageAvatar = &ui_build::AddImage(Box("TopperAvatar", top.transform(), {0, 110}, {180, 180}), {1, 1, 1, 1}, false);
    ui.thisWeekLeftSlotTopperName_Text = &Label(Box("TopperName", top.transform(), {0, -20}, {440, 60}), "", 40);
    // The name comes from a player, so it is shown as plain characters here as well.
    ui.thisWeekLeftSlotTopperName_Text->richText = false;
    ui.thisLeftSlotTopperPoints_Text = &Label(Box("TopperPoints", top.transform(), {0, -80}, {440, 56}), "", 40, kAccent);
    Localised(Box("WeekEndsIn", top.transform(), {0, -190}, {440, 48}), "lb_week_ends_in", 28, kSecondaryText);
    // Key and values come from ThisWeekTimer, which switches between days and a clock.
    ui.todayTopperTimer_Text = &Localised(Box("TodayTopperTimer_Text", top.transform(), {0, -250}, {440, 64}), "", 44);

    // The height is written as 11 rows and not taken from kLeaderboardRows, so a change of that
    // count has to be made here too.
    engine::SceneObject& list = Anchored("Rows", panel.transform(), {1, 0.5f}, {-48, -20}, {900, kRowHeight * 11});
    ColumnHeads(list.transform());
    for (size_t i = 0; i < size_t(Multiplayer_UI::kLeaderboardRows); ++i) {
        engine::SceneObject& row = Anchored("Row_" + std::to_string(i + 1), list.transform(), {0, 1}, {0, -float(i) * kRowHeight},
                                            {900, kRowHeight - 4});
        engine::RectTransform& r = *engine::GetRectTransform(row);
        // With the pivot at the top left, the offset places the row's upper corner: the third row,
        // i = 2, starts 116 below the top of the list.
        r.SetPivot({0, 1});
        ui.slotHiglight_Image[i] = &Rounded(ui_build::MakeFullScreen("SlotHiglight", &row.transform()), "Card", kAccent, false);
        // The accent colour at alpha 0. FadeNow changes only the alpha, so the colour given here
        // is the one the own row lights up in.
        ui.slotHiglight_Image[i]->color = {kAccent.r, kAccent.g, kAccent.b, 0};
        ui.rankingNumber_Text[i] = &RowText("Rank", row.transform(), 0, 110);
        ui.todayTopperAvatar_Image[i] = &ui_build::AddImage(Anchored("Avatar", row.transform(), {0, 0.5f}, {120, 0}, {48, 48}), {1, 1, 1, 1}, false);
        ui.rankingNames_Text[i] = &RowText("Name", row.transform(), 180, 440, true);
        ui.noOfRacesWinsCount_Text[i] = &RowText("Points", row.transform(), 640, 200);
        // True at i = 10. LoadCurrentToppersList shows or hides this row for a player ranked below
        // ten.
        if (i + 1 == size_t(Multiplayer_UI::kLeaderboardRows)) ui.todayTopperLastRow_GO = &row;
    }
}

// Builds the previous-weeks panel: week number with arrows, winner box, dividing line, eleven rows
// and the text that replaces them when a week had no participants.
void BuildPreviousWeeks(Multiplayer_UI& ui, engine::Transform& root) {
    engine::SceneObject& panel = Panel("PreviousDayWinner_Panel", root, "lb_previous_weeks");
    ui.previousDayWinner_Transform = engine::GetRectTransform(panel);
    ui.previousDay_Text = &Localised(Box("PreviousDay_Text", panel.transform(), {0, 310}, {400, 60}), "", 36);
    ui.previousDayWinner_Back_Button = &Multiplayer_UI::GlyphButton("PreviousDayWinner_Back_Button", panel.transform(), -260, 310, 72, "Back");
    // The object is kept besides the button, as the listeners need the button and
    // PreviousWeekWinnerArrows hides and shows the object.
    ui.previousDayWinner_Back_GO = &ui.previousDayWinner_Back_Button->gameObject();
    ui.previousDayWinner_Next_Button = &Multiplayer_UI::GlyphButton("PreviousDayWinner_Next_Button", panel.transform(), 260, 310, 72, "Next");
    ui.previousDayWinner_Next_GO = &ui.previousDayWinner_Next_Button->gameObject();
    ui.previousDayWinner_Ok_Button = &TextButton(Box("PreviousDayWinner_Ok_Button", panel.transform(), {0, -380}, {260, 90}), "private_ok", true);

    engine::SceneObject& winner = Anchored("WinnerBox", panel.transform(), {0, 0.5f}, {48, -20}, {480, 600});
    Rounded(winner, "Card", kCard, false);
    Localised(Box("Caption", winner.transform(), {0, 250}, {440, 56}), "lb_winner", 36, kAccent);
    ui.avatarHolder_Image = &ui_build::AddImage(Box("AvatarHolder_Image", winner.transform(), {0, 90}, {200, 200}), {1, 1, 1, 1}, false);
    ui.winnerProfileName_Text = &Label(Box("WinnerProfileName_Text", winner.transform(), {0, -60}, {440, 60}), "", 40);
    ui.winnerProfileName_Text->richText = false;
    ui.topper_NoOfRacesCompleted = &Label(Box("Topper_NoOfRacesCompleted", winner.transform(), {0, -130}, {440, 56}), "", 40, kAccent);
    // Same centre as the winner's picture but 300 wide against its 200, so the sparks have room
    // around it.
    engine::SceneObject& congrats = Box("Congrats", winner.transform(), {0, 90}, {300, 300});
    ui.congrats_GO = &congrats;
    for (size_t k = 0; k < 2; ++k) {
        engine::SceneObject& sparks = engine::SceneObject::Create("Congrats_Particles_" + std::to_string(k), &congrats.transform());
        auto& particles = sparks.AddComponent<engine::ParticleSystem>();
        // Otherwise the sparks could start on their own; CongratsParticlesActive and
        // CongratsParticleDisable start and stop them.
        particles.playOnAwake = false;
        // One system in the accent colour and one in green, so the two mix.
        particles.startColor = k == 0 ? kAccent : engine::Color{0.224f, 0.851f, 0.541f, 1};
        particles.startSize = engine::MinMax{6, 14};
        particles.startLifetime = engine::MinMax{1.2f};
        particles.startSpeed = engine::MinMax{80, 160};
        // At 30 a second and a life of 1.2 seconds, each system has about 36 sparks in the air at
        // a time.
        particles.emission.rateOverTime = 30;
        ui.congrats_Particles[k] = &particles;
    }
    // Stays hidden until an answer shows the player's own row in first place.
    congrats.SetActive(false);

    // The offset 552 is the winner box's offset of 48 plus its width of 480 and a further 24,
    // which puts the line between the box and the rows.
    engine::SceneObject& stroke = Anchored("MiddleStroke", panel.transform(), {0, 0.5f}, {552, -20}, {4, 640});
    ui_build::AddImage(stroke, kSecondaryText, false);
    ui.middleStroke_GO = &stroke;
    // Takes the rows' place, with the same side, margin and width; OnPreviousWeekWinnersLoaded
    // shows one or the other.
    engine::SceneObject& none = Anchored("TheresNoPreviousWeek_Text", panel.transform(), {1, 0.5f}, {-48, -20}, {900, 200});
    Localised(none, "lb_no_previous_week_text", 40, kSecondaryText);
    ui.theresNopreviousWeek_Text = &none;
    none.SetActive(false);

    engine::SceneObject& list = Anchored("PreviousWeekSlotGroup", panel.transform(), {1, 0.5f}, {-48, -30}, {900, kRowHeight * 11});
    ui.previousWeekSlotGroup = &list;
    // The heads are children of the group, so they disappear with the rows when a week is empty.
    ColumnHeads(list.transform());
    for (size_t i = 0; i < size_t(Multiplayer_UI::kLeaderboardRows); ++i) {
        engine::SceneObject& row = Anchored("Row_" + std::to_string(i + 1), list.transform(), {0, 1}, {0, -float(i) * kRowHeight},
                                            {900, kRowHeight - 4});
        engine::GetRectTransform(row)->SetPivot({0, 1});
        // The same values as kRowGrey in the handlers' file, to which each answer tweens the slots
        // back. If the two differ, the colour shifts with the first answer.
        ui.previousDayWinnerSlot_Image[i] = &Rounded(ui_build::MakeFullScreen("Slot", &row.transform()), "Card", {0.5188f, 0.5188f, 0.5188f, 0.1f}, false);
        ui.previousDayWinner_Ranks_Text[i] = &RowText("Rank", row.transform(), 0, 110);
        ui.previousDayWinner_Name_Text[i] = &RowText("Name", row.transform(), 180, 440, true);
        ui.noOfRaces_Text[i] = &RowText("Points", row.transform(), 640, 200);
        if (i + 1 == size_t(Multiplayer_UI::kLeaderboardRows)) {
            ui.eleventhSlot_GO = &row;
            // Starts hidden, and HighlightPlayerRankedSlotColor shows it only for a player placed
            // beyond ten.
            row.SetActive(false);
        }
    }
}

// Builds the rules pop-up over the whole screen with a darkening layer of its own, so it can open
// without the dimmer that the weekly panels share.
void BuildRules(Multiplayer_UI& ui, engine::Transform& root) {
    engine::SceneObject& rules = ui_build::MakeFullScreen("LeaderBoardRules", &root);
    ui_build::AddImage(rules, {0, 0, 0, 0.7f});
    ui.leaderBoardRules_GO = &rules;
    engine::SceneObject& panel = Box("Panel", rules.transform(), {0, 0}, {1500, 760});
    Rounded(panel, "Card", kCard);
    Localised(Box("Title", panel.transform(), {0, 310}, {1200, 80}), "lb_rules_title", 48, kAccent);
    // MaximumPlayerForLeaderBoard fills this text before each showing, as the points depend on the
    // room size.
    ui.leaderBoardRules_Text = &Localised(Box("LeaderBoardRules_Text", panel.transform(), {0, 20}, {1400, 480}), "", 32);
    // Reaches through the localisation component to the text it writes to; left alignment suits a
    // text of several lines.
    ui.leaderBoardRules_Text->CharacSelectionName->alignment = engine::TextAnchor::MiddleLeft;
    ui.leaderBoardRulesOK_Button = &TextButton(Box("LeaderBoardRulesOK_Button", panel.transform(), {0, -300}, {260, 96}), "private_ok", true);
    // Switched off once everything is in place; the question mark button switches it on.
    rules.SetActive(false);
}

}  // namespace

// Builds the screen parts under one root. The dimmer comes before the panels and the rules last;
// keep that order, since it settles which sibling comes after which and so what can lie over what.
void Multiplayer_UI::BuildLeaderboard(Multiplayer_UI& ui, engine::Transform& root) {
    engine::SceneObject& dimmer = ui_build::MakeFullScreen("BgBlocker_Leaderboard", &root);
    // Starts fully transparent; the panels darken it to 0.8 or 0.9 and back to 0.
    ui.bgBlocker_image = &ui_build::AddImage(dimmer, {0, 0, 0, 0}, false);
    BuildButtons(ui, root);
    BuildCurrentWeek(ui, root);
    BuildPreviousWeeks(ui, root);
    BuildRules(ui, root);
}

// A board behind the lobby's cars: a title, and a podium of three avatar tiles with names.
void Multiplayer_UI::BuildLeaderboardBoard(Multiplayer_UI& ui, engine::Transform& lobbySet) {
    engine::SceneObject& board = engine::SceneObject::Create("LeaderBoard3D", &lobbySet);
    // All parts below are children placed relative to this point, so the board is moved as a whole
    // by changing this line.
    board.transform().SetPosition({2.74f, 0, -10});
    auto frame = shape_build::Paint(kCard, "Default");
    // Depth runs from the frame at 0.2 over the tiles at 0 to the names at -0.1, so no two of them
    // share a plane.
    shape_build::MeshChild("Frame", board.transform(), {0, 3.2f, 0.2f}, engine::Mesh::Box({9, 4.6f, 0.2f}), frame);
    engine::SceneObject& title = engine::SceneObject::Create("Title", &board.transform());
    title.transform().SetLocalPosition({0, 5, 0});
    auto& titleText = title.AddComponent<engine::TextMesh>();
    titleText.anchor = engine::TextMesh::Anchor::MiddleCenter;
    titleText.color = kAccent;
    titleText.characterSize = 0.09f;
    auto& titleKey = title.AddComponent<DynamicLocalizationKey>();
    // Tells the component to write to a 3D text and not to a screen text. Both fields are set
    // before the key, so that the text to write to is known when the key arrives.
    titleKey.isMesh = true;
    titleKey.meshText = &titleText;
    titleKey.SetKeyForText("lb_board_title");

    engine::SceneObject& fallback = engine::SceneObject::Create("DefaultGraphics", &board.transform());
    // Left visible, so the board has something to show until AssignLobbyLeaderBoardToppers finds
    // toppers for last week.
    ui.defaultGraphicsIn3DLeaderboard = &fallback;
    // Low on the board, where the first topper's name goes: the room's camera sees the player's
    // name tag higher up, in front of the board.
    fallback.transform().SetLocalPosition({0, 2.4f, 0});
    auto& fallbackText = fallback.AddComponent<engine::TextMesh>();
    fallbackText.anchor = engine::TextMesh::Anchor::MiddleCenter;
    fallbackText.characterSize = 0.07f;
    fallbackText.fontSize = 32;
    auto& fallbackKey = fallback.AddComponent<DynamicLocalizationKey>();
    fallbackKey.isMesh = true;
    fallbackKey.meshText = &fallbackText;
    fallbackKey.SetKeyForText("lb_board_default");

    engine::SceneObject& toppers = engine::SceneObject::Create("ThisWeekTopper", &board.transform());
    ui.thisWeekTopperIn3DLeaderboard = &toppers;
    // First in the middle and highest, second left, third right.
    const float xs[3] = {0, -3, 3}, ys[3] = {3.6f, 3.2f, 2.9f};
    // Pointers to the three fields, so that the loop can create each material straight into its
    // own field.
    std::shared_ptr<engine::Material>* avatars[3] = {&ui.PreviousWeekFirstTopperAvatar_Shader,
                                                     &ui.PreviousWeekSecondTopperAvatar_Shader,
                                                     &ui.PreviousWeekThirdTopperAvatar_Shader};
    for (size_t i = 0; i < 3; ++i) {
        *avatars[i] = shape_build::Paint({1, 1, 1, 1}, "Unlit");
        // The tile gets the very material held in the field. Each has one to itself; with a shared
        // one, all three places would show the same picture.
        shape_build::MeshChild("Avatar_" + std::to_string(i + 1), toppers.transform(), {xs[i], ys[i], 0},
                               engine::Mesh::Box({1.8f, 1.8f, 0.05f}), *avatars[i]);
        engine::SceneObject& name = engine::SceneObject::Create("Name_" + std::to_string(i + 1), &toppers.transform());
        // A tile is 1.8 high, so its lower edge is 0.9 below its centre and a name 1.3 below has
        // 0.4 of space: the first tile at 3.6 has its name at 2.3.
        name.transform().SetLocalPosition({xs[i], ys[i] - 1.3f, -0.1f});
        auto& text = name.AddComponent<engine::TextMesh>();
        text.anchor = engine::TextMesh::Anchor::MiddleCenter;
        text.characterSize = 0.06f;
        // Slot i belongs to the same place as tile i, the order in which the toppers are later
        // assigned.
        ui.topperNamesIn3DLeaderboard[i] = &text;
    }
    // Hidden at first, the counterpart of the default text left visible above.
    toppers.SetActive(false);
    // The place in the list is the avatar index: texture 4 must be the fifth entry. Each result is
    // added whatever the load returns, so later entries keep their places. A second call would
    // append a second set.
    for (int i = 0; i < kAvatarCount; ++i)
        ui.avatar_Texture.push_back(engine::Resources::Load<engine::Texture>("ProfileLogo/" + std::to_string(i)));
}

}  // namespace game
