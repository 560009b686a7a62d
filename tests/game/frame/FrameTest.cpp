// The hook hub, app settings, singletons and the scripting patterns.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/frame/GameManager.h"
#include "game/frame/HUD.h"
#include "game/frame/QuendoBehaviour.h"
#include "game/frame/Singleton.h"
#include "game/frame/SingletonScriptableObject.h"
#include "game/frame/Stackfield.h"
#include "game/frame/StateMachine.h"

namespace QuendoLearn {
// The namespace given to `RR_TYPE` becomes part of the name of the object that `Instance()`
// creates, "QuendoLearn.Jukebox (Singleton)".
class Jukebox : public QuendoLibrary::Singleton<Jukebox> {
  RR_TYPE(Jukebox, "QuendoLearn")
 public:
  // Ends at 1 only if the hook ran once and the nested `Instance()` returned this very component
  // instead of starting another creation.
  int createdHookLookups = 0;
  void OnCreated() override {
    // Asking again from the created hook finds the component being created.
    if (Instance() == this) ++createdHookLookups;
  }
};
class Wallet : public QuendoLibrary::SingletonScriptableObject<Wallet> {
  RR_TYPE(Wallet, "QuendoLearn")
};
}  // namespace QuendoLearn

namespace {

using testing_support::EngineTest;

// Adds nothing of its own, so the counts in the hook test come purely from what `QuendoBehaviour`
// forwards.
class Hub : public QuendoLibrary::QuendoBehaviour {
 public:
  void OnEnabled() override {}
  void OnDisabled() override {}
};

class FrameTest : public EngineTest {
 protected:
  FrameTest() {
    engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Main");
  }
};

TEST_F(FrameTest, TheHookHubForwardsOncePerEnabledComponent) {
  int updates = 0, starts = 0, fixed = 0, late = 0;
  int token = 0;
  using H = QuendoLibrary::QuendoCallBack::HandlerType;
  // Kept in a variable because the same handler is subscribed a second time and then unsubscribed
  // further down.
  H onUpdate(&token, &updates, [&] { ++updates; });
  QuendoLibrary::QuendoBehaviour::SubscribeOnUpdate(onUpdate);
  QuendoLibrary::QuendoBehaviour::SubscribeOnStart(H(&token, &starts, [&] { ++starts; }));
  QuendoLibrary::QuendoBehaviour::SubscribeOnFixedUpdate(H(&token, &fixed, [&] { ++fixed; }));
  QuendoLibrary::QuendoBehaviour::SubscribeOnLateUpdate(H(&token, &late, [&] { ++late; }));
  Frames(2);
  EXPECT_EQ(updates + starts + fixed + late, 0);  // no hub component: nothing is called

  auto* a = engine->CreateObject("a").AddComponent<Hub>();
  engine->CreateObject("b").AddComponent<Hub>();
  Frames(3);  // 3 frames of 1/30 s hold 5 physics steps of 0.02 s
  // Every enabled hub forwards on its own: 2 hubs times 3 frames make 6 updates and 6 late
  // updates, 2 times 5 physics steps make 10, and start comes once per hub.
  EXPECT_EQ(updates, 6);
  EXPECT_EQ(late, 6);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(fixed, 10);

  a->SetEnabled(false);
  QuendoLibrary::QuendoBehaviour::SubscribeOnUpdate(onUpdate);  // twice: runs twice
  updates = 0;
  Frames(1);
  // One hub is left and the handler is in the list twice: 1 times 2.
  EXPECT_EQ(updates, 2);
  // Takes out a single entry, not every copy, so the next frame still calls the handler once.
  QuendoLibrary::QuendoBehaviour::UnsubscribeOnUpdate(onUpdate);
  updates = 0;
  Frames(1);
  EXPECT_EQ(updates, 1);
}

TEST_F(FrameTest, GameManagerSetsTheTargetFrameRate) {
  engine->CreateObject("gm").AddComponent<QuendoLibrary::GameManager>();
  // No frame has run yet, so the rate must be set while the component is being added.
  EXPECT_EQ(engine->time().targetFrameRate(), 30);
}

TEST_F(FrameTest, SingletonFindsAPlacedComponent) {
  using QuendoLearn::Jukebox;
  auto* placed = engine->CreateObject("placed").AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), placed);
  // Still one after the lookup: `Instance()` adopted the placed component rather than creating a
  // second.
  EXPECT_EQ(engine->FindObjectsOfType<Jukebox>().size(), 1u);
  EXPECT_EQ(placed->gameObject().GetName(), "placed");
}

TEST_F(FrameTest, SingletonCreatesAndShutsDown) {
  using QuendoLearn::Jukebox;
  Jukebox* created = Jukebox::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject().GetName(), "QuendoLearn.Jukebox (Singleton)");
  // The created object sits in the persistent scene, not in the loaded "Main".
  EXPECT_EQ(created->gameObject().scene(), &engine->scenes().persistentScene());
  EXPECT_EQ(created->createdHookLookups, 1);
  EXPECT_EQ(Jukebox::Instance(), created);

  // `Destroy` is followed by a frame so that the object is really gone before the next lookup.
  engine->Destroy(&created->gameObject());
  Frames(1);
  // Once destroyed, the singleton is not created again: each lookup returns null and logs its own
  // warning, hence the count of 2.
  EXPECT_EQ(Jukebox::Instance(), nullptr);
  EXPECT_EQ(Jukebox::Instance(), nullptr);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning,
                        "[Singleton] Instance 'QuendoLearn.Jukebox' already destroyed. Returning null."),
            2);
}

TEST_F(FrameTest, SingletonAssetsLoadOnceAndRetryWhenMissing) {
  using QuendoLearn::Wallet;
  int loads = 0;
  bool available = false;
  // Counts every request, including those it answers with null, so `loads` tells a cached asset
  // from one fetched again.
  engine->resources().SetLoader([&](const std::string& type, const std::string& name) -> std::shared_ptr<engine::DataAsset> {
    ++loads;
    // The asset is asked for by its bare type name, without the namespace, and that name serves as
    // the asset name too.
    if (!available || type != "Wallet" || name != "Wallet") return nullptr;
    auto w = std::make_shared<Wallet>();
    w->SetName(name);
    return w;
  });
  EXPECT_EQ(Wallet::Instance(), nullptr);
  EXPECT_EQ(Wallet::Instance(), nullptr);
  EXPECT_EQ(loads, 2);  // a failed load is tried again
  available = true;
  Wallet* w = Wallet::Instance();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Wallet::Instance(), w);
  // Two failed loads and one that succeeded; the last `Instance()` call was served from the kept
  // asset and added none.
  EXPECT_EQ(loads, 3);
}

// Writes its hooks into a trace shared by all states of a test, so the order across two states can
// be compared as one list.
class TraceState : public QuendoScripting::State {
 public:
  TraceState(QuendoScripting::StateMachine& m, std::string n, std::vector<std::string>& t)
      : State(m), name(std::move(n)), trace(t) {}
  void OnDisable() override { trace.push_back(name + " disable"); }
  void OnEnable() override { trace.push_back(name + " enable"); }
  // A coroutine: the part before `co_await` runs within `SetState`, the rest a frame later. It
  // uses members after resuming, so the state must outlive that frame.
  engine::Task Execute() override {
    trace.push_back(name + " execute");
    co_await engine::NextFrame();
    trace.push_back(name + " still running");
  }
  std::string name;
  std::vector<std::string>& trace;
};

class Machine : public QuendoScripting::StateMachine {
 public:
  bool initialised = false;

 protected:
  void Initializing() override { initialised = true; }
};

TEST_F(FrameTest, SetStateDisablesEnablesAnnouncesThenExecutes) {
  std::vector<std::string> trace;
  auto* m = engine->CreateObject("machine").AddComponent<Machine>();
  TraceState a(*m, "A", trace), b(*m, "B", trace);
  int token = 0;
  QuendoScripting::StateMachine::SubscribeOnStateChanged(QuendoScripting::StateChangedCallBack::HandlerType(
      &token, &token, [&](engine::Object* sender, QuendoScripting::State* s) {
        // The cast holds because both states handed to this machine are `TraceState` objects.
        trace.push_back(std::string(sender == m ? "machine" : "?") + " changed to " + static_cast<TraceState*>(s)->name);
      }));
  m->SetState(&a);
  m->SetState(&b);
  // The first change has no earlier state to disable, so it leaves three entries and the second
  // leaves four. The announcement comes after enabling and before executing, so listeners hear of
  // a state before its task starts.
  EXPECT_EQ(trace, (std::vector<std::string>{"A enable", "machine changed to A", "A execute", "A disable", "B enable",
                                             "machine changed to B", "B execute"}));
  Frames(1);
  EXPECT_TRUE(m->initialised);
  // The old state's task was not stopped.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "A still running"), 1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "B still running"), 1);
}

// Entries compare as the components they are, read through weak references.
std::vector<QuendoScripting::HUD*> Entries(const QuendoScripting::Stackfield<QuendoScripting::HUD>& field) {
  std::vector<QuendoScripting::HUD*> out;
  // A destroyed component reads as null and keeps its place, so the result is as long as the field
  // and shows dead entries.
  for (auto& r : field.items) out.push_back(r.Get());
  return out;
}

TEST(Stackfield, KeepsEachComponentOnceInInsertionOrder) {
  // Declared before the field, so the engine and its components outlive the references to them.
  engine::Engine e(engine::EngineConfig::Quiet());
  auto* h1 = e.CreateObject("1").AddComponent<QuendoScripting::HUD>();
  auto* h2 = e.CreateObject("2").AddComponent<QuendoScripting::HUD>();
  QuendoScripting::Stackfield<QuendoScripting::HUD> field;
  field.Add(h1);
  field.Add(h2);
  // Adding a component again neither duplicates it nor moves it to the end.
  field.Add(h1);
  EXPECT_EQ(Entries(field), (std::vector<QuendoScripting::HUD*>{h1, h2}));
  field.Remove(h1);
  // Removing what is no longer there changes nothing.
  field.Remove(h1);
  EXPECT_EQ(Entries(field), (std::vector<QuendoScripting::HUD*>{h2}));
  field.Clear();
  EXPECT_TRUE(field.items.empty());
}

// A component that always lives at the same address, as a reused allocation would.
alignas(std::max_align_t) unsigned char g_reusedSlot[512];
class ReusedHud : public QuendoScripting::HUD {
 public:
  // Hands out the same static buffer each time, so only one `ReusedHud` may be alive at once; a
  // second would be built over the first.
  static void* operator new(size_t size) {
    EXPECT_LE(size, sizeof(g_reusedSlot));
    return g_reusedSlot;
  }
  // Nothing to free, as the slot is static storage; the destructor has still run by then.
  static void operator delete(void*) {}
};

TEST(Stackfield, ADestroyedEntryDoesNotStandForANewComponentAtItsAddress) {
  engine::Engine e(engine::EngineConfig::Quiet());
  auto& holder = e.CreateObject("holder");
  QuendoScripting::Stackfield<QuendoScripting::HUD> field;
  ReusedHud* first = holder.AddComponent<ReusedHud>();
  field.Add(first);
  // Destroyed at once rather than later, because the slot must be vacant before the next component
  // is built in it.
  e.DestroyImmediate(first);
  ReusedHud* second = holder.AddComponent<ReusedHud>();
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));  // the same address
  field.Add(second);
  // The first entry stays dead although its address is occupied again, and `Add` does not mistake
  // it for the new component. Comparing raw addresses would have dropped `second` as a duplicate.
  EXPECT_EQ(Entries(field), (std::vector<QuendoScripting::HUD*>{nullptr, second}));
  field.Remove(second);
  // Only the living entry goes; the dead one does not match `second` despite the shared address,
  // and `Remove` does not sweep it out.
  EXPECT_EQ(Entries(field), (std::vector<QuendoScripting::HUD*>{nullptr}));
  e.DestroyImmediate(second);
}

}  // namespace
