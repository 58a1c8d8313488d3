#pragma once
#include <string>
#include <unordered_map>

namespace eq {

// GL textures by resource path, loaded on first use. A missing or unreadable image is logged once and
// drawn plain white, as is an empty path.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned Get(const std::string& path);

private:
    unsigned white_ = 0;
    std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace eq
