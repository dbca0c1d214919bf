// The header's game-logo button with its credits panel, and the profile's referral code, level
// caption and sign-in button.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

using namespace menu_widgets;

// Ties a button's object name and label key to the header method it calls, so one loop can build
// and wire all the network buttons.
struct SocialLink {
    const char* name;
    const char* key;
    void (HeaderPanelUI::*open)();
};

// The order here is the order of the buttons from left to right.
const SocialLink kSocialLinks[] = {
    {"Facebook_Icon", "social_facebook", &HeaderPanelUI::FacebookIcon_Link},
    {"Twitter_Icon", "social_twitter", &HeaderPanelUI::TwitterIcon_Link},
    {"Instagram_Icon", "social_instagram", &HeaderPanelUI::InstagramIcon_Link},
    {"Youtube_Icon", "social_youtube", &HeaderPanelUI::YoutubeIcon_Link},
    {"LinkedIn_Icon", "social_linkedin", &HeaderPanelUI::LinkedInIcon_Link},
};

// Each entry serves as both the object's name and its localization key. The content's height and
// the first line's position are computed from the number of entries.
const char* const kCreditLines[] = {"credits_game", "credits_design", "credits_code", "credits_sound", "credits_thanks"};

// Builds the panel in its closed state: transparent, with the close button lowered and the whole
// object inactive. GameLogoButtonAction animates from exactly this state.
void BuildCredits(HeaderPanelUI& header, engine::SceneObject& canvas) {
    engine::SceneObject& panel = ui_build::MakeFullScreen("GameLogoPanel", &canvas.transform());
    // The opening fades this image on the panel object itself, so it must stay on that object.
    ui_build::AddImage(panel, {0, 0, 0, 0});
    header.gameLogoPanel = &panel;
    engine::SceneObject& mask = PanelBox("GameCreditsMask", &panel.transform(), {0, -20}, {1200, 820}, "Card");
    header.gameCreditsMask = mask.GetComponent<engine::Image>();
    header.gameCreditsMask->color.a = 0;
    Localise(Label("Credits_Title", &mask.transform(), {0, 340}, {900, 80}, "", 52, kAccent), "credits_title");

    engine::SceneObject& view = ui_build::MakeBox("Credits_ScrollRect", &mask.transform(), {0, 40}, {1100, 480});
    ui_build::AddImage(view, {1, 1, 1, 0});
    // Clips the credit lines to the 1100 by 480 window without drawing a background of its own.
    view.AddComponent<engine::Mask>().showMaskGraphic = false;
    engine::SceneObject& content = engine::CreateUIObject("Credits_Content", &view.transform());
    engine::RectTransform* c = engine::GetRectTransform(content);
    // Fixed to the window's top edge, so the list opens at its first line.
    c->SetAnchorMin({0.5f, 1});
    c->SetAnchorMax({0.5f, 1});
    c->SetPivot({0.5f, 1});
    // Five lines of 110 make a height of 550, which leaves 70 to scroll in the window of 480.
    c->SetSizeDelta({1100, 110.0f * float(std::size(kCreditLines))});
    // Lines are placed from the content's centre: with five entries the first is at 55 * 4 = 220
    // and the last at -220, which keeps the list centred for other counts too.
    float y = 55.0f * float(std::size(kCreditLines) - 1);
    for (const char* key : kCreditLines) {
        Localise(Label(key, &content.transform(), {0, y}, {1060, 100}, "", 36), key);
        y -= 110;
    }
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = c;
    scroll.viewport = engine::GetRectTransform(view);
    scroll.horizontal = false;
    header.credits_ScrollRect = &scroll;

    engine::Ref<HeaderPanelUI> target(&header);
    // Buttons are 220 wide and 240 apart, so five stand at -480, -240, 0, 240 and 480. The last
    // ends at 590, just inside the card's edge at 600; a sixth would fall outside.
    float x = -480;
    for (const SocialLink& link : kSocialLinks) {
        // Smaller than a button's usual label, so that the longest network's name fits its button.
        engine::Button& b = KeyButton(link.name, &mask.transform(), {x, -270}, {220, 80}, link.key, false, 32);
        // Captures the member pointer by value and the header by reference object, which is tested
        // at each click.
        b.onClick.AddListener([target, open = link.open] {
            if (target) (target.get()->*open)();
        });
        x += 240;
    }
    // The close button rises from under the panel's lower edge.
    engine::Button& close = KeyButton("GameCreditsCloseButton", &mask.transform(), {0, 0}, {320, 90}, "close");
    engine::RectTransform* rect = engine::GetRectTransform(close.gameObject());
    // Anchored and pivoted at the card's lower edge, so that y 0 is the open position the opening
    // animation moves to.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
    // The same height as `kCreditsCloseHiddenY`, to which closing returns the button.
    rect->SetAnchoredPosition({0, -70});
    header.gameCreditsCloseButton = rect;
    // Done last, once the whole content stands; the logo button activates it again.
    panel.SetActive(false);
}

// Adds to the profile panel that BuildProfilePanel made, using the free space at its top right and
// lower left.
void BuildProfileExtras(HeaderPanelUI& header, engine::Transform* profile) {
    engine::Text& level = Label("PlayerProfileUserXPlevel_Text", profile, {600, 370}, {260, 56}, "", 32, kAccent);
    header.playerProfileUserXPlevel_TextKey = &Localise(level, "");
    Localise(Label("YourReferalCode_Caption", profile, {-560, -230}, {260, 56}, "", 28, kSecondaryText), "your_code")
        .CharacSelectionName->alignment = engine::TextAnchor::MiddleLeft;
    header.yourReferalCode_Text = &Label("YourReferalCode_Text", profile, {-300, -230}, {280, 56}, "", 32, kAccent);
    header.yourReferalCode_Text->alignment = engine::TextAnchor::MiddleLeft;
    // Despite its name the button starts as the sign-in button; CheckForUserLogin switches its key
    // and whether it can be pressed.
    engine::Button& signIn = KeyButton("SignOut_Button", profile, {-450, -310}, {320, 80}, "sign_in", false);
    header.signOut_Button = &signIn;
    // Relies on KeyButton putting the localization component on a child named "Label".
    header.signOutButton_TextKey =
        signIn.gameObject().transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
    // Two lines' room: the close button leaves the line no more width.
    engine::Text& note = Label("LogOutYourAccount_Text", profile, {-450, -381}, {520, 60}, "", 24, kSecondaryText);
    Localise(note, "sign_in_to_keep_progress");
    // Kept as an object rather than a Text because CheckForUserLogin shows and hides it whole.
    header.logOutYourAccount_Text = &note.gameObject();
}

}  // namespace

// Looks up its parents by name directly under the canvas and skips the part whose parent is
// absent, while the credits panel is built in any case. It has to run after the bar, the profile
// panel and the promotion button exist.
void BuildHeaderCredits(HeaderPanelUI& header, engine::SceneObject& canvas) {
    engine::SceneObject* bar = canvas.transform().Find("Header_Panel") ? &canvas.transform().Find("Header_Panel")->gameObject() : nullptr;
    if (bar) {
        engine::Button& logo = TextButton("GameLogo_Button", &bar->transform(), {895, 0}, {110, 100}, "", false);
        Icon("GameLogo_Icon", "Flag", &logo.gameObject().transform(), {0, 0}, 64, kAccent);
        header.gameLogo_Button = &logo;
    }
    if (engine::Transform* profile = canvas.transform().Find("PlayerProfilePanel")) BuildProfileExtras(header, profile);
    BuildCredits(header, canvas);
    if (header.offerWall_GO) {
        // A thin shine that sweeps across the promotion button.
        engine::SceneObject& shine = ui_build::MakeBox("OfferWallReflection", &header.offerWall_GO->transform(), {-400, 0}, {24, 100});
        ui_build::AddImage(shine, {1, 1, 1, 0.35f}, false);
        // The shine starts at x -400, the same place OfferWallReflectionReset returns it to.
        header.offerWallReflection_Transform = engine::GetRectTransform(shine);
        // Clips the shine to the button's 110 by 100 area, while the button's own picture is still
        // drawn.
        header.offerWall_GO->AddComponent<engine::Mask>().showMaskGraphic = true;
    }
}

}  // namespace game
