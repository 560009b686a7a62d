#pragma once
// Shader sources of the forward renderer's programs, without their version line (see
// kGlslPrelude in Gl.h: the same source builds for GL 3.3 and for WebGL 2).
namespace engine {

struct GlShaders {
  // Lit meshes: vertex colour × material colour, wrapped Lambert sun, sky/ground
  // hemisphere ambient, a soft highlight, a rim of sky light and distance haze.
  static const char* const kMeshVertex;
  static const char* const kMeshFragment;
  // The sky gradient behind everything (a full-screen triangle).
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
  // Blob shadows: a soft disc on the ground plane.
  static const char* const kShadowVertex;
  static const char* const kShadowFragment;
  // UI shapes (signed-distance rounded boxes and rings) and text textures.
  static const char* const kOverlayVertex;
  static const char* const kOverlayFragment;
};

}  // namespace engine
