#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/ui/UiMesh.h"

namespace eq::ui {

// A PNG drawn by the UI, by resource path ("Sprites/Logo" is assets/Resources/Sprites/Logo.png). Its GL
// texture is made on first draw.
class Sprite final : public TextureSource {
public:
    // Cached for the run; nothing (logged once) when the file is missing, refused or not an image.
    static std::shared_ptr<Sprite> Load(std::string_view path);

    explicit Sprite(eq::Image pixels) : pixels_(std::move(pixels)) {}
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    glm::vec2 size() const { return {pixels_.width, pixels_.height}; }
    // Needs a current graphics context; 0 without one.
    unsigned Texture() override;

private:
    eq::Image pixels_;  // the pixels, not the UI component of that name
    unsigned texture_ = 0;
    std::uint64_t textureContext_ = 0;
};

}  // namespace eq::ui
