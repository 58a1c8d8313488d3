#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

namespace eq {

// 8-bit RGBA pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y (0 is the top), each channel in 0..1.
    glm::vec4 At(int x, int y) const;
};

// PNG, JPEG and the other formats stb_image reads; nothing when the file is missing or broken.
std::optional<Image> LoadImageFile(const std::filesystem::path& path);
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace eq
