// Shader sources and their compilation. Colours are lit in linear-ish space without gamma handling: the
// content's colours are chosen for the screen as they are.
#include "apps/gfx/GlShaders.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gfx {

namespace {

// Mesh shaders come in one variant per draw state (MODE, INVINCIBLE, SHADOWS are #defined in front of them):
// a software rasteriser runs both sides of every branch, so each variant carries only its own work.
// Light is computed per vertex; fog, the water's colour boundary and the blob shadows per pixel.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec4 vColor;
out vec3 vLight;
out float vUp;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vec3 n = uNormalMat * aNormal;
    n = dot(n, n) > 0.0001 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    vUp = n.y;
#if MODE == 1
    vLight = vec3(1.0);
#else
    vLight = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Light multiplies the base colour before the mix towards uHighlight, so a full uAmount shows the
// highlight unlit. Water compares squared distances, and a zero uWaterDistSq gives uWaterA
// everywhere. A blob shadow falls on surfaces facing upwards (vUp above 0.3), from 0.05 above its
// projector down to far below it; it fades with depth, and sideways from 35% of the radius to the
// rim. Fog comes last, so it covers shadows as well: with a range of 10 to 50, a pixel 20 away
// keeps (50 - 20) / 40 = 0.75 of its colour.
const char* kMeshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec4 vColor;
in vec3 vLight;
in float vUp;
out vec4 oColor;
uniform vec4 uColor;
uniform vec4 uHighlight;
uniform float uAmount;
uniform float uInvincible;
uniform float uTime;
uniform vec3 uFogColor;
uniform vec3 uCamPos;
uniform vec2 uFogRange;
uniform vec4 uShadows[4];
uniform vec2 uShadowParams[4];
uniform vec3 uWaterA;
uniform vec3 uWaterB;
uniform vec3 uWaterOrigin;
uniform float uWaterDistSq;

vec3 Hue(float h) {
    return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

void main() {
    vec4 base = uColor * vColor;
    vec3 c = base.rgb;
#if MODE == 2
    vec3 d = vWorld - uWaterOrigin;
    c = (uWaterDistSq > 0.0 && dot(d, d) < uWaterDistSq) ? uWaterB : uWaterA;
#endif
    c *= vLight;
    c = mix(c, uHighlight.rgb, clamp(uAmount, 0.0, 1.0));
#if INVINCIBLE
    vec3 rainbow = Hue(fract(uTime * 0.7 + (vWorld.y + vWorld.z) * 0.06));
    float shimmer = 0.5 + 0.5 * sin(uTime * 12.0 + vWorld.x * 3.0 + vWorld.y * 5.0);
    c = mix(c, c * 0.35 + rainbow * (0.75 + 0.25 * shimmer), clamp(uInvincible, 0.0, 1.0) * 0.65);
#endif
#if SHADOWS > 0
    if (vUp > 0.3) {
        for (int i = 0; i < SHADOWS; ++i) {
            vec3 d = uShadows[i].xyz - vWorld;
            float far = uShadowParams[i].x;
            float radius = uShadows[i].w;
            float inside = step(-0.05, d.y) * step(d.y, far);
            float s = uShadowParams[i].y * (1.0 - smoothstep(radius * 0.35, radius, length(d.xz))) *
                      (1.0 - max(d.y, 0.0) / far);
            c *= 1.0 - clamp(s * inside, 0.0, 1.0);
        }
    }
#endif
#if FOG
    float fog = clamp((uFogRange.y - length(vWorld - uCamPos)) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    c = mix(uFogColor, c, fog);
#endif
    oColor = vec4(c, base.a);
}
)";

// A single triangle with corners (-1,-1), (3,-1) and (-1,3) covers the whole view, and its
// positions come from gl_VertexID, so no vertex buffer is needed. z equal to w gives depth 1, the
// cleared value, so the draw needs a depth test that accepts equality.
const char* kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn where nothing else is
}
)";

const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
out vec4 oColor;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uBottom;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float t = smoothstep(-0.02, 0.55, dir.y);
    oColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

// Positions arrive with the label's own placement applied, so uMvp is just the camera's or the
// screen's projection and labels can share a draw call.
const char* kTextVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// The atlas has a single channel, so glyph coverage is read from red and scales the vertex alpha.
// Nearly empty pixels are discarded and leave neither colour nor depth.
const char* kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uFont;
void main() {
    float a = texture(uFont, vUv).r * vColor.a;
    if (a < 0.01) discard;
    oColor = vec4(vColor.rgb, a);
}
)";

// Returns 0 on failure, with the stage and the driver's log in error; otherwise the caller owns
// the shader and has to delete it.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that log.data() is a terminated string even when the driver
        // reports an empty log.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram BuildProgram(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return {};
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex shader has no owning handle, so this early exit has to delete it by hand.
        glDeleteShader(vs);
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vs);
    glAttachShader(program.get(), fs);
    glLinkProgram(program.get());
    // An attached shader is merely marked for deletion here and goes together with the program, so
    // both the success and the failure path below are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        // The local handle deletes the unlinked program on return.
        return {};
    }
    return program;
}

GlProgram BuildMeshProgram(const MeshVariant& v, std::string& error) {
    // The #version line has to come first in a shader, so the mesh sources carry none and get it
    // here. MODE takes the numeric value of MeshMode, which the #if lines in the sources compare
    // with 1 and 2. A water variant with two shadows and fog gets MODE 2, INVINCIBLE 0, SHADOWS 2
    // and FOG 1.
    const std::string header = "#version 300 es\n#define MODE " + std::to_string(static_cast<int>(v.mode)) +
                               "\n#define INVINCIBLE " + (v.invincible ? "1" : "0") + "\n#define SHADOWS " +
                               std::to_string(v.shadows) + "\n#define FOG " + (v.fog ? "1" : "0") + "\n";
    return BuildProgram((header + kMeshVertex).c_str(), (header + kMeshFragment).c_str(), error);
}
GlProgram BuildSkyProgram(std::string& error) { return BuildProgram(kSkyVertex, kSkyFragment, error); }
GlProgram BuildTextProgram(std::string& error) { return BuildProgram(kTextVertex, kTextFragment, error); }

}  // namespace gfx
