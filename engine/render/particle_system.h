#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/min_max.h"

namespace engine {

// Emits and moves particles on scaled time; the backend draws `particles()` with `material`.
// Play, Stop, Pause and Clear act on the systems of child objects too unless told otherwise.
class ParticleSystem final : public Component {
public:
    enum class ShapeType { Cone, Box };
    enum class Space { Local, World };

    struct Emission {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second of simulated time
    };
    // Where particles start and which way they fly, in the object's space: a cone opening
    // along +Z from a disc of `radius`, or a box of size `scale` flying along +Z.
    struct Shape {
        ShapeType type = ShapeType::Cone;
        float angle = 25;  // degrees off +Z at the disc's rim
        float radius = 1;
        Vector3 scale{1, 1, 1};
    };
    struct Particle {
        Vector3 position;  // in `simulationSpace`
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        Color color;
    };

    bool loop = true;
    bool playOnAwake = true;
    float duration = 5;         // seconds of one emission cycle
    float simulationSpeed = 1;  // multiplies scaled time
    Space simulationSpace = Space::Local;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    Color startColor = Color::White();
    int maxParticles = 1000;
    Emission emission;
    Shape shape;
    std::shared_ptr<Material> material;

    void Play(bool withChildren = true);
    // Stops emitting; live particles run out their lives.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether or not the system plays.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const;
    // Playing, or particles still alive.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    // One step of `deltaTime` scaled seconds; the engine calls it after LateUpdate.
    void Simulate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);
    void EmitOne();
    void Age(float dt);
    void EmitOverTime(float dt);

    State state_ = State::Stopped;
    float time_ = 0;
    double emitDue_ = 0;  // fraction of a particle owed by the rate
    std::vector<Particle> particles_;
};

}  // namespace engine
