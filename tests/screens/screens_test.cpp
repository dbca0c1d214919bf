// Every screen a new player meets on the way from a fresh install through the first drive, its
// result, the landing screen's pop-ups, the garage and its pickers, a race, its pause menu and
// settings, reached by the script runner's taps, in English and French, looked over as the
// window draws it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "engine/device/screen.h"
#include "engine/host/script_runner.h"
#include "engine/net/socket_test_peer.h"
#include "engine/net/socket_test_server.h"
#include "engine/net/test_server.h"
#include "engine/render/render_frame.h"
#include "engine/ui/graphic.h"
#include "game/core/game_manager.h"
#include "game/support/first_run_script.h"
#include "game/support/game_harness.h"
#include "game/support/painted_ui.h"
#include "screens/screen_check.h"

namespace {

struct Look {
    const char* language;
    int width, height;
    const char* card = "";  // the mode card a case picks
};

void PrintTo(const Look& l, std::ostream* os) { *os << l.language << " " << l.width << "x" << l.height << " " << l.card; }

std::string CaseName(const testing::TestParamInfo<Look>& info) {
    return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height) + (*info.param.card ? std::string("_") + info.param.card : "");
}

// Runs script lines through the script runner on the harness's fixed step; the runner's message
// when a step cannot be done. `pauseMs` pauses each frame in real time, for a stand-in server
// that answers in real time.
std::string RunScript(GameHarness& h, const std::string& text, int pauseMs = 0) {
    std::vector<std::string> lines;
    std::string error;
    if (!engine::ScriptRunner::SplitScript(text, lines, error)) return error;
    FILE* out = std::fopen("/dev/null", "w");
    FILE* err = std::tmpfile();
    {
        engine::ScriptRunner runner(std::move(lines), *h.runtime, out, err);
        while (runner.state() == engine::ScriptRunner::State::Running) {
            runner.BeforeFrame();
            if (runner.state() != engine::ScriptRunner::State::Running) break;
            h.runtime->Step(h.dt);
            runner.AfterFrame(h.dt);
            if (pauseMs) GameHarness::PauseMilliseconds(pauseMs);
        }
    }
    std::rewind(err);
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, err)) error += buffer;
    std::fclose(err);
    std::fclose(out);
    return error;
}

std::string NameOf(const Look& look) {
    return std::string(look.language) + "_" + std::to_string(look.width) + "x" + std::to_string(look.height);
}

// Looks over the screen as it is drawn now; every fault fails the test.
void CheckHere(const Look& look, const char* screen) {
    ScreenCheckOptions options;
    options.french = std::string(look.language) == "fr";
    options.names = {"OVERLANE"};
    if (game::GameManager::instance) options.names.push_back(game::GameManager::instance->playerName);
    for (const ScreenFault& f : CheckScreen(options))
        ADD_FAILURE() << screen << ": " << f.check << ": " << f.what;
}

GameHarness::Options OptionsFor(const Look& look) {
    GameHarness::Options o;
    o.language = look.language;
    return o;
}

class Screens : public testing::TestWithParam<Look> {
protected:
    Screens() : h(OptionsFor(GetParam())) { engine::Screen::Get().SetResolution(GetParam().width, GetParam().height); }

    // Walks to the screen by the script, then looks it over.
    bool Visit(const char* screen, const std::string& script, int pauseMs = 0) {
        const std::string error = RunScript(h, script, pauseMs);
        EXPECT_EQ(error, "") << "on the way to " << screen;
        if (!error.empty()) return false;
        CheckHere(GetParam(), screen);
        return true;
    }
    // Screens one after the other, each reached by its script from the last; stops at the first
    // that cannot be reached.
    struct Step {
        const char* screen;
        const char* script;
    };
    void VisitEach(std::initializer_list<Step> steps) {
        for (const Step& s : steps)
            if (!Visit(s.screen, s.script)) return;
    }
    // The way of a new player from the first start to the landing screen after the first drive.
    bool ToTheLandingScreen() {
        h.Boot();
        return RunScript(h, first_run::kToTheLandingScreen) == "";
    }

    GameHarness h;
};

const char* const kCard = "Onboarding_Canvas/Instruction/WomenInstruction";
const char* const kPages = "Onboarding_Canvas/AllGameModeIntro";
const char* const kTipOk = "Onboarding_Canvas/OnboardinInstructionLandingScene/TipsBox/OnBoardingInstructionOk_Button";
const char* const kGarageTip = "GarageOnboarding_Canvas/OnBoardingHighLight/TipBoxGroup/TipBox/OkGotIt_Button";

TEST_P(Screens, TheFirstRunFromTheWelcomeThroughTheFirstDriveItsResultTheLandingScreenAndTheGarage) {
    h.Boot();
    const std::string card = kCard, pages = kPages, ok = kTipOk, tip = kGarageTip;
    Visit("welcome card", "wait-scene LandingScreen\nwait-for " + card + " 6\nwait 0.6\n");
    Visit("game mode pages", "tap " + card + "/WelcomeGotit_Button\nwait-for " + pages + "/GameModeGroup 1\nwait 0.5\n");
    Visit("location page", "tap " + pages + "/SlideButton_Right\nwait-for " + pages + "/LocationGroup 1\nwait 0.5\n");
    Visit("install bonus card", "tap " + pages + "/NextButton_Button\nwait 0.5\n");
    Visit("savings tip", "tap " + card + "/WelcomeGotit_Button\nwait 1.5\n");
    Visit("first drive tip", "tap " + ok + "\nwait 0.5\n");
    Visit("first race challenge card", "tap " + ok + "\nwait-scene Green_Highway 20\nwait 1\n");
    Visit("first race control layout", "tap Challenge_OK_Button\nwait 5\n");
    Visit("race hud (challenge, buttons)", "tap controlLayout_CloseBtn\nwait 1\n");
    Visit("pause menu", "tap Pause_Button\nwait 1\n");
    Visit("pause settings", "tap Settings_Button\nwait 1\n");
    Visit("first result", "press Escape\nwait 1\npress Escape\nwait 1\nkey up down\n"
                          "wait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 150\nkey up up\nwait 8\n");
    Visit("landing screen", "tap GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button\nwait-scene LandingScreen 20\nwait 2.5\n");
    Visit("garage welcome tip", "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n");
    Visit("garage choice tip", "tap " + tip + "\nwait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1\nwait 0.5\n");
    Visit("garage closing tip", "tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tips_PRC_Button\nwait 0.5\n");
    Visit("garage", "tap " + tip + "\nwait 0.5\n");
    Visit("mode picker tip", "tap Canvas/NextBUttonPanelBG/NextButton\n"
                             "wait-for GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box 2\nwait 0.5\n");
    Visit("mode picker", "tap GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/"
                         "OnboardingInstructionForChallengeMode_GotitButton\nwait 0.5\n");
    Visit("location picker", "tap endless_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\n"
                             "wait-for FX_Canvas/LocationPanel/city_Button 2\nwait 0.5\n");
    Visit("race hud (endless)", "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 15\nwait 6\n");
}

// The pop-ups and panels are checked at the size the game is laid out for.
class PopUps : public Screens {};

TEST_P(PopUps, TheLandingScreensPopUps) {
    ASSERT_TRUE(ToTheLandingScreen());
    const struct {
        const char* screen;
        const char* open;
        const char* close;
    } popUps[] = {
        {"settings", "tap HeaderpanelCanvas/Header_Panel/SettingsButton\n",
         "tap Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button\n"},
        {"profile", "tap HeaderpanelCanvas/Header_Panel/PlayerProfile_Button\n", "tap PlayerProfile_CloseButton\n"},
        {"credits", "tap HeaderpanelCanvas/Header_Panel/GameLogo_Button\n", "tap GameCreditsCloseButton\n"},
        {"feedback", "tap Canvas/LeftMiddleUI/FeedBack_Button\n", "tap FeedBackLater_Button\n"},
        {"rate us", "tap Canvas/LeftMiddleUI/RateUs_Button\n", "tap RateUsNo_Button\nwait 1\ntap FeedBackLater_Button\n"},
        {"saved game", "tap Canvas/LeftMiddleUI/SaveLoad_Button\n", "tap SaveLoadClose_Button\n"},
        // Last: without a server its loading layer stays over it.
        {"referral", "tap Canvas/LeftMiddleUI/ReferAndEarn_Button\n", ""},
    };
    for (const auto& p : popUps) {
        if (!Visit(p.screen, std::string(p.open) + "wait 1\n")) return;
        if (*p.close && !Visit("landing screen", std::string(p.close) + "wait 2\n")) return;
    }
}

TEST_P(PopUps, FreeCashWithoutAVideo) {
    ASSERT_TRUE(ToTheLandingScreen());
    Visit("free cash", "tap Canvas/LeftMiddleUI/FreeCash_Button\nwait 1\n");
}

TEST_P(PopUps, TheGaragesPanelsAndPickers) {
    ASSERT_TRUE(ToTheLandingScreen());
    const std::string tip = kGarageTip;
    ASSERT_TRUE(Visit("garage", "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\ntap " + tip +
                                    "\nwait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1\n"
                                    "tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tips_PRC_Button\n"
                                    "wait 0.5\ntap " + tip + "\nwait 1\n"));
    const struct {
        const char* screen;
        const char* open;
    } panels[] = {
        // A car not bought yet: its price instead of the look panels.
        {"locked car", "tap Canvas/Garage/RightArrow_Button\n"},
        {"garage", "tap Canvas/Garage/LeftArrow_Button\n"},
        {"paint", "tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/paint_Button\n"},
        {"rims", "tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/wheel_Button\n"},
        {"upgrades", "tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/upgrade_Button\n"},
        {"lights", "tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/lightLeftCustomize_Button\n"},
        {"stance", "tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/stance_Button\n"},
        {"plate", "tap Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel/editCarNamePlate\n"},
    };
    for (const auto& p : panels)
        if (!Visit(p.screen, std::string(p.open) + "wait 1.5\n")) return;
}

TEST_P(PopUps, TheGaragesToursFirstTips) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(Visit("garage welcome tip", "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n"
                                            "tap " + std::string(kGarageTip) +
                                            "\nwait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1\n"));
    const std::string next = "GarageOnboarding_Canvas/OnBoardingHighLight/HighLight/HandIcon/TourNext_Button";
    ASSERT_TRUE(Visit("garage tour 1", "tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tour_Button\nwait 1.5\n"));
    for (int tip = 2; tip <= 3; ++tip)
        if (!Visit(("garage tour " + std::to_string(tip)).c_str(), "tap " + next + "\nwait 1.5\n")) return;
}

TEST_P(PopUps, TheGaragesProfileAndTheAccountsFirstStep) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n"
                             "tap GarageOnboarding_Canvas/Skip_Button\nwait 1\n") == "");
    if (!Visit("garage profile", "tap HeaderpanelCanvas/Header_Panel/PlayerProfile_Button\nwait 1\n")) return;
    if (!Visit("account sign-in", "tap SignOut_Button\nwait 1\n")) return;
}

// The way from the landing screen through the garage's first tips to the mode picker.
const std::string kToTheModePicker =
    "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n"
    "tap GarageOnboarding_Canvas/OnBoardingHighLight/TipBoxGroup/TipBox/OkGotIt_Button\n"
    "wait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1\n"
    "tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tips_PRC_Button\nwait 0.5\n"
    "tap GarageOnboarding_Canvas/OnBoardingHighLight/TipBoxGroup/TipBox/OkGotIt_Button\nwait 0.5\n"
    "tap Canvas/NextBUttonPanelBG/NextButton\n"
    "wait-for GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box 2\nwait 0.5\n"
    "tap GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/"
    "OnboardingInstructionForChallengeMode_GotitButton\nwait 0.5\n";

TEST_P(PopUps, AnEndlessRaceItsPauseMenuSettingsEditorsAndControlSchemes) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    VisitEach({
        {"location picker", "tap endless_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\nwait 1.5\n"},
        {"race hud (endless, buttons)", "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 15\nwait 6\n"},
        {"pause menu", "tap Pause_Button\nwait 1\n"},
        {"pause settings", "tap Settings_Button\nwait 1\n"},
        {"pause settings (tilt)", "tap Settings_Canvas/SettingsPanel/Settings_Group/Controls_BG/Tilt_Button\nwait 1\n"},
        {"pause menu (tilt)", "tap Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button\nwait 1\n"},
        {"race hud (endless, tilt)", "tap Continue_Button\nwait 5\n"},
        {"pause settings (wheel)", "tap Pause_Button\nwait 1\ntap Settings_Button\nwait 1\n"
                                   "tap Settings_Canvas/SettingsPanel/Settings_Group/Controls_BG/Steering_Button\nwait 1\n"},
        {"race hud (endless, wheel)", "tap Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button\nwait 1\n"
                                      "tap Continue_Button\nwait 5\n"},
        {"pause settings (buttons)", "tap Pause_Button\nwait 1\ntap Settings_Button\nwait 1\n"},
        {"pause settings (buttons, custom)",
         "tap Settings_Canvas/SettingsPanel/Settings_Group/Controls_BG/Button_Button\nwait 1\n"
         "tap Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Customize_Button\nwait 1\n"},
        {"layout editor tip", "tap Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Edit/Edit_Button\nwait 1\n"},
        {"layout and opacity editor", "tap Canvas/GamePauseUI/onboarding_Customisation_GO/GotIt_Button\nwait 1\n"},
        {"race hud (endless, custom buttons)", "tap opactiyExit_Button\nwait 4\n"},
    });
}

TEST_P(PopUps, AFreeRidesHud) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    Visit("race hud (free ride)", "tap freeRide_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\nwait 1.5\n"
                                  "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 15\nwait 6\n");
}

TEST_P(PopUps, TheCareerMapAndACareerRace) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    if (!Visit("career map", "tap freeRide_Button\nwait 1\ntap careerRaceMode_Button\nwait 1\n"
                             "tap Canvas/NextBUttonPanelBG/NextButton\nwait-for CareerRace_Button 5\nwait 1.5\n"))
        return;
    if (!Visit("race hud (career)", "tap CareerRace_Button\nwait-scene City_Highway 20\nwait 6\n")) return;
    // Won or lost, the result offers the garage.
    Visit("career result", "key up down\nwait-for GameOver_FX_Canvas/CareerRace_GameOver/CareerRace_GameOver_Panel/Garage_Button 200\n"
                           "key up up\nwait 8\n");
}

TEST_P(PopUps, AnEndlessRacesResult) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    // At full throttle the horn's tip pauses the race; then the car runs into the traffic and the
    // result's buttons show after the tally.
    const std::string hornOk = "Canvas/TopRightPanel_UI/Onboarding_Horn_Reference/OnBoardingHighLight_Gameplay_Horn/TipsBox_Group/Ok_Button";
    if (!Visit("horn tip", "tap endless_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\nwait 1.5\n"
                           "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 15\nwait 6\nkey up down\n"
                           "wait-for " + hornOk + " 60\nwait 1\n"))
        return;
    Visit("endless result", "tap " + hornOk + "\nwait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 150\nkey up up\nwait 8\n");
}

// Each mode's card and what Next opens from it: the challenge and career maps, the location
// picker or the locked-mode dialog.
class ModeCards : public Screens {};

TEST_P(ModeCards, TheCardAndWhatNextOpens) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    const std::string card = GetParam().card;
    // The last card lies beyond the screen's edge until the one before it is picked.
    std::string scroll;
    if (card == "careerRaceMode_Button") scroll += "tap freeRide_Button\nwait 1\n";
    if (!Visit(("mode picker (" + card + ")").c_str(), scroll + "tap " + card + "\nwait 1\n")) return;
    Visit(("after " + card).c_str(), "tap Canvas/NextBUttonPanelBG/NextButton\nwait 2\n");
}

TEST_P(PopUps, TheDailyBonus) {
    ASSERT_TRUE(ToTheLandingScreen());
    Visit("daily bonus", "tap Canvas/DailyBonus_Button\nwait 1\n");
}

INSTANTIATE_TEST_SUITE_P(, Screens,
                         testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}, Look{"en", 1024, 768},
                                         Look{"fr", 1024, 768}, Look{"en", 2340, 1080}, Look{"fr", 2340, 1080}),
                         CaseName);
// The quit prompt shows from the second launch on; the first launch's store is kept for it.
class SecondLaunch : public testing::TestWithParam<Look> {};

TEST_P(SecondLaunch, TheBackKeyOpensTheQuitPrompt) {
    GameHarness::Options options = OptionsFor(GetParam());
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("overlane-screens-" + std::to_string(::getpid()) + "-" + NameOf(GetParam()));
    std::filesystem::create_directories(dir);
    options.storeFile = dir / "prefs.sqlite";
    {
        GameHarness first(options);
        first.Boot();
        ASSERT_EQ(RunScript(first, first_run::kToTheLandingScreen), "");
    }
    {
        GameHarness second(options);
        engine::Screen::Get().SetResolution(GetParam().width, GetParam().height);
        second.Boot();
        ASSERT_EQ(RunScript(second, "wait-scene LandingScreen\nwait 3\n"), "");
        CheckHere(GetParam(), "landing screen (second launch)");
        ASSERT_EQ(RunScript(second, "press Escape\nwait-for ExitNo_Button 2\nwait 1\n"), "");
        CheckHere(GetParam(), "quit prompt");
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(, SecondLaunch, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);
INSTANTIATE_TEST_SUITE_P(, ModeCards,
                         testing::ValuesIn([] {
                             std::vector<Look> looks;
                             for (const char* language : {"en", "fr"})
                                 for (const char* card : {"career_Button", "chase_Button", "timeTrial_Button", "freeRide_Button",
                                                          "careerRaceMode_Button"})
                                     looks.push_back({language, 1280, 720, card});
                             return looks;
                         }()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(, PopUps, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);


// The lobby and the server's notices, against the stand-in game server, which answers in real
// time: those steps pause each frame.
class Online : public Screens {
protected:
    using Json = SocketTestServer::Json;
    Online() { setenv("OVERLANE_GAME_SERVER", server.HttpBase().c_str(), 1); }
    ~Online() override { unsetenv("OVERLANE_GAME_SERVER"); }

    // From the landing screen through the mode picker's multiplayer card, the last one, into the
    // lobby, where the account pop-up opens over it for a new player; then closed.
    bool ToTheLobbysAccountPopUp() {
        if (!ToTheLandingScreen() || RunScript(h, kToTheModePicker) != "") return false;
        return Visit("lobby account pop-up", "tap freeRide_Button\nwait 1\ntap multiPlayerMode_Button\nwait 4\n"
                                             "tap Canvas/NextBUttonPanelBG/NextButton\nwait-for " + std::string(kAccountClose) +
                                             " 60\nwait 1\n", 2);
    }
    bool ToHostOrJoin();
    bool ToTheLobby() { return ToTheLobbysAccountPopUp() && Visit("lobby", "tap " + std::string(kAccountClose) + "\nwait 1\n", 2); }

    static constexpr const char* kAccountClose = "QVID_Canvas/Multiplayer_Getinfo/QVID_popup/QVID_Close_Button";
    static constexpr const char* kLobby = "FX_Canvas/Multiplayer/";
    SocketTestServer server;
};

// A new player's Global Race shows the rules, whose OK asks the server about the account; its
// answer can be one of three notices.
struct Notice {
    const char* name;    // also the case's card
    const char* fields;  // the answer's fields over a plain one
    const char* shown;   // a control of the notice
};

class Notices : public Online {};

TEST_P(Notices, TheServersNoticesOverTheLobby) {
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(ToTheLobby());
    const std::string lobby = kLobby;
    const Notice notices[] = {
        {"maintenance", R"({"maintenance":"Y","maintenance_time":3726})",
         "ServerTimeOut_Canvas/serverTimeOut_Transform/serverTimeOutPopup_Close_Button"},
        {"forced_update", R"({"forced_update":"Y"})", "ServerTimeOut_Canvas/forceUpdate_Transform/forceUpdate_Ok_Button"},
        {"server_error", R"({"status":"N"})", "ServerTimeOut_Canvas/serverErrorPopup/serverErrorPopup_OK_Button"},
    };
    const Notice* found = nullptr;
    for (const Notice& n : notices)
        if (std::string(n.name) == GetParam().card) found = &n;
    ASSERT_TRUE(found);
    Json answer = {{"status", "S"}, {"maintenance", "N"}, {"forced_update", "N"}, {"unclaimed", "N"}};
    const Json fields = Json::parse(found->fields);
    for (auto it = fields.begin(); it != fields.end(); ++it) answer[it.key()] = it.value();
    server.Answer("/check_qv_id", Json::array({{{"json", answer}}}));
    // The rules first; their OK goes on to the account's check.
    if (!Visit("global room rules", "tap " + lobby + "Global_Private_Selection_Group/GlobalRace_Button\n"
                                    "wait-for " + lobby + "GlobalRoomRules/Panel/OK_Button 5\nwait 0.5\n", 2))
        return;
    Visit((std::string(found->name) + " notice").c_str(),
          "tap " + lobby + "GlobalRoomRules/Panel/OK_Button\nwait-for " + found->shown + " 60\nwait 1\n", 2);
}

// A new player plays as a guest and opens the private room's host-or-join pop-up.
bool Online::ToHostOrJoin() {
    if (!ToTheLobbysAccountPopUp() || !Visit("guest pop-up", "tap NotNow_Button\nwait 1\n", 2)) return false;
    const std::string lobby = kLobby, group = lobby + "Global_Private_Selection_Group/";
    return Visit("lobby (guest)", "tap UserUniqueNameInGuest_InputField\ntype Racer\ntap GuestSubmit_Button\n"
                                  "wait-for " + group + "PrivateRace_Button 60\nwait 1\n", 2) &&
           Visit("private room rules", "tap " + group + "PrivateRace_Button\nwait-for " + lobby +
                                           "PrivateRoomRules/Panel/PrivateRoomRulesOk_Button 5\nwait 0.5\n", 2) &&
           Visit("host or join", "tap " + lobby + "PrivateRoomRules/Panel/PrivateRoomRulesOk_Button\nwait-for " + lobby +
                                     "HostJoin_Popup/JoinHost_Block/Global_Host_Button 60\nwait 1\n", 2);
}

TEST_P(Online, APrivateRoomAsHost) {
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(ToHostOrJoin());
    const std::string popup = std::string(kLobby) + "HostJoin_Popup/";
    if (!Visit("room size", "tap " + popup + "JoinHost_Block/Global_Host_Button\nwait-for " + popup +
                                "NumberOfPlayers_Block/Private_NumberofPlayers_Host_Button 5\nwait 0.5\n", 2))
        return;
    Visit("private room (host)", "tap " + popup + "NumberOfPlayers_Block/Private_NumberofPlayers_Host_Button\n"
                                 "wait-for " + std::string(kLobby) + "Private_Room 60\nwait 2\n", 2);
}

// A peer hosts a room; the new player joins it by its code.
TEST_P(Online, APrivateRoomAsMember) {
    ASSERT_TRUE(server.running());
    SocketTestPeer host(server.port(), {"--name", "Host", "--room", "host", "--size", "2"});
    ASSERT_TRUE(host.WaitFor([](const Json& line) { return line.value("status", "") == "room code"; }).is_object());
    std::string code;
    for (const Json& line : host.Lines())
        if (line.value("status", "") == "room code") code = line["code"].get<std::string>();
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(ToHostOrJoin());
    const std::string popup = std::string(kLobby) + "HostJoin_Popup/";
    if (!Visit("room code", "tap " + popup + "JoinHost_Block/PrivateRace_Join_Button\nwait-for " + popup +
                                "EnterCode_Block/Private_Code_Join_Button 5\nwait 0.5\n", 2))
        return;
    Visit("private room (member)", "tap " + popup + "EnterCode_Block/RoomCode_InputField\ntype " + code + "\ntap " + popup +
                                       "EnterCode_Block/Private_Code_Join_Button\nwait-for " + std::string(kLobby) +
                                       "Private_Room 60\nwait 2\n", 2);
}

// A new player signs in with a mail address and its code, then opens this week's leaderboard.
TEST_P(Online, TheAccountsStepsAndTheLeaderboard) {
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(ToTheLobbysAccountPopUp());
    if (!Visit("account code step", "tap MailId_InputField\ntype racer@example.com\ntap QVID_RegistrationSubmitButton\n"
                                    "wait-for VerificationCode_InputField 60\nwait 1\n", 2))
        return;
    // The stand-in knows the address's account by its name: the code closes the pop-up.
    const std::string lobby = kLobby;
    if (!Visit("lobby (signed in)", "tap VerificationCode_InputField\ntype 1234\ntap SubmitVerificationCode_Button\nwait 3\n"
                                    "wait-for " + lobby + "ThisWeekTopper 60\nwait 1\n", 2))
        return;
    // This week's board as the server answers it, the player third of three.
    Json rows = Json::array();
    for (int i = 1; i <= 3; ++i)
        rows.push_back({{"qv_id", i}, {"position", i}, {"points", 1000 - i * 10},
                        {"displayname", i == 3 ? "Racer" : "Rival " + std::to_string(i)}, {"avatar_index", i},
                        {"current_player", i == 3 ? "Y" : "N"}});
    server.Answer("/get_leaderboard_data",
                  Json::array({{{"json", {{"status", "S"}, {"week_id", 5}, {"winners", rows}, {"stat", ""},
                                          {"week_ending_duration", 86400}, {"dataExist", "Y"}, {"forced_update", "N"},
                                          {"maintenance", "N"}}}}}));
    Visit("leaderboard", "tap " + lobby + "ThisWeekTopper\nwait-for " + lobby + "TodayTopper_Panel/TodayTopperClose_Button 60\nwait 1\n", 2);
}

INSTANTIATE_TEST_SUITE_P(, Online, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);
INSTANTIATE_TEST_SUITE_P(, Notices,
                         testing::ValuesIn([] {
                             std::vector<Look> looks;
                             for (const char* language : {"en", "fr"})
                                 for (const char* notice : {"maintenance", "forced_update", "server_error"})
                                     looks.push_back({language, 1280, 720, notice});
                             return looks;
                         }()),
                         CaseName);

// Each locked location picked on the location panel: its lock strip and buy button, and its
// locked name in the information bar.
class LockedLocations : public Screens {};

TEST_P(LockedLocations, EachCardWithItsBuyButtonAndItsNameInTheInformationBar) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    ASSERT_TRUE(RunScript(h, "tap endless_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\nwait 1.5\n") == "");
    for (const char* card : {"city_Button", "mountainDay_Button", "mountainNight_Button", "snow_Button"})
        if (!Visit(("locked location (" + std::string(card) + ")").c_str(),
                   "tap FX_Canvas/LocationPanel/" + std::string(card) + "\nwait 1.5\n"))
            return;
}

INSTANTIATE_TEST_SUITE_P(, LockedLocations, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);

// Panels parked just past the 1920-unit layout's sides stay out of sight on a wide screen, and
// show when the player opens them.
class ParkedPanels : public Screens {};

TEST_P(ParkedPanels, StayOutOfSightUntilOpened) {
    h.Boot();
    ASSERT_EQ(RunScript(h, first_run::kIntoTheFirstRace + "wait 1\n"), "");
    EXPECT_EQ(engine::FindShown("QuitPopup"), nullptr) << "race";
    ASSERT_EQ(RunScript(h, "tap Pause_Button\nwait 1\ntap MainMenu_Button\nwait 1\n"), "");
    EXPECT_NE(engine::FindShown("QuitPopup/No_Button"), nullptr) << "quit prompt";
    ASSERT_EQ(RunScript(h, "tap No_Button\nwait 1\n"), "");
    EXPECT_EQ(engine::FindShown("QuitPopup"), nullptr) << "after No";
    ASSERT_EQ(RunScript(h, "tap Continue_Button\nwait 1\nkey up down\n"
                           "wait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 150\nkey up up\nwait 8\n"
                           "tap GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button\nwait-scene LandingScreen 20\nwait 2.5\n"
                           "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n"),
              "");
    for (const char* cloud : {"clouds_1", "clouds_2", "clouds_3", "clouds_4"})
        EXPECT_EQ(engine::FindShown(cloud), nullptr) << "garage: " << cloud;
}

INSTANTIATE_TEST_SUITE_P(, ParkedPanels, testing::Values(Look{"en", 1280, 720}, Look{"en", 2340, 1080}), CaseName);

// The race's vignette darkens the screen's own edges, whatever its shape, while the player has
// not touched the throttle.
class RaceVignette : public Screens {};

TEST_P(RaceVignette, LiesAlongTheScreensEdges) {
    h.Boot();
    ASSERT_EQ(RunScript(h, first_run::kIntoTheFirstRace + "wait 1\n"), "");
    const float w = float(GetParam().width), hgt = float(GetParam().height);
    struct Edge {
        const char* path;
        bool across;  // a band across the screen (top, bottom), else up it (left, right)
        bool far;     // on the top or right side
    };
    const Edge edges[] = {{"VignetteCanvas/Vignette/Top", true, true}, {"VignetteCanvas/Vignette/Bottom", true, false},
                          {"VignetteCanvas/Vignette/Left", false, false}, {"VignetteCanvas/Vignette/Right", false, true}};
    for (const Edge& e : edges) {
        const engine::UIDrawItem* drawn = nullptr;
        for (const engine::UIDrawItem& item : engine::RenderFrame::Get().uiItems)
            if (engine::PathOf(item.graphic->gameObject()) == e.path) drawn = &item;
        ASSERT_NE(drawn, nullptr) << e.path;
        const engine::Rect r = drawn->rect;
        const float start = e.across ? r.x : r.y, length = e.across ? r.width : r.height;
        const float low = e.across ? r.y : r.x, high = low + (e.across ? r.height : r.width);
        EXPECT_NEAR(start, 0, 1) << e.path;
        EXPECT_NEAR(length, e.across ? w : hgt, 1) << e.path;
        EXPECT_NEAR(e.far ? high : low, e.far ? (e.across ? hgt : w) : 0, 1) << e.path;
    }
}

INSTANTIATE_TEST_SUITE_P(, RaceVignette, testing::Values(Look{"en", 1280, 720}, Look{"en", 1024, 768}, Look{"en", 2340, 1080}),
                         CaseName);

// Every step of the garage's tour, its last tap included, at each screen size: the tour's Next
// lies beside the highlighted button, over none of the list's buttons.
class GarageTour : public Screens {};

TEST_P(GarageTour, EveryStepAtEachSize) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(Visit("garage welcome tip", "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n"
                                            "tap " + std::string(kGarageTip) +
                                            "\nwait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1\n"));
    const std::string next = "GarageOnboarding_Canvas/OnBoardingHighLight/HighLight/HandIcon/TourNext_Button";
    // Over one swing of the tapping hand that carries it, Next touches none of the list's buttons.
    auto besideTheList = [&](int tip) {
        const engine::SceneObject* list =
            engine::SceneObject::Find("Canvas/Garage/GarageUpgrade_Panel/LeftUpgradePanel_ScrollRect/LeftUpgradePanel_verticalPanel");
        ASSERT_TRUE(list);
        for (int frame = 0; frame < 40; ++frame) {
            ASSERT_EQ(RunScript(h, "wait 0.02\n"), "");
            const engine::SceneObject* button = engine::SceneObject::Find(next);
            ASSERT_TRUE(button && painted_ui::Painted(*button));
            for (const engine::Transform* row : list->transform().children())
                if (row->gameObject().activeInHierarchy() &&
                    painted_ui::Overlap(painted_ui::ScreenRect(*button), painted_ui::ScreenRect(row->gameObject()))) {
                    ADD_FAILURE() << "tour step " << tip << ": Next over " << row->gameObject().name();
                    return;
                }
        }
    };
    ASSERT_TRUE(Visit("garage tour 1", "tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tour_Button\nwait 1.5\n"));
    besideTheList(1);
    for (int tip = 2; tip <= 4; ++tip) {
        if (!Visit(("garage tour " + std::to_string(tip)).c_str(), "tap " + next + "\nwait 1.5\n")) return;
        besideTheList(tip);
    }
}

INSTANTIATE_TEST_SUITE_P(, GarageTour,
                         testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}, Look{"en", 1024, 768},
                                         Look{"fr", 1024, 768}, Look{"en", 2340, 1080}, Look{"fr", 2340, 1080}),
                         CaseName);

// The global room as a new player enters it past its rules, with the room's microphone shown.
class GlobalRoom : public Online {};

TEST_P(GlobalRoom, TheRoomPastItsRules) {
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(ToTheLobbysAccountPopUp());
    const std::string lobby = kLobby, group = lobby + "Global_Private_Selection_Group/";
    ASSERT_EQ(RunScript(h, "tap NotNow_Button\nwait 1\ntap UserUniqueNameInGuest_InputField\ntype Racer\ntap GuestSubmit_Button\n"
                           "wait-for " + group + "GlobalRace_Button 60\nwait 1\ntap " + group + "GlobalRace_Button\n"
                           "wait-for " + lobby + "GlobalRoomRules/Panel/OK_Button 5\nwait 0.5\n", 2),
              "");
    Visit("global room", "tap " + lobby + "GlobalRoomRules/Panel/OK_Button\nwait-for " + lobby +
                             "MultiplayerMike/Mike_Button 60\nwait 1\n", 2);
}

INSTANTIATE_TEST_SUITE_P(, GlobalRoom, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);
// A room race's HUD once the server started it and the countdown's last word is gone.
const std::string kRoomRaceStarted =
    "wait-for Canvas/GamePauseUI/Pause_Button 120\nwait-for Canvas/GamePauseUI/Counter/LetsGo 60\n"
    "wait-gone Canvas/GamePauseUI/Counter/LetsGo 10\nwait 1\n";

// A room's race against the scripted peer, which finishes first, and its result as the loser sees
// it. The stand-in answers in real time; the race itself runs as fast as the frames go.
class RoomResults : public Online {
protected:
    RoomResults() {
        server.Command({{"cmd", "handshake"}, {"roomSize", 2}});
        server.Command({{"cmd", "roomConfig"}, {"limits", false}});
    }
    // A new player plays as a guest, as on the way to a private room.
    bool ToTheLobbyAsGuest() {
        if (!ToTheLobbysAccountPopUp() || RunScript(h, "tap NotNow_Button\nwait 1\n", 2) != "") return false;
        return RunScript(h, "tap UserUniqueNameInGuest_InputField\ntype Racer\ntap GuestSubmit_Button\nwait-for " +
                                std::string(kLobby) + "Global_Private_Selection_Group/PrivateRace_Button 60\nwait 1\n", 2) == "";
    }
    // From the room to its result: the HUD once the race is on, then the throttle held through
    // the sprint, which ends once the peer's finish and the player's are both in.
    bool RaceToTheResult(const char* hud, const char* screen) {
        return Visit(hud, kRoomRaceStarted, 2) &&
               Visit(screen, "key up down\nwait-for " + std::string(kResult) + "/Garage_Button 300\nkey up up\nwait 6\n", 1);
    }
    static constexpr const char* kResult = "GameOver_FX_Canvas/CareerRace_GameOver/CareerRace_GameOver_Panel";
    // The peer counts down, loads and finishes as soon as it may.
    static constexpr const char* kPeerRace[] = {"--countdown", "1", "--load", "0.2", "--race", "1", "--time", "41.25"};
};

TEST_P(RoomResults, AGlobalRoomsResult) {
    ASSERT_TRUE(server.running());
    std::vector<std::string> args = {"--auto", "--name", "Ann", "--room", "global", "--size", "2"};
    args.insert(args.end(), std::begin(kPeerRace), std::end(kPeerRace));
    SocketTestPeer peer(server.port(), args);
    ASSERT_TRUE(peer.WaitFor([](const Json& line) { return line.value("status", "") == "open"; }).is_object());
    ASSERT_TRUE(ToTheLobbyAsGuest());
    const std::string lobby = kLobby;
    ASSERT_TRUE(Visit("global room rules (guest)", "tap " + lobby + "Global_Private_Selection_Group/GlobalRace_Button\n"
                                                   "wait-for " + lobby + "GlobalRoomRules/Panel/OK_Button 5\nwait 0.5\n", 2));
    ASSERT_TRUE(Visit("global room", "tap " + lobby + "GlobalRoomRules/Panel/OK_Button\nwait 3\n", 2));
    if (!RaceToTheResult("race hud (global room)", "global room result")) return;
    // The rematch brings the player back to the garage's lobby.
    Visit("lobby (rematch)", "tap " + std::string(kResult) + "/Replay_Button\nwait-scene Garage 20\nwait-for " + lobby +
                                 "Global_Private_Selection_Group/GlobalRace_Button 30\nwait 2\n", 2);
}

// The peer hosts a private room of two; the new player joins it by its code and is ready.
TEST_P(RoomResults, APrivateRoomsResult) {
    ASSERT_TRUE(server.running());
    std::vector<std::string> args = {"--auto", "--ready", "--name", "Host", "--room", "host", "--size", "2"};
    args.insert(args.end(), std::begin(kPeerRace), std::end(kPeerRace));
    SocketTestPeer peer(server.port(), args);
    const Json room = peer.WaitFor([](const Json& line) { return line.value("status", "") == "room code"; });
    ASSERT_TRUE(room.is_object());
    ASSERT_TRUE(ToHostOrJoin());
    const std::string popup = std::string(kLobby) + "HostJoin_Popup/", privateRoom = std::string(kLobby) + "Private_Room/";
    ASSERT_TRUE(RunScript(h, "tap " + popup + "JoinHost_Block/PrivateRace_Join_Button\nwait-for " + popup +
                                 "EnterCode_Block/Private_Code_Join_Button 5\nwait 0.5\ntap " + popup +
                                 "EnterCode_Block/RoomCode_InputField\ntype " + room["code"].get<std::string>() + "\ntap " +
                                 popup + "EnterCode_Block/Private_Code_Join_Button\nwait-for " + privateRoom +
                                 "ReadyButton 60\nwait 2\n", 2) == "");
    ASSERT_TRUE(RunScript(h, "tap " + privateRoom + "ReadyButton\nwait 2\n", 2) == "");
    if (!RaceToTheResult("race hud (private room)", "private room result")) return;
    // The rematch brings the room back as it was, the host's car beside the player's.
    Visit("private room (rematch)", "tap " + std::string(kResult) + "/Replay_Button\nwait-scene Garage 20\nwait-for " +
                                        privateRoom + "ReadyButton 30\nwait 2\n", 2);
}

INSTANTIATE_TEST_SUITE_P(, RoomResults, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);

// The referral pop-up against the local second base, which answers the code and three friends'
// redeems: the refer tab once loaded, then the redeem tab.
class Referral : public Screens {
protected:
    Referral() {
        setenv("OVERLANE_API_URL", server.Url("/apps/api/").c_str(), 1);
        setenv("OVERLANE_PROBE_URL", server.Url("/status/405").c_str(), 1);
    }
    ~Referral() override {
        unsetenv("OVERLANE_API_URL");
        unsetenv("OVERLANE_PROBE_URL");
    }
    TestServer server;
};

TEST_P(Referral, TheReferAndRedeemTabs) {
    ASSERT_TRUE(ToTheLandingScreen());
    const std::string t = "ReferandEarn_Panel/";
    if (!Visit("referral (refer)", "tap Canvas/LeftMiddleUI/ReferAndEarn_Button\nwait-gone ReferAndEarnLoadingPanel 60\n"
                                   "wait-for " + t + "ReferEarnPanel/ClaimNewlyRedeemedCash_Button 5\nwait 1\n", 2))
        return;
    Visit("referral (redeem)", "tap " + t + "RedeemCode_Tab\nwait-for " + t + "RedeemCodePanel/RedeemCodeSubmit_Button 5\nwait 1\n", 2);
}

INSTANTIATE_TEST_SUITE_P(, Referral, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);

// The tips that pause a new player's race at full throttle: the horn's, then the speed's.
const std::string kFullThrottle = [] {
    const std::string tips = "Canvas/TopRightPanel_UI/";
    const std::string horn = tips + "Onboarding_Horn_Reference/OnBoardingHighLight_Gameplay_Horn/TipsBox_Group/Ok_Button";
    const std::string speed = tips + "Onboarding_Speed_Reference/Onboarding_CarSpeedInstruction/TipsBox_Group/Ok_Button";
    return "key up down\nwait-for " + horn + " 60\ntap " + horn + "\nwait-for " + speed + " 60\ntap " + speed + "\n";
}();

// Chase and time trial are locked for a new player; one with the cash buys the mode on its card.
class BoughtModes : public Screens {
protected:
    BoughtModes() { h.store.SetInt("userCoins", 500000); }
};

TEST_P(BoughtModes, TheRaceItsPauseMenuAndItsResult) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    const std::string card = GetParam().card;
    const std::string mode = card == "chase_Button" ? "chase" : "time trial";
    // The chase opens on its targets' card, whose OK starts the race.
    const std::string start = card == "chase_Button" ? "tap Chase_OK_Button\nwait 4\n" : "";
    if (!Visit(("mode picker (" + mode + " bought)").c_str(),
               "tap " + card + "\nwait 1\ntap " + card + "/LockStatusHolder/LockStatus/ModeBuy_Button\nwait 1.5\n"))
        return;
    if (!Visit(("race hud (" + mode + ")").c_str(), "tap Canvas/NextBUttonPanelBG/NextButton\nwait 1.5\n"
                                                  "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 15\nwait 6\n" + start))
        return;
    if (!Visit(("pause menu (" + mode + ")").c_str(), "tap Pause_Button\nwait 1\n")) return;
    // Then the chase ends in the traffic and the time trial on its clock.
    Visit((mode + " result").c_str(), "tap Continue_Button\nwait 1\n" + kFullThrottle +
                                          "wait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 200\nkey up up\nwait 8\n");
}

INSTANTIATE_TEST_SUITE_P(, BoughtModes,
                         testing::ValuesIn([] {
                             std::vector<Look> looks;
                             for (const char* language : {"en", "fr"})
                                 for (const char* card : {"chase_Button", "timeTrial_Button"})
                                     looks.push_back({language, 1280, 720, card});
                             return looks;
                         }()),
                         CaseName);

// A challenge after the first race: its map, its race and the result without the first race's guide.
TEST_P(PopUps, ASecondChallengeAndItsResult) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    if (!Visit("race hud (challenge, second race)", "tap career_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\nwait 2\n"
                                                   "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 20\nwait 1\n"
                                                   "tap Challenge_OK_Button\nwait 5\n"))
        return;
    Visit("challenge result", kFullThrottle + "wait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 200\nkey up up\nwait 8\n");
}

// A free ride has no result: it is left through the pause menu's quit prompt.
TEST_P(PopUps, AFreeRideLeftFromThePauseMenu) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    if (!Visit("pause menu (free ride)", "tap freeRide_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\nwait 1.5\n"
                                         "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 15\nwait 6\n"
                                         "tap Pause_Button\nwait 1\n"))
        return;
    if (!Visit("quit prompt (free ride)", "tap MainMenu_Button\nwait 1\n")) return;
    Visit("landing screen (after a free ride)", "tap QuitPopup/Yes_Button\nwait-scene LandingScreen 20\nwait 2.5\n");
}

// The garage tour to its end: after its last step the tip stays until Skip.
TEST_P(PopUps, TheGaragesWholeTour) {
    ASSERT_TRUE(ToTheLandingScreen());
    const std::string next = "GarageOnboarding_Canvas/OnBoardingHighLight/HighLight/HandIcon/TourNext_Button";
    ASSERT_EQ(RunScript(h, "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\ntap " + std::string(kGarageTip) +
                               "\nwait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1\n"
                               "tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tour_Button\nwait 1.5\n"
                               "tap " + next + "\nwait 1.5\ntap " + next + "\nwait 1.5\n"),
              "");
    if (!Visit("garage tour end", "tap " + next + "\nwait 1.5\n")) return;
    Visit("garage after the tour", "tap GarageOnboarding_Canvas/Skip_Button\nwait 1\n");
}

// The daily bonus once claimed, and opened again.
TEST_P(PopUps, TheDailyBonusAfterAClaim) {
    ASSERT_TRUE(ToTheLandingScreen());
    const std::string panel = "FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel/";
    if (!Visit("daily bonus (claimed)", "tap Canvas/DailyBonus_Button\nwait 1\ntap " + panel + "GroupMainObject/ClaimNow_Button\nwait 2\n"))
        return;
    if (!Visit("landing screen (bonus claimed)", "tap " + panel + "Close_Button\nwait 1.5\n")) return;
    Visit("daily bonus (reopened)", "tap Canvas/DailyBonus_Button\nwait 1\n");
}

// The account pop-up's steps a player reaches without a network: a refused address, the guest
// panel, its avatar picker and its refused submit.
TEST_P(PopUps, TheAccountsStepsOffline) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_EQ(RunScript(h, "tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n"
                           "tap GarageOnboarding_Canvas/Skip_Button\nwait 1\n"
                           "tap HeaderpanelCanvas/Header_Panel/PlayerProfile_Button\nwait 1\ntap SignOut_Button\nwait 4\n"),
              "");
    VisitEach({
        {"account address refused", "tap MailId_InputField\ntype racer@\ntap QVID_RegistrationSubmitButton\nwait 1\n"},
        {"account guest panel", "tap NotNow_Button\nwait 1\n"},
        {"account guest avatars", "tap PlayerProfileEdit_Button\nwait 1\n"},
        {"account guest panel (picker closed)", "tap PlayerProfileCloseButton\nwait 1\n"},
        // Without a network the guest's name cannot be sent: a toast says so over the panel.
        {"account guest panel (not sent)", "tap UserUniqueNameInGuest_InputField\ntype Racer\ntap GuestSubmit_Button\nwait 1\n"},
    });
}

// Each control scheme's HUD: every steering choice with every hand layout and acceleration, set
// in the paused race's settings. With automatic acceleration the brake is held, so that the car
// stays out of the traffic.
TEST_P(PopUps, EachControlSchemesHud) {
    ASSERT_TRUE(ToTheLandingScreen());
    ASSERT_TRUE(RunScript(h, kToTheModePicker) == "");
    ASSERT_EQ(RunScript(h, "tap endless_Button\nwait 1\ntap Canvas/NextBUttonPanelBG/NextButton\nwait 1.5\n"
                           "tap Canvas/NextBUttonPanelBG/NextButton\nwait-scene Green_Highway 15\nwait 6\n"),
              "");
    const std::string group = "Settings_Canvas/SettingsPanel/Settings_Group/";
    const struct {
        const char* name;
        const char* button;
    } steering[] = {{"buttons", "Controls_BG/Button_Button"}, {"tilt", "Controls_BG/Tilt_Button"}, {"wheel", "Controls_BG/Steering_Button"}},
      hands[] = {{"right", "ControlCustomization/Right_Button"}, {"left", "ControlCustomization/Left_Button"},
                 {"custom", "ControlCustomization/Customize_Button"}},
      accelerations[] = {{"manual", "MANUAL_Button"}, {"automatic", "AUTOMATIC_Button"}};
    for (const auto& s : steering)
        for (const auto& hand : hands)
            for (const auto& a : accelerations) {
                const std::string screen = std::string("race hud (endless, ") + s.name + ", " + hand.name + ", " + a.name + ")";
                const std::string brake = a.name == std::string("automatic") ? "key down down\n" : "";
                if (!Visit(screen.c_str(), "key down up\ntap Pause_Button\nwait 1\ntap Settings_Button\nwait 1\ntap " + group + s.button +
                                               "\ntap " + group + hand.button + "\ntap " + group + a.button + "\nwait 0.5\n"
                                               "tap Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button\nwait 1\n"
                                               "tap Continue_Button\n" + brake + "wait 5\n"))
                    return;
            }
}

}  // namespace

// Back on the landing screen after the first drive, the daily-bonus tip shows. It is no modal
// step: a pop-up the player opens lies above it, no layer of the tip over the pop-up, and the
// tip is back once the pop-up closes.
class DailyTip : public Screens {};

TEST_P(DailyTip, APopUpOpenedOverItLiesAboveIt) {
    ASSERT_TRUE(ToTheLandingScreen());
    const std::string tip = "Onboarding_Canvas/OnboardinInstructionLandingScene/TipsBox";
    ASSERT_EQ(RunScript(h, "wait-for " + tip + " 2\n"), "");
    const struct {
        const char* screen;
        const char* open;
        const char* title;
        const char* close;
    } popUps[] = {
        {"credits over the daily tip", "tap HeaderpanelCanvas/Header_Panel/GameLogo_Button\n",
         "HeaderpanelCanvas/GameLogoPanel/GameCreditsMask/Credits_Title", "tap GameCreditsCloseButton\n"},
        {"profile over the daily tip", "tap HeaderpanelCanvas/Header_Panel/PlayerProfile_Button\n",
         "HeaderpanelCanvas/PlayerProfilePanel/Profile_Title", "tap PlayerProfile_CloseButton\n"},
        {"feedback over the daily tip", "tap Canvas/LeftMiddleUI/FeedBack_Button\n",
         "Canvas/RatesUs_FeedBack_Panel/FeedBack_Title", "tap FeedBackLater_Button\n"},
        // Last: without a server its loading layer stays over it.
        {"referral over the daily tip", "tap Canvas/LeftMiddleUI/ReferAndEarn_Button\n",
         "Canvas/ReferandEarn_Panel/ReferEarn_Tab/Label", ""},
    };
    for (const auto& p : popUps) {
        SCOPED_TRACE(p.screen);
        if (!Visit(p.screen, std::string(p.open) + "wait 1\n")) return;
        EXPECT_TRUE(GameHarness::Shown(p.title));
        EXPECT_FALSE(GameHarness::Shown(tip + "/Tips_Text"));
        EXPECT_FALSE(GameHarness::Shown(tip + "/Next_Button"));
        EXPECT_FALSE(GameHarness::Shown(tip + "/WomenInstructorThumbnail"));
        if (*p.close) {
            ASSERT_EQ(RunScript(h, std::string(p.close) + "wait 1\nwait-for " + tip + "/Tips_Text 2\n"), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, DailyTip, testing::Values(Look{"en", 1280, 720}, Look{"fr", 1280, 720}), CaseName);
