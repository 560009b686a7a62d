#include <gtest/gtest.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScreenReserve.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldPoint.h"
#include "engine/ui/WorldSlider.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    e.input().SetScreenSize({540, 960});
    canvasObject = &e.CreateObject("canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    // The router has no source behind it, so the state that Pointer sets is what it routes.
    auto router = std::make_unique<PointerRouter>(e, nullptr);
    e.SetInputSource(std::move(router));
  }
  // Places the element at a screen position in pixels, but its size is in canvas units: {200, 100}
  // covers 100 by 50 pixels at the fixture's scale of 0.5.
  template <class T>
  T* Add(const char* name, Vec2 at, Vec2 size) {
    auto& o = e.CreateObject(name, nullptr, &canvasObject->transform());
    o.transform().SetPosition({at.x, at.y, 0});
    T* t = o.AddComponent<T>();
    t->size = size;
    return t;
  }
  // One frame with the pointer in this state.
  void Pointer(bool down, bool held, bool up, Vec2 at) {
    e.input().SetPointer({down, held, up, at});
    e.RunFrame(1 / 30.f);
  }
  Engine e{EngineConfig::Quiet()};
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

// The anchor {1, 1} is the top right corner and the offset is scaled: 540 - 100 * 0.5 = 490 and
// 960 - 200 * 0.5 = 860. At double the screen size the scale is 1, giving 1080 - 100 = 980 and
// 1920 - 200 = 1720.
TEST_F(UiTest, CanvasScalesFromThePortraitReferenceAndAnchorsFollowTheScreen) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  auto* img = Add<Image>("img", {0, 0}, {200, 100});
  EXPECT_EQ(img->screenSize(), Vec2(100, 50));
  img->anchored = true;
  img->anchor = {1, 1};
  img->anchoredPosition = {-100, -200};
  img->ApplyLayout();
  EXPECT_EQ(img->screenPosition(), Vec2(490, 860));
  e.input().SetScreenSize({1080, 1920});
  // No ApplyLayout call here: the frame itself must pick up the new screen size.
  e.RunFrame(1 / 30.f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(img->screenPosition(), Vec2(980, 1720));
}

// On every shape the whole reference layout fits inside the safe area: phones from 9:16 to
// 9:21, a tablet, landscape, a notched phone; anchors are fractions of the safe area, and a
// backdrop that grows still covers the whole screen.
TEST_F(UiTest, TheReferenceLayoutFitsInsideTheSafeAreaOfEveryShape) {
  auto* corner = Add<Image>("corner", {0, 0}, {200, 100});
  corner->anchored = true;
  corner->anchor = {1, 1};
  corner->anchoredPosition = {-100, -200};
  auto* backdrop = Add<Image>("backdrop", {0, 0}, {2160, 3840});
  backdrop->anchored = true;
  backdrop->grow = {1, 1};
  corner->ApplyLayout();
  backdrop->ApplyLayout();
  struct Case {
    Vec2i screen;
    SafeAreaInsets insets;
    float scale;
  } cases[] = {
      {{540, 960}, {}, 0.5f},                      // the reference shape
      {{390, 844}, {}, 390.0f / 1080},             // 9:19.5, held by its width
      {{360, 840}, {}, 360.0f / 1080},             // 9:21
      {{768, 1024}, {}, 1024.0f / 1920},           // 3:4, held by its height
      {{844, 390}, {}, 390.0f / 1920},             // landscape
      {{390, 844}, {0, 0, 0.06f, 0.04f}, 390.0f / 1080},  // a notch and a home bar
      {{844, 390}, {0.06f, 0.06f, 0, 0.05f}, 390 * 0.95f / 1920},
  };
  for (const Case& c : cases) {
    e.input().SetScreenSize(c.screen);
    e.input().SetSafeAreaInsets(c.insets);
    e.RunFrame(1 / 30.f);
    const std::string shape = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << shape;
    const ScreenRect safe = e.input().safeArea();
    EXPECT_LE(1080 * canvas->scaleFactor(), safe.size.x + 1e-3f) << shape;
    EXPECT_LE(1920 * canvas->scaleFactor(), safe.size.y + 1e-3f) << shape;
    const Vec2 top = safe.min + safe.size;
    EXPECT_NEAR(corner->screenPosition().x, top.x - 100 * c.scale, 1e-3f) << shape;
    EXPECT_NEAR(corner->screenPosition().y, top.y - 200 * c.scale, 1e-3f) << shape;
    EXPECT_GE(backdrop->screenSize().x, float(c.screen.x)) << shape;
    EXPECT_GE(backdrop->screenSize().y, float(c.screen.y)) << shape;
  }
}

TEST_F(UiTest, ImagesAndLabelsFadeThroughTweensAndAuthoredTweenAnimations) {
  auto* img = Add<Image>("img", {0, 0}, {200, 100});
  auto* label = Add<Text>("label", {0, 0}, {200, 100});
  tween::Fade(*img, 0.25f, 0.5f);
  auto* fade = label->gameObject().AddComponent<TweenAnimation>();
  fade->kind = TweenAnimationKind::Fade;
  fade->from = {1, 0, 0};
  fade->to = {0, 0, 0};
  fade->duration = 0.5f;
  fade->PlayForward();
  // 20 frames are about 0.67 s, past the 0.5 s of both fades.
  for (int i = 0; i < 20; ++i) e.RunFrame(1 / 30.f);
  EXPECT_FLOAT_EQ(img->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
  fade->PlayBackward();
  for (int i = 0; i < 20; ++i) e.RunFrame(1 / 30.f);
  EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
}

TEST_F(UiTest, AChildPlacedAtAScreenPointMovesLocallyToItsParentsOrigin) {
  auto* parent = Add<Image>("counter", {400, 900}, {100, 100});
  auto& icon = e.CreateObject("icon", nullptr, &parent->transform());
  auto* iconImage = icon.AddComponent<Image>();
  iconImage->SetScreenPosition({120, 300});
  // The screen point less the parent's position: 120 - 400 = -280 and 300 - 900 = -600.
  EXPECT_EQ(icon.transform().localPosition(), Vec3(-280, -600, 0));
  icon.transform().SetLocalPosition(Vec3::Zero());
  EXPECT_EQ(iconImage->screenPosition(), Vec2(400, 900));
}

TEST_F(UiTest, ImageAlphaFadesWithoutTouchingTheColour) {
  auto* img = Add<Image>("img", {100, 100}, {50, 50});
  img->SetColor({0.2f, 0.4f, 0.6f, 1});
  img->SetAlpha(0.25f);
  EXPECT_EQ(img->color(), Rgba(0.2f, 0.4f, 0.6f, 0.25f));
  // Alpha is clamped to 1.
  img->SetAlpha(3);
  EXPECT_EQ(img->alpha(), 1.0f);
  DrawList2D list;
  img->SetAlpha(0.5f);
  canvas->DrawOverlay(list);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].color.a, 0.5f);
}

TEST_F(UiTest, SliderClampsItsValueAndReportsChanges) {
  auto* s = Add<Slider>("s", {270, 480}, {400, 40});
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(0.25f);
  s->SetValue(0.25f);
  s->SetValue(2);
  s->SetValue(-1);
  // Four calls, three reports: the repeated 0.25 is silent, and 2 and -1 are reported as the
  // clamped 1 and 0.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 0}));
  // Display sliders ignore the pointer; interactive ones follow it.
  Pointer(true, true, false, {270 + 50, 480});
  EXPECT_EQ(s->value(), 0);
  // Releases first, so that the press after the slider becomes interactive is a new one.
  Pointer(false, false, true, {270 + 50, 480});
  s->interactable = true;
  Pointer(true, true, false, {270 + 50, 480});
  // The left edge is at 270 - 100 = 170, so the pointer at 320 reads 150 / 200 = 0.75.
  EXPECT_NEAR(s->value(), 0.75f, 1e-5f);  // 200 pixels wide, 50 right of centre
}

// The button covers x 220 to 320 and y 275 to 325 in pixels, so (280, 310) is on it and (500, 900)
// is not.
TEST_F(UiTest, ButtonClicksWhenReleasedOverItAndTheUiTakesThePointer) {
  auto* b = Add<Button>("b", {270, 300}, {200, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });

  Pointer(true, true, false, {280, 310});
  EXPECT_TRUE(e.input().pointerOverUI());
  EXPECT_TRUE(b->pressed());
  Pointer(false, false, true, {280, 310});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(e.input().pointerOverUI()) << "the release belongs to the UI too";

  Pointer(true, true, false, {280, 310});
  Pointer(false, true, false, {500, 900});  // dragged off the button
  EXPECT_FALSE(b->pressed());
  Pointer(false, false, true, {500, 900});
  EXPECT_EQ(clicks, 1);

  Pointer(true, true, false, {500, 900});  // not on any element
  EXPECT_FALSE(e.input().pointerOverUI());
  Pointer(false, false, true, {500, 900});
  // Press and release arrive together and the pointer is never seen as held; it must still count
  // as a click.
  Pointer(true, false, true, {270, 300});  // a tap within one frame
  EXPECT_EQ(clicks, 2);
}

// With a controller plugged in the first focusable button has the focus; the d-pad moves it
// to the nearest button that way, A clicks it, a hidden button hands the focus on, and a
// button that opts out is never focused. Unplugged, nothing is focused.
TEST_F(UiTest, AControllerFocusesButtonsWithTheDpadAndClicksWithA) {
  auto* pause = Add<Button>("pause", {500, 900}, {60, 60});
  pause->gamepadFocusable = false;
  auto* top = Add<Button>("top", {270, 600}, {200, 100});
  auto* left = Add<Button>("left", {120, 300}, {200, 100});
  auto* right = Add<Button>("right", {420, 300}, {200, 100});
  int clicks[3] = {};
  top->onClick.AddListener([&] { ++clicks[0]; });
  left->onClick.AddListener([&] { ++clicks[1]; });
  right->onClick.AddListener([&] { ++clicks[2]; });
  auto press = [&](Key key) {
    e.input().SetGamepad(true, {});
    e.input().SetKeys({key}, {key});
    e.RunFrame(1 / 30.f);
    e.input().SetKeys({}, {});
  };
  e.input().SetGamepad(true, {});
  e.RunFrame(1 / 30.f);
  EXPECT_TRUE(top->gamepadFocus());
  press(Key::GamepadDown);  // left and right are as near: either is "down" from the top
  press(Key::GamepadRight);
  EXPECT_TRUE(right->gamepadFocus());
  EXPECT_FALSE(top->gamepadFocus());
  press(Key::GamepadRight);  // nothing further right: the focus stays
  EXPECT_TRUE(right->gamepadFocus());
  press(Key::GamepadA);
  EXPECT_EQ(clicks[2], 1);
  press(Key::GamepadLeft);
  press(Key::GamepadA);
  EXPECT_EQ(clicks[1], 1);
  left->gameObject().SetActive(false);
  press(Key::GamepadUp);
  EXPECT_TRUE(top->gamepadFocus()) << "the focus moves on from a hidden button";
  EXPECT_FALSE(pause->gamepadFocus());
  e.input().SetGamepad(false, {});
  e.RunFrame(1 / 30.f);
  EXPECT_FALSE(top->gamepadFocus());
  EXPECT_EQ(clicks[0], 0);
}

// The joystick's radius is 90 pixels, so a drag of 45 reads 0.5. The pointer stays down
// throughout, and showing the stick again must not bring the old push back.
TEST_F(UiTest, RouterDrivesTheJoystickAndLetsGoWhenItIsHidden) {
  auto* stick = Add<Joystick>("stick", {270, 200}, {360, 360});
  Pointer(true, true, false, {270, 200});
  Pointer(false, true, false, {270 + 45, 200});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  stick->gameObject().SetActive(false);
  Pointer(false, true, false, {270 + 90, 200});
  EXPECT_FALSE(e.input().pointerOverUI());
  stick->gameObject().SetActive(true);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
}

TEST_F(UiTest, WorldLabelFollowsItsTargetThroughTheMainCamera) {
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag(Camera::kMainCameraTag);
  cam.transform().SetPosition({0, 5, -10});
  auto* camera = cam.AddComponent<Camera>();
  auto& target = e.CreateObject("fish");
  target.transform().SetPosition({2, 0, 3});
  auto& o = e.CreateObject("label", nullptr, &canvasObject->transform());
  auto* label = o.AddComponent<WorldLabel>();
  label->size = {40, 20};  // small enough to sit whole on the screen where its point is
  label->target = Ref<SceneObject>(&target);
  label->worldOffset = {0, 1, 0};
  e.RunFrame(1 / 30.f);
  const Vec3 expected = camera->WorldToScreenPoint({2, 1, 3});
  EXPECT_TRUE(label->onScreen());
  EXPECT_EQ(label->screenPosition(), Vec2(expected.x, expected.y));
  target.transform().SetPosition({0, 0, -20});  // behind the camera
  e.RunFrame(1 / 30.f);
  EXPECT_FALSE(label->onScreen());

  // A world slider follows the same rule.
  auto& bar = e.CreateObject("timer", nullptr, &canvasObject->transform());
  auto* slider = bar.AddComponent<WorldSlider>();
  slider->size = {40, 20};
  slider->target = Ref<SceneObject>(&target);
  slider->worldOffset = {0, 2, 0};
  target.transform().SetPosition({-1, 0, 4});
  e.RunFrame(1 / 30.f);
  const Vec3 over = camera->WorldToScreenPoint({-1, 2, 4});
  EXPECT_EQ(slider->screenPosition(), Vec2(over.x, over.y));
  target.transform().SetPosition({0, 0, -20});
  EXPECT_FALSE(slider->UpdatePosition());
}

// A label that would show stays whole inside the screen and out of the bands the shown
// screen reserves (a bar of balances at the top); a hidden screen reserves nothing, and a
// label that would lie wholly off the screen stays off it.
TEST_F(UiTest, ALabelOnScreenKeepsClearOfReservedBandsAndTheEdges) {
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag(Camera::kMainCameraTag);
  auto* camera = cam.AddComponent<Camera>();
  auto& target = e.CreateObject("fish");
  auto* label = e.CreateObject("label", nullptr, &canvasObject->transform()).AddComponent<WorldLabel>();
  label->size = {200, 80};  // 100 x 40 pixels at the canvas's scale of 0.5
  label->target = Ref<SceneObject>(&target);
  label->worldOffset = {};
  auto& bar = e.CreateObject("bar", nullptr, &canvasObject->transform());
  auto* group = bar.AddComponent<CanvasGroup>();
  bar.AddComponent<ScreenReserve>()->top = 300;  // 150 pixels at the top
  // A world point at the given pixel, 10 units in front of the camera.
  auto at = [&](float x, float y) {
    target.transform().SetPosition(camera->ScreenToWorldPoint({x, y, 10}));
    e.RunFrame(1 / 30.f);
    return label->screenPosition();
  };
  struct Case {
    Vec2 point, placed;
    float alpha;
  } cases[] = {
      {{270, 480}, {270, 480}, 1},  // clear of everything: exactly over its point
      {{270, 900}, {270, 790}, 1},  // under the band: just below it (960 - 150 - 20)
      {{270, 900}, {270, 865}, 0.5f},  // a half-shown screen reserves half its band
      {{270, 900}, {270, 900}, 0},  // a hidden screen reserves nothing
      {{10, 480}, {50, 480}, 1},    // at the left edge: whole inside the screen
      {{535, 5}, {490, 20}, 1},     // in the bottom-right corner
  };
  for (const Case& c : cases) {
    group->alpha = c.alpha;
    const Vec2 placed = at(c.point.x, c.point.y);
    EXPECT_NEAR(placed.x, c.placed.x, 0.05f) << c.point.x << ", " << c.point.y << " at alpha " << c.alpha;
    EXPECT_NEAR(placed.y, c.placed.y, 0.05f) << c.point.x << ", " << c.point.y << " at alpha " << c.alpha;
  }
  group->alpha = 1;
  EXPECT_NEAR(at(-30, 480).x, 50, 0.05f);   // its point just off the screen, a part showing: pulled in
  EXPECT_NEAR(at(270, 975).y, 790, 0.05f);  // just above the top edge, a part under the bar: below it
  EXPECT_NEAR(at(-60, 480).x, -60, 0.05f);  // wholly off the screen: not pulled back onto it

  // The safe area's insets narrow the clear area too.
  e.input().SetSafeAreaInsets({0.1f, 0, 0, 0.05f});
  // The scale is now 0.45 (486 pixels for 1080): the label is 90 x 36 pixels.
  EXPECT_NEAR(at(10, 10).x, 54 + 45, 0.05f);
  EXPECT_NEAR(at(10, 10).y, 48 + 18, 0.05f);
}

// A label skips placing itself while nothing it depends on moved; its place is always the
// one an element placed afresh every frame gets.
TEST_F(UiTest, AStillLabelSkipsItsPlacementAndStaysWhereAFreshOneWouldBe) {
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag(Camera::kMainCameraTag);
  cam.transform().SetPosition({0, 5, -10});
  auto* camera = cam.AddComponent<Camera>();
  auto& target = e.CreateObject("fish");
  auto& holder = e.CreateObject("holder", nullptr, &canvasObject->transform());
  auto* label = e.CreateObject("label", nullptr, &holder.transform()).AddComponent<WorldLabel>();
  auto* fresh = e.CreateObject("fresh", nullptr, &holder.transform()).AddComponent<Text>();
  label->target = Ref<SceneObject>(&target);
  // A fixed seed makes a failing frame come up again on the next run with the same standard
  // library.
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int skipped = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // Seven of the nine outcomes change something the placement depends on and two leave the frame
    // still, so about 67 of the 300 frames are still. That leaves room above the 50 skips asked
    // for at the end.
    switch (rng() % 9) {
      // The z range reaches behind the camera, so the label also goes off screen and comes back.
      case 0: target.transform().SetPosition({uniform(-4, 4), uniform(0, 2), uniform(-15, 8)}); break;
      case 1: cam.transform().SetPosition({uniform(-2, 2), uniform(3, 6), uniform(-12, -8)}); break;
      case 2: cam.transform().SetRotation(Quat::Euler(uniform(0, 30), uniform(-20, 20), 0)); break;
      case 3: camera->fieldOfView = uniform(40, 70); break;
      case 4: e.input().SetScreenSize({int(uniform(300, 1200)), int(uniform(500, 2000))}); break;
      case 5: label->screenOffset = rng() % 2 ? Vec2{} : Vec2{uniform(-50, 50), uniform(0, 80)}; break;
      // Moving the parent drags the label along, so it must be placed again although target and
      // camera stood still.
      case 6: holder.transform().SetLocalPosition({uniform(-3, 3), uniform(-3, 3), 0}); break;
      default: break;  // a still frame
    }
    // Read after the change above, so a version that stays the same means that nothing moved the
    // label during the frame itself.
    const uint64_t before = label->transform().worldVersion();
    e.RunFrame(1 / 30.f);
    if (label->transform().worldVersion() == before) ++skipped;
    const bool onScreen = PlaceOverWorldPoint(*fresh, &target, label->worldOffset, label->screenOffset);
    ASSERT_EQ(label->onScreen(), onScreen) << "frame " << frame;
    // Positions are compared only while the target is in view.
    if (onScreen) {
      ASSERT_EQ(label->screenPosition(), fresh->screenPosition()) << "frame " << frame;
    }
    fresh->transform().SetLocalPosition(label->transform().localPosition());  // both start the next frame alike
  }
  EXPECT_GT(skipped, 50) << skipped;
}

}  // namespace
}  // namespace engine
