/*
 * Checks that a group's alpha reaches the images below it, both in what the canvas draws and in
 * what it lets the pointer hit. The fixture builds a fresh engine and object tree for each test.
 * The tests set the group's alpha directly or through a TweenAnimation, then read the result back
 * from the draw list, from HitTest or from the group itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A canvas with one group holding a button-sized image; a second image outside the group.
class CanvasGroupTest : public ::testing::Test {
 protected:
  CanvasGroupTest() {
    // At this size the canvas scale is 1, so positions here are screen pixels.
    e.input().SetScreenSize({1080, 1920});
    auto& canvasObject = e.CreateObject("canvas");
    canvas = canvasObject.AddComponent<Canvas>();
    auto& groupObject = e.CreateObject("group", nullptr, &canvasObject.transform());
    group = groupObject.AddComponent<CanvasGroup>();
    auto& inside = e.CreateObject("inside", nullptr, &groupObject.transform());
    inside.transform().SetPosition({500, 500, 0});
    image = inside.AddComponent<Image>();
    image->raycastTarget = true;
    image->SetColor({1, 1, 1, 0.8f});
    auto& outside = e.CreateObject("outside", nullptr, &canvasObject.transform());
    outside.transform().SetPosition({100, 100, 0});
    outside.AddComponent<Image>()->SetColor({1, 0, 0, 1});
  }
  // Draws into an empty list and returns the alphas in drawing order, the grouped image before the
  // outside one.
  std::vector<float> DrawnAlphas() {
    DrawList2D list;
    canvas->DrawOverlay(list);
    std::vector<float> alphas;
    for (const auto& c : list.commands()) alphas.push_back(c.color.a);
    return alphas;
  }
  Engine e{EngineConfig::Quiet()};
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
};

TEST_F(CanvasGroupTest, ScalesTheAlphaOfEverythingBelowItAndOnlyThat) {
  group->SetAlpha(0.5f);
  // 0.8 * 0.5 = 0.4. Halving a float is exact, so plain equality works.
  EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.4f, 1.0f}));
  EXPECT_EQ(canvas->HitTest({500, 500}), image);
}

TEST_F(CanvasGroupTest, AFadedOutGroupIsNeitherDrawnNorPressable) {
  group->SetAlpha(0.0f);
  EXPECT_EQ(DrawnAlphas(), (std::vector<float>{1.0f}));
  EXPECT_EQ(canvas->HitTest({500, 500}), nullptr);
}

TEST_F(CanvasGroupTest, ATweenAnimationFadesTheGroupInAndOut) {
  auto* fade = group->gameObject().AddComponent<TweenAnimation>();
  fade->kind = TweenAnimationKind::Fade;
  // A fade takes its alpha from the x component.
  fade->from = {0, 0, 0};
  fade->to = {1, 0, 0};
  fade->duration = 0.2f;
  fade->PlayForward();
  // 20 frames of 0.02 s make 0.4 s, twice the duration, so the fade has ended before the check.
  for (int i = 0; i < 20; ++i) e.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  fade->PlayBackward();
  for (int i = 0; i < 20; ++i) e.RunFrame(0.02f);
  EXPECT_TRUE(group->hidden());
}

}  // namespace
}  // namespace engine
