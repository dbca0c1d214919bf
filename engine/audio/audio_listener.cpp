/*
 * Keeps the listener registered with the audio world while it is enabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_world.h"

namespace engine {

void AudioListener::OnEnable() { AudioWorld::Get().Add(this); }
void AudioListener::OnDisable() { AudioWorld::Get().Remove(this); }

}  // namespace engine
