#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/ui/Graphic.h"

// The look of one UI particle.
enum class UIParticleShape { Square, Circle, Coin };
EQ_ENUM_NAMES(UIParticleShape, {UIParticleShape::Square, "Square"}, {UIParticleShape::Circle, "Circle"},
              {UIParticleShape::Coin, "Coin"})

// Particles drawn by the UI, in canvas units from the centre of the object's rectangle: confetti,
// the balloons' pops, the game-over cannons. The world's particle systems draw in 3D behind the UI,
// so the pages burst with these. Playing emits `burst` particles at once and `rateOverTime` a second
// for `duration` seconds; `onStopped` runs once the emission is over and the last particle has died.
class UIParticles : public eq::ui::Graphic {
public:
    float duration = 0.5f;
    bool looping = false;
    bool playOnAwake = false;
    int burst = 20;
    float rateOverTime = 0;
    float startLifetime = 1;
    float lifetimeSpread = 0.3f;  // share of the lifetime drawn at random either way
    float startSpeed = 600;       // canvas units per second
    float speedSpread = 0.5f;     // share of the speed drawn at random either way
    float direction = 90;         // degrees from the +x axis, counter-clockwise (90 is up)
    float spread = 180;           // degrees either side of the direction
    float gravity = 900;          // canvas units per second squared, downwards
    float drag = 1;               // share of the speed lost per second
    glm::vec2 startSize{18, 12};
    float spin = 360;  // degrees per second at most, either way
    UIParticleShape shape = UIParticleShape::Square;
    // Each particle takes one of these, times the graphic's colour; white when empty.
    std::vector<glm::vec4> colors;
    std::uint32_t randomSeed = 7;

    template <class V>
    void Visit(V& v) {
        eq::ui::Graphic::Visit(v);
        FIELD(duration);
        FIELD(looping);
        FIELD(playOnAwake);
        FIELD(burst);
        FIELD(rateOverTime);
        FIELD(startLifetime);
        FIELD(lifetimeSpread);
        FIELD(startSpeed);
        FIELD(speedSpread);
        FIELD(direction);
        FIELD(spread);
        FIELD(gravity);
        FIELD(drag);
        FIELD(startSize);
        FIELD(spin);
        FIELD(shape);
        FIELD(colors);
        FIELD(randomSeed);
    }

    std::function<void()> onStopped;

    UIParticles() { raycastTarget = false; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Starts a cycle from its beginning; nothing when already playing.
    void Play();
    // Ends the emission; the live particles finish.
    void Stop();
    // Removes every live particle; a stopped system reports its end.
    void Clear();
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Populate(eq::ui::UiMesh& mesh, const eq::ui::Rect& rect, const eq::ui::Affine2& toScreen) override;

private:
    struct Piece {
        glm::vec2 position{0};
        glm::vec2 velocity{0};
        glm::vec4 color{1};
        float age = 0;
        float lifetime = 1;
        float angle = 0;
        float turn = 0;
    };
    void Spawn();
    float Spread(float share);
    void ReportStopIfDone();

    std::vector<Piece> particles_;
    std::minstd_rand random_;
    float time_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool stopPending_ = false;
};
