/*
 * Uploads image files as mipmapped, repeating GL textures and keeps them by path until the cache
 * is destroyed. The constructor makes a one-pixel white texture, which every failed lookup shares.
 * Construction, first lookups and destruction make GL calls, so they need the owning context
 * current.
 */
#include "engine/render/TextureCache.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace eq {

namespace {
GLuint Upload(int width, int height, const std::uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The new texture is still bound on return, replacing whatever the active unit had.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}
}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
}

TextureCache::~TextureCache() {
    // Failed paths map to white_ itself, so it is skipped in the loop and deleted once after it.
    for (const auto& [path, texture] : textures_)
        if (texture != white_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::string& path) {
    if (path.empty()) return white_;
    if (auto found = textures_.find(path); found != textures_.end()) return found->second;
    GLuint texture = white_;
    if (auto file = Resources::FindFile(path, {".png", ".jpg", ".jpeg", ".tga", ".bmp"})) {
        if (auto image = LoadImageFile(*file))
            texture = Upload(image->width, image->height, image->rgba.data());
        else
            Log::Error("Texture " + path + " is not a readable image; drawn white");
    } else {
        Log::Error("Texture " + path + " not found; drawn white");
    }
    // Failures are stored too, so a bad path is searched for and logged only on its first request.
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace eq
