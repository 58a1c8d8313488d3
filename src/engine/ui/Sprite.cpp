/*
 * Loads sprites through a cache shared by path and uploads their pixels when a texture is first
 * asked for. The pixels stay in memory, so Texture can upload them again once the graphics
 * context's generation has changed.
 */
#include "engine/ui/Sprite.h"

#include <GLES3/gl3.h>

#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"

namespace eq::ui {

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    std::shared_ptr<Sprite> sprite;
    if (auto file = Resources::FindFile(path, {".png"})) {
        if (auto pixels = LoadImageFile(*file))
            sprite = std::make_shared<Sprite>(std::move(*pixels));
        else
            Log::Error("Sprite: " + std::string(path) + " is not a readable image");
    } else {
        Log::Error("Sprite: " + std::string(path) + " not found");
    }
    // A null result is stored too, which keeps a bad path from being searched for again.
    cache.emplace(std::string(path), sprite);
    return sprite;
}

Sprite::~Sprite() {
    // A texture name from another generation may now belong to a different texture, so it must not
    // be deleted here.
    if (texture_ && textureContext_ == GraphicsContext::Generation()) glDeleteTextures(1, &texture_);
}

unsigned Sprite::Texture() {
    if (!GraphicsContext::Current()) return 0;
    if (texture_ && textureContext_ == GraphicsContext::Generation()) return texture_;
    textureContext_ = GraphicsContext::Generation();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels_.width, pixels_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.rgba.data());
    // The minifying filter below reads mipmaps; without these levels the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture_;
}

}  // namespace eq::ui
