// Renders a small scene through the GL backend in a real window and checks the pixels of
// the PNG it writes. Needs a display: without one it reruns itself under xvfb-run, and
// skips when that is not installed either.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

struct Png {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Pixel at screen coordinates (y upwards).
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4]; }
};

Png Load(const std::string& file) {
  Png p;
  int channels = 0;
  if (uint8_t* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4)) {
    p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
    stbi_image_free(data);
  }
  return p;
}

int CountWhite(const Png& png, Vec2 centre, Vec2 size) {
  int n = 0;
  for (int y = int(centre.y - size.y / 2); y < int(centre.y + size.y / 2); ++y)
    for (int x = int(centre.x - size.x / 2); x < int(centre.x + size.x / 2); ++x) {
      const uint8_t* p = png.At(x, y);
      if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++n;
    }
  return n;
}

bool HasXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// A window with the GL backend and a camera looking at the origin from 8 units away. Without
// a display, the test reruns itself under xvfb-run instead and `render` stays null.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) {
      if (!HasXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
      const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
      const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
      const std::string cmd =
          "xvfb-run -a -s '-screen 0 540x960x24' '" + self + "' --gtest_filter=Screenshot." + test + " > /dev/null";
      EXPECT_EQ(std::system(cmd.c_str()), 0) << "the screenshot test failed under xvfb-run";
      return;
    }
    std::string error;
    auto window = Window::Open(WindowOptions{}, error);
    if (!window) GTEST_SKIP() << error;
    auto backend = GlBackend::Create(std::move(window), e.log(), error);
    ASSERT_TRUE(backend) << error;
    render = &RenderSystem::Install(e, std::move(backend));
    auto& camObject = e.CreateObject("Main Camera");
    camObject.SetTag(Camera::kMainCameraTag);
    camObject.transform().SetPosition({0, 0, -8});
    cam = camObject.AddComponent<Camera>();
  }

  Engine e{engine::EngineConfig::Quiet()};
  RenderSystem* render = nullptr;
  Camera* cam = nullptr;
};

template <class T>
T* Element(Engine& e, Transform& canvas, Vec2 at, Vec2 size) {
  auto& o = e.CreateObject("element", nullptr, &canvas);
  o.transform().SetPosition({at.x, at.y, 0});
  T* t = o.AddComponent<T>();
  t->size = size;
  return t;
}

TEST_F(Screenshot, LitMeshLabelImageSliderAndJoystickAreDrawn) {
  if (!render) return;
  const Vec2i screen = render->backend().drawableSize();
  ASSERT_EQ(screen, (Vec2i{540, 960}));
  e.CreateObject("Sun").AddComponent<DirectionalLight>()->transform().SetEulerAngles({40, 30, 0});
  auto& ball = e.CreateObject("ball");
  ball.AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Sphere(1.2f, 24, 32));
  ball.AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit({0.9f, 0.15f, 0.1f, 1}));

  Transform& canvas = e.CreateObject("canvas").AddComponent<Canvas>()->transform();
  auto* label = Element<Text>(e, canvas, {270, 820}, {800, 160});
  label->SetText("HELLO");
  label->fontSize = 110;
  auto* image = Element<Image>(e, canvas, {100, 150}, {120, 120});
  image->shape = Image::Shape::Rectangle;
  image->SetAlpha(0.5f);
  Element<Slider>(e, canvas, {270, 300}, {400, 50})->SetValue(0.5f);
  Element<Joystick>(e, canvas, {420, 150}, {240, 240});

  const std::string file = std::string(RR_BINARY_DIR) + "/render_screenshot.png";
  render->RequestScreenshot(file);
  e.RunFrame(1 / 30.f);
  ASSERT_TRUE(render->lastScreenshotWritten());
  const Png png = Load(file);
  ASSERT_EQ(png.width, 540);
  ASSERT_EQ(png.height, 960);

  // The label: white glyphs where it is, none in an empty stretch of sky of the same size.
  EXPECT_GT(CountWhite(png, {270, 820}, {400, 80}), 300);
  EXPECT_EQ(CountWhite(png, {270, 620}, {400, 80}), 0);

  // The ball: red, lit more on the side facing the sun than on the other.
  const Vec3 c = cam->WorldToScreenPoint({0, 0, 0});
  const uint8_t* mid = png.At(int(c.x), int(c.y));
  EXPECT_GT(mid[0], 120);
  EXPECT_GT(mid[0], mid[1] + 60);
  // The sun shines right, down and away from the camera: the upper left faces it.
  const Vec3 litSide = cam->WorldToScreenPoint(Vec3{-0.5f, 0.6f, -0.7f});
  const Vec3 darkSide = cam->WorldToScreenPoint(Vec3{0.7f, -0.7f, -0.2f});
  EXPECT_GT(int(png.At(int(litSide.x), int(litSide.y))[0]) - int(png.At(int(darkSide.x), int(darkSide.y))[0]), 25);

  // The half-transparent white image: halfway between white and the sky beside it.
  const uint8_t* blended = png.At(100, 150);
  const uint8_t* sky = png.At(20, 150);
  for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(blended[ch], (255 + sky[ch]) / 2.0, 6.0) << "channel " << ch;
}

// A mesh drawn once and then changed: new colours, moved vertices, a bad index and its
// repair must each show on the next frame, though the GPU copy re-sends only what changed.
TEST_F(Screenshot, ChangesToADrawnMeshShowOnTheNextFrame) {
  if (!render) return;
  std::shared_ptr<Mesh> mesh = Primitives::Sphere(1.0f, 16, 24, Rgba{0.9f, 0.1f, 0.1f});
  auto& ball = e.CreateObject("ball");
  ball.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  ball.AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Rgba::White()));

  const std::string file = std::string(RR_BINARY_DIR) + "/render_mesh_changes.png";
  auto frame = [&] {
    render->RequestScreenshot(file);
    e.RunFrame(1 / 30.f);
    EXPECT_TRUE(render->lastScreenshotWritten());
    return Load(file);
  };
  const Vec3 at = cam->WorldToScreenPoint({0, 0, 0}), right = cam->WorldToScreenPoint({1.5f, 0, 0});
  auto red = [](const uint8_t* p) { return p[0] > 100 && p[0] > p[1] + 50 && p[0] > p[2] + 50; };
  auto green = [](const uint8_t* p) { return p[1] > 100 && p[1] > p[0] + 50 && p[1] > p[2] + 50; };

  Png png = frame();
  EXPECT_TRUE(red(png.At(int(at.x), int(at.y))));

  mesh->colors.assign(mesh->vertices.size(), Rgba{0.1f, 0.9f, 0.1f});
  mesh->MarkChanged();
  png = frame();
  EXPECT_TRUE(green(png.At(int(at.x), int(at.y))));

  for (Vec3& v : mesh->vertices) v.x += 1.5f;
  mesh->MarkChanged();
  mesh->RecalculateBounds();
  png = frame();
  EXPECT_FALSE(green(png.At(int(at.x), int(at.y))));
  EXPECT_TRUE(green(png.At(int(right.x), int(right.y))));

  std::vector<uint32_t> indices = mesh->indices.view();
  const uint32_t kept = indices[0];
  indices[0] = static_cast<uint32_t>(mesh->vertices.size());
  mesh->indices = indices;
  mesh->MarkChanged();
  png = frame();
  EXPECT_FALSE(green(png.At(int(right.x), int(right.y))));

  indices[0] = kept;
  mesh->indices = indices;
  mesh->MarkChanged();
  png = frame();
  EXPECT_TRUE(green(png.At(int(right.x), int(right.y))));
}

// Like meshes go to the GPU together and small ones with fewer triangles: each must still
// stand where its own transform puts it, in its own material, and a small mesh's moved
// vertices must show although it is drawn with a coarser level.
TEST_F(Screenshot, LikeMeshesStandApartAndSmallOnesFollowTheirVertices) {
  if (!render) return;
  std::shared_ptr<Mesh> shared = Primitives::Sphere(0.5f, 16, 24);
  std::shared_ptr<Material> red = Material::Lit({0.9f, 0.1f, 0.1f, 1});
  const Vec3 spots[] = {{-1.5f, 2, 0}, {0, 2, 0}, {1.5f, 2, 0}, {-1.5f, -1, 0}, {1.5f, -1, 0}};
  for (const Vec3& p : spots) {
    auto& o = e.CreateObject("red ball");
    o.transform().SetPosition(p);
    o.AddComponent<MeshFilter>()->SetSharedMesh(shared);
    o.AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  }
  // Mirrored by a negative scale: its faces wind the other way round on screen.
  auto& mirrored = e.CreateObject("mirrored ball");
  mirrored.transform().SetPosition({0, 0.5f, 0});
  mirrored.transform().SetLocalScale({-1, 1, 1});
  mirrored.AddComponent<MeshFilter>()->SetSharedMesh(shared);
  mirrored.AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  auto& blue = e.CreateObject("blue ball");
  blue.transform().SetPosition({0, -1, 0});
  blue.AddComponent<MeshFilter>()->SetSharedMesh(shared);
  blue.AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit({0.1f, 0.1f, 0.9f, 1}));
  // Far off and a few pixels wide: drawn with the coarsest level.
  auto& far = e.CreateObject("far ball");
  far.transform().SetPosition({-6, -20, 60});
  auto* farFilter = far.AddComponent<MeshFilter>();
  farFilter->SetSharedMesh(Primitives::Sphere(0.5f, 16, 24, Rgba{0.1f, 0.9f, 0.1f}));
  far.AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Rgba::White()));

  const std::string file = std::string(RR_BINARY_DIR) + "/render_like_meshes.png";
  auto frame = [&] {
    render->RequestScreenshot(file);
    e.RunFrame(1 / 30.f);
    EXPECT_TRUE(render->lastScreenshotWritten());
    return Load(file);
  };
  auto at = [&](const Png& png, Vec3 world) {
    const Vec3 s = cam->WorldToScreenPoint(world);
    return png.At(int(s.x), int(s.y));
  };
  auto isRed = [](const uint8_t* p) { return p[0] > 100 && p[0] > p[1] + 50 && p[0] > p[2] + 50; };
  auto isBlue = [](const uint8_t* p) { return p[2] > 100 && p[2] > p[0] + 50 && p[2] > p[1] + 50; };
  auto isGreen = [](const uint8_t* p) { return p[1] > 100 && p[1] > p[0] + 50 && p[1] > p[2] + 50; };

  Png png = frame();
  for (const Vec3& p : spots) EXPECT_TRUE(isRed(at(png, p))) << p.x << ", " << p.y;
  EXPECT_TRUE(isBlue(at(png, {0, -1, 0})));
  const uint8_t* seen = at(png, {0, 0.5f, 0});
  const std::vector<uint8_t> mirror(seen, seen + 3);
  EXPECT_FALSE(isRed(at(png, {-0.75f, 2, 0}))) << "sky between two balls";
  EXPECT_TRUE(isGreen(at(png, {-6, -20, 60})));

  // Unmirrored, the ball looks the same where it stands: the mirrored one showed its
  // outside, not its inside shaded from behind.
  mirrored.transform().SetLocalScale({1, 1, 1});
  Mesh* own = farFilter->mesh();
  for (Vec3& v : own->vertices) v.x += 3.0f;
  own->MarkChanged();
  own->RecalculateBounds();
  png = frame();
  for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(at(png, {0, 0.5f, 0})[ch], mirror[size_t(ch)], 8) << "channel " << ch;
  EXPECT_FALSE(isGreen(at(png, {-6, -20, 60})));
  EXPECT_TRUE(isGreen(at(png, {-3, -20, 60})));
}

}  // namespace
}  // namespace engine
