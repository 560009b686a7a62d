/*
 * Keeps vertex, colour and index buffers for the meshes being drawn and sends again only what
 * changed. Get finds or makes a mesh's entry, has Upload bring it up to date when the version
 * differs, and stamps it with the frame. Upload decides by vertex count and by shared arrays which
 * buffers to touch. Collect, run after a frame's drawing, drops entries by that stamp or when
 * their mesh is gone, and then the coarser levels no entry uses.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>

#include "engine/render/MeshLod.h"

namespace engine {
namespace {
// An entry last used in frame 100 survives Collect(220) and goes at Collect(221).
constexpr int64_t kUnusedFrames = 120;
constexpr int kColorFloats = 4;

// Replaces a buffer's contents, in place when the size is unchanged.
void Send(GLenum target, GLuint buffer, size_t bytes, const void* data, bool resized) {
  glBindBuffer(target, buffer);
  if (resized) glBufferData(target, GLsizeiptr(bytes), data, GL_DYNAMIC_DRAW);
  else glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, e] : entries_) Release(e);
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, int64_t frame) {
  // References into an unordered_map survive later insertions, so the mesh pass may hold pointers
  // to entries while it gets more. They end when Collect erases the entry.
  Entry& e = entries_[mesh.InstanceId()];
  // Lets Collect see that the mesh is gone without touching the mesh itself.
  if (!e.token) e.token = mesh.LivenessToken();
  if (e.version != mesh.version()) Upload(mesh, e);
  e.lastUsed = frame;
  return e;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
  // Stored before the index check, so a bad mesh is reported once per version, not every frame.
  e.version = mesh.version();
  const size_t n = mesh.vertices.size();
  const bool resized = !e.vao || e.vertices != n;
  // Indices are checked against the vertex count only when either changed.
  const bool newIndices = resized || !mesh.indices.SharesWith(e.indices);
  if (newIndices) {
    for (uint32_t i : mesh.indices)
      if (i >= n) {
        log_.Warning("Mesh \"" + mesh.GetName() + "\" has a triangle index past its vertices; it is not drawn");
        // The mesh pass skips entries with a count of zero.
        e.indexCount = 0;
        e.vertices = 0;  // the buffers are resized when it is fixed
        e.indices.clear();
        return;
      }
  }
  if (!e.vao) Create(e);
  // The attribute pointers and the index buffer binding set below are recorded in the bound vertex
  // array, so it has to be bound throughout.
  glBindVertexArray(e.vao);
  UploadShape(mesh, e, resized);
  UploadColors(mesh, e, resized);
  if (newIndices) UploadIndices(mesh, e);
  glBindVertexArray(0);
  e.vertices = n;
}

void GlMeshCache::Create(Entry& e) {
  glGenVertexArrays(1, &e.vao);
  glGenBuffers(1, &e.vbo);
  glGenBuffers(1, &e.cbo);
  glGenBuffers(1, &e.ebo);
  glBindVertexArray(e.vao);
  glEnableVertexAttribArray(0);  // positions and normals: pointed at when the buffer is sized
  glEnableVertexAttribArray(1);
  glBindBuffer(GL_ARRAY_BUFFER, e.cbo);
  glEnableVertexAttribArray(2);
  // Colours start at offset 0 whatever the vertex count, so this pointer is set once; the normals'
  // offset moves with the count.
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kColorFloats * sizeof(float), nullptr);
  // Covers attributes 3 to 9: four matrix columns from 3, three normal columns from 7. Their
  // pointers are set for each batch in GlMeshPass::DrawBatch.
  for (int a = kModelAttribute; a < kNormalMatrixAttribute + 3; ++a) {
    glEnableVertexAttribArray(GLuint(a));
    glVertexAttribDivisor(GLuint(a), 1);
  }
  glBindVertexArray(0);
}

// The positions, then the normals, each sent as the mesh holds it (no copy on the way).
void GlMeshCache::UploadShape(const Mesh& mesh, Entry& e, bool resized) {
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  const size_t n = mesh.vertices.size(), bytes = n * sizeof(Vec3);
  const std::vector<Vec3>& normals = mesh.normals();
  const Vec3* shading = normals.data();
  // Without one normal per vertex, all vertices are shaded as if facing up.
  if (normals.size() != n) {
    up_.assign(n, Vec3::Up());
    shading = up_.data();
  }
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  if (resized) {
    // Reserves both halves without data. For 100 vertices a half is 1200 bytes, so the buffer has
    // 2400 and the normals start at 1200.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(2 * bytes), nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), reinterpret_cast<void*>(bytes));
  }
  if (n == 0) return;
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), mesh.vertices.data());
  glBufferSubData(GL_ARRAY_BUFFER, GLintptr(bytes), GLsizeiptr(bytes), shading);
}

void GlMeshCache::UploadColors(const Mesh& mesh, Entry& e, bool resized) {
  const size_t n = mesh.vertices.size();
  const bool hasColors = mesh.colors.size() == n;
  // Nothing to send if the buffer kept its size and already holds this very array, or the white
  // that stands in when there is not one colour per vertex.
  if (!resized && (hasColors ? mesh.colors.SharesWith(e.colors) : e.defaultColors)) return;
  static_assert(sizeof(Rgba) == kColorFloats * sizeof(float));
  std::vector<Rgba> white;
  if (!hasColors) white.assign(n, Rgba::White());
  Send(GL_ARRAY_BUFFER, e.cbo, n * sizeof(Rgba), hasColors ? mesh.colors.data() : white.data(), resized);
  e.colors = hasColors ? mesh.colors : SharedArray<Rgba>{};
  e.defaultColors = !hasColors;
}

void GlMeshCache::UploadIndices(const Mesh& mesh, Entry& e) {
  // Drops an incomplete last triangle: 14 indices become 12.
  const size_t full = mesh.indices.size() - mesh.indices.size() % 3;
  e.indices = mesh.indices;
  e.indexCount = GLsizei(full);
  const Lods* lods = full / 3 >= MeshLod::kMinTriangles ? LodsFor(mesh) : nullptr;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
  if (!lods) {
    // Clears the counts of an earlier index array, so the mesh pass does not pick levels this
    // buffer no longer holds.
    std::fill(std::begin(e.lodCount), std::end(e.lodCount), 0);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(full * sizeof(uint32_t)), mesh.indices.data(), GL_DYNAMIC_DRAW);
    return;
  }
  joined_.assign(mesh.indices.begin(), mesh.indices.begin() + std::ptrdiff_t(full));
  for (int l = 0; l < MeshLod::kLevels; ++l) {
    // Counted in indices, not bytes. After a full list of 3000, a first level of 900 starts at
    // 3000 and the next at 3900; DrawBatch turns this into a byte offset.
    e.lodFirst[l] = GLsizei(joined_.size());
    e.lodCount[l] = GLsizei(lods->levels[l].size());
    joined_.insert(joined_.end(), lods->levels[l].begin(), lods->levels[l].end());
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(joined_.size() * sizeof(uint32_t)), joined_.data(),
               GL_DYNAMIC_DRAW);
}

// The first mesh to ask has the levels made from its vertices; later ones with the same index
// array get them without simplifying again. The pointer holds only until lods_ next changes, so
// the caller uses it at once.
const GlMeshCache::Lods* GlMeshCache::LodsFor(const Mesh& mesh) {
  for (const Lods& l : lods_)
    if (l.source.SharesWith(mesh.indices)) return &l;
  Lods& l = lods_.emplace_back();
  l.source = mesh.indices;
  for (int i = 0; i < MeshLod::kLevels; ++i) l.levels[i] = MeshLod::Simplify(mesh.vertices, mesh.indices.view(), MeshLod::kCells[i]);
  return &l;
}

void GlMeshCache::Release(Entry& e) {
  // An entry whose indices failed the check before its first upload has no GL objects.
  if (!e.vao) return;
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.cbo);
  glDeleteBuffers(1, &e.ebo);
  e.vao = e.vbo = e.cbo = e.ebo = 0;
  e.colors.clear();
  e.indices.clear();
}

void GlMeshCache::Collect(int64_t frame) {
  bool released = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (!e.token->object || frame - e.lastUsed > kUnusedFrames) {
      Release(e);
      it = entries_.erase(it);
      released = true;
    } else {
      ++it;
    }
  }
  // Comparing the levels with all entries is left for frames that released something; levels
  // dropped through a change of indices wait until then.
  if (!released) return;
  // Levels of index arrays that no copy holds any more go too.
  std::erase_if(lods_, [&](const Lods& l) {
    // Only the entries' shares count here, since each level set also holds its own source array.
    return std::none_of(entries_.begin(), entries_.end(),
                        [&](const auto& kv) { return kv.second.indices.SharesWith(l.source); });
  });
}

}  // namespace engine
