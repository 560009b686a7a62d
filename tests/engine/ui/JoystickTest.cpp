/*
 * Checks how a thumb, the keys and a controller turn into the axis values of a Joystick. A thumb
 * is played by calling the stick's pointer handlers directly, and the result is read at once; keys
 * and controller state are set on the engine's input, and a frame runs before the stick is read.
 * One stick serves all the cases of a test, so its settings and a thumb left on it carry over to
 * the next case until they are changed or released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"

namespace engine {
namespace {

using Axes = Joystick::AxisOptions;

// A joystick on a canvas at (270, 200) on a 540 × 960 screen: scale 0.5, so its 360-unit
// circle has a radius of 90 pixels. Sticks are pushed through the pointer, as a thumb does.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    e.input().SetScreenSize({540, 960});
    auto& canvas = e.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    stickObject = &e.CreateObject("stick", nullptr, &canvas.transform());
    stickObject->transform().SetPosition({270, 200, 0});
    // The joystick keeps the size it starts with. The 90 pixels in Push are half of 360 units at
    // scale 0.5, so they hold just for that size and this screen.
    stick = stickObject->AddComponent<Joystick>();
  }
  // Presses only when no thumb is down, so repeated calls drag the same thumb. An offset of (0.5,
  // 0) lands 45 pixels right of the centre, at (315, 200).
  void Push(Vec2 offsetInRadii) {
    const Vec2 at = Vec2{270, 200} + offsetInRadii * 90.0f;
    if (!stick->held()) stick->OnPointerDown(at);
    stick->OnPointerDrag(at);
  }
  // Angles run clockwise from straight up: 0 gives (0, 1), 90 gives (1, 0) and -25 leans left,
  // hence sine for x and cosine for y.
  static Vec2 Direction(float degreesFromUp, float deflection) {
    const float a = degreesFromUp * kDeg2Rad;
    return Vec2{std::sin(a), std::cos(a)} * deflection;
  }
  Engine e{EngineConfig::Quiet()};
  SceneObject* stickObject = nullptr;
  Joystick* stick = nullptr;
};

struct StickCase {
  const char* name;
  Vec2 push;  // in radii
  Axes axes;
  bool snapX, snapY;
  float deadZone;
  Vec2 expected;  // (Horizontal, Vertical)
};

TEST_F(JoystickTest, AxisValuesForDirectionsDeflectionsAndModes) {
  const auto d = Direction;
  // A snapped axis reads 0 when the push is 20 degrees from the other axis and a full -1 or 1 at
  // 25 degrees; an axis without snap keeps its value. The dead zone goes by length, includes its
  // edge and does not rescale: 0.3 past a zone of 0.2 stays 0.3. With a single axis the other is
  // dropped first, so (0.3, 0.9) snaps to 1 though it lies 18 degrees from the vertical.
  const StickCase cases[] = {
      {"half right", {0.5f, 0}, Axes::Both, false, false, 0, {0.5f, 0}},
      {"full diagonal", {0.6f, 0.8f}, Axes::Both, false, false, 0, {0.6f, 0.8f}},
      {"past the rim is cut to length 1", {3, 4}, Axes::Both, false, false, 0, {0.6f, 0.8f}},
      {"inside the dead zone", {0.1f, 0.1f}, Axes::Both, false, false, 0.2f, {0, 0}},
      {"at the dead zone", {0.2f, 0}, Axes::Both, false, false, 0.2f, {0, 0}},
      {"past the dead zone", {0.3f, 0}, Axes::Both, false, false, 0.2f, {0.3f, 0}},
      {"snap x near straight up reads 0", d(20, 0.8f), Axes::Both, true, false, 0, {0, d(20, 0.8f).y}},
      {"snap x near straight down reads 0", d(160, 0.8f), Axes::Both, true, false, 0, {0, d(160, 0.8f).y}},
      {"snap x off the vertical reads the sign", d(-25, 0.5f), Axes::Both, true, false, 0, {-1, d(-25, 0.5f).y}},
      {"snap y near the horizontal reads 0", d(80, 0.9f), Axes::Both, false, true, 0, {d(80, 0.9f).x, 0}},
      {"snap y just below the horizontal reads 0", d(110, 0.9f), Axes::Both, false, true, 0, {d(110, 0.9f).x, 0}},
      {"snap y at 65 degrees reads the sign", d(65, 0.9f), Axes::Both, false, true, 0, {d(65, 0.9f).x, 1}},
      {"snap y at 115 degrees reads the sign", d(115, 0.9f), Axes::Both, false, true, 0, {d(115, 0.9f).x, -1}},
      {"both snaps on a diagonal", {0.4f, 0.4f}, Axes::Both, true, true, 0, {1, 1}},
      {"a zero axis stays zero when snapped", {0.5f, 0}, Axes::Both, false, true, 0, {0.5f, 0}},
      {"snapped inside the dead zone", {0.05f, 0.05f}, Axes::Both, true, true, 0.1f, {0, 0}},
      {"horizontal only drops vertical", {0.3f, 0.9f}, Axes::Horizontal, false, false, 0, {0.3f, 0}},
      {"horizontal only snaps to the sign", {0.3f, 0.9f}, Axes::Horizontal, true, true, 0, {1, 0}},
      {"vertical only snaps to the sign", {0.3f, -0.1f}, Axes::Vertical, true, true, 0, {0, -1}},
      {"one axis applies the dead zone to what is left", {0.9f, 0.1f}, Axes::Vertical, false, false, 0.2f, {0, 0}},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    stick->axisOptions = c.axes;
    stick->snapX = c.snapX;
    stick->snapY = c.snapY;
    stick->deadZone = c.deadZone;
    Push(c.push);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f);
    // Without the release held() would stay true, and the next case would drag on instead of
    // pressing anew.
    stick->OnPointerUp({});
    EXPECT_EQ(stick->Direction(), Vec2(0, 0)) << "releasing recentres the stick";
  }
}

TEST_F(JoystickTest, AxesStayInRangeWithLengthAtMostOne) {
  for (float angle = 0; angle < 360; angle += 7.5f)
    for (float deflection : {0.3f, 1.0f, 1.7f, 5.0f}) {
      Push(Direction(angle, deflection));
      const Vec2 v = stick->Direction();
      EXPECT_LE(std::fabs(v.x), 1.0f);
      EXPECT_LE(std::fabs(v.y), 1.0f);
      // A direction cut to length 1 may round to just above it, hence the tolerance.
      EXPECT_LE(v.Magnitude(), 1.0f + 1e-5f) << angle << " " << deflection;
    }
}

TEST_F(JoystickTest, ResetAndHidingClearTheInput) {
  Push({0.7f, 0.2f});
  stick->ResetInput();
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  Push({0.7f, 0.2f});
  EXPECT_GT(stick->Horizontal(), 0);

  // Hiding has to take effect at once: no frame runs before the checks.
  stickObject->SetActive(false);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_FALSE(stick->held());
  DrawList2D list;
  e.FindObjectOfType<Canvas>()->DrawOverlay(list);
  EXPECT_TRUE(list.commands().empty()) << "a hidden joystick is not drawn";
  stickObject->SetActive(true);
  e.FindObjectOfType<Canvas>()->DrawOverlay(list);
  EXPECT_FALSE(list.commands().empty());
}

TEST_F(JoystickTest, ArrowKeysAndWasdPushTheStickWhileNoThumbHoldsIt) {
  struct KeyCase {
    std::set<Key> held;
    Vec2 expected;
  };
  // Two keys at right angles give (1, 1), which is cut to length 1, so 0.7071 on both axes;
  // opposite keys cancel out.
  const float d = std::sqrt(0.5f);
  const KeyCase cases[] = {
      {{Key::Left}, {-1, 0}},  {{Key::D}, {1, 0}},         {{Key::Up}, {0, 1}},          {{Key::S}, {0, -1}},
      {{Key::W, Key::Right}, {d, d}}, {{Key::A, Key::D}, {0, 0}}, {{Key::Down, Key::Left}, {-d, -d}},
  };
  for (const KeyCase& c : cases) {
    e.input().SetKeys({}, c.held);
    e.RunFrame(1.0f / 30.0f);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-6f);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-6f);
  }
  // Letting go stops the stick; a thumb on it wins over the keys.
  e.input().SetKeys({}, {});
  e.RunFrame(1.0f / 30.0f);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  Push({0.5f, 0});
  e.input().SetKeys({}, {Key::Up});
  e.RunFrame(1.0f / 30.0f);
  EXPECT_EQ(stick->Direction(), Vec2(0.5f, 0));
}

// A controller's left stick pushes the stick by its own deflection through the same dead
// zone; the keys win over it, a thumb over both, and letting the stick go stops him.
TEST_F(JoystickTest, AControllersLeftStickPushesItLikeAThumb) {
  stick->deadZone = 0.2f;
  // The pad (0.15, 0.1) has length 0.18, inside the dead zone of 0.2, while (1, 1) is cut to
  // length 1.
  const struct {
    Vec2 pad;
    Vec2 expected;
  } cases[] = {{{0.5f, 0}, {0.5f, 0}}, {{0.6f, 0.8f}, {0.6f, 0.8f}}, {{0.15f, 0.1f}, {0, 0}}, {{1, 1}, {0.70710677f, 0.70710677f}}};
  for (const auto& c : cases) {
    e.input().SetGamepad(true, c.pad);
    e.RunFrame(1.0f / 30.0f);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-6f) << c.pad.x << "," << c.pad.y;
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-6f) << c.pad.x << "," << c.pad.y;
  }
  e.input().SetGamepad(true, {0.5f, 0});
  e.input().SetKeys({}, {Key::Up});
  e.RunFrame(1.0f / 30.0f);
  // x is 0, not 0.5: the keys replace the controller's push and are not added to it.
  EXPECT_EQ(stick->Direction(), Vec2(0, 1)) << "the keys win over the controller";
  e.input().SetKeys({}, {});
  e.input().SetGamepad(true, {});
  e.RunFrame(1.0f / 30.0f);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  // This comes last because nothing lifts the thumb again, and while it is down it overrides the
  // controller.
  Push({0, -0.5f});
  e.input().SetGamepad(true, {0.9f, 0});
  e.RunFrame(1.0f / 30.0f);
  EXPECT_EQ(stick->Direction(), Vec2(0, -0.5f)) << "a thumb wins over the controller";
}

}  // namespace
}  // namespace engine
