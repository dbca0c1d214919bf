#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Light;
class Material;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// Two tethered balloons on road set 20, shown in about a quarter of races: they turn, take
// random colours and, at night on the mountain, pulse their lights.
class AirBalloonGroundScript : public engine::Component {
public:
    using MaterialPair = std::array<std::shared_ptr<engine::Material>, 2>;

    int balloonRandomNumber = 100;
    float balloon01_Light = 0.1f;
    bool lightEnable = true;

    MaterialPair airBalloonsInGround_Material, airBalloonsInGroundMiddle_Material;
    std::array<engine::Ref<engine::Transform>, 2> airBalloonsInGround_Transform;
    engine::Ref<engine::SceneObject> airBallons01InGround_GO, airBallons02InGround_GO;
    std::array<engine::Ref<engine::Light>, 2> airBalloonsInGround_Light;

    void Start() override;
    void Update() override;

    // Rolls of 1 to 99 below 25 show the balloons.
    static bool ShownFor(int roll) { return roll < 25; }

private:
    void Colour();
    void PulseLights();
};

}  // namespace game
