// The header's credits panel with the maker's pages, the promotion's shine and cash note, the
// sign-in label and the claim of unclaimed multiplayer winnings.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/menus/header_panel_ui.h"

namespace game {

namespace {

// The maker's pages; opened without a shell by the device.
constexpr const char* kFacebookPage = "https://www.facebook.com/tovanixgames";
constexpr const char* kTwitterPage = "https://twitter.com/tovanixgames";
constexpr const char* kInstagramPage = "https://www.instagram.com/tovanixgames";
constexpr const char* kYoutubePage = "https://www.youtube.com/@tovanixgames";
constexpr const char* kLinkedInPage = "https://www.linkedin.com/company/tovanixgames";

// The promotion button reaches only 55 to either side of its centre, so at both ends the shine is
// far outside it and clipped away by the button's mask.
constexpr float kShineEndX = 400, kShineStartX = -400;
// Must match the y at which the builder places the close button, or the button would rest at
// another height after its first closing.
constexpr float kCreditsCloseHiddenY = -70;

// The sound is optional: without a source the action goes on silently.
void Click(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

}  // namespace

// Opens the credits: the panel is activated first, then its background, the card and the close
// button are animated in. Each part is optional and is skipped when its reference is empty, but
// the GameManager instance must exist.
void HeaderPanelUI::GameLogoButtonAction() {
    Click(buttonSelection);
    if (gameLogoPanel) {
        gameLogoPanel->SetActive(true);
        if (auto* image = gameLogoPanel->GetComponent<engine::Image>()) engine::Tweens::Fade(*image, 0.75f, 0.75f);
    }
    if (gameCreditsCloseButton) engine::Tweens::MoveAnchoredY(*gameCreditsCloseButton, 0, 0.2f);
    if (gameCreditsMask) engine::Tweens::Fade(*gameCreditsMask, 1, 0.3f);
    if (dailyrewardsBG_Image) {
        // While the credits are open, the dimming strip takes the clicks meant for the bar beneath
        // it.
        dailyrewardsBG_Image->raycastTarget = true;
        engine::Tweens::Fade(*dailyrewardsBG_Image, 0.5f, 0.3f);
    }
    GameManager::instance->popUp = true;
}

// Undoes the opening. The panel, the `popUp` flag and the click blocking are switched off at once,
// while the tweens started here run on after the call returns.
void HeaderPanelUI::GameLogoCloseButtonAction() {
    Click(buttonSelection);
    if (gameLogoPanel) {
        if (auto* image = gameLogoPanel->GetComponent<engine::Image>()) engine::Tweens::Fade(*image, 0, 0.75f);
        // Stops a running tween of the credits list before its panel goes inactive.
        if (credits_ScrollRect) engine::Tweens::Kill(credits_ScrollRect.get());
        gameLogoPanel->SetActive(false);
    }
    if (gameCreditsCloseButton) {
        // The callback runs half a second later, so it holds its own reference to the card and
        // tests it again. The card's fade follows the button's slide, ending after 0.5 + 0.3 = 0.8
        // s.
        engine::Ref<engine::Image> mask = gameCreditsMask;
        engine::Tweens::MoveAnchoredY(*gameCreditsCloseButton, kCreditsCloseHiddenY, 0.5f).OnComplete([mask] {
            if (mask) engine::Tweens::Fade(*mask, 0, 0.3f);
        });
    }
    GameManager::instance->popUp = false;
    if (dailyrewardsBG_Image) {
        dailyrewardsBG_Image->raycastTarget = false;
        engine::Tweens::Fade(*dailyrewardsBG_Image, 0, 0.3f);
    }
}

void HeaderPanelUI::FacebookIcon_Link() { engine::Device::Get().OpenURL(kFacebookPage); }
void HeaderPanelUI::TwitterIcon_Link() { engine::Device::Get().OpenURL(kTwitterPage); }
void HeaderPanelUI::InstagramIcon_Link() { engine::Device::Get().OpenURL(kInstagramPage); }
void HeaderPanelUI::YoutubeIcon_Link() { engine::Device::Get().OpenURL(kYoutubePage); }
void HeaderPanelUI::LinkedInIcon_Link() { engine::Device::Get().OpenURL(kLinkedInPage); }

// Sets the button, its label and the note together so that they agree. With 1 the button is
// disabled, reads "signed_in" and the note is hidden; with 0 or a negative value the button can be
// pressed, reads "sign_in" and the note is shown.
void HeaderPanelUI::CheckForUserLogin(int value) {
    const bool signedIn = value > 0;
    if (signOut_Button) signOut_Button->SetInteractable(!signedIn);
    if (signOutButton_TextKey) signOutButton_TextKey->SetKeyForText(signedIn ? "signed_in" : "sign_in");
    if (logOutYourAccount_Text) logOutYourAccount_Text->SetActive(!signedIn);
}

// This action and the two below play the click sound and change nothing else.
void HeaderPanelUI::SignOut() { Click(buttonSelection); }
void HeaderPanelUI::AchievementsButtonAction() { Click(buttonSelection); }
void HeaderPanelUI::LeaderBoardButtonAction() { Click(buttonSelection); }

// The claim request belongs to the online client; without winnings nothing is asked.
void HeaderPanelUI::UnclaimedCashClaimButtonAction() {
    if (!GameManager::instance->userHasMultiplayerUnclaimedCash) return;
    onUnclaimedCashClaim.Invoke();
}

// The shine sweeps across the promotion button once every 8 s while a promotion runs; without
// one the button goes for the rest of the scene.
void HeaderPanelUI::OfferWallReflection_Active() {
    if (GameManager::instance->offerWall == 0) {
        if (offerWall_GO) {
            engine::SceneObject::Destroy(offerWall_GO.get());
            // Emptied so that a later call does not destroy the object a second time.
            offerWall_GO = nullptr;
        }
        return;
    }
    if (offerWall_GO) offerWall_GO->SetActive(true);
    // The sweep takes 3 s of the 8 s that the routine waits, so the shine rests out of sight for
    // about 5 s.
    if (offerWallReflection_Transform) engine::Tweens::MoveAnchoredX(*offerWallReflection_Transform, kShineEndX, 3);
    // The routine calls this method again, which keeps the cycle going and checks the promotion
    // anew on each lap. Call it from outside only once, because each call starts a cycle of its
    // own.
    StartRoutine(OfferWallReflectionReset());
}

engine::Routine HeaderPanelUI::OfferWallReflectionReset() {
    co_await engine::WaitForSeconds{8};
    // Without a shine the cycle ends here and the promotion button stays as it is.
    if (!offerWallReflection_Transform) co_return;
    engine::Ref<HeaderPanelUI> self(this);
    // A duration of 0 puts the shine back at its start without a visible return, and the next lap
    // begins from the completion callback.
    engine::Tweens::MoveAnchoredX(*offerWallReflection_Transform, kShineStartX, 0).OnComplete([self] {
        if (self) self->OfferWallReflection_Active();
    });
}

// Slides the cash note in to y 0; HideOfferWallInfo takes it back down to -1000. The text is set
// separately through GetOfferWallInfoText.
void HeaderPanelUI::ShowOfferWallInfo() {
    if (offerWallCashAddedGroup_Transform) engine::Tweens::MoveAnchoredY(*offerWallCashAddedGroup_Transform, 0, 0.3f);
}

void HeaderPanelUI::HideOfferWallInfo() {
    if (offerWallCashAddedGroup_Transform) engine::Tweens::MoveAnchoredY(*offerWallCashAddedGroup_Transform, -1000, 0.5f);
}

void HeaderPanelUI::GetOfferWallInfoText(const std::string& text) {
    if (offerWall_Cash_Text) offerWall_Cash_Text->text = text;
}

}  // namespace game
