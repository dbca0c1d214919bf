#pragma once
#include "engine/core/component.h"

namespace engine {

// Marks an object as a moving body: contacts are reported only between colliders where at least
// one side has a Rigidbody on its object or a parent. Bodies move by their transforms; there are
// no forces, so both flags are kept for scene data and change nothing.
class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
};

}  // namespace engine
