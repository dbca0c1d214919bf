#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/rect.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_messages.h"
#include "engine/physics/contact_pair.h"
#include "engine/physics/oriented_box.h"

namespace engine {

class Collider;
class Rigidbody;

// The contact step of a runtime. Enabled colliders register here; each
// frame the overlapping pairs are compared with last frame's: a new pair reports Enter, a
// continuing one Stay, one gone (apart, disabled, deactivated or destroyed) Exit, to both sides.
// Only pairs with a Rigidbody on at least one side count, and never two colliders of one body.
class PhysicsWorld {
public:
    PhysicsWorld();
    static PhysicsWorld& Get();

    // Finds this frame's contacts and reports them; a step of the frame.
    void Step();

private:
    friend class Collider;

    struct Entry {
        Collider* collider = nullptr;
        uint32_t order = 0;
        Vector3 lastPosition;
        bool tracked = false;  // lastPosition is from an earlier step
    };
    struct Body {
        Collider* collider = nullptr;
        uint32_t order = 0;
        OrientedBox box;
        Bounds bounds;
        const Rigidbody* rigidbody = nullptr;
        Vector3 velocity;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider is being destroyed: hold it until its contacts have reported their end.
    void Retire(Collider& collider);

    void GatherBodies();
    void FindPairs();
    void ReportEnds();
    void ReportTouches();
    void Report(const ContactPair& pair, ContactStage stage);
    void Tell(Collider& self, Collider& other, const ContactPair& pair, ContactStage stage, bool selfIsA);

    std::vector<Entry> entries_;  // in enable order, so pairs come out sorted by key
    std::vector<Body> bodies_;
    std::vector<ContactPair> previous_, current_;
    Collision report_;
    uint32_t nextOrder_ = 1;
    float lastDeltaTime_ = 0;
};

}  // namespace engine
