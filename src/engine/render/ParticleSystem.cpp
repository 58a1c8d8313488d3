/*
 * Simulates particles that are emitted at a steady rate and in timed bursts. Each Simulate first
 * ages and moves the live particles, then emits what fell due in the step, and last reports a
 * finished stop through onStopped. New particles therefore first move in the following step. The
 * random numbers come from a seeded generator, so the order of draws in Spawn is part of what a
 * seed reproduces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace eq {

namespace {
constexpr float kGravity = 9.81f;
}

Material ParticleSystem::DefaultParticleMaterial() {
    Material material;
    material.name = "Default-Particle";
    material.shader = ShaderKind::Unlit;
    return material;
}

void ParticleSystem::Awake() {
    random_.seed(randomSeed);
    particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::OnReuse() {
    particles_.clear();
    random_.seed(randomSeed);
    playing_ = stopPending_ = false;
    time_ = rateCarry_ = 0;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Add(this);
}
void ParticleSystem::OnDisable() {
    EnabledList<ParticleSystem>::Remove(this);
}
ParticleSystem::~ParticleSystem() {
    EnabledList<ParticleSystem>::Remove(this);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

// Leaves live particles alone. Playing again before they have died cancels the pending onStopped
// call.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    stopPending_ = false;
    time_ = 0;
    rateCarry_ = 0;
}

// Does not call onStopped itself: even with no particles left, that waits for the next Simulate.
void ParticleSystem::Stop() {
    if (!playing_) return;
    playing_ = false;
    stopPending_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = std::max(seconds, 0.0f);
    const glm::vec3 gravity(0, -kGravity * gravityModifier * dt, 0);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle and does not advance i, so the moved one is
            // still aged in this step. Particle order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }

    if (playing_) {
        // With a looping duration of 1, time 0.9 and a step of 0.3, this emits for 0.9 to 1, then
        // for 0 to 0.2, and leaves time_ at 0.2.
        float from = time_, to = time_ + dt;
        // A long frame may cross the end of the cycle, more than once for a short looping one.
        while (to >= duration && playing_) {
            EmitDue(from, duration);
            // Without the duration test, a looping system of zero length would never leave the
            // loop.
            if (looping && duration > 0) {
                from = 0;
                to -= duration;
            } else {
                playing_ = false;
                stopPending_ = true;
                to = duration;
            }
        }
        if (playing_) EmitDue(from, to);
        time_ = to;
    }

    if (stopPending_ && particles_.empty()) {
        // Cleared before the call, so whatever the callback does to the system, such as Play and
        // Stop, is not overwritten afterwards.
        stopPending_ = false;
        if (onStopped) onStopped();
    }
}

void ParticleSystem::EmitDue(float from, float to) {
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    // At 10 a second, a step of 0.25 s gives 2.5: two are emitted and 0.5 carries over, so the
    // next such step emits three.
    rateCarry_ += std::max(rateOverTime, 0.0f) * std::max(to - from, 0.0f);
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

float ParticleSystem::Random01() {
    return std::uniform_real_distribution<float>(0, 1)(random_);
}

void ParticleSystem::Spawn() {
    // Particles over the limit are dropped, not saved for later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform* t = transform();
    glm::vec3 offset, direction;
    const float around = glm::two_pi<float>() * Random01();
    if (shape == ParticleShape::Sphere) {
        const float z = Random01() * 2 - 1;
        const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = glm::vec3(ring * std::cos(around), ring * std::sin(around), z);
        // The cube root spreads the points evenly through the ball; a plain random radius would
        // crowd the centre.
        offset = direction * (radius * std::cbrt(Random01()));
    } else {
        // Points further out on the disc lean further out, so the spray fans like a cone.
        const float reach = std::sqrt(Random01());
        const float tilt = glm::radians(angle) * reach;
        const glm::vec3 local(std::cos(around), std::sin(around), 0);
        offset = t->rotation() * (local * radius * reach);
        direction =
            t->rotation() * glm::vec3(local.x * std::sin(tilt), local.y * std::sin(tilt), std::cos(tilt));
    }
    Particle& p = particles_.emplace_back();
    p.position = t->position() + offset;
    p.velocity = direction * startSpeed;
    // Stays above zero because ColorOf divides by it.
    p.lifetime = std::max(startLifetime, 1e-4f);
    p.size = startSize;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    return startColor * colorOverLifetime.Evaluate(particle.age / particle.lifetime);
}

}  // namespace eq
