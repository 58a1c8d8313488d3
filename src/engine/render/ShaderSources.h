#pragma once

// The GLSL ES 3.00 sources of every program the engine draws with, named by what they draw.
namespace eq::shaders {

// The most copies of a mesh one instanced draw places: the mesh and depth programs read each copy's
// matrices (and colour) from uniform arrays of this length, indexed by gl_InstanceID.
inline constexpr int kMaxInstances = 16;

// "#version 300 es" and its newline, for sources put together at run time.
extern const char* const kVersionLine;

// Bodies without the version line, compiled in variants (see ShaderVariants).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// Whole sources.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kKawaseFragment;
extern const char* const kWorldTextVertex;
extern const char* const kWorldTextFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace eq::shaders
