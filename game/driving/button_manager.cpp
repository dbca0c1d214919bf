/*
 * Turns the press and release events of the drive buttons into flags on GameManager. Each press
 * handler sets its flag and the matching release handler clears it, so a press without its release
 * leaves the flag set.
 */
#include "game/driving/button_manager.h"

#include "game/core/game_manager.h"

namespace game {

namespace {

// flag is a pointer to member, which lets one helper serve all five buttons. With no GameManager
// the event is dropped.
void Set(bool GameManager::*flag, bool held) {
    if (GameManager* gm = GameManager::instance.get()) gm->*flag = held;
}

}  // namespace

void ButtonManager::AccelerationButtonPressed() { Set(&GameManager::accelerationButtonPressed, true); }
void ButtonManager::AccelerationButtonReleased() { Set(&GameManager::accelerationButtonPressed, false); }
void ButtonManager::BrakeButtonPressed() { Set(&GameManager::brakeButtonPressed, true); }
void ButtonManager::BrakeButtonReleased() { Set(&GameManager::brakeButtonPressed, false); }
void ButtonManager::HornButtonPressed() { Set(&GameManager::hornButtonPressed, true); }
void ButtonManager::HornButtonReleased() { Set(&GameManager::hornButtonPressed, false); }
void ButtonManager::LeftButtonPressed() { Set(&GameManager::leftButtonPressed, true); }
void ButtonManager::LeftButtonReleased() { Set(&GameManager::leftButtonPressed, false); }
void ButtonManager::RightButtonPressed() { Set(&GameManager::rightButtonPressed, true); }
void ButtonManager::RightButtonReleased() { Set(&GameManager::rightButtonPressed, false); }

}  // namespace game
