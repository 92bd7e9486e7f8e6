// The renderer's GLSL ES 3.00 programs: lit/unlit/water meshes, the gradient sky and alpha-mask text.
#pragma once

#include <string>

#include "apps/gfx/GlObjects.h"

namespace gfx {

// Mesh vertex layout: position 0 (vec3), normal 1 (vec3), uv 2 (vec2), colour 3 (vec4), interleaved.
constexpr int kMeshFloats = 12;
constexpr int kMaxShadows = 4;

// Fragment modes of the mesh program.
enum class MeshMode : int { Lit = 0, Unlit = 1, Water = 2 };

// One variant of the mesh program: its fragment mode, whether the invincible shimmer is on, how many
// blob shadows it receives (0 .. kMaxShadows) and whether fog is on.
struct MeshVariant {
    MeshMode mode = MeshMode::Lit;
    bool invincible = false;
    int shadows = 0;
    bool fog = false;
    int Key() const { return static_cast<int>(mode) | (invincible ? 4 : 0) | (fog ? 8 : 0) | (shadows << 4); }
};

// Compiles and links one program from GLSL ES 3.00 sources; on failure returns an empty program and says why
// in `error` (the stage and the driver's log).
GlProgram BuildProgram(const char* vertex, const char* fragment, std::string& error);

GlProgram BuildMeshProgram(const MeshVariant& variant, std::string& error);
GlProgram BuildSkyProgram(std::string& error);
// Text: position 0 (vec3), uv 1 (vec2), colour 2 (vec4).
GlProgram BuildTextProgram(std::string& error);

}  // namespace gfx
