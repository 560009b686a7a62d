#include "engine/render/gl/Gl.h"

#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/AntiAliasing.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/MeshLod.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextCache.h"
#include "engine/platform/Window.h"

namespace engine {

struct GlBackend::State {
  explicit State(Log& l) : log(l), meshes(l), text(l) {}
  Log& log;
  GlProgram mesh, sky, shadow, overlay;
  GlMeshCache meshes;
  GlTextCache text;
  GlFramebuffer target;
  GLuint emptyVao = 0;  // core profile draws need a vertex array even without attributes
  int samples = 0;      // multisampling of the frame, chosen for the renderer at the start
  int64_t frame = 0;
  bool drawn = false;

  struct Draw {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    Rgba color;
    float distance;
    float radius;  // of the world box's sphere
  };
  float pixelsPerUnitAtOne = 0;  // screen pixels of one unit one unit in front of the camera
  void DrawSky(const Camera* camera);
  void DrawMeshes(const RenderFrame& f);
  void DrawMesh(const Draw& d);
  void DrawShadows(const RenderFrame& f);
  void DrawOverlay(const DrawList2D& list, Vec2i size);
  void DrawShape(const DrawCommand2D& c);
  void DrawText(const DrawCommand2D& c);
  void DrawTexture(GLuint id, Vec2 center, Vec2 size, Rgba color);
};

std::unique_ptr<GlBackend> GlBackend::Create(std::unique_ptr<Window> window, Log& log, std::string& error) {
  auto s = std::make_unique<State>(log);
  if (!s->mesh.Build(GlShaders::kMeshVertex, GlShaders::kMeshFragment, error) ||
      !s->sky.Build(GlShaders::kSkyVertex, GlShaders::kSkyFragment, error) ||
      !s->shadow.Build(GlShaders::kShadowVertex, GlShaders::kShadowFragment, error) ||
      !s->overlay.Build(GlShaders::kOverlayVertex, GlShaders::kOverlayFragment, error))
    return nullptr;
  glGenVertexArrays(1, &s->emptyVao);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const GLubyte* renderer = glGetString(GL_RENDERER);
  const char* setting = std::getenv(kMsaaSetting);
  const MsaaChoice aa =
      ChooseMsaa(renderer ? reinterpret_cast<const char*>(renderer) : "", setting, int(maxSamples));
  if (aa.settingRejected)
    log.Warning(std::string(kMsaaSetting) + "=\"" + setting + "\" is not off, 2, 4, 8 or auto; choosing automatically");
  log.Info("Anti-aliasing: " + aa.reason);
  s->samples = aa.samples;
  return std::unique_ptr<GlBackend>(new GlBackend(std::move(window), std::move(s)));
}

GlBackend::GlBackend(std::unique_ptr<Window> window, std::unique_ptr<State> state)
    : window_(std::move(window)), state_(std::move(state)) {}

GlBackend::~GlBackend() {
  if (state_ && state_->emptyVao) glDeleteVertexArrays(1, &state_->emptyVao);
}

Vec2i GlBackend::drawableSize() const { return window_->drawableSize(); }

void GlBackend::DrawFrame(const RenderFrame& f) {
  State& s = *state_;
  ++s.frame;
  const Vec2i size = window_->drawableSize();
  s.drawn = s.target.Ensure(size, s.samples);
  if (!s.drawn) return;
  s.target.BindForDrawing();
  glDisable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  s.DrawSky(f.camera);
  if (f.camera && f.renderers) {
    s.DrawMeshes(f);
    s.DrawShadows(f);
  }
  if (f.overlay) s.DrawOverlay(*f.overlay, size);
  s.target.Resolve();
  s.meshes.Collect(s.frame);
  s.text.Collect(s.frame);
}

bool GlBackend::ReadPixels(PixelImage& out) { return state_->drawn && state_->target.Read(out); }

void GlBackend::Present() {
  if (!state_->drawn) return;
  state_->target.BlitToWindow(window_->drawableSize());
  window_->Swap();
}

// --- the scene ---------------------------------------------------------------------------

void GlBackend::State::DrawSky(const Camera* camera) {
  const Rgba top = camera ? camera->skyTop : Rgba(0.45f, 0.74f, 0.96f, 1);
  const Rgba bottom = camera ? camera->skyBottom : Rgba(0.86f, 0.94f, 0.99f, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  sky.Use();
  sky.Set("uTop", Vec3{top.r, top.g, top.b});
  sky.Set("uBottom", Vec3{bottom.r, bottom.g, bottom.b});
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::State::DrawMeshes(const RenderFrame& f) {
  const Camera& cam = *f.camera;
  const Vec3 eye = cam.transform().position();
  std::vector<Draw> opaque, transparent;
  for (Renderer* r : *f.renderers) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->isVisible()) continue;
    const Mesh* mesh = mr->drawnMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const Material* m = mr->sharedMaterial();
    const Rgba color = m ? m->color() : Rgba::White();
    const Bounds b = mr->bounds();
    Draw d{mr, mesh, color, Vec3::Distance(eye, b.center), b.extents.Magnitude()};
    (color.a < 0.999f ? transparent : opaque).push_back(d);
  }
  // Opaque meshes nearest first, so the depth test rejects hidden pixels before they are
  // shaded (most of a frame's cost on a software rasteriser); transparent ones farthest first.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

  const DirectionalLight* light = f.light;
  const Vec3 dir = light ? light->direction().Normalized() : Vec3(-0.3f, -0.8f, 0.5f).Normalized();
  const Rgba lc = light ? light->color : Rgba(1, 0.96f, 0.88f, 1);
  const float li = light ? light->intensity : 0.8f;
  const Rgba sky = light ? light->ambientSky : Rgba(0.50f, 0.56f, 0.68f, 1);
  const Rgba ground = light ? light->ambientGround : Rgba(0.34f, 0.30f, 0.28f, 1);

  const float tanHalf = std::tan(cam.fieldOfView * kDeg2Rad * 0.5f);
  pixelsPerUnitAtOne = tanHalf > 0 ? 0.5f * float(target.size().y) / tanHalf : 0.0f;

  mesh.Use();
  mesh.Set("uViewProjection", cam.viewProjectionMatrix());
  mesh.Set("uCameraPosition", eye);
  mesh.Set("uLightDirection", dir);
  mesh.Set("uLightColor", Vec3{lc.r * li, lc.g * li, lc.b * li});
  mesh.Set("uSky", Vec3{sky.r, sky.g, sky.b});
  mesh.Set("uGround", Vec3{ground.r, ground.g, ground.b});
  mesh.Set("uFogColor", Vec3{cam.skyBottom.r, cam.skyBottom.g, cam.skyBottom.b});
  mesh.Set("uFogRange", Vec2{cam.farClipPlane * 0.35f, cam.farClipPlane});

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Back faces of opaque meshes are hidden anyway; skipping them halves what the rasteriser
  // sets up. The camera looks along +z, the mirror of GL's view space, so a face seen from
  // outside winds clockwise on screen. Transparent meshes keep both sides.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const Draw& d : opaque) DrawMesh(d);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Draw& d : transparent) DrawMesh(d);
  glDepthMask(GL_TRUE);
}

void GlBackend::State::DrawMesh(const Draw& d) {
  const GlMeshCache::Entry& e = meshes.Get(*d.mesh, frame);
  if (e.indexCount == 0) return;
  const Matrix4 model = d.renderer->localToWorldMatrix();
  // Normals go through the inverse transpose, so non-uniform scale keeps them upright.
  const Matrix4 inv = model.Inverse();
  float normal[9];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) normal[c * 3 + r] = inv.at(c, r);
  const Material* m = d.renderer->sharedMaterial();
  const Rgba emission = m ? m->GetColor("_EmissionColor") : Rgba(0, 0, 0, 1);
  mesh.Set("uModel", model);
  mesh.SetMatrix3("uNormalMatrix", normal);
  mesh.Set("uColor", d.color);
  mesh.Set("uEmission", m && m->HasProperty("_EmissionColor") ? Vec3{emission.r, emission.g, emission.b} : Vec3{});
  mesh.Set("uRim", m && m->HasProperty("_Rim") ? m->GetFloat("_Rim") : 0.35f);
  mesh.Set("uGloss", m && m->HasProperty("_Glossiness") ? m->GetFloat("_Glossiness") : 0.2f);
  GLsizei first = 0, count = e.indexCount;
  // A dense mesh small on screen is drawn with a coarser level over the same vertices.
  if (e.lodCount[0] > 0 && d.distance > d.radius) {
    int level = MeshLod::Choose(2.0f * d.radius * pixelsPerUnitAtOne / d.distance);
    while (level > 0 && e.lodCount[level - 1] == 0) --level;  // a level that kept nothing: the next finer
    if (level > 0) first = e.lodFirst[level - 1], count = e.lodCount[level - 1];
  }
  glBindVertexArray(e.vao);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t)));
}

void GlBackend::State::DrawShadows(const RenderFrame& f) {
  if (!f.shadows || f.shadows->empty()) return;
  shadow.Use();
  shadow.Set("uViewProjection", f.camera->viewProjectionMatrix());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glBindVertexArray(emptyVao);
  for (const BlobShadow* b : *f.shadows) {
    const Vec3 p = b->transform().position();
    // Higher objects cast a fainter shadow.
    const float height = std::max(0.0f, p.y - b->groundHeight);
    const float fade = std::clamp(1.0f - height / 6.0f, 0.25f, 1.0f);
    shadow.Set("uCenter", Vec3{p.x, b->groundHeight + 0.01f, p.z});
    shadow.Set("uRadius", b->radius * (1.0f + height * 0.08f));
    shadow.Set("uOpacity", b->opacity * fade);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

// --- the overlay -------------------------------------------------------------------------

void GlBackend::State::DrawOverlay(const DrawList2D& list, Vec2i size) {
  if (list.commands().empty()) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  overlay.Use();
  overlay.Set("uOrtho", Matrix4::Ortho(float(size.x), float(size.y)));
  overlay.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyVao);
  for (const DrawCommand2D& c : list.commands()) {
    if (c.kind == DrawCommand2D::Kind::Shape)
      DrawShape(c);
    else
      DrawText(c);
  }
}

void GlBackend::State::DrawShape(const DrawCommand2D& c) {
  if (c.color.a <= 0 || c.size.x <= 0 || c.size.y <= 0) return;
  const Vec2 half = c.size * 0.5f;
  const float soft = std::max(c.softness, 0.75f);
  overlay.Set("uTextured", 0);
  overlay.Set("uCenter", c.center);
  overlay.Set("uHalf", half);
  overlay.Set("uQuadHalf", half + Vec2{soft, soft});
  overlay.Set("uRadius", std::clamp(c.cornerRadius, 0.0f, std::min(half.x, half.y)));
  overlay.Set("uRing", c.ringWidth);
  overlay.Set("uSoftness", soft);
  overlay.Set("uColor", c.color);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlBackend::State::DrawTexture(GLuint id, Vec2 center, Vec2 size, Rgba color) {
  overlay.Set("uTextured", 1);
  overlay.Set("uCenter", center);
  overlay.Set("uQuadHalf", size * 0.5f);
  overlay.Set("uColor", color);
  glBindTexture(GL_TEXTURE_2D, id);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlBackend::State::DrawText(const DrawCommand2D& c) {
  if (c.color.a <= 0 || c.fontPixels < 1) return;
  const int pixels = std::clamp(int(std::lround(c.fontPixels)), 4, 400);
  const int outline = c.outlineColor.a > 0 ? std::clamp(int(std::lround(c.outlinePixels)), 0, 24) : 0;
  const GlTextCache::Entry* e = text.Get(c.text, pixels, c.bold, outline, frame);
  if (!e) return;
  const Vec2 fill{float(e->fill.width), float(e->fill.height)};
  Vec2 center = c.center;
  if (c.align == TextAlign::Left) center.x = c.center.x - c.size.x * 0.5f + fill.x * 0.5f;
  if (c.align == TextAlign::Right) center.x = c.center.x + c.size.x * 0.5f - fill.x * 0.5f;
  center = {std::round(center.x - fill.x * 0.5f) + fill.x * 0.5f, std::round(center.y - fill.y * 0.5f) + fill.y * 0.5f};
  if (e->outline.id)
    DrawTexture(e->outline.id, center, {float(e->outline.width), float(e->outline.height)},
                Rgba(c.outlineColor.r, c.outlineColor.g, c.outlineColor.b, c.outlineColor.a * c.color.a));
  DrawTexture(e->fill.id, center, fill, c.color);
}

}  // namespace engine
