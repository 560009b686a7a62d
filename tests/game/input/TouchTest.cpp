// The touch library: press, hold and release of the primary pointer in both families.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/input/QTouch.h"
#include "game/input/QTouchManager.h"
#include "game/input/QTouchRaycast.h"
#include "game/input/TouchController.h"

namespace {

using namespace QuendoLibrary::QTouch;
using engine::Vec2;
using engine::Vec3;
using Plain = QTouchBase<QTouchInfoCallBack>;
using Raycast = QTouchBase<QTouchRaycastInfoCallBack>;

// The camera at (0, 0, -10) and the box at the origin share the view axis, so the box shows at
// half the screen size: 540 / 2 and 960 / 2.
constexpr Vec2 kOverBox{270, 480};  // the middle of the 540 x 960 screen, where the box is
// Near a corner of the screen, where the ray misses the box.
constexpr Vec2 kEmpty{20, 20};

// Sets up a main camera, a box, a touch manager and a listener on all six callback lists. A test
// drives the pointer one frame at a time and compares `heard`, which keeps the names in the order
// they were reported.
class TouchTest : public testing_support::EngineTest {
 protected:
  TouchTest() {
    engine::PhysicsWorld::Install(*engine);
    auto& camera = engine->CreateObject("Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    engine->CreateObject("Box").AddComponent<engine::BoxCollider>();
    manager = engine->CreateObject("Touch").AddComponent<QTouchManager>();
    // Layers 0 and 3 are in the mask and 5 is not, which the reach test relies on.
    manager->SetLayerMask(engine::LayerMask::Of(0) | engine::LayerMask::Of(3));
    Frames(1);  // the manager builds its commands
    Listen(Plain::OnDown(), "down");
    Listen(Plain::OnHold(), "hold");
    Listen(Plain::OnExit(), "exit");
    Listen(Raycast::OnDown(), "ray down");
    Listen(Raycast::OnHold(), "ray hold");
    Listen(Raycast::OnExit(), "ray exit");
  }
  // Serves both families: `auto& info` takes either info type, and its address is kept as a
  // pointer to the QTouchInfo base. The name is captured by value because the handler outlives
  // this call.
  template <class List>
  void Listen(List& list, std::string name) {
    list += typename List::HandlerType(this, &list, [this, name](auto& info) {
      heard.push_back(name);
      last = &info;
    });
  }
  // One frame with the pointer pressed, held or released at `at`.
  void Frame(bool down, bool held, bool up, Vec2 at) {
    engine->input().SetPointer({down, held, up, at});
    Frames(1);
  }
  // A press frame is down and held at once, yet it must report "down" without "hold"; the tap test
  // depends on that.
  void Press(Vec2 at) { Frame(true, true, false, at); }
  void Hold(Vec2 at) { Frame(false, true, false, at); }
  void Release(Vec2 at) { Frame(false, false, true, at); }
  void Idle() { Frame(false, false, false, {}); }
  // Command 0 is the plain one and command 1 the raycast one. The casts are unchecked and the list
  // is filled in the manager's first frame, so these two helpers are valid only after it.
  const QTouchInfo& PlainInfo() const { return static_cast<QTouch&>(*manager->commands()[0]).info(); }
  const QTouchRaycastInfo& RayInfo() const { return static_cast<QTouchRaycast&>(*manager->commands()[1]).info(); }

  QTouchManager* manager = nullptr;
  std::vector<std::string> heard;
  const QTouchInfo* last = nullptr;
};

TEST_F(TouchTest, ATapReportsDownThenExitWithoutHold) {
  Press({10, 20});
  Release({11, 21});
  // A frame with no flag set must add nothing after the release.
  Idle();
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "exit"}));
  EXPECT_EQ(last, &PlainInfo()) << "the same info object every time";
  EXPECT_EQ(PlainInfo().FirstPosition, Vec3(10, 20, 0));
  EXPECT_EQ(PlainInfo().LastPosition, Vec3(11, 21, 0));
}

// The down frame writes FirstPosition, hold frames write CurrentPosition and the release writes
// LastPosition. None is cleared when a new gesture starts, so a reader can meet values from the
// one before.
TEST_F(TouchTest, HoldUpdatesTheCurrentPositionAndEveryPositionOutlivesItsGesture) {
  Press({100, 100});
  Hold({110, 120});
  EXPECT_EQ(PlainInfo().CurrentPosition, Vec3(110, 120, 0));
  Hold({130, 140});
  EXPECT_EQ(PlainInfo().CurrentPosition, Vec3(130, 140, 0));
  EXPECT_EQ(PlainInfo().FirstPosition, Vec3(100, 100, 0));
  Release({150, 160});
  EXPECT_EQ(PlainInfo().LastPosition, Vec3(150, 160, 0));
  EXPECT_EQ(PlainInfo().CurrentPosition, Vec3(130, 140, 0)) << "the last hold frame's position stays";
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "hold", "hold", "exit"}));

  Press({5, 5});
  EXPECT_EQ(PlainInfo().FirstPosition, Vec3(5, 5, 0));
  EXPECT_EQ(PlainInfo().LastPosition, Vec3(150, 160, 0)) << "kept from the earlier gesture";
}

TEST_F(TouchTest, RaycastModeReportsOnlyOverAColliderButStoresEveryPosition) {
  manager->_InfoType = QTouchInfoType::WithRaycast;
  // The miss silences the callback but the position is still stored, so RayInfo can change without
  // any listener being told.
  Press(kEmpty);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(RayInfo().FirstPosition, Vec3(kEmpty.x, kEmpty.y, 0));
  Hold(kOverBox);
  EXPECT_EQ(heard, (std::vector<std::string>{"ray hold"})) << "a hold over the box without a down before it";
  // The ray comes from z = -10 and meets the near face of the box, half a unit in front of its
  // centre at 0.
  EXPECT_NEAR(RayInfo().RaycastHit.point.z, -0.5f, 1e-3f);
  EXPECT_EQ(RayInfo().RaycastHit.collider.Get(), engine->FindObjectOfType<engine::BoxCollider>());
  Release(kEmpty);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(RayInfo().LastPosition, Vec3(kEmpty.x, kEmpty.y, 0));
  EXPECT_NEAR(RayInfo().RaycastHit.point.z, -0.5f, 1e-3f) << "a miss keeps the previous hit";
  EXPECT_EQ(PlainInfo().FirstPosition, Vec3()) << "the plain command did not run";
}

TEST_F(TouchTest, RaycastReachesFiveHundredUnitsAndOnlyItsLayers) {
  manager->_InfoType = QTouchInfoType::WithRaycast;
  auto& box = *engine->FindObjectOfType<engine::BoxCollider>();
  // The near face lies at z - 0.5 and the camera at -10, so the distance is z + 9.5. For 489 that
  // is 498.5, within reach; for 491 it is 500.5, too far. The two rows at z = 10 are well in reach
  // and differ only by layer.
  const struct {
    float z;
    int layer;
    bool reported;
  } rows[] = {{489, 0, true}, {491, 0, false}, {10, 5, false}, {10, 3, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.z);
    box.transform().SetPosition({0, 0, row.z});
    box.gameObject().SetLayer(row.layer);
    // Runs a frame with the box in its new place before the press. `heard` is cleared afterwards,
    // so nothing from this frame is counted.
    Frames(1);
    heard.clear();
    Press(kOverBox);
    Release(kOverBox);
    // Two reports are the down and the exit; there is no hold frame between them.
    EXPECT_EQ(heard.size(), row.reported ? 2u : 0u);
  }
}

TEST_F(TouchTest, NothingModeReportsAndStoresNothing) {
  manager->_InfoType = QTouchInfoType::Nothing;
  Press(kOverBox);
  Hold(kOverBox);
  Release(kOverBox);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(PlainInfo().FirstPosition, Vec3());
  EXPECT_EQ(RayInfo().FirstPosition, Vec3());
  // The mode is changed on a running manager, with no rebuild of its commands.
  manager->_InfoType = QTouchInfoType::InputInfo;
  Press(kOverBox);
  EXPECT_EQ(heard, (std::vector<std::string>{"down"})) << "the next frame follows the new value";
}

TEST_F(TouchTest, DeleteActionClearsOneFamilyOnly) {
  Plain::DeleteAction();
  EXPECT_FALSE(Plain::OnDown().HasHandlers());
  EXPECT_TRUE(Raycast::OnDown().HasHandlers());
  EXPECT_TRUE(Raycast::OnHold().HasHandlers());
  EXPECT_TRUE(Raycast::OnExit().HasHandlers());
  Press(kOverBox);
  // The mode changes in the middle of a gesture. The press ran in the plain family, whose handlers
  // are gone, and the release runs in the raycast family, which reports an exit although it never
  // saw a down.
  manager->_InfoType = QTouchInfoType::WithRaycast;
  Release(kOverBox);
  EXPECT_EQ(heard, (std::vector<std::string>{"ray exit"}));
}

TEST_F(TouchTest, CommandsAddedBeforeTheFirstFrameAreDroppedAndLaterOnesNeverRun) {
  struct Counting : IQTouchCommand {
    int runs = 0;
    void Execute() override { ++runs; }
  };
  auto early = std::make_shared<Counting>();
  auto late = std::make_shared<Counting>();
  auto* fresh = engine->CreateObject("Touch 2").AddComponent<QTouchManager>();
  fresh->AddExecute(early);
  Frames(1);
  fresh->AddExecute(late);
  // Two built commands plus `late`. `early` was added before the first frame, when the manager
  // builds its list, and is no longer in it.
  ASSERT_EQ(fresh->commands().size(), 3u);
  EXPECT_EQ(fresh->commands()[2], late);
  Frames(3);
  EXPECT_EQ(early->runs + late->runs, 0);
}

TEST_F(TouchTest, WithoutAMainCameraTheRaycastCommandNeverReports) {
  // The camera is inactive while the new manager builds its commands and active again before the
  // press. No report may follow, so a camera that appears later is not picked up.
  engine->FindObjectOfType<engine::Camera>()->gameObject().SetActive(false);
  auto* fresh = engine->CreateObject("Touch 2").AddComponent<QTouchManager>(QTouchInfoType::WithRaycast);
  // Silences the fixture's manager, which did find a camera, so that a report could only come from
  // the new one.
  manager->_InfoType = QTouchInfoType::Nothing;
  Frames(1);
  // The object is inactive now, so the search has to be told to include inactive ones.
  engine->FindObjectOfType<engine::Camera>(true)->gameObject().SetActive(true);
  Press(kOverBox);
  Hold(kOverBox);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(fresh->_InfoType, QTouchInfoType::WithRaycast);
}

TEST_F(TouchTest, ExampleControllerLogsThePositionsInOrderWhileEnabled) {
  auto* controller = engine->CreateObject("Example").AddComponent<Example::TouchController>();
  Press({12, 480.5f});
  Hold({13, 481});
  Release({14, 482});
  // The logged order is current, first, last. On the press only the first position is set, so the
  // other two are still zero.
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "QTouch_OnDown - (0.00, 0.00, 0.00)\n (12.00, 480.50, 0.00)\n "
                                                "(0.00, 0.00, 0.00)"),
            1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "QTouch_OnHold - (13.00, 481.00, 0.00)\n (12.00, 480.50, 0.00)"), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "QTouch_OnExit - (13.00, 481.00, 0.00)\n (12.00, 480.50, 0.00)\n "
                                                "(14.00, 482.00, 0.00)"),
            1);
  controller->SetEnabled(false);
  Press({1, 1});
  // The three lines of the first gesture are still the total, so the disabled controller logged
  // nothing.
  EXPECT_EQ(logs->Count(engine::LogLevel::Info, "QTouch_"), 3);
}

}  // namespace
