#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eq {

// A linked GLSL ES program. Uniform locations are looked up once per name and remembered.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's log, when either stage fails.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    // -1 when the program has no such (active) uniform, which GL then ignores.
    int Location(const char* uniform);
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
    std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace eq
