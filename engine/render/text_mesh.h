#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

// Text drawn in the 3D scene at its transform, facing along the transform's forward.
class TextMesh final : public Component {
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
