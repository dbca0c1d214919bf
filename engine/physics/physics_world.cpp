/*
 * Turns enabled colliders into Enter, Stay and Exit calls, once per Step. GatherBodies takes a
 * snapshot of each registered collider, FindPairs fills current_ from the snapshots, and the two
 * report passes match current_ against previous_ by key. Hooks run inside those passes and may
 * enable, disable or destroy colliders; the passes walk the pair lists, not entries_, and Retire
 * keeps destroyed colliders alive for them.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_overlap.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

constexpr size_t kExpectedColliders = 64;
constexpr size_t kExpectedPairs = 64;

// Reports of the earlier list find their match in the later one by walking both in key order.
const ContactPair* FindMatch(const std::vector<ContactPair>& pairs, size_t& cursor, const ContactPair& pair) {
    while (cursor < pairs.size() && pairs[cursor].key < pair.key) ++cursor;
    if (cursor == pairs.size()) return nullptr;
    const ContactPair& match = pairs[cursor];
    // A pair whose trigger flag has changed is no match, so it ends in its old form and starts in
    // the new one: a collision Exit, then a trigger Enter.
    return match.key == pair.key && match.trigger == pair.trigger ? &match : nullptr;
}

// The object is held along with the collider because Tell reaches the receiver through
// gameObject().
ContactPair::Keep KeepOf(Collider& collider) {
    return {collider.SharedFromThis(), collider.gameObject().SharedFromThis()};
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current().Get<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() {
    entries_.reserve(kExpectedColliders);
    bodies_.reserve(kExpectedColliders);
    previous_.reserve(kExpectedPairs);
    current_.reserve(kExpectedPairs);
    report_.contacts.reserve(1);
}

void PhysicsWorld::Add(Collider& collider) {
    Entry entry;
    entry.collider = &collider;
    // Enabling again gives a new order and so new keys: a collider switched off and on between two
    // steps reports Exit for its old pairs and Enter for the new.
    entry.order = nextOrder_++;
    entries_.push_back(entry);
}

void PhysicsWorld::Remove(Collider& collider) {
    // erase_if keeps the remaining entries in order, which the sorted pair keys depend on.
    std::erase_if(entries_, [&](const Entry& e) { return e.collider == &collider; });
}

void PhysicsWorld::Retire(Collider& collider) {
    // Both lists matter: a hook can destroy a collider during the reports, while pairs in current_
    // are still waiting for their turn.
    for (auto* pairs : {&previous_, &current_}) {
        for (ContactPair& pair : *pairs) {
            if (pair.a == &collider) pair.keepA = KeepOf(collider);
            if (pair.b == &collider) pair.keepB = KeepOf(collider);
        }
    }
}

void PhysicsWorld::Step() {
    GatherBodies();
    FindPairs();
    ReportEnds();
    ReportTouches();
    // After the swap current_ holds the older list, so clear() lets go of the kept colliders only
    // once their Exit has been reported.
    previous_.swap(current_);
    current_.clear();
}

void PhysicsWorld::GatherBodies() {
    bodies_.clear();
    // Transforms moved during the last frame, by that frame's time.
    const float dt = lastDeltaTime_;
    for (Entry& e : entries_) {
        Collider& c = *e.collider;
        const Vector3 position = c.transform().position();
        // Moving from x = 1 to 1.5 in 0.02 seconds gives 25 per second. The first step after
        // enabling has no earlier position, so it gives zero.
        const Vector3 velocity = e.tracked && dt > 0 ? (position - e.lastPosition) / dt : Vector3::Zero();
        e.lastPosition = position;
        e.tracked = true;
        const OrientedBox box = c.worldBox();
        bodies_.push_back({&c, e.order, box, box.bounds(), c.attachedRigidbody(), velocity});
    }
    // Stored after the loop, since this time belongs to the movement that the next step will
    // measure.
    lastDeltaTime_ = Time::deltaTime();
}

void PhysicsWorld::FindPairs() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const Body& a = bodies_[i];
        for (size_t j = i + 1; j < bodies_.size(); ++j) {
            const Body& b = bodies_[j];
            // Equal when neither side has a body, or both belong to the same one.
            if (a.rigidbody == b.rigidbody) continue;
            if (!BoundsOverlap(a.bounds, b.bounds)) continue;
            BoxPenetration penetration;
            if (!FindPenetration(a.box, b.box, penetration)) continue;
            ContactPair pair;
            // The earlier order fills the high half, so these loops produce ascending keys, as
            // FindMatch requires: orders 2 and 5 give 0x200000005.
            pair.key = uint64_t(a.order) << 32 | b.order;
            pair.a = a.collider;
            pair.b = b.collider;
            pair.trigger = a.collider->isTrigger || b.collider->isTrigger;
            // Trigger hooks receive only the other collider, so no point is worked out for them.
            if (!pair.trigger) pair.point = OverlapCenter(a.box, b.box);
            pair.normal = penetration.normal;
            pair.depth = penetration.depth;
            pair.velocityA = a.velocity;
            pair.velocityB = b.velocity;
            current_.push_back(std::move(pair));
        }
    }
}

void PhysicsWorld::ReportEnds() {
    // Ends go first, so a receiver counting its contacts never sees the new before the old ends.
    size_t cursor = 0;
    for (const ContactPair& pair : previous_)
        if (!FindMatch(current_, cursor, pair)) Report(pair, ContactStage::Exit);
}

void PhysicsWorld::ReportTouches() {
    size_t cursor = 0;
    for (const ContactPair& pair : current_)
        Report(pair, FindMatch(previous_, cursor, pair) ? ContactStage::Stay : ContactStage::Enter);
}

void PhysicsWorld::Report(const ContactPair& pair, ContactStage stage) {
    Tell(*pair.a, *pair.b, pair, stage, true);
    Tell(*pair.b, *pair.a, pair, stage, false);
}

void PhysicsWorld::Tell(Collider& self, Collider& other, const ContactPair& pair, ContactStage stage, bool selfIsA) {
    // A destroyed receiver hears nothing, but the other side still gets its own call.
    if (self.gameObject().IsDestroyed()) return;
    // Held for the calls: a hook that loads a scene at once destroys objects under our feet.
    std::shared_ptr<SceneObject> own = self.gameObject().SharedFromThis();
    const Rigidbody* body = self.attachedRigidbody();
    std::shared_ptr<SceneObject> bodyObject;
    // Left null when the body sits on the collider's own object, which would otherwise be told
    // twice.
    if (body && &body->gameObject() != own.get()) bodyObject = body->gameObject().SharedFromThis();

    if (pair.trigger) {
        SendTrigger(*own, stage, other);
        if (bodyObject) SendTrigger(*bodyObject, stage, other);
        return;
    }
    report_.collider = &other;
    report_.gameObject = &other.gameObject();
    report_.transform = &other.transform();
    report_.contacts.clear();
    if (stage != ContactStage::Exit)
        report_.contacts.push_back({pair.point, selfIsA ? pair.normal : -pair.normal, -pair.depth});
    // If a moves at 3 and b stands still, a is told -3 and b is told 3. An Exit uses the
    // velocities of the last step in which the pair overlapped.
    report_.relativeVelocity = selfIsA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
    SendCollision(*own, stage, report_);
    if (bodyObject) SendCollision(*bodyObject, stage, report_);
}

}  // namespace engine
