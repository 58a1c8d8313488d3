/*
 * Simulates flat particles and draws them as UI quads. Update passes the frame time to Simulate,
 * which emits, moves, ages and removes the pieces that Populate later draws. playing_ covers the
 * emission and stopPending_ the wait for the last piece to die, after which ReportStopIfDone runs
 * onStopped.
 */
#include "ui/rewards/UIParticles.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"

void UIParticles::Awake() {
    // The seed fixes the sequence, so systems with equal settings and seeds burst alike; 0 counts
    // as 1.
    random_.seed(randomSeed == 0 ? 1 : randomSeed);
    if (playOnAwake) Play();
}

void UIParticles::OnDisable() {
    // A hidden page's bursts end with it rather than resuming mid-flight when it shows again.
    particles_.clear();
    // Read before the flags are reset, so the callback comes last, sees a stopped system and runs
    // only if an end was still owed.
    const bool reported = playing_ || stopPending_;
    playing_ = false;
    stopPending_ = false;
    if (reported && onStopped) onStopped();
}

void UIParticles::Update() {
    Simulate(eq::Time::deltaTime());
}

void UIParticles::Play() {
    if (playing_) return;
    playing_ = true;
    // Playing again while old pieces are dying drops their pending report; one onStopped then
    // covers both cycles.
    stopPending_ = false;
    time_ = 0;
    rateCarry_ = 0;
    for (int i = 0; i < burst; ++i) Spawn();
}

void UIParticles::Stop() {
    if (!playing_) return;
    playing_ = false;
    stopPending_ = true;
    ReportStopIfDone();
}

void UIParticles::Clear() {
    particles_.clear();
    ReportStopIfDone();
}

void UIParticles::Simulate(float seconds) {
    if (seconds <= 0) return;
    if (playing_) {
        // Emission ends at the duration: at time 0.4 of 0.5, a step of 0.2 seconds emits for only
        // 0.1.
        const float until = looping ? time_ + seconds : std::min(time_ + seconds, duration);
        rateCarry_ += std::max(until - time_, 0.0f) * rateOverTime;
        // Fractions carry over: 30 a second over 0.05 seconds is 1.5, so one piece now and 0.5
        // kept for the next step.
        for (; rateCarry_ >= 1; rateCarry_ -= 1) Spawn();
        time_ += seconds;
        if (looping && time_ >= duration && duration > 0) {
            // The remainder starts the next cycle; a step longer than several cycles still bursts
            // once.
            time_ = std::fmod(time_, duration);
            for (int i = 0; i < burst; ++i) Spawn();
        }
    }
    // Drag 1 over 0.1 seconds keeps 0.9 of the speed; the floor at 0 stops a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1 - drag * seconds);
    for (Piece& piece : particles_) {
        piece.age += seconds;
        piece.velocity.y -= gravity * seconds;
        piece.velocity *= keep;
        piece.position += piece.velocity * seconds;
        piece.angle += piece.turn * seconds;
    }
    std::erase_if(particles_, [](const Piece& piece) { return piece.age >= piece.lifetime; });
    // Tested after the removal, so a cycle that ends with no piece alive reports in this same
    // step.
    if (playing_ && !looping && time_ >= duration) {
        playing_ = false;
        stopPending_ = true;
    }
    ReportStopIfDone();
}

void UIParticles::ReportStopIfDone() {
    if (!stopPending_ || !particles_.empty()) return;
    // Cleared before the callback, which may call Play and start a new cycle.
    stopPending_ = false;
    if (onStopped) onStopped();
}

float UIParticles::Spread(float share) {
    // A share of 0.3 gives factors from 0.7 to 1.3.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return 1 + share * unit(random_);
}

void UIParticles::Spawn() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Piece piece;
    const float heading = glm::radians(direction + spread * unit(random_));
    const float speed = startSpeed * Spread(speedSpread);
    piece.velocity = glm::vec2(std::cos(heading), std::sin(heading)) * speed;
    // Kept above zero because Populate divides by the lifetime.
    piece.lifetime = std::max(0.01f, startLifetime * Spread(lifetimeSpread));
    piece.angle = 180 * unit(random_);
    piece.turn = spin * unit(random_);
    if (!colors.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
        piece.color = colors[pick(random_)];
    }
    particles_.push_back(piece);
}

void UIParticles::Populate(eq::ui::UiMesh& mesh, const eq::ui::Rect& rect, const eq::ui::Affine2& toScreen) {
    const glm::vec2 pixelScale(toScreen.ScaleX(), toScreen.ScaleY());
    for (const Piece& piece : particles_) {
        // The last fifth of a life fades out.
        const float left = 1 - piece.age / piece.lifetime;
        glm::vec4 color = DrawColor() * piece.color;
        // With a tenth of the life left, the alpha is halved.
        color.a *= std::clamp(left * 5, 0.0f, 1.0f);
        // Round shapes take the width for both axes and ignore the height.
        const glm::vec2 half =
            shape == UIParticleShape::Square ? startSize * 0.5f : glm::vec2(startSize.x * 0.5f);
        const float turn = shape == UIParticleShape::Square ? glm::radians(piece.angle) : 0.0f;
        const glm::vec2 along(std::cos(turn), std::sin(turn));
        const glm::vec2 across(-along.y, along.x);
        const glm::vec2 centre = rect.center() + piece.position;
        eq::ui::UiQuad quad;
        const glm::vec2 corners[4] = {
            centre - along * half.x - across * half.y, centre + along * half.x - across * half.y,
            centre + along * half.x + across * half.y, centre - along * half.x + across * half.y};
        // Corners are turned in canvas units first and mapped to the screen last, while halfSize
        // is scaled separately to match.
        for (int i = 0; i < 4; ++i) quad.corners[static_cast<std::size_t>(i)] = toScreen(corners[i]);
        quad.color = color;
        quad.halfSize = half * pixelScale;
        if (shape == UIParticleShape::Coin) {
            quad.shade = eq::ui::Shade::Coin;
            quad.radius = std::min(quad.halfSize.x, quad.halfSize.y);
        } else {
            quad.shade = eq::ui::Shade::RoundedRect;
            quad.radius =
                shape == UIParticleShape::Circle ? std::min(quad.halfSize.x, quad.halfSize.y) : 0.0f;
        }
        mesh.Add(quad);
    }
}
