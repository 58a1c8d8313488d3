#pragma once
#include <glm/vec2.hpp>

#include "engine/render/GlProgram.h"

namespace eq {

// Blurs what has been drawn to the screen so far: a copy at half size, Kawase passes between two
// targets, and the last pass drawn back over the screen.
class BlurPass {
public:
    BlurPass();
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    void Apply(glm::ivec2 screen, float strength, int iterations);

private:
    void Allocate(glm::ivec2 size);

    GlProgram program_;
    bool built_ = false;  // tried once; a program that does not build stays without blur
    unsigned vao_ = 0;
    unsigned textures_[2] = {0, 0};
    unsigned framebuffers_[2] = {0, 0};
    glm::ivec2 size_{0};
};

}  // namespace eq
