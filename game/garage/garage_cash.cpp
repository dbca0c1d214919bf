// The garage's shared purchase steps: paying with game cash, the not-enough-cash pop-up and
// granting an achievement.
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/stored_lists.h"
#include "game/garage/garage.h"

namespace game {

namespace {
constexpr float kParkedX = 3000;
}  // namespace

// Tests the price before changing anything, so a false return leaves the balance untouched and
// just raises the pop-up. A price equal to the balance passes: with 500 coins, 500 succeeds and
// leaves 0, while 501 is refused.
bool Garage::SpendCash(int price) {
    GameManager& gm = *GameManager::instance;
    if (gm.userCoins < price) {
        InsufficientCashPopUp(0, 0);
        return false;
    }
    gm.userCoins -= price;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
    gm.canUpdateUserCoins = true;
    gm.SetPlayerHasUnSyncedProgress(1);
    if (userMoney_Text) userMoney_Text->text = engine::Localization::Get().Grouped(gm.userCoins);
    return true;
}

void Garage::InsufficientCashPopUp(int offerType, int upgradeType) {
    // Every caller passes 0 and 0; no other offer is defined.
    if (offerType != 0) return;
    (void)upgradeType;
    // An x of 0 brings the pop-up on screen; NoCashPopup_OkButton undoes it by sliding back to
    // kParkedX and fading the dimmer to 0.
    if (noCashPopup_Recttransform) engine::Tweens::MoveAnchoredX(*noCashPopup_Recttransform, 0, 0.3f);
    FadeDimmer(noCashPopupBlocker_Image.get(), 0.5f, 0.2f);
}

void Garage::NoCashPopup_OkButton() {
    if (noCashPopup_Recttransform) engine::Tweens::MoveAnchoredX(*noCashPopup_Recttransform, kParkedX, 0.3f);
    FadeDimmer(noCashPopupBlocker_Image.get(), 0, 0.2f);
}

void Garage::UnlockAchievement(int id) {
    GameManager& gm = *GameManager::instance;
    // The range test has to come first because the id indexes the array. A status other than 0
    // ends the call, so a repeated unlock cannot append the same id to achievementsForCashList a
    // second time.
    if (id < 0 || id >= kAchievementCount || gm.achievementLockStatusArray[size_t(id)] != 0) return;
    engine::PrefsGroup group;
    gm.achievementLockStatusArray[size_t(id)] = 1;
    engine::Prefs::Get().SetString("ALS", JoinIntList(gm.achievementLockStatusArray));
    gm.achievementsForCashList.push_back(id);
    engine::Prefs::Get().SetString("ACFC", JoinIntList(gm.achievementsForCashList));
    gm.TotalAchivementCompleted();
}

}  // namespace game
