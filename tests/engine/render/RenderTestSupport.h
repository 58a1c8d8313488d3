#pragma once
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/CallLog.h"

namespace eq::test {

// One offscreen context for the whole program: creating one per test would only slow the tests.
inline GraphicsContext* SharedGraphics() {
    static std::unique_ptr<GraphicsContext> context = [] {
        GraphicsOptions options;
        options.width = 180;
        options.height = 320;
        options.offscreen = true;
        return GraphicsContext::Create(options);
    }();
    return context.get();
}

// A scene with a renderer on the shared context, and default render settings.
class RenderFixture : public testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Active() = RenderSettings{};
        ASSERT_NE(SharedGraphics(), nullptr) << "no offscreen GLES context";
        renderer = std::make_unique<Renderer>(*SharedGraphics(), context.scene);
        ASSERT_TRUE(renderer->ready());
    }
    void TearDown() override { RenderSettings::Active() = RenderSettings{}; }

    // Runs frames, draws the last one and returns it.
    Image Draw(int frames = 1) {
        context.Frames(frames);
        renderer->Render();
        return SharedGraphics()->ReadPixels();
    }

    SceneContext context;
    std::unique_ptr<Renderer> renderer;
};

inline float Brightness(const glm::vec4& c) {
    return (c.r + c.g + c.b) / 3;
}

inline bool Near(const glm::vec4& a, const glm::vec4& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace eq::test
