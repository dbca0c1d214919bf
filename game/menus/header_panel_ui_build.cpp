// The header bar's scene data: a strip across the top, parked above the screen so that the
// landing screen slides it in; the profile panel parked below; the promotion pop-up hidden.
#include <string>

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/input_field.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/types.h"
#include "game/core/ui_build.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/menu_widgets.h"

namespace game {

namespace {

using namespace menu_widgets;
using engine::Vector2;

// The strip is 140 high and hangs from its top edge, so at y 200 its lower edge is still 60 above
// the screen's top. A taller bar needs a larger value to stay out of sight.
constexpr float kParkedY = 200;

// One row of the table below, joining a caption to the field that receives its value text. A new
// statistic therefore needs a Text field in HeaderPanelUI and one more table entry, and no extra
// layout code.
struct StatRow {
    const char* caption;  // names the row's objects
    const char* captionKey;
    // A pointer to member, so the build loop can fill the right field of whichever header it is
    // given.
    engine::Ref<engine::Text> HeaderPanelUI::*field;
};

// The profile's statistics, one row each.
const StatRow kStatRows[] = {
    {"XP LEVEL", "ui_xp_level", &HeaderPanelUI::userXPlevel_Text},
    {"CHALLENGES UNLOCKED", "ui_challenges_unlocked", &HeaderPanelUI::challengeModeCompletedForPlayerProfile_Text},
    {"BEST CAR", "ui_best_car", &HeaderPanelUI::userPurchasedExpensiveCar},
    {"RACES", "ui_races", &HeaderPanelUI::totalNumberOfRaces},
    {"OVERTAKES", "ui_overtakes", &HeaderPanelUI::totalNumberOfOverTakes},
    {"TOP SPEED", "ui_top_speed", &HeaderPanelUI::maxSpeedReached},
    {"BEST SURVIVAL", "ui_best_survival", &HeaderPanelUI::maxSurvivalTime_Text},
    {"TOTAL DISTANCE", "ui_total_distance", &HeaderPanelUI::totalDistanceTravelled_Text},
    {"BEST SINGLE RACE", "ui_best_single_race", &HeaderPanelUI::highestDistanceTravelledInSingleRace_Text},
};

// Puts anchors and pivot at the top centre, so that y counts from the parent's top edge: 0 lies
// flush with it and a positive value lifts the strip out above it. The position the box was made
// with is overwritten.
engine::RectTransform& TopAnchored(engine::SceneObject& o, float parkedY) {
    engine::RectTransform& r = *engine::GetRectTransform(o);
    r.SetAnchorMin({0.5f, 1});
    r.SetAnchorMax({0.5f, 1});
    r.SetPivot({0.5f, 1});
    r.SetAnchoredPosition({0, parkedY});
    return r;
}

// Lays the bar out from left to right around its centre, in a width of 1920. The profile button
// spans x -920 to -480, the XP box -440 to 40, the cash card 120 to 540, the promotion 555 to 665
// and the settings 725 to 835. BuildHeaderCredits later puts the game-logo button at 840 to 950,
// so the right end has no room left.
void BuildBar(HeaderPanelUI& header, engine::SceneObject& bar) {
    engine::Transform* t = &bar.transform();
    // The button's own label is empty because the picture, the name and the level are separate
    // children placed on it.
    engine::Button& profile = TextButton("PlayerProfile_Button", t, {-700, 0}, {440, 110}, "", false);
    header.playerProfile_Button = &profile;
    engine::Transform* p = &profile.gameObject().transform();
    header.profileImage_Sprite = &Icon("Avatar_Image", "Profile", p, {-160, 0}, 84);
    header.playerName_Text = &Label("PlayerName_Text", p, {40, 18}, {300, 44}, "", 28);
    KeyLabel("Exp_Caption", p, {-20, -24}, {120, 40}, "ui_level", 24, kSecondaryText);
    Label("Exp_Level", p, {60, -24}, {80, 40}, "1", 28, kAccent);

    // The slider and its text hang under this box, so moving `experience_Transform` carries them
    // along.
    engine::Ref<engine::RectTransform> xp = engine::GetRectTransform(ui_build::MakeBox("Experience", t, {-200, 0}, {480, 100}));
    header.experience_Transform = xp;
    header.userXPlevelSlider = &ui_build::MakeSlider("XP_Slider", &xp->gameObject().transform(), {0, -18}, {440, 24});
    header.headerUserXPLevel_Text = &Label("XP_Text", &xp->gameObject().transform(), {0, 22}, {440, 40}, "", 28);

    engine::SceneObject& cash = PanelBox("HeaderBGButton", t, {330, 0}, {420, 100}, "Card");
    Icon("Cash_Icon", "Cash", &cash.transform(), {-160, 0}, 64, kAccent);
    header.user_Coins = &Label("UserMoney_Text", &cash.transform(), {30, 0}, {320, 80}, "0", 48, kAccent);

    engine::Button& offer = TextButton("OfferWall_Button", t, {610, 0}, {110, 100}, "", false);
    Icon("Offer_Icon", "Trophy", &offer.gameObject().transform(), {0, 0}, 64, kAccent);
    header.offerWall_Button = &offer;
    header.offerWall_GO = &offer.gameObject();
    // Stays hidden until OfferWallReflection_Active finds a running promotion and shows it, or
    // finds none and destroys it.
    offer.gameObject().SetActive(false);

    // No field is set for this button here, so its object name is what other code has to find it
    // by.
    engine::Button& settings = TextButton("SettingsButton", t, {780, 0}, {110, 100}, "", false);
    Icon("Settings_Icon", "Settings", &settings.gameObject().transform(), {0, 0}, 64, kAccent);
}

// Listeners capture this reference instead of a bare pointer and test it before each call into the
// header.
engine::Ref<HeaderPanelUI> Target(HeaderPanelUI& header) { return engine::Ref<HeaderPanelUI>(&header); }

// The name shown with its edit button, or the input with its OK button.
void BuildNameEdit(HeaderPanelUI& header, engine::Transform* t) {
    // This box and the editing box below share one place and size, so just one of the two may be
    // active at a time.
    engine::SceneObject& shown = ui_build::MakeBox("PlayerNameText", t, {-400, 80}, {560, 80});
    header.playerNameText_GO = &shown;
    header.playerNameInPlayerProfile_Text = &Label("PlayerName_Text", &shown.transform(), {-70, 0}, {400, 80}, "", 44);
    header.playerNameEdit_Button = &KeyButton("PlayerNameEdit_Button", &shown.transform(), {210, 0}, {130, 70}, "ui_edit", false, 26);
    engine::SceneObject& editing = ui_build::MakeBox("PlayerEditInputField", t, {-400, 80}, {560, 80});
    header.playerEditInputField_GO = &editing;
    header.playerName_InputField = &TextInput("PlayerName_InputField", &editing.transform(), {-70, 0}, {400, 76}, "");
    // Relies on TextInput giving the field a direct child named "Placeholder" that carries a Text;
    // the result is used without a check.
    Localise(*header.playerName_InputField->transform().Find("Placeholder")->gameObject().GetComponent<engine::Text>(),
             "ui_your_name");
    header.playerName_InputField->characterLimit = 16;
    // The handler takes no argument, so the changed text is not handed on to it.
    header.playerName_InputField->onValueChanged.AddListener([target = Target(header)](const std::string&) {
        if (target) target->PlayerNameChangeInPlayerProfileOnChange();
    });
    header.playerNameEditOK_Button = &KeyButton("PlayerNameEditOK_Button", &editing.transform(), {210, 0}, {130, 70}, "ok");
    // The panel starts by showing the name. The OK button is a child of this box and is hidden
    // with it.
    editing.SetActive(false);
}

// BuildGenderSwitch makes the toggle and its text. This method adds the caption and hands the
// parts to the header's fields, the knob both as an image to colour and as a rectangle to move.
void BuildGender(HeaderPanelUI& header, engine::Transform* t) {
    // KeyLabel returns the localization component, and the Text it writes to is reached through
    // `CharacSelectionName`.
    KeyLabel("Gender_Caption", t, {-580, -30}, {200, 60}, "ui_gender", 28, kSecondaryText)
        .CharacSelectionName->alignment = engine::TextAnchor::MiddleLeft;
    const GenderSwitch toggle = BuildGenderSwitch("Gender_Toggle_Button", "Gender_Text", t, {-360, -30}, {-160, -30});
    header.gender_Toggle_Button = toggle.button;
    header.toggle_Image = toggle.track;
    header.toggle_top_Layer_Image = toggle.knob;
    header.toggle_Tranform = toggle.knobRect;
    header.gender_Text = toggle.text;
    header.gender_TextKey = toggle.key;
}

// The address, or while editing the input with the confirmation mark beside it.
void BuildMail(HeaderPanelUI& header, engine::Transform* t) {
    KeyLabel("Mail_Caption", t, {-580, -130}, {200, 60}, "ui_email", 28, kSecondaryText)
        .CharacSelectionName->alignment = engine::TextAnchor::MiddleLeft;
    engine::SceneObject& text = ui_build::MakeBox("MailIdText", t, {-350, -130}, {280, 60});
    header.mailIdText_GO = &text;
    header.mailId_PlayerProfile = &Label("MailId_PlayerProfile", &text.transform(), {0, 0}, {280, 60}, "", 28);
    header.mailId_PlayerProfile->alignment = engine::TextAnchor::MiddleLeft;
    engine::SceneObject& input = ui_build::MakeBox("MailId_InputField", t, {-350, -130}, {280, 70});
    header.mailId_InputField_GO = &input;
    header.mailId_InputField = &TextInput("MailId_Input", &input.transform(), {0, 0}, {280, 70}, "name@mail.com", 28);
    // Runs on every change of the input, so the header can react while the address is still being
    // typed.
    header.mailId_InputField->onValueChanged.AddListener([target = Target(header)](const std::string&) {
        if (target) target->UpdateEmailInputField();
    });
    input.SetActive(false);
    engine::SceneObject& edit = ui_build::MakeBox("EmailEdit", t, {-130, -130}, {130, 64});
    header.emailEdit_GO = &edit;
    header.emailEdit_Button = &KeyButton("EmailEdit_Button", &edit.transform(), {0, 0}, {130, 64}, "ui_edit", false, 26);
    // The edit button is wired up here, unlike the name, avatar and gender buttons, which leave
    // this builder without a listener.
    header.emailEdit_Button->onClick.AddListener([target = Target(header)] {
        if (target) target->EditMailIdButtonAction();
    });
    // The order matters: element 0 is the picture for an unconfirmed address and element 1 the one
    // for a confirmed address. The mark below starts with the same picture as element 0.
    header.confirmation_sprite = {engine::Resources::Load<engine::Sprite>("UIElements/Close"),
                                  engine::Resources::Load<engine::Sprite>("UIElements/Star")};
    engine::Image& mark = Icon("ConfirmationMail_Image", "Close", t, {-140, -130}, 56, kAccent);
    // The mark covers x -168 to -112, within the edit button's -195 to -65, so it starts
    // transparent. Its object stays active, and raising the alpha is enough to show it.
    mark.color.a = 0;
    header.confirmationMail_Image = &mark;
    header.confirmationImage_Transform = engine::GetRectTransform(mark.gameObject());
}

// Parked off at the right; the avatar buttons are named "Avatar" and their index.
void BuildAvatarPicker(HeaderPanelUI& header, engine::SceneObject& canvas, int count) {
    // Created before the picker and after the profile panel, so it darkens the profile but not the
    // picker itself.
    engine::SceneObject& blocker = ui_build::MakeFullScreen("ChooseAvatarBGBlocker", &canvas.transform());
    ui_build::AddImage(blocker, {0, 0, 0, 0.6f});
    header.chooseAvatarBGBlocker_GO = &blocker;
    blocker.SetActive(false);
    // At x 2000 with a width of 1000 the left edge is at 1500, well beyond the 960 that is half of
    // the 1920 layout.
    engine::SceneObject& panel = PanelBox("AvatarSelectionPannel", &canvas.transform(), {HeaderPanelUI::kAvatarPickerHiddenX, 0}, {1000, 560});
    header.avatarSelectionPannel = engine::GetRectTransform(panel);
    KeyLabel("Avatar_Title", &panel.transform(), {0, 210}, {800, 80}, "ui_choose_avatar", 48);
    for (int i = 0; i < count; ++i) {
        // Three columns 300 apart and rows 190 apart. Index 4 gives column 1 and row 1, hence x 0
        // and y -130. Six avatars fill two rows; a third row would be centred at y -320, below the
        // panel's lower edge at -280.
        const Vector2 at{-300 + 300.0f * float(i % 3), 60 - 190.0f * float(i / 3)};
        // "Avatar" must keep its six characters, since AvatarIndexOf reads the index from what
        // follows them.
        engine::Button& b = TextButton("Avatar" + std::to_string(i), &panel.transform(), at, {170, 170}, "", false);
        // The sprite list must already hold at least `count` entries, which is why
        // BuildHeaderPanel loads the pictures first.
        ui_build::AddImage(ui_build::MakeBox("Picture", &b.gameObject().transform(), {0, 0}, {140, 140}), {1, 1, 1, 1}, false).sprite =
            header.profilePicturesSprites[size_t(i)];
        // Pushed in index order, so a button's place in the list equals the number in its name.
        header.avatarLogo_Button.push_back(&b);
    }
    header.profilePictureClose_Button = &TextButton("ProfilePictureClose_Button", &panel.transform(), {420, 210}, {90, 90}, "", false);
    Icon("Close_Icon", "Close", &header.profilePictureClose_Button->gameObject().transform(), {0, 0}, 48, kAccent);
}

// The panel waits at y 2000 and is 860 high, so its lower edge is at 1570, out of view until it is
// moved. The name, gender and mail parts take the left half and the statistics the right.
void BuildProfilePanel(HeaderPanelUI& header, engine::SceneObject& canvas) {
    engine::SceneObject& panel = PanelBox("PlayerProfilePanel", &canvas.transform(), {0, HeaderPanelUI::kProfileHiddenY}, {1500, 860}, "Card");
    header.playerProfilePanel_Transform = engine::GetRectTransform(panel);
    engine::Transform* t = &panel.transform();
    KeyLabel("Profile_Title", t, {0, 370}, {800, 80}, "ui_profile", 48);
    engine::Button& avatar = TextButton("ProfilePictureEdit_Button", t, {-400, 240}, {200, 200}, "", false);
    header.profilePictureEdit_Button = &avatar;
    header.profileImagePlayerProfile_Sprite = &Icon("ProfileAvatar_Image", "Profile", &avatar.gameObject().transform(), {0, 10}, 160);
    KeyLabel("ChangeAvatar_Text", &avatar.gameObject().transform(), {0, -80}, {190, 36}, "ui_change", 24, kSecondaryText);
    BuildNameEdit(header, t);
    BuildGender(header, t);
    BuildMail(header, t);
    header.playerProfile_Slider = &ui_build::MakeSlider("Profile_Slider", t, {330, 300}, {700, 24});
    float y = 230;
    // Rows are 52 high and 56 apart. The first lies at y 230 and the ninth at 230 - 8 * 56 = -218,
    // ending at -244, above the close button's top edge at -315.
    for (const StatRow& row : kStatRows) {
        // The table's caption only names the object; the words on screen come from the row's key.
        engine::Text& caption =
            *KeyLabel(std::string(row.caption), t, {150, y}, {400, 52}, row.captionKey, 28, kSecondaryText)
                 .CharacSelectionName;
        caption.alignment = engine::TextAnchor::MiddleLeft;
        engine::Text& value = Label(std::string(row.caption) + "_Value", t, {480, y}, {400, 52}, "", 32);
        // The value's box starts at x 280 while the caption's ends at 350. Aligning the two to
        // opposite sides keeps their texts apart in spite of that overlap.
        value.alignment = engine::TextAnchor::MiddleRight;
        header.*row.field = &value;
        y -= 56;
    }
    header.playerProfile_CloseButton = &KeyButton("PlayerProfile_CloseButton", t, {0, -360}, {300, 90}, "ui_close");
}

// Title, content and button label are left empty here and kept in fields, so that each promotion
// can bring its own texts.
void BuildPromotion(HeaderPanelUI& header, engine::SceneObject& canvas) {
    engine::SceneObject& panel = PanelBox("SM_Panel", &canvas.transform(), {0, 0}, {1000, 600}, "Card");
    header.sm_Panel = &panel;
    engine::Transform* t = &panel.transform();
    header.smTitleText = &Label("Title_Text", t, {0, 200}, {900, 90}, "", 48);
    header.smContentText = &Label("Content_Text", t, {0, 40}, {900, 200}, "", 36);
    engine::Button& open = TextButton("External_Btn", t, {-200, -200}, {340, 100}, "");
    header.smExternal_Btn = &open;
    // Needs the child "Label" with a Text that TextButton makes; the lookup is not checked.
    header.smExternal_Btn_text = open.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    header.smClose_Btn = &KeyButton("Close_Btn", t, {200, -200}, {340, 100}, "ui_close", false);
    panel.SetActive(false);
}

}  // namespace

// The order of the calls matters in two ways. Later children of the canvas are drawn over earlier
// ones, and some builders need what earlier ones left in the header. The caller gets a reference
// to the component, which lives on the bar object.
HeaderPanelUI& BuildHeaderPanel() {
    engine::SceneObject& canvas = ui_build::MakeCanvas("HeaderpanelCanvas", 10);
    engine::SceneObject& bar = ui_build::MakeBox("Header_Panel", &canvas.transform(), {0, 0}, {1920, 140});
    HeaderPanelUI& header = bar.AddComponent<HeaderPanelUI>();
    // Listed here, the bar is among the transforms that slide in to y 0.
    header.entrance_Transforms.push_back(&TopAnchored(bar, kParkedY));
    PanelBox("HeaderBG", &bar.transform(), {0, 0}, {1920, 140});
    BuildBar(header, bar);
    // Over the bar and under the header's own panels: other screens' pop-ups dim the header with it.
    // Only the bar: the screens' own pop-ups lie under this canvas and must stay reachable.
    engine::SceneObject& dim = ui_build::MakeBox("DailyRewardsBG_Image", &canvas.transform(), {0, 0}, {1920, 140});
    // Lies where the bar will be after it has slid in, and is not parked with it. With alpha 0 it
    // stays invisible until a pop-up fades it in.
    TopAnchored(dim, 0);
    header.dailyrewardsBG_Image = &ui_build::AddImage(dim, {0, 0, 0, 0}, false);
    for (int i = 0; i < kAvatarCount; ++i)
        header.profilePicturesSprites.push_back(engine::Resources::Load<engine::Sprite>("ProfileLogo/" + std::to_string(i)));
    BuildProfilePanel(header, canvas);
    BuildAvatarPicker(header, canvas, kAvatarCount);
    BuildPromotion(header, canvas);
    // Comes last because it looks up the bar and the profile panel by name and hangs the shine on
    // the promotion button.
    BuildHeaderCredits(header, canvas);
    return header;
}

}  // namespace game
