/*
 * Keeps an offscreen framebuffer in step with a requested size and the current graphics context.
 * SetSize only records the size; Bind compares it with what was last made and rebuilds all three
 * GL objects when the size or the context generation differs. That stored generation tells whether
 * the GL names still mean anything.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"

namespace eq {

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::SetSize(glm::ivec2 size) {
    // Negative sides become 0, which Bind refuses.
    size_ = glm::max(size, glm::ivec2(0));
}

void RenderTexture::Release() {
    // In another context the same numbers could name other objects, so names from an earlier
    // generation are only forgotten, not deleted.
    if (context_ && context_ == GraphicsContext::Generation() && GraphicsContext::Current()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
    made_ = glm::ivec2(0);
    context_ = 0;
}

bool RenderTexture::Bind() {
    if (!GraphicsContext::Current() || size_.x <= 0 || size_.y <= 0) return false;
    if (context_ != GraphicsContext::Generation() || made_ != size_) {
        Release();
        // Recorded before the objects are made, so that Release passes its context check and
        // deletes them if the framebuffer turns out incomplete.
        context_ = GraphicsContext::Generation();
        made_ = size_;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("RenderTexture: the framebuffer of " + std::to_string(size_.x) + "x" +
                       std::to_string(size_.y) + " is not complete");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            size_ = glm::ivec2(0);  // not tried again until someone asks for a size anew
            return false;
        }
        // The new framebuffer is still bound from its setup.
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

unsigned RenderTexture::Texture() const {
    return context_ == GraphicsContext::Generation() ? color_ : 0;
}

}  // namespace eq
