// The landing screen's achievements panel: the list with each achievement's state and the
// claim of the cash that completed achievements wait for.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/stored_lists.h"
#include "game/core/text_writing_file.h"
#include "game/menus/main_menu.h"
#include "game/menus/popup_fx.h"

namespace game {

namespace {

using popup_fx::DimOn;

// Leaves the canvas untouched when the object is gone, carries no canvas, or already has the
// wanted state, so callers may pass an unset reference or repeat a call.
void SetCanvasEnabled(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (!object) return;
    if (auto* canvas = object->GetComponent<engine::Canvas>(); canvas && canvas->enabled() != on) canvas->SetEnabled(on);
}

// The lock array sets the range of valid ids. The paid marks and the titles are indexed with the
// same ids, so they must be at least as long.
int AchievementCount() { return int(GameManager::instance->achievementLockStatusArray.size()); }

}  // namespace

// Does only the surroundings of opening: the gift icon leaves, the screen dims and popUp is
// raised. The panel itself is slid in by the button's listener in BuildAchievements, which calls
// this first.
void MainMenu::AchievementButtonAction() {
    if (dailyRewardsGiftIcon_Transform) engine::Tweens::MoveAnchoredX(*dailyRewardsGiftIcon_Transform, 1000, 0.3f);
    SetCanvasEnabled(settings_Canvas, true);
    DimOn(BgFade.get(), 0.5f, 0.5f);
    DimOn(dailyRewardsBGheader_Image.get(), 0.5f, 0.5f);
    GameManager::instance->popUp = true;
}

// A stored id outside the achievements, or one already paid, is skipped: it pays nothing.
void MainMenu::AchievementsMoneyClaimButtonAction() {
    GameManager& gm = *GameManager::instance;
    // The cash and the paid marks reach the store as one commit.
    engine::PrefsGroup group;
    // Counted by index because row i of yetToClaimAchievementSlot was built for entry i of the
    // list.
    for (size_t i = 0; i < gm.achievementsForCashList.size(); ++i) {
        const int id = gm.achievementsForCashList[i];
        // The range test has to come before the array read. Since an id is marked paid further
        // down in the same pass, a duplicate in the list pays once.
        if (id < 0 || id >= AchievementCount() || gm.userClaimedCashForAchievements[size_t(id)] != 0) continue;
        // The reward grows with the id: at a price amount of 500, id 0 pays 500 and id 2 pays
        // 1500. BuildAchievementRow shows the same product, so change both together.
        const int cash = gm.achievementsPriceAmount * (id + 1);
        gm.userCoins = SaturatingAdd(gm.userCoins, cash);
        if (TextWritingFile::instance)
            TextWritingFile::instance->LogIntoTheExternalTextFile(
                cash, "Achievements Completed :: " + gm.achievementsListArray[size_t(id)]);
        gm.userClaimedCashForAchievements[size_t(id)] = 1;
        if (i < yetToClaimAchievementSlot.size() && yetToClaimAchievementSlot[i])
            engine::SceneObject::Destroy(yetToClaimAchievementSlot[i].get());
    }
    yetToClaimAchievementSlot.clear();
    // Back to the height that holds the permanent rows alone.
    if (scrollGroup_Transform) scrollGroup_Transform->SetSizeDelta(scrollGroup_Transform_ParentDefaultSize);
    engine::Prefs::Get().DeleteKey("ACFC");
    engine::Prefs::Get().SetString("UCCFA", JoinIntList(gm.userClaimedCashForAchievements));
    // Must be emptied before ShowAchievementStatus below, which switches the badge by whether this
    // list has entries.
    gm.achievementsForCashList.clear();
    if (esclamationMark) esclamationMark->SetActive(false);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
    gm.canUpdateUserCoins = true;
    gm.SetPlayerHasUnSyncedProgress(1);
    if (cash_Particles) cash_Particles->Play();
    ShowAchievementStatus();
}

// The closer of the panels that slid the gift icon away.
void MainMenu::LeftMiddleUIAnimIn() {
    if (dailyRewardsGiftIcon_Transform) engine::Tweens::MoveAnchoredX(*dailyRewardsGiftIcon_Transform, 0, 0.3f);
    GameManager::instance->popUp = false;
    SetCanvasEnabled(settings_Canvas, false);
}

// Derives the waiting list afresh from the lock states and the paid marks; the stored "ACFC" is
// overwritten here, not read.
engine::Routine MainMenu::CleanAndLoadTheAchievementsListing() {
    GameManager& gm = *GameManager::instance;
    gm.achievementsForCashList.clear();
    for (int id = 0; id < AchievementCount(); ++id)
        if (gm.achievementLockStatusArray[size_t(id)] == 1 && gm.userClaimedCashForAchievements[size_t(id)] == 0)
            gm.achievementsForCashList.push_back(id);
    // An empty list is stored as an absent key, the same state a claim leaves behind.
    if (gm.achievementsForCashList.empty()) engine::Prefs::Get().DeleteKey("ACFC");
    else engine::Prefs::Get().SetString("ACFC", JoinIntList(gm.achievementsForCashList));
    // Rows of an earlier run go first, so running this again doesn't show them twice.
    for (engine::Ref<engine::SceneObject>& row : yetToClaimAchievementSlot)
        if (row) engine::SceneObject::Destroy(row.get());
    yetToClaimAchievementSlot.clear();
    if (scrollGroup_Transform) {
        int at = 0;
        for (int id : gm.achievementsForCashList) {
            engine::SceneObject& row = BuildAchievementRow(&scrollGroup_Transform->gameObject().transform(), id, true);
            // Indices from 0 upwards put the waiting rows above the permanent ones, in ascending
            // id order.
            row.transform().SetSiblingIndex(at++);
            yetToClaimAchievementSlot.push_back(&row);
        }
        // Grows from the default height, not the current one, so repeated runs don't add up: two
        // waiting rows give the default plus two row heights.
        const engine::Vector2 size = scrollGroup_Transform_ParentDefaultSize;
        scrollGroup_Transform->SetSizeDelta({size.x, size.y + kAchievementRowHeight * float(at)});
    }
    ShowAchievementStatus();
    co_return;
}

// Lock state 0 wins over the paid mark; an unlocked achievement then reads as waiting until it is
// paid, and as done after that. Stops at the shorter of the labels and the achievements.
void MainMenu::ShowAchievementStatus() {
    const GameManager& gm = *GameManager::instance;
    for (size_t id = 0; id < achievementStatus_Texts.size() && int(id) < AchievementCount(); ++id) {
        engine::Text* text = achievementStatus_Texts[id].get();
        auto* key = text ? text->GetComponent<DynamicLocalizationKey>() : nullptr;
        if (!key) continue;
        if (gm.achievementLockStatusArray[id] == 0) key->SetKeyForText("ui_locked");
        else if (gm.userClaimedCashForAchievements[id] == 0) key->SetKeyForText("ui_cash_waiting");
        else key->SetKeyForText("ui_achievement_done");
    }
    if (esclamationMark) esclamationMark->SetActive(!gm.achievementsForCashList.empty());
}

}  // namespace game
