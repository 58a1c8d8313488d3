/*
 * Decodes image files into RGBA through stb_image and writes images out as PNG row by row; both
 * report failure through their result and log nothing here.
 */
#include "engine/render/Image.h"

#include "engine/render/PngWriter.h"

// Static linkage keeps stb's symbols private to this file, whatever other libraries embed it too.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow=local"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace eq {

glm::vec4 Image::At(int x, int y) const {
    // No bounds check: x and y must lie inside the image.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Image image{width, height, {}};
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
    if (image.empty()) return false;
    PngWriter png(path, image.width, image.height);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Stops at the first failed row; Finish then gives the overall result.
    for (int y = 0; y < image.height && png.ok(); ++y) png.AddRow(&image.rgba[row * y]);
    return png.Finish();
}

}  // namespace eq
