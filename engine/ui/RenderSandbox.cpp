/*
 * Builds a demo scene in code and registers the builder under the scene's name. BuildSandbox first
 * makes the world, then the canvas and its elements, and last the roller, which needs references
 * to the joystick, slider and text. In each frame the joystick's reading then passes through
 * SandboxRoller to the ball's position, the progress bar and the distance counter.
 */
#include "engine/ui/RenderSandbox.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"

namespace engine {
namespace {

// Rolls its object over the ground with the joystick and fills the slider as it goes.
class SandboxRoller : public Component {
  RR_TYPE(SandboxRoller, "")

 public:
  // Filled in by BuildSandbox. Without a joystick the roller does nothing, while a missing slider
  // or counter only skips its own update.
  Ref<Joystick> joystick;
  Ref<Slider> slider;
  Ref<Text> counter;
  float speed = 4;

  void OnFrame() override {
    Joystick* j = joystick.Get();
    if (!j) return;
    const float dt = engine().time().deltaTime();
    const Vec3 move{j->Horizontal(), 0, j->Vertical()};
    transform().Translate(move * (speed * dt));
    // Adds up path length, so rolling back counts as well. At 23.7 the bar shows 0.37, as it
    // restarts every 10 units, and the counter cuts down to "23 m".
    distance_ += move.Magnitude() * speed * dt;
    if (Slider* s = slider.Get()) s->SetValue(std::fmod(distance_ / 10.0f, 1.0f));
    if (Text* t = counter.Get()) t->SetText(std::to_string(int(distance_)) + " m");
  }

 private:
  float distance_ = 0;
};

SceneObject& Shape(Engine& e, Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, Rgba color, Vec3 at) {
  SceneObject& o = e.CreateObject(name, &scene);
  o.transform().SetPosition(at);
  o.AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  o.AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(color, name));
  return o;
}

// T must be a UIElement. Layout is applied by hand because an OnEnabled run during AddComponent
// would find anchored still false and place nothing. The parent should already be under the
// canvas, whose scale multiplies the offset.
template <class T>
T& Element(Engine& e, Transform& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
  SceneObject& o = e.CreateObject(name, nullptr, &parent);
  T* t = o.AddComponent<T>();
  t->anchored = true;
  t->anchor = anchor;
  t->anchoredPosition = offset;
  t->size = size;
  t->ApplyLayout();
  return *t;
}

void BuildWorld(Scene& scene, Engine& e, SceneObject*& ball) {
  SceneObject& cam = e.CreateObject("Main Camera", &scene);
  cam.SetTag(Camera::kMainCameraTag);
  cam.transform().SetPosition({0, 11, -10});
  cam.transform().LookAt({0, 0, 1.5f});
  cam.AddComponent<Camera>();

  SceneObject& sun = e.CreateObject("Sun", &scene);
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<DirectionalLight>();

  Shape(e, scene, "Ground", Primitives::Plane(30, 40, Rgba::White(), 8), {0.45f, 0.78f, 0.38f, 1}, {0, 0, 0});
  // Raised by 0.02 so that it doesn't lie in the same plane as the ground and flicker against it.
  Shape(e, scene, "Water", Primitives::Plane(30, 8), {0.25f, 0.6f, 0.95f, 1}, {0, 0.02f, 12});
  const Rgba fishColors[3] = {{1.0f, 0.55f, 0.3f, 1}, {0.95f, 0.8f, 0.25f, 1}, {0.9f, 0.4f, 0.55f, 1}};
  for (int i = 0; i < 3; ++i) {
    // The fish stand at x = -3, 0 and 3. Their height of 0.45 is the radius 0.5 times the vertical
    // scale 0.9, so they rest on the ground.
    SceneObject& fish = Shape(e, scene, "Fish", Primitives::Sphere(0.5f), fishColors[i], {-3.0f + 3.0f * i, 0.45f, 3});
    fish.transform().SetLocalScale({1.8f, 0.9f, 0.9f});
    fish.AddComponent<BlobShadow>()->radius = 1.0f;
  }
  Shape(e, scene, "Shop", Primitives::Cube({3, 2, 2}), {0.95f, 0.95f, 0.9f, 1}, {4, 1, 7});
  Shape(e, scene, "Roof", Primitives::Cube({3.4f, 0.3f, 2.4f}), {0.9f, 0.3f, 0.3f, 1}, {4, 2.15f, 7});
  Shape(e, scene, "Post", Primitives::Cylinder(0.25f, 2.5f), {0.6f, 0.42f, 0.3f, 1}, {-4, 1.25f, 7});
  ball = &Shape(e, scene, "Ball", Primitives::Sphere(0.6f), {0.3f, 0.55f, 1.0f, 1}, {0, 0.6f, 0});
  ball->AddComponent<BlobShadow>()->radius = 0.8f;
}

void BuildSandbox(Scene& scene, Engine& e) {
  SceneObject* ball = nullptr;
  BuildWorld(scene, e, ball);

  SceneObject& canvasObject = e.CreateObject("Canvas", &scene);
  canvasObject.AddComponent<Canvas>();
  Transform& ui = canvasObject.transform();

  // Anchor (0.5, 1) is the middle of the top edge. On a 1080 by 1920 screen at canvas scale 1 the
  // panel's centre lands at (540 - 260, 1920 - 130) = (280, 1790).
  auto& panel = Element<Image>(e, ui, "Gold", {0.5f, 1}, {-260, -130}, {420, 120});
  panel.SetColor({0.1f, 0.14f, 0.3f, 0.6f});
  panel.cornerRadius = 60;
  auto& coin = Element<Image>(e, ui, "Coin", {0.5f, 1}, {-400, -130}, {96, 96});
  coin.shape = Image::Shape::Circle;
  coin.SetColor({1.0f, 0.8f, 0.15f, 1});
  coin.dropShadow = true;
  auto& gold = Element<Text>(e, ui, "GoldText", {0.5f, 1}, {-230, -130}, {300, 110});
  gold.SetText("0 m");
  gold.fontSize = 68;

  auto& slider = Element<Slider>(e, ui, "Progress", {0.5f, 1}, {240, -130}, {420, 60});
  auto& title = Element<Text>(e, ui, "Title", {0.5f, 1}, {0, -300}, {1000, 120});
  title.SetText("Render Sandbox");
  title.fontSize = 90;

  auto& button = Element<Button>(e, ui, "Button", {1, 0}, {-260, 620}, {380, 130});
  // Laid over the button as a sibling with the same anchor and offset. It keeps raycastTarget
  // false, so presses are left to the button.
  auto& label = Element<Text>(e, ui, "ButtonText", {1, 0}, {-260, 620}, {360, 120});
  label.SetText("BOOST");
  label.fontSize = 60;
  button.onClick.AddListener([ball] {
    if (ball) ball->transform().SetLocalScale(ball->transform().localScale() * 1.1f);
  });

  auto& stick = Element<Joystick>(e, ui, "Joystick", {0.5f, 0}, {0, 420}, {380, 380});

  // Made without Element so that anchored stays false: the position comes from the ball, not from
  // a screen anchor.
  SceneObject& tagObject = e.CreateObject("BallLabel", nullptr, &ui);
  auto* tag = tagObject.AddComponent<WorldLabel>();
  tag->target = Ref<SceneObject>(ball);
  tag->worldOffset = {0, 1.6f, 0};
  tag->SetText("Roll me!");
  tag->fontSize = 52;
  tag->SetColor({1.0f, 0.95f, 0.55f, 1});

  auto* roller = ball->AddComponent<SandboxRoller>();
  roller->joystick = Ref<Joystick>(&stick);
  roller->slider = Ref<Slider>(&slider);
  roller->counter = Ref<Text>(&gold);
}

}  // namespace

void RegisterRenderSandbox(Engine& engine) { engine.scenes().codeScenes().Register(kRenderSandboxScene, BuildSandbox); }

}  // namespace engine
