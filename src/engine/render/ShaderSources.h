#pragma once

// GLSL ES 3.00 sources of the renderer's programs.
namespace eq::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kKawaseFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace eq::shaders
