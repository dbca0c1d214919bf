/*
 * Suspends a routine for the given time, then requests the LandingScreen scene asynchronously.
 */
#include "game/core/splash_wait.h"

#include "engine/core/runtime.h"

namespace game {

engine::Routine SplashWait::WaitForSomeTime(float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    engine::SceneManager::LoadSceneAsync("LandingScreen");
}

}  // namespace game
