#include "engine/render/gl/GlMeshCache.h"

#include <vector>

namespace engine {
namespace {
constexpr int64_t kUnusedFrames = 120;
constexpr int kFloatsPerVertex = 10;  // position, normal, colour
}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, e] : entries_) Release(e);
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, int64_t frame) {
  Entry& e = entries_[mesh.InstanceId()];
  if (!e.token) e.token = mesh.LivenessToken();
  if (e.version != mesh.version()) Upload(mesh, e);
  e.lastUsed = frame;
  return e;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
  e.version = mesh.version();
  e.indexCount = 0;
  const size_t n = mesh.vertices.size();
  for (uint32_t i : mesh.indices)
    if (i >= n) {
      log_.Warning("Mesh \"" + mesh.GetName() + "\" has a triangle index past its vertices; it is not drawn");
      return;
    }
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ebo);
  }
  std::vector<float> data(n * kFloatsPerVertex);
  const bool hasNormals = mesh.normals.size() == n;
  const bool hasColors = mesh.colors.size() == n;
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * kFloatsPerVertex];
    const Vec3 p = mesh.vertices[i];
    const Vec3 nn = hasNormals ? mesh.normals[i] : Vec3::Up();
    const Rgba c = hasColors ? mesh.colors[i] : Rgba::White();
    d[0] = p.x, d[1] = p.y, d[2] = p.z, d[3] = nn.x, d[4] = nn.y, d[5] = nn.z;
    d[6] = c.r, d[7] = c.g, d[8] = c.b, d[9] = c.a;
  }
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_DYNAMIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  e.indexCount = GLsizei(mesh.indices.size() - mesh.indices.size() % 3);
}

void GlMeshCache::Release(Entry& e) {
  if (!e.vao) return;
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.ebo);
  e.vao = e.vbo = e.ebo = 0;
}

void GlMeshCache::Collect(int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (!e.token->object || frame - e.lastUsed > kUnusedFrames) {
      Release(e);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
