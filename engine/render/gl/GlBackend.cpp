/*
 * Draws a frame into an offscreen image and then shows it in the window. DrawFrame sizes the
 * image, fills it with sky, meshes and shadows, and puts the UI either into the image or, when the
 * scene is drawn at another size, into the window after the scaled copy. The uiOnWindow flag
 * records that choice, and ReadPixels and Present follow it to find the finished picture. GL state
 * carries over from step to step, so each one sets what it needs and puts back the depth mask. The
 * calls go DrawFrame, then ReadPixels if wanted, then Present.
 */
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
#include "engine/render/SceneResolution.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlReadback.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextCache.h"
#include "engine/platform/DisplayBudget.h"
#include "engine/platform/Window.h"

namespace engine {

struct GlBackend::State {
  explicit State(Log& l) : log(l), meshes(l), text(l) {}
  Log& log;
  GlProgram mesh, sky, shadow, overlay;
  GlMeshCache meshes;
  GlTextCache text;
  GlFramebuffer target;
  SceneResolution resolution;
  bool uiOnWindow = false;  // the last frame's UI went straight into the window
  GLuint emptyVao = 0;  // core profile draws need a vertex array even without attributes
  int samples = 0;      // multisampling of the frame, chosen for the renderer at the start
  // Counts DrawFrame calls, drawn or not; both caches get it as the time of use.
  int64_t frame = 0;
  // False until a frame has had a target; ReadPixels and Present do nothing while it is false.
  bool drawn = false;

  // Built from mesh and meshes, so it has to stay declared below them: members are initialised in
  // declaration order and destroyed in reverse.
  GlMeshPass meshPass{mesh, meshes};
  void DrawSky(const Camera* camera);
  void DrawShadows(const RenderFrame& f);
  void DrawOverlay(const DrawList2D& list, Vec2i size);
  void DrawShape(const DrawCommand2D& c);
  void DrawText(const DrawCommand2D& c);
  void DrawTexture(GLuint id, Vec2 center, Vec2 size, Rgba color);
};

// The window's GL context must already be current, since programs are built and limits queried
// here. The window is handed over only in the last line; on a failed build the state goes first,
// while the window still exists.
std::unique_ptr<GlBackend> GlBackend::Create(std::unique_ptr<Window> window, Log& log, std::string& error) {
  auto s = std::make_unique<State>(log);
  if (!s->mesh.Build(GlShaders::kMeshVertex, GlShaders::kMeshFragment, error) ||
      !s->sky.Build(GlShaders::kSkyVertex, GlShaders::kSkyFragment, error) ||
      !s->shadow.Build(GlShaders::kShadowVertex, GlShaders::kShadowFragment, error) ||
      !s->overlay.Build(GlShaders::kOverlayVertex, GlShaders::kOverlayFragment, error))
    return nullptr;
  // Made after the programs because State does not delete it: only ~GlBackend does, and the early
  // return above never gets that far.
  glGenVertexArrays(1, &s->emptyVao);
  const DisplayBudget budget = PlatformDisplayBudget();
  s->resolution = SceneResolution({budget.maxScenePixels, budget.maxScenePixelRatio, budget.dynamicScene});
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const GLubyte* renderer = glGetString(GL_RENDERER);
  const char* setting = std::getenv(kMsaaSetting);
  // glGetString may give null, which becomes an empty name here.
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

// This body runs before the members are destroyed, so the context is still there for the delete.
GlBackend::~GlBackend() {
  if (state_ && state_->emptyVao) glDeleteVertexArrays(1, &state_->emptyVao);
}

Vec2i GlBackend::drawableSize() const { return window_->drawableSize(); }

// The size of the image last set up, not of the window. An empty window leaves it as it was, since
// Ensure returns before storing such a size.
Vec2i GlBackend::sceneSize() const { return state_->target.size(); }

void GlBackend::DrawFrame(const RenderFrame& f) {
  State& s = *state_;
  ++s.frame;
  const Vec2i size = window_->drawableSize();
  s.resolution.ObserveFrame(f.frameSeconds);
  const Vec2i scene = s.resolution.SceneSize(size, PlatformPixelRatio());
  // Equal sizes let the UI share the image. With a 1600x900 window and an 800x450 scene this is
  // true, and the UI is drawn at 1600x900 after the copy.
  s.uiOnWindow = scene != size;
  // Ensure refuses an empty size, so a window without area skips the whole frame, cache collection
  // included.
  s.drawn = s.target.Ensure(scene, s.samples);
  if (!s.drawn) return;
  s.target.BindForDrawing();
  glDisable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  // The clear obeys the depth mask. It reaches the depth buffer only because the mesh and shadow
  // passes set the mask back to GL_TRUE when they finish.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  s.DrawSky(f.camera);
  // Both the mesh pass and DrawShadows dereference the camera, so without one only the sky and the
  // UI are drawn.
  if (f.camera && f.renderers) {
    s.meshPass.Draw(f, s.target.size(), s.frame);
    s.DrawShadows(f);
  }
  // Has to come before Resolve, or the UI would be missing from the plain image that is shown and
  // read.
  if (f.overlay && !s.uiOnWindow) s.DrawOverlay(*f.overlay, size);
  s.target.Resolve();
  if (s.uiOnWindow) {
    s.target.BlitToWindow(size);
    // The viewport still has the scene's size from BindForDrawing; without this the UI would fill
    // only part of a larger window.
    glViewport(0, 0, size.x, size.y);
    if (f.overlay) s.DrawOverlay(*f.overlay, size);
  }
  // Collected after drawing: what this frame used carries its number and cannot count as stale,
  // and the mesh pass is done with its pointers to entries.
  s.meshes.Collect(s.frame);
  s.text.Collect(s.frame);
}

// Reads wherever the finished picture is. When that is the window's back buffer, the call must
// come before Present, as a swap leaves that buffer undefined.
bool GlBackend::ReadPixels(PixelImage& out) {
  if (!state_->drawn) return false;
  if (state_->uiOnWindow) return ReadFramebufferPixels(0, window_->drawableSize(), out);
  return state_->target.Read(out);
}

void GlBackend::Present() {
  if (!state_->drawn) return;
  // With the UI on the window DrawFrame has already copied the scene there; a second copy would
  // wipe out the UI.
  if (!state_->uiOnWindow) state_->target.BlitToWindow(window_->drawableSize());
  window_->Swap();
}

// --- the scene ---------------------------------------------------------------------------

void GlBackend::State::DrawSky(const Camera* camera) {
  const Rgba top = camera ? camera->skyTop : Rgba(0.45f, 0.74f, 0.96f, 1);
  const Rgba bottom = camera ? camera->skyBottom : Rgba(0.86f, 0.94f, 0.99f, 1);
  // With the depth test off nothing is written to depth either, so the cleared depth stays and
  // every mesh can draw over the sky.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  sky.Use();
  sky.Set("uTop", Vec3{top.r, top.g, top.b});
  sky.Set("uBottom", Vec3{bottom.r, bottom.g, bottom.b});
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::State::DrawShadows(const RenderFrame& f) {
  if (!f.shadows || f.shadows->empty()) return;
  shadow.Use();
  shadow.Set("uViewProjection", f.camera->viewProjectionMatrix());
  glEnable(GL_DEPTH_TEST);
  // Shadows are tested against the meshes' depth but leave none of their own, so overlapping blobs
  // blend instead of cutting each other off.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the blob towards the viewer in depth. Together with the 0.01 lift below,
  // this keeps it from flickering against the ground it lies on.
  glPolygonOffset(-1.0f, -4.0f);
  glBindVertexArray(emptyVao);
  for (const BlobShadow* b : *f.shadows) {
    const Vec3 p = b->transform().position();
    // Higher objects cast a fainter shadow.
    const float height = std::max(0.0f, p.y - b->groundHeight);
    // At height 3 the fade is 0.5 and the radius grows by a factor of 1.24; from height 4.5
    // upwards the fade stays at 0.25.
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
  // Alpha is blended with its own factors so that an opaque image stays opaque: a source alpha of
  // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  overlay.Use();
  overlay.Set("uOrtho", Matrix4::Ortho(float(size.x), float(size.y)));
  overlay.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyVao);
  // Without a depth test the list order is the stacking order: later commands cover earlier ones.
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
  // The quad reaches past the shape by the soft edge on each side, so the edge is not cut off. A
  // 100x40 shape with softness 0 has halves 50x20, soft 0.75 and quad halves 50.75x20.75.
  overlay.Set("uQuadHalf", half + Vec2{soft, soft});
  // A radius above half the shorter side is cut to it: 30 on a 100x40 shape becomes 20, which
  // makes a pill.
  overlay.Set("uRadius", std::clamp(c.cornerRadius, 0.0f, std::min(half.x, half.y)));
  overlay.Set("uRing", c.ringWidth);
  overlay.Set("uSoftness", soft);
  overlay.Set("uColor", c.color);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlBackend::State::DrawTexture(GLuint id, Vec2 center, Vec2 size, Rgba color) {
  // Uniforms keep their values between draws, so shapes and textures must both set this switch.
  overlay.Set("uTextured", 1);
  overlay.Set("uCenter", center);
  overlay.Set("uQuadHalf", size * 0.5f);
  overlay.Set("uColor", color);
  glBindTexture(GL_TEXTURE_2D, id);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlBackend::State::DrawText(const DrawCommand2D& c) {
  if (c.color.a <= 0 || c.fontPixels < 1) return;
  // The rounded size is part of the request to the text cache, so 15.6 and 16.2 both ask for 16;
  // sizes from 1 up to 4 are drawn at 4.
  const int pixels = std::clamp(int(std::lround(c.fontPixels)), 4, 400);
  const int outline = c.outlineColor.a > 0 ? std::clamp(int(std::lround(c.outlinePixels)), 0, 24) : 0;
  const GlTextCache::Entry* e = text.Get(c.text, pixels, c.bold, outline, frame);
  if (!e) return;
  const Vec2 fill{float(e->fill.width), float(e->fill.height)};
  Vec2 center = c.center;
  // The command's centre is that of its box. In a box 200 wide centred at 300, left-aligned text
  // 80 wide gets its centre at 300 - 100 + 40 = 240.
  if (c.align == TextAlign::Left) center.x = c.center.x - c.size.x * 0.5f + fill.x * 0.5f;
  if (c.align == TextAlign::Right) center.x = c.center.x + c.size.x * 0.5f - fill.x * 0.5f;
  // Puts the text's top left corner on a whole pixel, so texels meet pixels one to one. For a
  // width of 81 centred at 100 the edge 59.5 rounds to 60 and the centre becomes 100.5.
  center = {std::round(center.x - fill.x * 0.5f) + fill.x * 0.5f, std::round(center.y - fill.y * 0.5f) + fill.y * 0.5f};
  // The outline goes first so that the fill covers its middle. Its alpha is multiplied by the
  // text's, so both fade together.
  if (e->outline.id)
    DrawTexture(e->outline.id, center, {float(e->outline.width), float(e->outline.height)},
                Rgba(c.outlineColor.r, c.outlineColor.g, c.outlineColor.b, c.outlineColor.a * c.color.a));
  DrawTexture(e->fill.id, center, fill, c.color);
}

}  // namespace engine
