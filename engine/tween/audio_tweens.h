#pragma once
#include "engine/tween/tweens.h"

namespace engine {

class AudioSource;

// Tween shortcuts for sound. Each stops with its component.
namespace Tweens {

Tween Volume(AudioSource& source, float volume, float duration);

}  // namespace Tweens
}  // namespace engine
