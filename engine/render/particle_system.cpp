/*
 * Spawns, ages, moves and removes a system's particles and switches it between stopped, playing
 * and paused. Simulate first ages the live particles and then, only while playing, turns the
 * elapsed time into new ones through EmitOverTime, Emit and EmitOne, so a newborn first moves in
 * the next step. Play, Stop, Pause and Clear act at once, on this system alone or on its whole
 * subtree. From Awake to OnDestroy the system's raw pointer sits in RenderWorld's list, enabled or
 * not.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {
template <class Fn>
void VisitSystems(Transform& t, Fn& fn) {
    if (auto* system = t.gameObject().GetComponent<ParticleSystem>()) fn(*system);
    for (Transform* child : t.children()) VisitSystems(*child, fn);
}
}  // namespace

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    VisitSystems(transform(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Only a stopped system starts its cycle over; a paused one resumes with its clock and
        // owed fraction intact.
        if (s.state_ == State::Stopped) {
            s.time_ = 0;
            s.emitDue_ = 0;
        }
        s.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.state_ = State::Stopped; });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // A stopped system with particles still alive can be paused too, which freezes them; an
        // empty stopped one stays stopped.
        if (s.IsAlive()) s.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::isEmitting() const { return isPlaying() && (loop || time_ < duration); }

void ParticleSystem::Simulate(float deltaTime) {
    if (state_ == State::Paused) return;
    const float dt = deltaTime * simulationSpeed;
    if (dt <= 0) return;
    Age(dt);
    if (state_ == State::Playing) EmitOverTime(dt);
}

void ParticleSystem::Age(float dt) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so order is not kept, and `i` stays put because the
            // particle moved in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::EmitOverTime(float dt) {
    // A one-shot system emits only for what is left of its duration.
    const float emitTime = loop ? dt : std::clamp(duration - time_, 0.0f, dt);
    if (emission.enabled) {
        emitDue_ += double(emission.rateOverTime) * double(emitTime);
        // Whole particles go out and the fraction carries over: at rate 10 and steps of 0.016 s
        // each step adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        const int due = int(emitDue_);
        emitDue_ -= due;
        Emit(due);
    }
    time_ += dt;
    if (loop) {
        // Keeps the overshoot, so 5.01 of 5 seconds becomes 0.01; a zero duration would make fmod
        // return NaN.
        if (duration > 0) time_ = std::fmod(time_, duration);
    } else if (time_ >= duration) {
        time_ = duration;
        // A finished one-shot stays Playing until its last particle has died.
        if (particles_.empty()) state_ = State::Stopped;
    }
}

void ParticleSystem::EmitOne() {
    // Past this check maxParticles is positive, so the casts to size_t cannot wrap.
    if (particleCount() >= maxParticles) return;
    if (particles_.capacity() < size_t(maxParticles)) particles_.reserve(size_t(maxParticles));
    RandomSource& random = Runtime::Current().random();
    Vector3 position, direction = Vector3::Forward();
    if (shape.type == ShapeType::Cone) {
        // Uniform over the disc; the direction leans out in proportion to the distance from the centre.
        const float r = std::sqrt(random.Value());
        const float theta = 2.0f * Mathf::PI * random.Value();
        const float dx = r * std::cos(theta), dy = r * std::sin(theta);
        const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        position = Vector3::Scale({dx * shape.radius, dy * shape.radius, 0}, shape.scale);
        direction = Vector3{dx * spread, dy * spread, 1}.Normalized();
    } else {
        const float x = random.Value() - 0.5f, y = random.Value() - 0.5f, z = random.Value() - 0.5f;
        position = Vector3::Scale({x, y, z}, shape.scale);
    }
    Particle p;
    p.lifetime = startLifetime.Sample(random);
    const float speed = startSpeed.Sample(random);
    p.size = startSize.Sample(random);
    p.color = startColor;
    if (simulationSpace == Space::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Awake() {
    particles_.reserve(size_t(std::max(maxParticles, 0)));
    RenderWorld::Get().particleSystems.push_back(this);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // A hidden effect ends; showing it again starts it afresh.
    Stop(false);
    // Stop alone would leave the live particles in place for the next OnEnable.
    Clear(false);
}

void ParticleSystem::OnDestroy() { std::erase(RenderWorld::Get().particleSystems, this); }

}  // namespace engine
