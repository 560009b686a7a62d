// Lookups by type go through per-type lists that the engine keeps in step with every
// component that comes and goes; they must always give what a scan of every component
// with a cast gives, in the same order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Scene.h"

namespace {

using testing_support::EngineTest;

class ITagged {
 public:
  virtual ~ITagged() = default;
};
class Base : public engine::Component {};
class Derived : public Base, public ITagged {};
class Other : public engine::Component, public ITagged {};

// What a lookup gave before per-type lists: every component, cast.
template <class T>
std::vector<T*> Scanned(const engine::Engine& e, bool includeInactive) {
  std::vector<T*> out;
  for (engine::Component* c : e.components())
    if (c && (includeInactive || c->isActiveAndEnabled()))
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
void ExpectListsMatchScan(engine::Engine& e, int step) {
  for (bool inactive : {false, true}) {
    EXPECT_EQ(e.FindObjectsOfType<T>(inactive), Scanned<T>(e, inactive)) << "step " << step;
    std::vector<T*> all = Scanned<T>(e, inactive);
    EXPECT_EQ(e.FindObjectOfType<T>(inactive), all.empty() ? nullptr : all.front()) << "step " << step;
  }
  std::vector<T*> listed;
  for (T* t : e.ComponentsOfType<T>()) listed.push_back(t);
  EXPECT_EQ(listed, Scanned<T>(e, true)) << "step " << step;
}

class ComponentRegistryTest : public EngineTest {
 protected:
  ComponentRegistryTest() {
    engine->scenes().codeScenes().Register("Empty", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Empty");
    Frames(1);
  }
};

TEST_F(ComponentRegistryTest, ListsFollowEveryAdditionDestructionAndDeactivation) {
  std::mt19937 rng(11);
  std::vector<engine::Ref<engine::SceneObject>> objects;
  auto pick = [&]() -> engine::SceneObject* {
    if (objects.empty()) return nullptr;
    return objects[rng() % objects.size()].Get();
  };
  for (int step = 0; step < 1500; ++step) {
    const unsigned op = rng() % 10;
    engine::SceneObject* o = pick();
    if (op < 4 || !o) {
      engine::SceneObject& created = engine->CreateObject("o");
      objects.emplace_back(&created);
      o = &created;
    }
    switch (op) {
      case 0: case 1: o->AddComponent<Derived>(); break;
      case 2: o->AddComponent<Other>(); break;
      case 3: o->AddComponent<Base>(); break;
      case 4: engine->Destroy(o); break;
      case 5: if (!o->components().empty()) engine->DestroyImmediate(o->components().back().get()); break;
      case 6: engine->DestroyImmediate(o); break;
      case 7: o->SetActive(!o->activeSelf()); break;
      case 8: if (!o->components().empty()) o->components().front()->SetEnabled(false); break;
      default: Frames(1); break;  // deferred destruction, and compaction of the holes
    }
    // Types are first asked for at different times: their lists are built from what exists.
    if (step >= 0) ExpectListsMatchScan<Derived>(*engine, step);
    if (step >= 200) ExpectListsMatchScan<Base>(*engine, step);
    if (step >= 700) ExpectListsMatchScan<ITagged>(*engine, step);
    if (step % 50 == 0) ExpectListsMatchScan<Other>(*engine, step);
    if (HasFailure()) return;
  }
}

}  // namespace
