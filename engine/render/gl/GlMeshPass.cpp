#include "engine/render/gl/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLod.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

namespace {
// Per instance: the world matrix (16 floats, by columns), then the normal matrix (9).
constexpr size_t kInstanceFloats = 25;
constexpr GLsizei kInstanceStride = GLsizei(kInstanceFloats * sizeof(float));

float Determinant3(const Matrix4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}
}  // namespace

GlMeshPass::~GlMeshPass() {
  if (instances_) glDeleteBuffers(1, &instances_);
}

void GlMeshPass::Draw(const RenderFrame& f, Vec2i targetSize, int64_t frame) {
  drawCalls_ = 0;
  Gather(f, targetSize, frame);
  if (opaque_.empty() && transparent_.empty()) return;
  Group();
  FillInstances();
  SetScene(f);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Back faces of opaque meshes are hidden anyway; skipping them halves what the rasteriser
  // sets up. The camera looks along +z, the mirror of GL's view space, so a face seen from
  // outside winds clockwise on screen (counter-clockwise under a mirroring transform).
  // Transparent meshes keep both sides.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (size_t b = 0; b < opaqueBatches_; ++b) DrawBatch(batches_[b]);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (size_t b = opaqueBatches_; b < batches_.size(); ++b) DrawBatch(batches_[b]);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

void GlMeshPass::Gather(const RenderFrame& f, Vec2i targetSize, int64_t frame) {
  opaque_.clear();
  transparent_.clear();
  const Camera& cam = *f.camera;
  const Vec3 eye = cam.transform().position();
  const float tanHalf = std::tan(cam.fieldOfView * kDeg2Rad * 0.5f);
  // Screen pixels spanned by one unit at a distance of one unit.
  const float pixelsPerUnit = tanHalf > 0 ? 0.5f * float(targetSize.y) / tanHalf : 0.0f;
  for (Renderer* r : *f.renderers) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->isVisible()) continue;
    const Mesh* mesh = mr->drawnMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const GlMeshCache::Entry& e = meshes_.Get(*mesh, frame);
    if (e.indexCount == 0) continue;
    const Material* m = mr->sharedMaterial();
    const Bounds b = mr->bounds();
    Item item{mr, &e, m, m ? m->color() : Rgba::White(), Vec3::Distance(eye, b.center), 0, e.indexCount,
              mr->localToWorldMatrix(), false};
    item.mirrored = Determinant3(item.model) < 0;
    // A dense mesh small on screen is drawn with a coarser level over the same vertices.
    const float radius = b.extents.Magnitude();
    if (e.lodCount[0] > 0 && item.distance > radius) {
      int level = MeshLod::Choose(2.0f * radius * pixelsPerUnit / item.distance);
      while (level > 0 && e.lodCount[level - 1] == 0) --level;  // a level that kept nothing: the next finer
      if (level > 0) item.first = e.lodFirst[level - 1], item.count = e.lodCount[level - 1];
    }
    (item.color.a < 0.999f ? transparent_ : opaque_).push_back(item);
  }
  // Opaque meshes nearest first, so the depth test rejects hidden pixels before they are
  // shaded (most of a frame's cost on a software rasteriser); transparent ones farthest first.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

bool GlMeshPass::SameBatch(const Item& a, const Item& b) {
  return a.entry == b.entry && a.first == b.first && a.count == b.count && a.material == b.material &&
         a.mirrored == b.mirrored &&
         std::memcmp(&a.color, &b.color, sizeof(Rgba)) == 0;
}

// Opaque items join the batch of the first like item (batches keep the order of their
// nearest member, and the items of a batch stay nearest first); transparent items are a
// batch each, in their order.
void GlMeshPass::Group() {
  batches_.clear();
  batchOf_.resize(opaque_.size());
  // Until the offsets are known a batch's `begin` is its first member in opaque_ and its
  // `end` counts its members.
  std::vector<Batch>& counts = batches_;
  for (size_t i = 0; i < opaque_.size(); ++i) {
    size_t b = 0;
    if (i > 0 && SameBatch(opaque_[i - 1], opaque_[i])) {
      b = batchOf_[i - 1];  // like items tend to come together
    } else {
      while (b < counts.size() && !SameBatch(opaque_[counts[b].begin], opaque_[i])) ++b;
      if (b == counts.size()) counts.push_back({i, 0});
    }
    batchOf_[i] = uint32_t(b);
    ++counts[b].end;
  }
  // Offsets of the batches in ordered_, then the items in place.
  size_t offset = 0;
  for (Batch& b : counts) {
    const size_t n = b.end;
    b.begin = offset;
    b.end = offset;
    offset += n;
  }
  ordered_.resize(opaque_.size() + transparent_.size());
  for (size_t i = 0; i < opaque_.size(); ++i) ordered_[batches_[batchOf_[i]].end++] = opaque_[i];
  opaqueBatches_ = batches_.size();
  for (size_t i = 0; i < transparent_.size(); ++i) {
    ordered_[offset + i] = transparent_[i];
    batches_.push_back({offset + i, offset + i + 1});
  }
}

void GlMeshPass::FillInstances() {
  instanceData_.resize(ordered_.size() * kInstanceFloats);
  float* out = instanceData_.data();
  for (const Item& item : ordered_) {
    const Matrix4& model = item.model;
    // Normals go through the inverse transpose, so non-uniform scale keeps them upright.
    const Matrix4 inv = model.Inverse();
    std::memcpy(out, model.m, sizeof model.m);
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) out[16 + c * 3 + r] = inv.at(c, r);
    out += kInstanceFloats;
  }
  if (!instances_) glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(),
               GL_STREAM_DRAW);
}

void GlMeshPass::SetScene(const RenderFrame& f) {
  const Camera& cam = *f.camera;
  const DirectionalLight* light = f.light;
  const Vec3 dir = light ? light->direction().Normalized() : Vec3(-0.3f, -0.8f, 0.5f).Normalized();
  const Rgba lc = light ? light->color : Rgba(1, 0.96f, 0.88f, 1);
  const float li = light ? light->intensity : 0.8f;
  const Rgba sky = light ? light->ambientSky : Rgba(0.50f, 0.56f, 0.68f, 1);
  const Rgba ground = light ? light->ambientGround : Rgba(0.34f, 0.30f, 0.28f, 1);
  program_.Use();
  program_.Set("uViewProjection", cam.viewProjectionMatrix());
  program_.Set("uCameraPosition", cam.transform().position());
  program_.Set("uLightDirection", dir);
  program_.Set("uLightColor", Vec3{lc.r * li, lc.g * li, lc.b * li});
  program_.Set("uSky", Vec3{sky.r, sky.g, sky.b});
  program_.Set("uGround", Vec3{ground.r, ground.g, ground.b});
  program_.Set("uFogColor", Vec3{cam.skyBottom.r, cam.skyBottom.g, cam.skyBottom.b});
  program_.Set("uFogRange", Vec2{cam.farClipPlane * 0.35f, cam.farClipPlane});
}

void GlMeshPass::DrawBatch(const Batch& b) {
  const Item& item = ordered_[b.begin];
  const Material* m = item.material;
  const Rgba emission = m ? m->GetColor("_EmissionColor") : Rgba(0, 0, 0, 1);
  program_.Set("uColor", item.color);
  program_.Set("uEmission", m && m->HasProperty("_EmissionColor") ? Vec3{emission.r, emission.g, emission.b} : Vec3{});
  program_.Set("uRim", m && m->HasProperty("_Rim") ? m->GetFloat("_Rim") : 0.35f);
  program_.Set("uGloss", m && m->HasProperty("_Glossiness") ? m->GetFloat("_Glossiness") : 0.2f);
  glFrontFace(item.mirrored ? GL_CCW : GL_CW);
  glBindVertexArray(item.entry->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const size_t base = b.begin * kInstanceFloats * sizeof(float);
  for (int column = 0; column < 4; ++column)
    glVertexAttribPointer(GLuint(GlMeshCache::kModelAttribute + column), 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + size_t(column) * 4 * sizeof(float)));
  for (int column = 0; column < 3; ++column)
    glVertexAttribPointer(GLuint(GlMeshCache::kNormalMatrixAttribute + column), 3, GL_FLOAT, GL_FALSE,
                          kInstanceStride,
                          reinterpret_cast<const void*>(base + (16 + size_t(column) * 3) * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, item.count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(size_t(item.first) * sizeof(uint32_t)), GLsizei(b.end - b.begin));
  ++drawCalls_;
}

}  // namespace engine
