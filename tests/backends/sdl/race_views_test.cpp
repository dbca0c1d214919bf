// The real race in a window: from each camera view the player's car shows on the road in its
// paint, and the on-screen buttons drive it with the mouse as the finger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "backends/sdl/game_window.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/driving/camera_controller.h"
#include "game/driving/car_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

namespace {

using namespace game;

// Runs the real race scene in a window and checks it from outside: by counting paint-coloured
// pixels in each camera view, and by feeding pointer and key input and watching the car move. The
// set-up boots the game, opens the window, fixes the player's choices and then loads the race.
// Each test first runs frames until the start of the race is over, then injects input, steps more
// frames so that it takes effect, and reads the game manager's flags and the car's position.
class RaceWindow : public GameWindow {
protected:
    void SetUp() override {
        h.Boot();
        GameManager::instance->currentScene = SceneName::GameScene;
        h.Seconds(0.6f);  // past the settings panel's start-up choice of the control scheme
        OpenWindow();
        if (IsSkipped() || HasFatalFailure()) return;
        GameManager& gm = *GameManager::instance;
        // The car, mode and control scheme are chosen before the race scene loads, so that it
        // starts with them. The scheme also has to come after the wait above, or the settings
        // panel's own choice would replace it.
        gm.userLastSelectedCar = 3;
        gm.userLastSelectedGameMode = GameModeId::FreeRide;
        gm.oneWay = true;
        gm.mobilePlayUserControl = ControlMode::Buttons;
        h.runtime->LoadSceneImmediate(kRaceScenes[0]);
    }


    // Pixels in the car's first paint, an amber no road, grass or sky shares.
    int PaintPixels() {
        std::vector<uint8_t> rgba;
        backend->ReadPixels(rgba);
        int count = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
            // The limits on green and blue are shares of red, so paint in light and in shade both
            // count. For r = 200, g must be 91 to 169 and b below 60.
            if (r > 120 && g > r * 45 / 100 && g < r * 85 / 100 && b < r * 30 / 100) ++count;
        }
        return count;
    }

    // The centre of a UI object in window pixels, from the bottom-left.
    engine::Vector2 ScreenCentre(const char* path) {
        engine::Vector3 corners[4];
        // Corners 0 and 2 are diagonally opposite, so their average is the centre. The path must
        // name an existing object, as the result of Find is dereferenced unchecked.
        engine::GetRectTransform(*engine::SceneObject::Find(path))->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

};

TEST_F(RaceWindow, EachCameraViewShowsTheCarInItsPaint) {
    const std::filesystem::path dir = h.dataDir;
    // Dividing seconds by the time step gives a number of frames: 5 seconds at a step of 0.02
    // would be 250.
    Frames(int(5 / h.dt));  // the intro and the countdown are over
    CameraController& camera = *CameraController::instance;
    struct View {
        void (CameraController::*select)();
        const char* name;
    };
    for (View v : {View{&CameraController::ThirdPersonCamera, "third-person"},
                   View{&CameraController::FirstPersonCamera, "first-person"},
                   View{&CameraController::TopDownCamera, "top-down"}}) {
        (camera.*v.select)();
        // Gives the camera time to settle in the new view before the picture is taken.
        Frames(int(3.5f / h.dt));
        const std::string png = (dir / (std::string("race-") + v.name + ".png")).string();
        ASSERT_TRUE(backend->WriteScreenshot(png)) << v.name;
        EXPECT_GT(PaintPixels(), 800) << v.name << " (" << png << ")";
        // Without the overwrite option copy_file would throw when an earlier run had left a
        // picture of the same name.
        if (const char* keep = std::getenv("OVERLANE_KEEP_SHOTS"))
            std::filesystem::copy_file(png, std::filesystem::path(keep) / std::filesystem::path(png).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(RaceWindow, TheMouseOnTheRightButtonSteersTheCar) {
    Frames(int(4 / h.dt));
    const float startX = CarController::instance->transform().position().x;
    const engine::Vector2 at = ScreenCentre("RightButton");
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
    Frames(60);
    EXPECT_TRUE(GameManager::instance->rightButtonPressed);
    EXPECT_GT(CarController::instance->transform().position().x, startX + 0.5f);
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
    Frames(2);
    EXPECT_FALSE(GameManager::instance->rightButtonPressed);
}

}  // namespace

namespace {

// Queues a key event as if the keyboard had sent it; nothing reacts until a later frame pumps
// events. SDL copies the event into its queue, so the local variable may go out of scope.
void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

}  // namespace

TEST_F(RaceWindow, TheArrowKeysSteerAndAccelerateThroughTheOnScreenButtons) {
    Frames(int(4 / h.dt));
    CarController& car = *CarController::instance;
    const float startX = car.transform().position().x;
    const float startSpeed = car.acceleration;
    PushKey(SDLK_LEFT, true);
    PushKey(SDLK_UP, true);
    Frames(90);
    EXPECT_TRUE(GameManager::instance->leftButtonPressed);
    EXPECT_TRUE(GameManager::instance->accelerationButtonPressed);
    EXPECT_LT(car.transform().position().x, startX - 0.5f);
    EXPECT_GT(car.acceleration, startSpeed + 1);
    PushKey(SDLK_LEFT, false);
    PushKey(SDLK_UP, false);
    Frames(2);
    EXPECT_FALSE(GameManager::instance->leftButtonPressed);
    EXPECT_FALSE(GameManager::instance->accelerationButtonPressed);
}

TEST_F(RaceWindow, DraggingTheWheelWithTheMouseSteers) {
    GameManager::instance->mobilePlayUserControl = ControlMode::SteeringWheel;
    // The set-up loaded the race with the button scheme, so it is loaded again for the wheel. The
    // car is looked up only after this.
    h.runtime->LoadSceneImmediate(kRaceScenes[0]);
    Frames(int(4 / h.dt));
    const float startX = CarController::instance->transform().position().x;
    const engine::Vector2 at = ScreenCentre("Steering_Image");
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
    Frames(2);
    // Moves the pointer 2 pixels to the right per frame, 120 in all, so the wheel sees a steady
    // drag; the release below happens at that same end point.
    for (int i = 1; i <= 60; ++i) {
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Move, {at.x + 2 * float(i), at.y});
        Frames(1);
    }
    EXPECT_GT(GameManager::instance->steeringAngle, 0.5f);
    EXPECT_GT(CarController::instance->transform().position().x, startX + 0.3f);
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, {at.x + 120, at.y});
    Frames(60);
    EXPECT_EQ(GameManager::instance->steeringAngle, 0) << "the wheel springs back";
}
