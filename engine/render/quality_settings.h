#pragma once
#include <array>
#include <string_view>

namespace engine {

// Quality level and render scale chosen by the game for the device. Per runtime.
class QualitySettings {
public:
    static constexpr std::array<std::string_view, 6> LevelNames = {"Very Low", "Low",       "Medium",
                                                                  "High",     "Very High", "Ultra"};

    static QualitySettings& Get();

    int level() const { return level_; }
    std::string_view levelName() const { return LevelNames[level_]; }
    // Out-of-range levels clamp to the nearest one.
    void SetQualityLevel(int level);

    // Fraction of the screen resolution the 3D view is rendered at.
    float renderScale = 1;

private:
    int level_ = 2;
};

}  // namespace engine
