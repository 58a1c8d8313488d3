#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/Material.h"

namespace eq {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;

    template <class V>
    void Visit(V& v) {
        FIELD(time);
        FIELD(count);
    }
};

// Sphere: from inside a ball, outward. Cone: from a disc across the transform's forward axis, spreading
// up to `angle` degrees from it.
enum class ParticleShape { Sphere, Cone };
EQ_ENUM_NAMES(ParticleShape, {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Cone, "Cone"})

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

// Particles simulated on the CPU in world space and drawn as camera-facing quads. Playing emits for
// `duration` seconds (again and again when looping); stopping ends emission and lets the live particles
// finish. `onStopped` runs once when a system has stopped and its last particle has died.
class ParticleSystem : public Component {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    glm::vec4 startColor{1};
    ColorGradient colorOverLifetime;
    float gravityModifier = 0;  // times 9.81 downwards
    int maxParticles = 1000;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;
    Material material = DefaultParticleMaterial();
    std::uint32_t randomSeed = 1;

    template <class V>
    void Visit(V& v) {
        FIELD(duration);
        FIELD(looping);
        FIELD(playOnAwake);
        FIELD(startLifetime);
        FIELD(startSpeed);
        FIELD(startSize);
        FIELD(startColor);
        FIELD(colorOverLifetime);
        FIELD(gravityModifier);
        FIELD(maxParticles);
        FIELD(rateOverTime);
        FIELD(bursts);
        FIELD(shape);
        FIELD(radius);
        FIELD(angle);
        FIELD(material);
        FIELD(randomSeed);
    }

    std::function<void()> onStopped;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // No particles, the random sequence from its seed, and playing only if it plays on awake.
    void OnReuse() override;
    ~ParticleSystem() override;

    // Starts a cycle from its beginning; nothing when already playing.
    void Play();
    void Stop();
    // Removes every live particle.
    void Clear();
    // Adds `count` particles now, playing or not.
    void Emit(int count);
    // Advances emission and the particles by `seconds` (Update does this with the frame's time).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec4 ColorOf(const Particle& particle) const;

    static Material DefaultParticleMaterial();

private:
    void EmitDue(float from, float to);
    void Spawn();
    float Random01();

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    float time_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool stopPending_ = false;  // stopped with particles alive: onStopped waits for the last one
};

}  // namespace eq
