/*
 * Drives whole engine steps and compares the contact hooks that components hear with an exact,
 * ordered list. The fixture builds boxes that each carry a Recorder; every recorder appends to one
 * shared log, which is emptied before each step, so a result holds that step's messages alone.
 * Tests move, switch or destroy objects between steps and then read the log or the details a
 * recorder kept. The last test leaves the fixture aside and counts heap allocations instead.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_overlap.h"
#include "engine/physics/rigidbody.h"
#include "support/alloc_counter.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes "<receiver> <hook> <other>" for every contact hook it hears.
struct Recorder : Component {
    Log* log = nullptr;
    const Collision* last = nullptr;
    ContactPoint lastContact;
    Vector3 lastRelativeVelocity;
    bool otherWasDestroyed = false;

    explicit Recorder(Log& l) : log(&l) {}
    // The destroyed flag is sampled while the hook runs, because the other object may be released
    // once its exit has been delivered.
    void Note(const char* hook, Collider& other) {
        log->push_back(name() + " " + hook + " " + other.name());
        otherWasDestroyed = other.IsDestroyed();
    }
    void NoteCollision(const char* hook, const Collision& c) {
        Note(hook, *c.collider);
        EXPECT_EQ(c.gameObject, &c.collider->gameObject());
        EXPECT_EQ(c.transform, &c.collider->transform());
        // An exit carries no contact points, so the guard avoids reading contacts[0] there and
        // leaves the point from the last enter or stay in place.
        if (c.contactCount() > 0) lastContact = c.contacts[0];
        lastRelativeVelocity = c.relativeVelocity;
    }
    void OnCollisionEnter(const Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override {
        EXPECT_EQ(c.contactCount(), 0);
        NoteCollision("CollisionExit", c);
    }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
};

class Contacts : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    // With body set to false the box has a collider but no Rigidbody of its own, so it reports
    // only against a collider that has one. The position is in world space even when a parent is
    // given.
    SceneObject& Box(const std::string& name, Vector3 position, bool body = true, Vector3 size = {1, 1, 1},
                     Transform* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, parent);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>().size = size;
        if (body) o.AddComponent<Rigidbody>();
        o.AddComponent<Recorder>(log);
        return o;
    }
    Log Step() {
        log.clear();
        rt.Step(kDt);
        return log;
    }

    EngineRuntime rt;
    Log log;
};

TEST_F(Contacts, EnterStayExitFollowTheMovement) {
    SceneObject& a = Box("A", {0, 0, 0}, false);
    SceneObject& b = Box("B", {3, 0, 0});
    struct Frame {
        float x;
        Log heard;
    };
    // Both boxes are one unit wide, so they overlap while the distance between centres is below 1:
    // 0.9 enters, -0.5 still stays, -1.5 exits. The last row checks that a contact which has ended
    // enters again rather than staying.
    const Frame frames[] = {
        {3, {}},
        {1, {}},  // faces touching is not a contact
        {0.9f, {"A CollisionEnter B", "B CollisionEnter A"}},
        {0.2f, {"A CollisionStay B", "B CollisionStay A"}},
        {-0.5f, {"A CollisionStay B", "B CollisionStay A"}},
        {-1.5f, {"A CollisionExit B", "B CollisionExit A"}},
        {-2, {}},
        {0, {"A CollisionEnter B", "B CollisionEnter A"}},
    };
    for (const Frame& f : frames) {
        b.transform().SetPosition({f.x, 0, 0});
        EXPECT_EQ(Step(), f.heard) << "x = " << f.x;
    }
    (void)a;
}

TEST_F(Contacts, NormalsPointFromTheOtherTowardEachReceiver) {
    struct Case {
        Vector3 carSize, trafficAt;
        Vector3 carNormal, point;
        float separation;
    };
    // In the first row the boxes share x from 0.3 to 0.5, which gives the point 0.4 and a
    // separation of -0.2, the negated depth. In the last row the overlap is 0.5 in x but 0.2 in z,
    // so the shallower z axis supplies the normal.
    const Case cases[] = {
        {{1, 1, 1}, {0.8f, 0, 0}, {-1, 0, 0}, {0.4f, 0, 0}, -0.2f},
        {{1, 1, 1}, {-0.7f, 0, 0.1f}, {1, 0, 0}, {-0.35f, 0, 0.05f}, -0.3f},
        {{1, 1, 1}, {0, 0.9f, 0}, {0, -1, 0}, {0, 0.45f, 0}, -0.1f},
        // A vehicle ahead pushes back along -z; one behind pushes forward.
        {{2, 1, 4}, {0, 0, 3.5f}, {0, 0, -1}, {0, 0, 1.75f}, -0.5f},
        {{2, 1, 4}, {1.5f, 0, -3.8f}, {0, 0, 1}, {0.75f, 0, -1.9f}, -0.2f},
    };
    for (const Case& c : cases) {
        SceneObject& car = Box("Car", {0, 0, 0}, true, c.carSize);
        SceneObject& traffic = Box("Traffic", c.trafficAt, true, c.carSize);
        Step();
        const ContactPoint carSide = car.GetComponent<Recorder>()->lastContact;
        const ContactPoint trafficSide = traffic.GetComponent<Recorder>()->lastContact;
        for (const ContactPoint* p : {&carSide, &trafficSide}) {
            EXPECT_NEAR(p->point.x, c.point.x, 1e-4f);
            EXPECT_NEAR(p->point.y, c.point.y, 1e-4f);
            EXPECT_NEAR(p->point.z, c.point.z, 1e-4f);
            EXPECT_NEAR(p->separation, c.separation, 1e-4f);
        }
        // Normals are compared exactly, unlike the points, and the two sides must see opposite
        // signs of the same axis.
        EXPECT_EQ(carSide.normal, c.carNormal);
        EXPECT_EQ(trafficSide.normal, -c.carNormal);
        SceneObject::Destroy(&car);
        SceneObject::Destroy(&traffic);
        // Destruction waits for the end of a frame, so without this step the old pair would still
        // overlap the boxes of the next case.
        Step();
    }
}

TEST_F(Contacts, ATriggerOnEitherSideMakesItATriggerContact) {
    struct Case {
        bool aTrigger, bTrigger;
        const char* kind;
    };
    const Case cases[] = {
        {false, false, "Collision"}, {true, false, "Trigger"}, {false, true, "Trigger"}, {true, true, "Trigger"}};
    for (const Case& c : cases) {
        SceneObject& a = Box("A", {0, 0, 0});
        SceneObject& b = Box("B", {0.5f, 0, 0});
        a.GetComponent<BoxCollider>()->isTrigger = c.aTrigger;
        b.GetComponent<BoxCollider>()->isTrigger = c.bTrigger;
        const std::string k = c.kind;
        // The same pair is taken through enter, stay and exit, so a trigger flag on either side
        // must change the kind of all three hooks, for both receivers.
        EXPECT_EQ(Step(), (Log{"A " + k + "Enter B", "B " + k + "Enter A"}));
        EXPECT_EQ(Step(), (Log{"A " + k + "Stay B", "B " + k + "Stay A"}));
        b.transform().SetPosition({5, 0, 0});
        EXPECT_EQ(Step(), (Log{"A " + k + "Exit B", "B " + k + "Exit A"}));
        SceneObject::Destroy(&a);
        SceneObject::Destroy(&b);
        Step();
    }
}

TEST_F(Contacts, SwitchingToTriggerMidContactEndsOneKindAndStartsTheOther) {
    Box("A", {0, 0, 0});
    SceneObject& b = Box("B", {0.5f, 0, 0});
    Step();
    b.GetComponent<BoxCollider>()->isTrigger = true;
    // The pair never separates here, yet both sides hear the collision end before either hears the
    // trigger begin, all within one step.
    EXPECT_EQ(Step(), (Log{"A CollisionExit B", "B CollisionExit A", "A TriggerEnter B", "B TriggerEnter A"}));
}

TEST_F(Contacts, OnlyPairsWithARigidbodyReport) {
    struct Case {
        bool aBody, bBody, reported;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        SceneObject& a = Box("A", {0, 0, 0}, c.aBody);
        SceneObject& b = Box("B", {0.5f, 0, 0}, c.bBody);
        // One rigidbody in the pair is enough for both sides to hear, which makes two messages;
        // with none the overlap goes unreported.
        EXPECT_EQ(Step().size(), c.reported ? 2u : 0u) << c.aBody << c.bBody;
        SceneObject::Destroy(&a);
        SceneObject::Destroy(&b);
        Step();
    }
}

TEST_F(Contacts, ChildCollidersReportToTheirObjectAndToTheBodyObject) {
    SceneObject& car = SceneObject::Create("Car");
    car.AddComponent<Rigidbody>();
    car.AddComponent<Recorder>(log);
    // Neither Body nor Bumper has a Rigidbody, so both belong to the car's. Body spans z -0.5 to
    // 0.5 and Traffic -1.3 to -0.3, so they overlap by 0.2, while Bumper starts at z 0 and misses
    // Traffic.
    SceneObject& body = Box("Body", {0, 0, 0}, false, {1, 1, 1}, &car.transform());
    Box("Bumper", {0, 0, 0.5f}, false, {1, 1, 1}, &car.transform());  // same body: never touches Body
    Box("Traffic", {0, 0, -0.8f}, false);
    EXPECT_EQ(body.GetComponent<BoxCollider>()->attachedRigidbody(), car.GetComponent<Rigidbody>());
    // Car has no collider, yet it hears through the rigidbody it owns. Traffic is told about the
    // collider it touched, Body, and not about Car.
    EXPECT_EQ(Step(),
              (Log{"Body CollisionEnter Traffic", "Car CollisionEnter Traffic", "Traffic CollisionEnter Body"}));
}

TEST_F(Contacts, EndsWhenASideStopsTakingPart) {
    struct Case {
        const char* what;
        void (*act)(SceneObject& b);
        Log nextStep, stepAfter;
    };
    const Log stay{"A CollisionStay B", "B CollisionStay A"};
    // Whether B hears the exit depends on its object: with only the collider disabled or destroyed
    // the object is still active and hears it, but an inactive or destroyed object hears nothing.
    // A hears exactly one exit in every case.
    const Case cases[] = {
        {"collider disabled", [](SceneObject& b) { b.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"A CollisionExit B", "B CollisionExit A"}, {}},
        {"object deactivated", [](SceneObject& b) { b.SetActive(false); }, {"A CollisionExit B"}, {}},
        {"parent deactivated", [](SceneObject& b) { b.transform().parent()->gameObject().SetActive(false); },
         {"A CollisionExit B"}, {}},
        // Destruction happens at the end of the frame, so the contact goes on for that frame.
        {"object destroyed", [](SceneObject& b) { SceneObject::Destroy(&b); }, stay, {"A CollisionExit B"}},
        {"collider destroyed", [](SceneObject& b) { SceneObject::Destroy(b.GetComponent<BoxCollider>()); }, stay,
         {"A CollisionExit B", "B CollisionExit A"}},
    };
    for (const Case& c : cases) {
        SceneObject& a = Box("A", {0, 0, 0}, false);
        // Holder exists so that one case can switch B off through its parent, without touching B's
        // own active flag.
        SceneObject& holder = SceneObject::Create("Holder");
        SceneObject& b = Box("B", {0.5f, 0, 0}, true, {1, 1, 1}, &holder.transform());
        Step();
        c.act(b);
        EXPECT_EQ(Step(), c.nextStep) << c.what;
        EXPECT_EQ(Step(), c.stepAfter) << c.what;
        // A third step proves that the exit is not repeated once the pair has ended.
        EXPECT_EQ(Step(), Log{}) << c.what;
        SceneObject::Destroy(&a);
        SceneObject::Destroy(&holder);
        Step();
    }
}

TEST_F(Contacts, SwitchingBackOnStartsAFreshContact) {
    Box("A", {0, 0, 0}, false);
    SceneObject& b = Box("B", {0.5f, 0, 0});
    Step();
    b.SetActive(false);
    // This step delivers the exit, so the step after reactivation has only the new enter to
    // report.
    Step();
    b.SetActive(true);
    EXPECT_EQ(Step(), (Log{"A CollisionEnter B", "B CollisionEnter A"}));
    b.GetComponent<BoxCollider>()->SetEnabled(false);
    b.GetComponent<BoxCollider>()->SetEnabled(true);  // off and on within one frame still restarts it
    EXPECT_EQ(Step(), (Log{"A CollisionExit B", "B CollisionExit A", "A CollisionEnter B", "B CollisionEnter A"}));
}

TEST_F(Contacts, DestroyedOtherIsStillReadableInItsExitAndThenReleased) {
    SceneObject& a = Box("A", {0, 0, 0}, false);
    SceneObject& b = Box("B", {0.5f, 0, 0});
    // A weak pointer watches the object's lifetime without extending it, so expiry shows when the
    // last owner lets go.
    std::weak_ptr<SceneObject> gone = b.SharedFromThis();
    Step();
    SceneObject::Destroy(&b);
    Step();
    // The object was destroyed at the end of the step above, but it must stay in memory until A
    // has been told of the exit in the next one.
    EXPECT_FALSE(gone.expired());
    EXPECT_EQ(Step(), Log{"A CollisionExit B"});
    EXPECT_TRUE(a.GetComponent<Recorder>()->otherWasDestroyed);
    EXPECT_TRUE(gone.expired());
}

TEST_F(Contacts, TurnedBoxesThatOnlyTheirBoundsOverlapDoNotTouch) {
    SceneObject& bar = Box("Bar", {0, 0, 0}, true, {4, 1, 0.4f});
    bar.transform().SetEulerAngles({0, 45, 0});
    const Vector3 along = bar.transform().right(), across = bar.transform().forward();
    // Across the bar, its half depth of 0.2 plus the unit box's reach of about 0.71 at 45 degrees
    // gives 0.91, less than 1.4, so Side is clear. Along the bar, 2 + 0.71 exceeds 2.3, so End
    // touches.
    SceneObject& side = Box("Side", across * 1.4f, false);
    SceneObject& end = Box("End", along * 2.3f, false);
    // This premise matters: if the bounds did not overlap, the missing Side messages would prove
    // nothing about the exact box test.
    ASSERT_TRUE(BoundsOverlap(bar.GetComponent<BoxCollider>()->bounds(), side.GetComponent<BoxCollider>()->bounds()));
    EXPECT_EQ(Step(), (Log{"Bar CollisionEnter End", "End CollisionEnter Bar"}));
    (void)end;
}

TEST_F(Contacts, RelativeVelocityComesFromTransformMovement) {
    struct Mover : Component {
        Vector3 velocity;
        void Update() override { transform().Translate(velocity * Time::deltaTime()); }
    };
    SceneObject& a = Box("A", {0, 0, 0}, false);
    SceneObject& b = Box("B", {1.5f, 0, 0});
    a.AddComponent<Mover>().velocity = {2, 0, 0};
    b.AddComponent<Mover>().velocity = {-10, 0, 0};
    Log heard;
    // The gap is 0.5 and closes by 12 * 0.02 = 0.24 per move, so two moves leave 0.02 and the
    // third makes contact. The limit of ten steps keeps the loop finite if no contact is ever
    // reported.
    for (int i = 0; i < 10 && heard.empty(); ++i) heard = Step();
    ASSERT_EQ(heard, (Log{"A CollisionEnter B", "B CollisionEnter A"}));
    const Vector3 seenByA = a.GetComponent<Recorder>()->lastRelativeVelocity;
    const Vector3 seenByB = b.GetComponent<Recorder>()->lastRelativeVelocity;
    // Each receiver sees the other's velocity minus its own: -10 - 2 = -12 for A and 2 + 10 = 12
    // for B. No rigidbody velocity is set, so the movement of the transforms is the source.
    EXPECT_NEAR(seenByA.x, -12, 1e-2f);
    EXPECT_NEAR(seenByB.x, 12, 1e-2f);
    EXPECT_EQ(seenByA.y, 0);
}

TEST_F(Contacts, OnlyEnabledComponentsOfActiveObjectsHear) {
    SceneObject& a = Box("A", {0, 0, 0});
    // Disabling the listener leaves A's collider and rigidbody working, which is why B still hears
    // the contact.
    a.GetComponent<Recorder>()->SetEnabled(false);
    Box("B", {0.5f, 0, 0});
    EXPECT_EQ(Step(), Log{"B CollisionEnter A"});
}

TEST_F(Contacts, AHookThatSwitchesItsObjectOffDoesNotSilenceTheOtherSide) {
    struct Pickup : Component {
        void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
    };
    SceneObject& pickup = SceneObject::Create("Pickup");
    // Pickup is added before the Recorder, so it switches the object off first and the Recorder on
    // the same object then hears nothing. Car must still get its enter, and its exit one step
    // later.
    pickup.AddComponent<Pickup>();
    pickup.AddComponent<BoxCollider>().isTrigger = true;
    pickup.AddComponent<Recorder>(log);
    Box("Car", {0.3f, 0, 0});
    EXPECT_EQ(Step(), Log{"Car TriggerEnter Pickup"});
    EXPECT_EQ(Step(), Log{"Car TriggerExit Pickup"});
    EXPECT_FALSE(pickup.activeSelf());
}

TEST(ContactAllocations, SteadyStateStepsAllocateNothing) {
    // Counts in an integer because a Recorder builds strings and grows a vector, which would show
    // up in the allocation count.
    struct Counter : Component {
        int heard = 0;
        void OnCollisionEnter(const Collision& c) override { heard += c.contactCount(); }
        void OnCollisionStay(const Collision& c) override { heard += c.contactCount(); }
        void OnCollisionExit(const Collision&) override { ++heard; }
    };
    struct Weave : Component {
        float phase = 0;
        void Update() override {
            phase += Time::deltaTime();
            // The sideways swing reaches 3 units while car and vehicle overlap only within about
            // 2, so vehicles alongside the car keep entering and leaving contact. One cycle takes
            // about 1.57 seconds, or 94 frames, so the 200 warm-up frames cover two of them.
            transform().SetLocalPosition({3 * std::sin(phase * 4), 0, transform().localPosition().z});
        }
    };
    EngineRuntime rt;
    SceneObject& car = SceneObject::Create("Car");
    car.AddComponent<Rigidbody>();
    car.AddComponent<BoxCollider>().size = {2, 1, 40};
    Counter& counter = car.AddComponent<Counter>();
    for (int i = 0; i < 39; ++i) {
        SceneObject& v = SceneObject::Create("TrafficVehicle_" + std::to_string(i));
        // Vehicles sit 1.5 apart and are 1 long, so even with yaws from -2 to 2 degrees neighbours
        // do not touch each other.
        v.transform().SetLocalPosition({0, 0, float(i) * 1.5f - 20});
        v.transform().SetLocalEulerAngles({0, float(i % 5) - 2, 0});
        v.AddComponent<BoxCollider>().size = {2, 1, 1};
        v.AddComponent<Rigidbody>();
        v.AddComponent<Weave>().phase = float(i);
    }
    rt.StepFrames(200, 1.0f / 60);  // warm-up: every buffer at its largest
    const size_t before = test_support::AllocationCount();
    const int heardBefore = counter.heard;
    rt.StepFrames(200, 1.0f / 60);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    // Guards against an empty pass: zero allocations would mean little if no contact had been
    // heard during the measured frames.
    EXPECT_GT(counter.heard, heardBefore);
}

}  // namespace
}  // namespace engine
