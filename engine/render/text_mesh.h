#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

// Text drawn in the 3D scene at its transform, facing the camera. It is its own renderer:
// the text is drawn once with each of its materials (tinted by their colour), so a second
// material lays an effect over the glyphs.
class TextMesh final : public Renderer {
public:
    // Which point of the text block sits at the transform's position.
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

    std::string text;
    Color color = Color::White();
    int fontSize = 0;  // 0: the font's own size
    // Scales the glyphs in the world.
    float characterSize = 1;
    Anchor anchor = Anchor::UpperLeft;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
