#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class Component;
class SceneObject;

// Two colliders overlapping in one frame; `a` is the one enabled first.
struct ContactPair {
    // Keeps a destroyed side readable until the end of its contact has been reported.
    struct Keep {
        std::shared_ptr<Component> collider;
        std::shared_ptr<SceneObject> object;
    };

    uint64_t key = 0;  // a's and b's enable order; pairs are kept sorted by it
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Vector3 point;
    Vector3 normal;  // from b toward a
    float depth = 0;
    Vector3 velocityA, velocityB;
    Keep keepA, keepB;
};

}  // namespace engine
