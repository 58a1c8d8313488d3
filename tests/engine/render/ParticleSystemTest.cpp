/*
 * Steps a particle system through known amounts of time and checks how many particles are alive,
 * whether it is playing and how often it reports having stopped. The fixture builds the system in
 * its own scene, lets the test change the settings while the object is still being built, and
 * counts the stop reports. Most tests call Simulate directly, so the sums of the steps give the
 * exact moments checked; one runs whole frames through the scene context instead. The colour
 * gradient is tested alone first and then through a particle's age.
 */
#include <gtest/gtest.h>

#include "engine/render/ColorGradient.h"
#include "engine/render/ParticleSystem.h"
#include "support/CallLog.h"

namespace eq {
namespace {

class ParticleSystemTest : public testing::Test {
protected:
    // The build scope stays open until the return, so settings made after AddComponent,
    // playOnAwake among them, still count when the system starts.
    ParticleSystem* Add(auto configure) {
        GameObject* object = context.scene.CreateGameObject("Particles");
        Scene::BuildScope scope(context.scene);
        auto* system = object->AddComponent<ParticleSystem>();
        // With no steady emission the bursts alone decide the count. Both values are set before
        // configure runs, so a test can override them.
        system->rateOverTime = 0;
        system->startLifetime = 1;
        configure(*system);
        system->onStopped = [this] { ++stopped; };
        return system;
    }
    test::SceneContext context;
    int stopped = 0;
};

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    ParticleSystem* system = Add([](ParticleSystem& s) {
        s.duration = 1;
        s.startLifetime = 0.25f;
        // Each burst is a time within the cycle and a count.
        s.bursts = {{0, 5}, {0.5f, 3}};
    });
    system->Simulate(0.1f);
    EXPECT_EQ(system->particleCount(), 5);
    system->Simulate(0.3f);  // the first five die at 0.25 s; 0.4 s is before the second burst
    EXPECT_EQ(system->particleCount(), 0);
    // The clock goes from 0.4 s to 0.6 s and crosses the second burst at 0.5 s.
    system->Simulate(0.2f);
    EXPECT_EQ(system->particleCount(), 3);
    // 0.6 + 0.45 = 1.05 s. The three particles from 0.5 s are dead by then, so the five all come
    // from the new cycle's first burst.
    system->Simulate(0.45f);  // past the end: the loop starts again at 0.05 s
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(stopped, 0);
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyAndCapsAtMaxParticles) {
    ParticleSystem* system = Add([](ParticleSystem& s) {
        s.rateOverTime = 30;
        s.startLifetime = 100;
        s.duration = 100;
        s.maxParticles = 50;
    });
    // At 30 a second each step is owed half a particle, so the fraction has to carry over from
    // step to step.
    for (int i = 0; i < 60; ++i) system->Simulate(1.0f / 60);  // one second
    EXPECT_NEAR(system->particleCount(), 30, 1);
    // Three seconds in all would emit 90, and none dies within its 100 s lifetime, so only
    // maxParticles holds the count at 50.
    for (int i = 0; i < 120; ++i) system->Simulate(1.0f / 60);
    EXPECT_EQ(system->particleCount(), 50);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDurationAndReportsWhenTheLastParticleDies) {
    ParticleSystem* system = Add([](ParticleSystem& s) {
        s.looping = false;
        s.duration = 0.5f;
        s.bursts = {{0, 4}};
    });
    context.Frames(40);  // 0.67 s: no longer emitting, particles still alive
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 4);
    EXPECT_EQ(stopped, 0);
    // Frame 70 is at about 1.17 s, past the 1 s lifetime of the burst fired at the start.
    context.Frames(30);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(stopped, 1);
    context.Frames(30);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndPlayRestarts) {
    ParticleSystem* system = Add([](ParticleSystem& s) { s.bursts = {{0, 6}}; });
    system->Simulate(0.1f);
    system->Stop();
    system->Simulate(0.5f);
    EXPECT_EQ(system->particleCount(), 6);
    EXPECT_EQ(stopped, 0);
    // The particles reach about 1.1 s, past their lifetime of 1 s; the report comes now and not at
    // the call to Stop.
    system->Simulate(0.5f);
    EXPECT_EQ(stopped, 1);
    // Stopping a stopped system reports nothing more; playing again starts at the first burst.
    system->Stop();
    system->Simulate(0.1f);
    EXPECT_EQ(stopped, 1);
    system->Play();
    system->Simulate(0.1f);
    EXPECT_EQ(system->particleCount(), 6);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    ParticleSystem* system = Add([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.bursts = {{0, 2}};
    });
    EXPECT_FALSE(system->isPlaying());
    system->Simulate(0.1f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(stopped, 0);
    system->Play();
    system->Simulate(0.1f);
    EXPECT_EQ(system->particleCount(), 2);
}

TEST_F(ParticleSystemTest, ParticlesMoveOutwardAndFallWithGravity) {
    ParticleSystem* system = Add([](ParticleSystem& s) {
        s.shape = ParticleShape::Sphere;
        // With no radius every particle starts at the emitter itself, so the height limit below
        // needs no allowance for the start position.
        s.radius = 0;
        s.startSpeed = 2;
        s.gravityModifier = 1;
        s.bursts = {{0, 20}};
    });
    system->transform()->SetPosition({0, 10, 0});
    // This step fires the burst; the 50 that follow give the particles their half second of
    // flight.
    system->Simulate(0.01f);
    for (int i = 0; i < 50; ++i) system->Simulate(0.01f);  // half a second
    for (const Particle& p : system->particles()) {
        // Taking away the speed gained by falling, 9.81 * 0.5 = 4.9 downward, must leave the start
        // speed of 2, whatever the direction.
        EXPECT_NEAR(glm::length(p.velocity - glm::vec3(0, -9.81f * 0.5f, 0)), 2, 0.05f);
        // The highest a particle can be is straight up from the emitter: 10 + 1 - 1.23 = 9.77,
        // with 0.1 allowed for the error of stepping.
        EXPECT_LT(p.position.y, 10 + 2 * 0.5f - 0.5f * 9.81f * 0.25f + 0.1f);
    }
}

TEST_F(ParticleSystemTest, ConeSpraysWithinItsAngleAroundForward) {
    ParticleSystem* system = Add([](ParticleSystem& s) {
        s.shape = ParticleShape::Cone;
        s.angle = 20;
        s.bursts = {{0, 200}};
    });
    system->transform()->SetEulerAngles({-90, 0, 0});  // forward is up
    system->Simulate(0.01f);
    ASSERT_EQ(system->particleCount(), 200);
    // The y of a unit vector is the cosine of its angle from up, so within 20 degrees it is at
    // least about 0.94.
    for (const Particle& p : system->particles())
        EXPECT_GE(glm::normalize(p.velocity).y, std::cos(glm::radians(20.0f)) - 1e-4f);
}

TEST(ColorGradientTest, BlendsBetweenKeysAndHoldsOutside) {
    ColorGradient gradient;
    // A gradient without keys is opaque white.
    EXPECT_EQ(gradient.Evaluate(0.3f), glm::vec4(1));
    gradient.keys = {{0.2f, {1, 0, 0, 1}}, {0.6f, {0, 0, 1, 0}}, {1, {0, 1, 0, 1}}};
    struct Case {
        float t;
        glm::vec4 expected;
    };
    // Times before the first key and after the last take that key's colour. 0.8 lies halfway from
    // 0.6 to 1, so it gives the mean of those two keys, alpha included.
    for (const Case& c : {Case{0, {1, 0, 0, 1}}, Case{0.4f, {0.5f, 0, 0.5f, 0.5f}}, Case{0.6f, {0, 0, 1, 0}},
                          Case{0.8f, {0, 0.5f, 0.5f, 0.5f}}, Case{2, {0, 1, 0, 1}}}) {
        const glm::vec4 got = gradient.Evaluate(c.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << c.t;
    }
}

TEST_F(ParticleSystemTest, ColourFollowsTheGradientOverLife) {
    ParticleSystem* system = Add([](ParticleSystem& s) {
        s.startColor = {1, 1, 1, 0.5f};
        s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 1}}};
        s.bursts = {{0, 1}};
    });
    system->Simulate(0.01f);
    // The first step only brings the particle out; this one takes it to half of its 1 s life.
    // Counting both steps as age would give a red of 0.49, outside the tolerance.
    system->Simulate(0.5f);
    const glm::vec4 color = system->ColorOf(system->particles().front());
    // The gradient's grey of 0.5 with alpha 1 is multiplied by the start colour, white with alpha
    // 0.5.
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace eq
