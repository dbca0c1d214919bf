#pragma once

namespace engine {
class Component;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The tips' tapping hand: its image fades in over 0.5 s while the hand bobs to anchored y -15
// and shrinks to (0.8, 0.8, 0), each over 0.3 s, to and fro for ever on real time, so it goes
// on while the game is paused. The tweens end with `owner`.
void StartPointingHand(engine::RectTransform& hand, engine::Image& image, engine::Component& owner);
// The hand transparent at once and still.
void StopPointingHand(engine::RectTransform& hand, engine::Image& image);

}  // namespace game
