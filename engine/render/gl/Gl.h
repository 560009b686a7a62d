#pragma once
// The one GL header of the renderer: OpenGL 3.3 core through epoxy on the desktop, OpenGL
// ES 3.0 (WebGL 2) in the browser. The shaders are written once in the common subset of
// GLSL 3.30 and GLSL ES 3.00; kGlslPrelude is the version line (and, for ES, the default
// precisions) put in front of each of them when it is compiled.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslPrelude = "#version 330 core\n";
#endif

}  // namespace engine
