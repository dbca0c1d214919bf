#pragma once
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// A pin's parts by position: its rectangles and images in tree order, the pin itself first.
class PinParts {
public:
    explicit PinParts(engine::Button& pin);
    engine::RectTransform* Rect(int index) const;
    engine::Image* Image(int index) const;
    // The body takes the status colour in 0.1 s.
    void Colour(int status) const;
    // Fades the Current, Completed and Locked badges to these alphas.
    void Badges(float current, float completed, float locked, float seconds) const;

private:
    std::vector<engine::RectTransform*> rects_;
    std::vector<engine::Image*> images_;
};

}  // namespace game
