#pragma once
// An engine with a tween manager, and frame stepping for tween tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

class TweenTest : public ::testing::Test {
 protected:
  // Runs frames of `dt` until `seconds` of unscaled time have passed.
  void Run(float seconds, float dt = 1 / 30.0f) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    for (int i = 0; i < frames; ++i) e.RunFrame(dt);
  }
  Transform& NewTransform(const char* name = "target") { return e.CreateObject(name).transform(); }

  Engine e{engine::EngineConfig::Quiet()};
  TweenManager& tweens = TweenManager::Of(e);
};

}  // namespace engine
