#pragma once
// GPU copies of meshes, keyed by mesh and refreshed when the mesh's version changes.
// Copies of meshes that are gone or unused for a while are released.
//
// Positions and normals live in one buffer (all positions, then all normals), colours and
// indices in buffers of their own: a mesh that dents (the common change) re-sends only its
// positions and normals, in place, straight from its arrays.
// Dense meshes also get coarser levels (MeshLod) over the same vertices, stored after the
// full index list in the same buffer; they are made once per index array and shared by every
// mesh that shares it (every fish of one asset).
// Each copy holds a share of the colours and indices it sent, so a mesh that changes them
// gets arrays of its own (copy on write) and the copy knows, without comparing, whether
// they are still the ones on the GPU.
#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLod.h"

namespace engine {

class GlMeshCache {
 public:
  struct Entry {
    std::shared_ptr<Liveness> token;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, cbo = 0, ebo = 0;  // positions and normals, colours, indices
    GLsizei indexCount = 0;  // 0: nothing to draw (empty or bad mesh)
    // Where each coarser level starts in the index buffer, and its index count (0: none).
    GLsizei lodFirst[MeshLod::kLevels] = {}, lodCount[MeshLod::kLevels] = {};
    int64_t lastUsed = 0;
    // What the buffers hold: vertex count, and the arrays last sent.
    size_t vertices = 0;
    bool defaultColors = false;
    SharedArray<Rgba> colors;
    SharedArray<uint32_t> indices;
  };

  // Per-instance attributes every copy's vertex array reads (one step per instance): the
  // world matrix in four columns, then the normal matrix in three. Whoever draws points them
  // at its instance buffer.
  static constexpr int kModelAttribute = 3;
  static constexpr int kNormalMatrixAttribute = 7;

  explicit GlMeshCache(Log& log) : log_(log) {}
  ~GlMeshCache();
  // The GPU copy of `mesh`, uploaded first if it changed.
  const Entry& Get(const Mesh& mesh, int64_t frame);
  // Releases copies of meshes that are gone or were not drawn for many frames.
  void Collect(int64_t frame);

 private:
  void Upload(const Mesh& mesh, Entry& e);
  void Create(Entry& e);
  void UploadShape(const Mesh& mesh, Entry& e, bool resized);
  void UploadColors(const Mesh& mesh, Entry& e, bool resized);
  void UploadIndices(const Mesh& mesh, Entry& e);
  // The coarser levels made from a mesh's vertices for one index array.
  struct Lods {
    SharedArray<uint32_t> source;
    std::vector<uint32_t> levels[MeshLod::kLevels];
  };
  const Lods* LodsFor(const Mesh& mesh);
  static void Release(Entry& e);
  Log& log_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<Lods> lods_;
  std::vector<uint32_t> joined_;  // full and coarser index lists, as sent
  std::vector<Vec3> up_;  // the normals of a mesh that has none, kept between uploads
};

}  // namespace engine
