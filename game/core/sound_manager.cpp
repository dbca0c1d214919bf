#include "game/core/sound_manager.h"

#include "engine/core/singleton.h"

namespace game {

void SoundManager::Awake() { engine::ClaimSingleton(instance, this); }

void SoundManager::SetGameStartSnapShot(int) {}
void SoundManager::SetGameEndSnapShot(int) {}
void SoundManager::EnableMariaVoice(int) {}
void SoundManager::DisableMariaVoice(int) {}
void SoundManager::YandexAdStartSnapShot(int) {}
void SoundManager::YandexAdStopSnapShot(int) {}

}  // namespace game
