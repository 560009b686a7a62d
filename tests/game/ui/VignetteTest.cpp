// The vignette: a fade on level failure, on the space key and through the run-wide slot.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/LevelManager.h"
#include "game/ui/Vignette.h"

namespace {

using QuendoLibrary::LevelManager;
using QuendoLibrary::UI::Effect::Vignette;

class VignetteTest : public testing_support::EngineTest {
 protected:
  VignetteTest() {
    auto& canvas = engine->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& object = engine->CreateObject("Vignette", nullptr, &canvas.transform());
    image = object.AddComponent<engine::Image>();
    // The image starts transparent, so any alpha seen later comes from the effect. The uneven
    // colour shows whether the effect leaves the other channels alone.
    image->SetColor({0.5f, 0.1f, 0.2f, 0});
    vignette = object.AddComponent<Vignette>();
    vignette->fromValue = 1;
    vignette->endValue = 0;
    vignette->duration = 0.5f;
    vignette->m_VignetteImage = image;
  }
  // Holds the key for exactly one frame and then clears it, so that a second call counts as a new
  // press.
  void PressSpace() {
    engine->input().SetKeys({engine::Key::Space}, {engine::Key::Space});
    Frames(1);
    engine->input().SetKeys({}, {});
  }
  engine::Image* image = nullptr;
  Vignette* vignette = nullptr;
};

// The alpha jumps to 1 inside the event call, before any frame has run. After 3 frames, 0.1 s, it
// is falling, and after 18 the duration of 0.5 s is over.
TEST_F(VignetteTest, AFailureShowsItAtOnceAndItBouncesOutOverTheDuration) {
  LevelManager::OnLevelFail().Invoke(2);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(image->color().r, 0.5f);  // only the alpha changes
  Frames(3);
  EXPECT_LT(image->alpha(), 1.0f);
  Frames(15);  // 0.6 s
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

// Disabling empties the slot and drops the event handler. Enabling again must add exactly one
// handler, or a failure would run the effect twice.
TEST_F(VignetteTest, RunsOnceAFailureWhileEnabledAndNeverWhileDisabled) {
  vignette->SetEnabled(false);
  LevelManager::OnLevelFail().Invoke(2);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  EXPECT_FALSE(Vignette::DOVignette());

  vignette->SetEnabled(true);
  ASSERT_TRUE(Vignette::DOVignette());
  EXPECT_EQ(LevelManager::OnLevelFail().Count(), 1u);
  Vignette::DOVignette()();
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
}

TEST_F(VignetteTest, TheSpaceKeyRunsItAtAnyTime) {
  PressSpace();
  // The press takes effect within its own frame, so the alpha is still high here. Twenty frames
  // outlast the duration, and the second press shows that the effect can run again.
  EXPECT_GT(image->alpha(), 0.5f);
  Frames(20);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  PressSpace();
  EXPECT_GT(image->alpha(), 0.5f);
}

}  // namespace
