#pragma once
// GPU copies of meshes, keyed by mesh and refreshed when the mesh's version changes.
// Copies of meshes that are gone or unused for a while are released.
#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace engine {

class GlMeshCache {
 public:
  struct Entry {
    std::shared_ptr<Liveness> token;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;  // 0: nothing to draw (empty or bad mesh)
    int64_t lastUsed = 0;
  };

  explicit GlMeshCache(Log& log) : log_(log) {}
  ~GlMeshCache();
  // The GPU copy of `mesh`, uploaded first if it changed.
  const Entry& Get(const Mesh& mesh, int64_t frame);
  // Releases copies of meshes that are gone or were not drawn for many frames.
  void Collect(int64_t frame);

 private:
  void Upload(const Mesh& mesh, Entry& e);
  static void Release(Entry& e);
  Log& log_;
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
