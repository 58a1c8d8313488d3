/*
 * Compiles a vertex and a fragment shader, links them into one GL program and answers uniform
 * lookups for it. Build has to succeed before Use and Location are of use, and the GL calls need
 * the program's context current. A failed compile or link logs the driver's message and leaves no
 * half-made object behind.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"

namespace eq {

namespace {
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex stage failed, so one run logs the errors of both.
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        id_ = glCreateProgram();
        glAttachShader(id_, vertex);
        glAttachShader(id_, fragment);
        glLinkProgram(id_);
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Log::Error("Shader " + std::string(name) + " does not link: " + log);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // An attached shader is only marked here and goes with its program; after a failed link it is
    // freed at once.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return id_ != 0;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Location(const char* uniform) {
    for (const auto& [name, location] : locations_)
        if (name == uniform) return location;
    // Whatever GL answers is remembered, -1 included, so ask only after Build.
    const int location = glGetUniformLocation(id_, uniform);
    locations_.emplace_back(uniform, location);
    return location;
}

}  // namespace eq
