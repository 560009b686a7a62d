#pragma once
// The lit meshes of a frame: opaque ones nearest first, then transparent ones farthest
// first. Opaque meshes that share a mesh copy, a level of detail and a material go to the
// GPU as one instanced draw (a scene of many like objects, 2,000 roe, would otherwise cost a
// draw each, which a software rasteriser pays dearly for); their world and normal matrices
// travel in one buffer of per-instance values, filled once a frame.
#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Matrix4.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlMeshCache.h"

namespace engine {

class GlProgram;
class Material;
class MeshRenderer;

class GlMeshPass {
 public:
  GlMeshPass(GlProgram& program, GlMeshCache& meshes) : program_(program), meshes_(meshes) {}
  ~GlMeshPass();
  GlMeshPass(const GlMeshPass&) = delete;
  GlMeshPass& operator=(const GlMeshPass&) = delete;

  // Draws the frame's visible mesh renderers into the bound target of `targetSize`.
  void Draw(const RenderFrame& f, Vec2i targetSize, int64_t frame);
  // Draw calls of the last frame (instanced batches count once).
  size_t drawCalls() const { return drawCalls_; }

 private:
  struct Item {
    const MeshRenderer* renderer;
    const GlMeshCache::Entry* entry;
    const Material* material;
    Rgba color;
    float distance;
    GLsizei first, count;  // the index range drawn (a level of detail)
    Matrix4 model;
    bool mirrored;  // a negative scale turns the winding over
  };
  struct Batch {
    size_t begin = 0, end = 0;  // in ordered_
  };
  void Gather(const RenderFrame& f, Vec2i targetSize, int64_t frame);
  void Group();
  void FillInstances();
  void SetScene(const RenderFrame& f);
  void DrawBatch(const Batch& b);
  static bool SameBatch(const Item& a, const Item& b);

  GlProgram& program_;
  GlMeshCache& meshes_;
  GLuint instances_ = 0;  // per-instance matrices
  // Kept between frames so that a steady frame allocates nothing.
  std::vector<Item> opaque_, transparent_, ordered_;
  std::vector<uint32_t> batchOf_;
  std::vector<Batch> batches_;
  std::vector<float> instanceData_;
  size_t opaqueBatches_ = 0;
  size_t drawCalls_ = 0;
};

}  // namespace engine
