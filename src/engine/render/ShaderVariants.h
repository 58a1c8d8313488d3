#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlProgram.h"

namespace eq {

// Programs made of one vertex and one fragment shader body (without their #version line) compiled under
// different #define values, each built the first time it is asked for.
class ShaderVariants {
public:
    ShaderVariants(std::string name, const char* vertexBody, const char* fragmentBody,
                   std::vector<std::string> defineNames);

    struct Variant {
        GlProgram* program = nullptr;  // null when it did not build (logged once)
        // The drawing pass whose shared uniforms the program holds, kept by the caller.
        std::uint64_t* pass = nullptr;
    };
    // One value (0..15) per define name, in order.
    Variant Get(std::initializer_list<int> values);

private:
    struct Entry {
        std::unique_ptr<GlProgram> program;
        std::uint64_t pass = 0;
    };

    std::string name_;
    const char* vertexBody_;
    const char* fragmentBody_;
    std::vector<std::string> defineNames_;
    std::unordered_map<std::uint32_t, Entry> built_;
};

}  // namespace eq
