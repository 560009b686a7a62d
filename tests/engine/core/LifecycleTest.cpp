#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/math/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Matrix4.h"

namespace {

using testing_support::EngineTest;

std::vector<std::string> g_hooks;  // hook trace of the recorder below, reset per test

class Recorder : public engine::Component {
 public:
  std::string id = "r";
  void OnCreated() override { g_hooks.push_back(id + ":created"); }
  void OnEnabled() override { g_hooks.push_back(id + ":enabled"); }
  void OnFirstFrame() override { g_hooks.push_back(id + ":first"); }
  void OnPhysicsStep() override { g_hooks.push_back(id + ":physics"); }
  void OnFrame() override { g_hooks.push_back(id + ":frame"); }
  void OnLateFrame() override { g_hooks.push_back(id + ":late"); }
  void OnDisabled() override { g_hooks.push_back(id + ":disabled"); }
  void OnDestroyed() override { g_hooks.push_back(id + ":destroyed"); }
};

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() {
    g_hooks.clear();
    engine->scenes().codeScenes().Register("Empty", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Empty");
    engine->time().SetFixedDeltaTime(1.0f / 30.0f);  // one physics step per frame
  }
};

TEST_F(LifecycleTest, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  auto& object = engine->CreateObject("o");
  auto* r = object.AddComponent<Recorder>();
  engine::Ref<Recorder> ref(r);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"r:created", "r:enabled"}));
  Frames(1);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"r:created", "r:enabled", "r:first", "r:physics", "r:frame", "r:late"}));

  g_hooks.clear();
  engine->Destroy(&object);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frames(1);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"r:physics", "r:frame", "r:late", "r:disabled", "r:destroyed"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForCreationAndChildrenFollowTheirParent) {
  auto& parent = engine->CreateObject("parent");
  parent.SetActive(false);
  auto& child = engine->CreateObject("child", nullptr, &parent.transform());
  child.AddComponent<Recorder>()->id = "c";
  EXPECT_TRUE(g_hooks.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"c:created", "c:enabled"}));
  g_hooks.clear();
  parent.SetActive(false);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"c:disabled"}));
}

// Every path that changes whether a component counts as enabled (its own switch, its
// object's and a parent's activation, construction holds, destruction) runs exactly the
// hook the change makes due, and nothing when the change makes none due.
TEST_F(LifecycleTest, EnabledAndDisabledHooksRunOnlyWhenTheyBecomeDue) {
  auto& parent = engine->CreateObject("parent");
  auto& object = engine->CreateObject("o", nullptr, &parent.transform());
  object.SetActive(false);
  auto* r = object.AddComponent<Recorder>();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> hooks;
  };
  const std::vector<Step> steps = {
      {"disable before creation", [&] { r->SetEnabled(false); }, {}},
      {"activate while disabled", [&] { object.SetActive(true); }, {"r:created"}},
      {"enable", [&] { r->SetEnabled(true); }, {"r:enabled"}},
      {"enable again", [&] { r->SetEnabled(true); }, {}},
      {"deactivate the parent", [&] { parent.SetActive(false); }, {"r:disabled"}},
      {"disable while inactive", [&] { r->SetEnabled(false); }, {}},
      {"enable while inactive", [&] { r->SetEnabled(true); }, {}},
      {"deactivate the object under an inactive parent", [&] { object.SetActive(false); }, {}},
      {"activate the parent only", [&] { parent.SetActive(true); }, {}},
      {"activate the object", [&] { object.SetActive(true); }, {"r:enabled"}},
      {"destroy at once", [&] { engine->DestroyImmediate(r); }, {"r:disabled", "r:destroyed"}},
  };
  for (const Step& step : steps) {
    g_hooks.clear();
    step.act();
    EXPECT_EQ(g_hooks, step.hooks) << step.what;
  }

  // Held construction: the enabled hook follows the created hook when the hold ends, and a
  // component disabled during the hold gets neither enabled nor disabled.
  g_hooks.clear();
  engine->HoldConstruction();
  auto& held = engine->CreateObject("held");
  held.AddComponent<Recorder>()->id = "a";
  auto* b = held.AddComponent<Recorder>();
  b->id = "b";
  b->SetEnabled(false);
  EXPECT_TRUE(g_hooks.empty());
  engine->ReleaseConstruction();
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a:created", "a:enabled", "b:created"}));
}

// A frame pass calls the components due at the moment it reaches them, in creation order:
// one re-enabled keeps its place, one enabled or disabled by an earlier component's hook
// counts in the same pass, one made during the pass waits for the next.
TEST_F(LifecycleTest, PassesFollowCreationOrderWhileComponentsComeAndGo) {
  struct Acting : Recorder {
    std::function<void()> onFrame;
    void OnFrame() override {
      Recorder::OnFrame();
      if (onFrame) std::exchange(onFrame, nullptr)();
    }
  };
  auto& object = engine->CreateObject("o");
  std::vector<Acting*> r;
  for (const char* id : {"a", "b", "c", "d"}) {
    r.push_back(object.AddComponent<Acting>());
    r.back()->id = id;
  }
  Frames(1);
  auto framesOf = [&] {
    std::vector<std::string> out;
    for (const std::string& h : g_hooks)
      if (h.ends_with(":frame") || h.ends_with(":first")) out.push_back(h);
    return out;
  };
  r[1]->SetEnabled(false);
  r[3]->SetEnabled(false);
  r[1]->SetEnabled(true);  // back in its place, before c
  r[0]->onFrame = [&] { r[3]->SetEnabled(true); r[2]->SetEnabled(false); };
  r[1]->onFrame = [&] { object.AddComponent<Acting>()->id = "e"; };
  g_hooks.clear();
  Frames(1);
  EXPECT_EQ(framesOf(), (std::vector<std::string>{"a:frame", "b:frame", "d:frame"}));
  g_hooks.clear();
  Frames(1);
  EXPECT_EQ(framesOf(), (std::vector<std::string>{"e:first", "a:frame", "b:frame", "d:frame", "e:frame"}));
}

// Types that do not override a per-frame hook are left out of its pass; a base's override
// counts for every type below it, and a component attached without its type known runs
// every hook as before.
TEST_F(LifecycleTest, OnlyTypesThatOverrideAHookAreCalledForIt) {
  struct FrameOnly : engine::Component {
    void OnFrame() override {}
  };
  struct Derived : FrameOnly {};
  struct Hidden : engine::Component {
   private:
    void OnLateFrame() override {}
  };
  using engine::ComponentHooks;
  static_assert(ComponentHooks::Of<engine::Component>() == 0);
  static_assert(ComponentHooks::Of<FrameOnly>() == ComponentHooks::kFrame);
  static_assert(ComponentHooks::Of<Derived>() == ComponentHooks::kFrame);
  static_assert(ComponentHooks::Of<Hidden>() == ComponentHooks::kLateFrame);
  static_assert(ComponentHooks::Of<Recorder>() == (ComponentHooks::kPhysicsStep | ComponentHooks::kFrame | ComponentHooks::kLateFrame));

  auto& object = engine->CreateObject("o");
  object.Attach(std::make_unique<Recorder>());
  Frames(1);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"r:created", "r:enabled", "r:first", "r:physics", "r:frame", "r:late"}));
}

class StepClock : public engine::Component {
 public:
  std::vector<float> stepTimes, frameTimes;
  void OnPhysicsStep() override { stepTimes.push_back(engine().time().time()); }
  void OnFrame() override { frameTimes.push_back(engine().time().time()); }
};

// Inside a physics step game time is the time of that step, not the frame's.
TEST_F(LifecycleTest, EachPhysicsStepSeesItsOwnTime) {
  engine->time().SetFixedDeltaTime(0.02f);
  auto* clock = engine->CreateObject("clock").AddComponent<StepClock>();
  Frames(3);  // frames end at 1/30, 2/30, 3/30 s; steps at 0.02, 0.04, ... 0.10 s
  ASSERT_EQ(clock->stepTimes.size(), 5u);
  for (size_t i = 0; i < clock->stepTimes.size(); ++i)
    EXPECT_NEAR(clock->stepTimes[i], 0.02f * float(i + 1), 1e-5f) << "step " << i;
  ASSERT_EQ(clock->frameTimes.size(), 3u);
  EXPECT_NEAR(clock->frameTimes[1], 2.0f / 30.0f, 1e-5f);
  EXPECT_NEAR(clock->stepTimes[2], 0.06f, 1e-5f);  // the frame's second step trails it
}

TEST_F(LifecycleTest, TransformConversionsRoundTrip) {
  auto& parent = engine->CreateObject("parent");
  parent.transform().SetPosition({1, 2, 3});
  parent.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = engine->CreateObject("child", nullptr, &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // 90° about y turns local +z into world +x; scale 2 doubles the distance.
  EXPECT_TRUE(child.transform().position() == engine::Vec3(3, 2, 3));
  engine::Vec3 p{-4, 5, 0.5f};
  EXPECT_TRUE(parent.transform().InverseTransformPoint(parent.transform().TransformPoint(p)) == p);
  EXPECT_TRUE(parent.transform().TransformDirection({0, 0, 1}) == engine::Vec3(1, 0, 0));
  child.transform().SetParent(nullptr, true);
  EXPECT_TRUE(child.transform().position() == engine::Vec3(3, 2, 3));
}

// World position, rotation and scale are kept between reads; after any change above or at
// an object they must be, bit for bit, what the chain of local values gives afresh.
TEST_F(LifecycleTest, KeptWorldValuesFollowEveryChangeAlongTheChain) {
  auto& top = engine->CreateObject("top");
  auto& mid = engine->CreateObject("mid", nullptr, &top.transform());
  auto& leaf = engine->CreateObject("leaf", nullptr, &mid.transform());
  auto& other = engine->CreateObject("other");
  other.transform().SetPosition({-3, 1, 2});
  other.transform().SetLocalScale({1, 3, 0.5f});
  engine::Transform& t = leaf.transform();
  t.SetLocalPosition({0.5f, -1, 2});
  t.SetLocalRotation(engine::Quat::Euler(10, 20, 30));
  auto fresh = [&t](engine::Vec3& pos, engine::Quat& rot, engine::Vec3& scale) {
    std::vector<const engine::Transform*> chain;  // root first
    for (const engine::Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
    engine::Matrix4 m;  // the 4x4 products of the local matrices
    for (const engine::Transform* p : chain) m = m * engine::Matrix4::TRS(p->localPosition(), p->localRotation(), p->localScale());
    pos = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    rot = chain[0]->localRotation();
    scale = chain[0]->localScale();
    for (size_t i = 1; i < chain.size(); ++i) {
      rot = rot * chain[i]->localRotation();
      scale = engine::Vec3::Scale(scale, chain[i]->localScale());
    }
  };
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"top moves", [&] { top.transform().SetPosition({1, 2, 3}); }},
      {"top turns", [&] { top.transform().SetRotation(engine::Quat::Euler(0, 90, 0)); }},
      {"top scales", [&] { top.transform().SetLocalScale({2, 1, 4}); }},
      {"mid turns", [&] { mid.transform().SetLocalRotation(engine::Quat::Euler(45, 0, 5)); }},
      {"leaf moves", [&] { t.SetLocalPosition({1, 1, 1}); }},
      {"mid moves to other", [&] { mid.transform().SetParent(&other.transform(), false); }},
      {"other moves", [&] { other.transform().Translate({0, 0, 7}); }},
      {"mid leaves", [&] { mid.transform().SetParent(nullptr, true); }},
  };
  // Before each change the kept values are filled by reading all of them, or the rotation
  // only (which keeps the rotation and scale but not the position).
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [what, change] : changes) {
      if (pass == 0) (void)t.position();
      (void)t.rotation();
      change();
      engine::Vec3 pos, scale;
      engine::Quat rot;
      fresh(pos, rot, scale);
      const engine::Quat kr = t.rotation();
      const engine::Vec3 kp = t.position(), ks = t.lossyScale();
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kp[i], pos[i]) << what;
        EXPECT_EQ(ks[i], scale[i]) << what;
      }
      EXPECT_EQ(kr.x, rot.x) << what;
      EXPECT_EQ(kr.y, rot.y) << what;
      EXPECT_EQ(kr.z, rot.z) << what;
      EXPECT_EQ(kr.w, rot.w) << what;
    }
    mid.transform().SetParent(&top.transform(), false);
  }
}

class TaskOwner : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  engine::Task Inner() {
    log->push_back("inner start");
    co_await engine::NextFrame();
    log->push_back("inner end");
  }
  engine::Task Outer() {
    log->push_back("outer start");
    co_await Inner();
    log->push_back("outer after inner");
    co_await engine::NextFrame();
    log->push_back("outer end");
  }
  engine::Task Middle() {
    co_await Inner();
    log->push_back("middle end");
  }
  engine::Task Top() {
    co_await Middle();
    log->push_back("top after middle");
  }
  engine::Task Sleeper(float seconds) {
    co_await engine::WaitSeconds{seconds};
    log->push_back("woke");
  }
  engine::Task Failing(bool first) {
    if (!first) co_await engine::NextFrame();
    throw std::runtime_error(first ? "at once" : "later");
  }
  engine::Task AfterFailures() {
    co_await Failing(true);  // failed before it was awaited
    co_await Failing(false);
    log->push_back("went on");
  }
};

TEST_F(LifecycleTest, TasksRunToTheirFirstWaitAtOnceAndNestedTasksResumeTheirParent) {
  std::vector<std::string> log;
  auto* owner = engine->CreateObject("o").AddComponent<TaskOwner>();
  owner->log = &log;
  owner->StartTask(owner->Outer());
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  Frames(1);
  EXPECT_EQ(log.back(), "outer after inner");
  Frames(1);
  EXPECT_EQ(log.back(), "outer end");
  EXPECT_EQ(owner->RunningTaskCount(), 0u);
}

TEST_F(LifecycleTest, ANestedTaskEndingEndsEveryTaskWaitingOnlyForItInTheSameFrame) {
  std::vector<std::string> log;
  auto* owner = engine->CreateObject("o").AddComponent<TaskOwner>();
  owner->log = &log;
  owner->StartTask(owner->Top());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "middle end", "top after middle"}));
  EXPECT_EQ(owner->RunningTaskCount(), 0u);
}

TEST_F(LifecycleTest, DisablingKeepsTasksAndDeactivatingOrDestroyingEndsThem) {
  std::vector<std::string> log;
  auto& object = engine->CreateObject("o");
  auto* owner = object.AddComponent<TaskOwner>();
  owner->log = &log;
  owner->StartTask(owner->Outer());
  owner->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(log.back(), "outer end");

  log.clear();
  owner->SetEnabled(true);
  owner->StartTask(owner->Outer());
  object.SetActive(false);
  object.SetActive(true);
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));

  log.clear();
  owner->StartTask(owner->Outer());
  engine->Destroy(&object);
  // Destruction waits for the end of the frame, so the task has that frame still; after
  // it, it never resumes against the destroyed owner.
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
}

// A task counts its waits on the clock of the engine its component lives in, even while a
// newer engine exists (a second program in the same process, as tests and tools make).
TEST_F(LifecycleTest, TaskWaitsFollowTheOwnersEngineWhileANewerOneLives) {
  std::vector<std::string> log;
  auto* owner = engine->CreateObject("o").AddComponent<TaskOwner>();
  owner->log = &log;
  Frames(30);
  engine::Engine newer(engine::EngineConfig::Quiet());
  owner->StartTask(owner->Sleeper(0.5f));
  owner->StartTask(owner->Outer());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
  Frames(12);
  EXPECT_EQ(std::count(log.begin(), log.end(), "woke"), 0) << "woke after less than 0.5 s of its engine's time";
  Frames(4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "woke"), 1);
  EXPECT_EQ(log.back(), "woke");
  EXPECT_EQ(newer.time().frameCount(), 0);
}

TEST_F(LifecycleTest, AFailingTaskIsLoggedByItsEngineAndTheTaskAwaitingItGoesOn) {
  std::vector<std::string> log;
  auto* owner = engine->CreateObject("o").AddComponent<TaskOwner>();
  owner->log = &log;
  engine::Engine newer(engine::EngineConfig::Quiet());
  auto elsewhere = std::make_shared<engine::CaptureSink>();
  newer.log().AddSink(elsewhere);
  owner->StartTask(owner->AfterFailures());
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "frame task failed: at once"), 1);
  Frames(2);
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "frame task failed: later"), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"went on"}));
  EXPECT_EQ(owner->RunningTaskCount(), 0u);
  EXPECT_TRUE(elsewhere->entries.empty());
}

TEST_F(LifecycleTest, SceneOperationsCompleteOnALaterFrameAndMissingScenesFail) {
  engine->scenes().codeScenes().Register("Extra", [](engine::Scene& s, engine::Engine& e) {
    e.CreateObject("thing", &s).AddComponent<Recorder>()->id = "x";
  });
  auto op = engine->scenes().LoadSceneAsync("Extra");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine->scenes().GetSceneByName("Extra"), nullptr);
  Frames(1);  // completes at the end of the first frame after the request
  ASSERT_TRUE(op->isDone());
  ASSERT_NE(op->scene(), nullptr);
  EXPECT_EQ(op->scene()->Find("thing")->GetName(), "thing");
  EXPECT_EQ(g_hooks.front(), "x:created");

  auto missing = engine->scenes().LoadSceneAsync("Nowhere");
  Frames(2);
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "Nowhere"), 1);

  auto unload = engine->scenes().UnloadSceneAsync("Extra");
  Frames(2);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(engine->scenes().GetSceneByName("Extra"), nullptr);
  EXPECT_EQ(g_hooks.back(), "x:destroyed");
}

// An unload asked for while the scene is still loading takes that load: the scene goes as
// soon as it is in, before it runs a frame, and a second load of the name stays.
TEST_F(LifecycleTest, UnloadingASceneStillOnItsWayUnloadsItOnceItIsIn) {
  engine->scenes().codeScenes().Register("Extra", [](engine::Scene& s, engine::Engine& e) {
    e.CreateObject("thing", &s).AddComponent<Recorder>()->id = "x";
  });
  auto first = engine->scenes().LoadSceneAsync("Extra");
  auto unload = engine->scenes().UnloadSceneAsync("Extra");
  auto second = engine->scenes().LoadSceneAsync("Extra");
  EXPECT_FALSE(unload->isDone());
  Frames(1);
  EXPECT_TRUE(first->isDone() && !first->failed());
  EXPECT_EQ(first->scene(), nullptr);  // loaded, then gone
  EXPECT_TRUE(unload->isDone() && !unload->failed());
  ASSERT_NE(second->scene(), nullptr);
  EXPECT_EQ(engine->scenes().loadedScenes().size(), 2u);  // "Empty" and the second copy
  // The first copy went in the same pass, before the second was built.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"x:created", "x:enabled", "x:disabled", "x:destroyed", "x:created",
                                                "x:enabled"}));
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "could not be unloaded"), 0);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveUnloadsAndTemplatesInstantiateUnderAParent) {
  auto& keeper = engine->CreateObject("keeper");
  engine->DontDestroyOnLoad(keeper);
  auto unload = engine->scenes().UnloadSceneAsync("Empty");
  Frames(2);
  EXPECT_TRUE(keeper.IsAlive());
  EXPECT_EQ(keeper.scene(), &engine->scenes().persistentScene());

  engine::CodeTemplate tmpl("Bead", [](engine::SceneObject& root) { root.AddComponent<Recorder>()->id = "bead"; });
  auto* bead = engine->Instantiate(tmpl, {1, 0, 0}, engine::Quat::Identity(), &keeper.transform());
  ASSERT_NE(bead, nullptr);
  EXPECT_EQ(bead->transform().parent(), &keeper.transform());
  EXPECT_TRUE(bead->transform().position() == engine::Vec3(1, 0, 0));
  EXPECT_EQ(g_hooks.back(), "bead:enabled");
}

TEST(Random, RangesAreClosedForFloatsAndHalfOpenForInts) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    float f = a.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    int n = a.Range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
  }
  EXPECT_EQ(b.Range(5, 5), 5);
  engine::Random c(7);
  EXPECT_EQ(c.Range(-1.0f, 1.0f), engine::Random(7).Range(-1.0f, 1.0f));  // seeded runs repeat
}

}  // namespace
