// The engine's per-run state and Engine::Current() across several engines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace {

// The defaults, 0 here and "unset" in Label, mark a state that no test has written to yet.
struct Counter {
  int value = 0;
};
struct Label {
  std::string text = "unset";
};

std::unique_ptr<engine::Engine> NewEngine() { return std::make_unique<engine::Engine>(engine::EngineConfig::Quiet()); }

TEST(EngineState, IsMadeOnFirstUseAndBelongsToOneEngine) {
  auto first = NewEngine();
  first->state<Counter>().value = 7;
  first->state<Label>().text = "first";
  // The same address twice shows that a second call returns the stored object and does not make
  // another.
  EXPECT_EQ(&first->state<Counter>(), &first->state<Counter>());
  EXPECT_EQ(first->state<Counter>().value, 7);

  auto second = NewEngine();
  EXPECT_EQ(second->state<Counter>().value, 0);
  EXPECT_EQ(second->state<Label>().text, "unset");
  EXPECT_EQ(first->state<Label>().text, "first");
}

TEST(EngineState, ANewEngineAfterAnotherStartsClean) {
  // The temporary engine is destroyed at the end of this statement, so the next one is made after
  // it is gone and must not inherit the 3.
  NewEngine()->state<Counter>().value = 3;
  EXPECT_EQ(NewEngine()->state<Counter>().value, 0);
}

// Destroying engines in any order leaves Current() at the newest one still alive.
TEST(EngineCurrent, FollowsTheNewestLiveEngineInEitherDestructionOrder) {
  for (bool newestFirst : {true, false}) {
    SCOPED_TRACE(newestFirst ? "newest destroyed first" : "oldest destroyed first");
    // Outlives a and b, so there is an older engine to fall back to once both are gone.
    auto outer = NewEngine();
    auto a = NewEngine();
    auto b = NewEngine();
    EXPECT_EQ(&engine::Engine::Current(), b.get());
    if (newestFirst) {
      b.reset();
      EXPECT_EQ(&engine::Engine::Current(), a.get());
      a.reset();
    } else {
      // Destroying an engine that is not the newest must leave Current() as it was.
      a.reset();
      EXPECT_EQ(&engine::Engine::Current(), b.get());
      b.reset();
    }
    EXPECT_EQ(&engine::Engine::Current(), outer.get());
    auto c = NewEngine();
    EXPECT_EQ(&engine::Engine::Current(), c.get());
    c.reset();
    EXPECT_EQ(&engine::Engine::Current(), outer.get());
    outer.reset();
    // With no engine left there is nothing for Current() to refer to, so TryCurrent() is asked and
    // gives null.
    EXPECT_EQ(engine::Engine::TryCurrent(), nullptr);
  }
}

}  // namespace
