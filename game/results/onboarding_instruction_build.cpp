// The first-run guide's scene data on its own canvas over the landing screen: the dimming
// background, the welcome layer with Maria's card, the two intro pages and the tips layer with
// its highlight, hand and tips box; all hidden until the guide shows them.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/menus/menu_widgets.h"
#include "game/results/onboarding_instruction.h"

namespace game {

namespace {

using namespace menu_widgets;

// Gives null when the path finds nothing, so a guide reference taken from it stays unset instead
// of failing here. The lookup runs while the guide is being built, so the landing screen's objects
// have to exist before that.
engine::Transform* At(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? &o->transform() : nullptr;
}

// Switches off the layer's root only. Children added afterwards keep their own active flag and
// appear together when the guide switches the layer on.
engine::SceneObject& Layer(const char* name, engine::Transform* parent) {
    engine::SceneObject& o = ui_build::MakeFullScreen(name, parent);
    o.SetActive(false);
    return o;
}

void BuildWelcome(OnboardingInstruction& guide, engine::Transform* canvas) {
    engine::SceneObject& layer = Layer("Instruction", canvas);
    guide.instruction_GO = &layer;
    engine::SceneObject& bg = ui_build::MakeFullScreen("InstructionBG", &layer.transform());
    guide.instructionBG_GO = &bg;
    // A raised card, opaque over the landing screen: only the dimmer lets it read through.
    engine::SceneObject& card = PanelBox("WomenInstruction", &layer.transform(), {0, 0}, {1000, 600}, "Card");
    // The card is laid out at 1000 by 600 but starts at half scale, so it covers 500 by 300 until
    // the guide scales it through womenInstruction_Transform.
    card.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    guide.womenInstruction_GO = &card;
    guide.womenInstruction_Transform = &card.transform();
    engine::Transform* c = &card.transform();
    Icon("Maria_Portrait", "Profile", c, {-360, 150}, 170, kAccent);
    guide.header_TextKey = &KeyLabel("Header_Text", c, {90, 210}, {720, 80}, "", 48, kAccent);
    guide.userName_Text = &Label("UserName_Text", c, {90, 130}, {720, 60}, "", 34, kSecondaryText);
    guide.middleRange_TextKey = &KeyLabel("MiddleRange_Text", c, {0, -10}, {900, 200}, "", 36);
    engine::Button& button = KeyButton("WelcomeGotit_Button", c, {0, -210}, {380, 110}, "next");
    guide.welcomeGotit_Button = &button;
    // The wording sits on the button's child, not on the button itself. The name "Label" has to
    // match what KeyButton calls that child, here and for the intro and tips buttons below,
    // because the result of Find is used directly.
    guide.onboardingInstructionClaimButton_TextKey =
        button.gameObject().transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
}

engine::SceneObject& IntroPage(const char* name, engine::Transform* parent, const char* title, const char* text,
                               const char* glyph) {
    engine::SceneObject& page = PanelBox(name, parent, {0, 20}, {1200, 640}, "Card");
    Icon("Page_Icon", glyph, &page.transform(), {0, 150}, 150, kAccent);
    // The texts keep clear of the arrows at the card's edges.
    KeyLabel("Page_Title", &page.transform(), {0, 30}, {880, 80}, title, 52, kAccent);
    // At 880 wide the text reaches 440 to each side, while an arrow centred at 520 and 120 wide
    // begins at 460. That leaves 20 units between them, so widen the text or the arrows with care.
    KeyLabel("Page_Text", &page.transform(), {0, -100}, {880, 180}, text, 36);
    return page;
}

void BuildIntroPages(OnboardingInstruction& guide, engine::Transform* canvas) {
    engine::SceneObject& pages = Layer("AllGameModeIntro", canvas);
    guide.allGameModeIntro_GO = &pages;
    engine::Transform* p = &pages.transform();
    // Both pages are built active in the same place, so switching on the layer alone would show
    // them on top of each other. The guide has to choose one through these two references.
    guide.gameModeGroup_GO = &IntroPage("GameModeGroup", p, "intro_game_modes_title", "intro_game_modes_text", "Flag");
    guide.locationGroup_GO = &IntroPage("LocationGroup", p, "intro_locations_title", "intro_locations_text", "MapPin");
    // The arrows lie on the card's edges: beside it they would cover the landing screen's buttons.
    engine::Button& right = TextButton("SlideButton_Right", p, {520, 20}, {120, 120}, "", false);
    Icon("Arrow", "Next", &right.gameObject().transform(), {0, 0}, 70, kAccent);
    guide.slideButton_Right = &right;
    engine::Button& left = TextButton("SlideButton_Left", p, {-520, 20}, {120, 120}, "", false);
    Icon("Arrow", "Back", &left.gameObject().transform(), {0, 0}, 70, kAccent);
    guide.slideButton_Left = &left;
    // The card's lower edge is at 20 - 320 = -300 and this button's top at -380 + 55 = -325, so it
    // hangs 25 units below the card.
    engine::Button& next = KeyButton("NextButton_Button", p, {0, -380}, {380, 110}, "next");
    guide.nextButton_Button = &next;
    guide.nextButton_TextKey = next.gameObject().transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
}

void BuildTips(OnboardingInstruction& guide, engine::Transform* canvas) {
    engine::SceneObject& layer = Layer("OnboardinInstructionLandingScene", canvas);
    guide.onboardinInstructionLandingScene_GO = &layer;
    // Placed on the layer's root so that one alpha value fades the highlight, the hand and the
    // tips box together.
    guide.tipsLayer_Group = &layer.AddComponent<engine::CanvasGroup>();
    engine::Transform* t = &layer.transform();
    engine::SceneObject& filled = ui_build::MakeFullScreen("FilledArea", t);
    ui_build::AddImage(filled, {0, 0, 0, 0.5f}, false);
    // Has its own switch besides the layer's, so a tip can show with or without the dark backdrop.
    // It is created first to lie behind the highlight and the box.
    filled.SetActive(false);
    guide.filledArea_GO = &filled;

    engine::SceneObject& highlight = ui_build::MakeBox("HighLightArea", t, {0, 0}, {300, 170});
    ui_build::AddImage(highlight, {kAccent.r, kAccent.g, kAccent.b, 0.3f}, false);
    guide.highLightArea_GO = &highlight;
    guide.highLightArea_Transform = &highlight.transform();
    // A child of the highlight, so it keeps its offset to the lower right wherever the highlight
    // is moved. It is hidden separately, as a highlight may show without it.
    engine::Image& hand = Icon("HandIcon", "Play", &highlight.transform(), {90, -70}, 80);
    guide.handIcon_GO = &hand.gameObject();
    hand.gameObject().SetActive(false);

    engine::SceneObject& box = PanelBox("TipsBox", t, {0, 0}, {640, 260}, "Card");
    // The card's picture lets taps through to what lies under it. The flag belongs to this one
    // image, so the buttons inside the card keep their own setting.
    box.GetComponent<engine::Image>()->raycastTarget = false;
    guide.tipsBox_Transform = &box.transform();
    engine::Transform* b = &box.transform();
    guide.womenInstructorThumbnail = &Icon("WomenInstructorThumbnail", "Profile", b, {-240, 50}, 110, kAccent).gameObject();
    guide.onBoardingInstructionTips_TextKey = &KeyLabel("Tips_Text", b, {40, 40}, {420, 150}, "", 30);
    engine::Button& ok = KeyButton("OnBoardingInstructionOk_Button", b, {100, -80}, {240, 80}, "ok");
    guide.onBoardingInstructionOk_Button = &ok;
    guide.onBoardingInstructionOkButton_GO = &ok.gameObject();
    guide.onboardingGotItButton_TextKey = ok.gameObject().transform().Find("Label")->gameObject().GetComponent<DynamicLocalizationKey>();
    guide.next_Button = &TextButton("Next_Button", b, {285, 95}, {60, 60}, "X", false);

    // Two small boxes without a picture that only mark positions. Being children of the tips
    // layer, they give places in that layer's own coordinates.
    guide.playerProfileReferenceForTipBox_Transform = &ui_build::MakeBox("PlayerProfileTipBoxAnchor", t, {-560, 230}, {10, 10}).transform();
    guide.referAndEarnReference_Transform = &ui_build::MakeBox("ReferAndEarnReference", t, {-640, -300}, {10, 10}).transform();
}

}  // namespace

// The component sits on the canvas and not on a layer, so hiding the layers does not stop its
// Update. It is added before the builders run because they write their references straight into
// it.
OnboardingInstruction& BuildOnboardingInstruction(engine::Button* dailyRewards, engine::Button* dailyClose) {
    engine::SceneObject& canvas = ui_build::MakeCanvas("Onboarding_Canvas", 30);
    OnboardingInstruction& guide = canvas.AddComponent<OnboardingInstruction>();
    engine::Transform* c = &canvas.transform();
    // Built before the layers so that it lies behind them, and with zero alpha so the landing
    // screen looks unchanged until the guide darkens it.
    guide.bgFade_Image = &ui_build::AddImage(ui_build::MakeFullScreen("BgFade_Image", c), {0, 0, 0, 0}, false);
    BuildWelcome(guide, c);
    BuildIntroPages(guide, c);
    BuildTips(guide, c);
    // Beside the first-drive tip's "go", over the guide's layers; transparent until the drive.
    engine::SceneObject& place = ui_build::MakeBox("OnBoardingHand", c, {240, -150}, {80, 80});
    // The icon sits at the centre of a separate holder, so moving its own rect shifts it relative
    // to that holder and zero brings it back.
    engine::Image& hand = Icon("OnBoardingHand_Image", "Play", &place.transform(), {0, 0}, 80);
    hand.color.a = 0;
    // A fully transparent image can still catch taps, so this keeps the invisible hand from
    // blocking the buttons under it.
    hand.raycastTarget = false;
    guide.onBoardingHand_Image = &hand;
    guide.onBoardingHandIcon_Rect = engine::GetRectTransform(hand.gameObject());
    // These targets belong to other canvases, so their local positions cannot be used as they are
    // for placing things in the tips layer.
    guide.cashDisplay_Transform = At("HeaderpanelCanvas/Header_Panel/HeaderBGButton");
    if (engine::Transform* cash = At("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text"))
        guide.userCoins_Text = cash->gameObject().GetComponent<engine::Text>();
    guide.nextButtonImage_Transform = At("Canvas/NextButtonPannelBG/Next_Button");
    guide.dailyRewards_Image = At("Canvas/DailyBonus_Button/DailyRewards_Image");
    guide.playerProfileReferencePicture_Transform = At("HeaderpanelCanvas/Header_Panel/PlayerProfile_Button/Avatar_Image");
    guide.dailyRewards_Button = dailyRewards;
    guide.dailyRewardsCloseButtonForOnboarding = dailyClose;
    return guide;
}

}  // namespace game
