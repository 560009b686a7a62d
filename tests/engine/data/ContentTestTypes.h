/*
 * Gives the loader tests one component and two assets whose state shows what loading did. The
 * VisitFields methods expose the data members by key, so content can set them, while plain
 * counters such as pings and loadedCalls are left out and change as hooks and operations run.
 * RegisterTestTypes puts the types into a registry, along with three Probe methods under their
 * names.
 */
#pragma once
// Small component and asset types for the content loader's tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WiredEvent.h"
#include "engine/data/TypeRegistry.h"

namespace content_test {

class TestBrain : public engine::DataAsset {
  RR_TYPE(TestBrain, "Tests")

 public:
  int32_t power = 0;
  std::vector<engine::Ref<TestBrain>> links;
  int loadedCalls = 0;
  void OnLoaded() override { ++loadedCalls; }
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("power", power);
    v.Field("links", links);
  }
};

class OtherAsset : public engine::DataAsset {
  RR_TYPE(OtherAsset, "Tests")
};

class Probe : public engine::Component {
  RR_TYPE(Probe, "Tests")

 public:
  int32_t count = 0;
  float speed = 1;
  std::string label;
  engine::Ref<engine::SceneObject> other;
  engine::Ref<Probe> partner;
  engine::Ref<TestBrain> brain;
  engine::Ref<engine::ObjectTemplate> prefab;
  engine::WiredEvent<> onPing;
  engine::WiredEvent<int32_t> onCount;

  int pings = 0;
  int total = 0;
  std::string said;
  // Stays -1 until OnCreated copies count into it, so a test can tell whether a field value
  // arrived before or after the hook.
  int countWhenCreated = -1;
  // Shared by all Probe objects and never reset in this class, so it keeps counting across
  // instances.
  static inline int createdHooks = 0;

  void Ping() { ++pings; }
  void Add(int32_t v) { total += v; }
  void Say(const std::string& s) { said = s; }
  void OnCreated() override {
    countWhenCreated = count;
    ++createdHooks;
  }
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("other", other);
    v.Field("partner", partner);
    v.Field("brain", brain);
    v.Field("prefab", prefab);
    v.Field("onPing", onPing);
    v.Field("onCount", onCount);
  }
};

inline void RegisterTestTypes(engine::TypeRegistry& reg) {
  reg.Component<Probe>()
      .Operation("Ping", &Probe::Ping)
      .Operation("Add", &Probe::Add)
      .Operation("Say", &Probe::Say);
  reg.Asset<TestBrain>();
  reg.Asset<OtherAsset>();
}

}  // namespace content_test
