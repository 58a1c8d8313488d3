/*
 * Blurs framebuffer 0 in place by bouncing a half-size copy between two textures. Apply builds the
 * shader on first use, sizes the targets, copies the screen into target 0 and runs the passes, the
 * last of which writes to the screen. The constructor and destructor call GL too, so a context
 * must be current for both.
 */
#include "engine/render/BlurPass.h"

#include <GLES3/gl3.h>

#include <glm/common.hpp>

#include "engine/render/ShaderSources.h"

namespace eq {

BlurPass::BlurPass() {
    glGenVertexArrays(1, &vao_);
    glGenTextures(2, textures_);
    glGenFramebuffers(2, framebuffers_);
}

BlurPass::~BlurPass() {
    glDeleteFramebuffers(2, framebuffers_);
    glDeleteTextures(2, textures_);
    glDeleteVertexArrays(1, &vao_);
}

void BlurPass::Allocate(glm::ivec2 size) {
    // size_ starts at zero and Apply asks for at least 1x1, so the first call gets through; later
    // ones only when the size changes.
    if (size == size_) return;
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Without clamping, samples past an edge would bring in colour from the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
    }
    size_ = size;
}

void BlurPass::Apply(glm::ivec2 screen, float strength, int iterations) {
    if (strength <= 0 || iterations <= 0 || screen.x <= 0 || screen.y <= 0) return;
    // Built at the first blur: most screens never blur, and a start-up would pay for its compile.
    if (!built_) {
        program_.Build("blur", shaders::kFullScreenVertex, shaders::kKawaseFragment);
        built_ = true;
    }
    if (!program_.id()) return;
    // Half size: a quarter of the pixels to blur, and the upscale blurs a little for free.
    Allocate(glm::max(screen / 2, glm::ivec2(1)));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[0]);
    glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    // Leftover scene state could reject the triangle or mix it with the target. These stay off on
    // return.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    glUniform1i(program_.Location("uSource"), 0);
    glUniform2f(program_.Location("uTexel"), 1.0f / static_cast<float>(size_.x),
                1.0f / static_cast<float>(size_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    int source = 0;
    for (int i = 0; i < iterations; ++i) {
        const bool last = i == iterations - 1;
        // Three iterations write target 1, target 0, then the screen; a single one goes from
        // texture 0 straight to the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, last ? 0 : framebuffers_[1 - source]);
        if (last)
            glViewport(0, 0, screen.x, screen.y);
        else
            glViewport(0, 0, size_.x, size_.y);
        glBindTexture(GL_TEXTURE_2D, textures_[source]);
        // The spread grows with each pass: strength 2 gives offsets 1, 3 and 5.
        glUniform1f(program_.Location("uOffset"), strength * (static_cast<float>(i) + 0.5f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        source = 1 - source;
    }
    glBindVertexArray(0);
}

}  // namespace eq
