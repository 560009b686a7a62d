/*
 * Checks the components that change a colour or a number on a renderer's material, and the parser
 * that reads colours from text. The rule behind most cases is that a change goes to the renderer's
 * own copy of a material and never to the shared one, so the tests read the copy for the new value
 * and the shared material for the old one. Bad input, such as a missing renderer, a wrong index or
 * unreadable text, must warn and change nothing. The tween cases step the engine by 1/30 s a
 * frame, so 15 frames are half of a one-second tween.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/presentation/ColorText.h"
#include "game/presentation/MaterialColorChanger.h"
#include "game/presentation/MaterialColorLerper.h"
#include "game/presentation/MaterialFloatChanger.h"
#include "game/presentation/MaterialFloatTween.h"

namespace {

using engine::Rgba;
using namespace QuendoLibrary;

class MaterialHelpersTest : public testing_support::EngineTest {
 protected:
  engine::MeshRenderer* Renderer(const char* name, std::vector<std::shared_ptr<engine::Material>> list) {
    auto* r = engine->CreateObject(name).AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterials(std::move(list));
    return r;
  }
  // The fixture is built anew for each test, so a colour changed in one test cannot reach the
  // next.
  std::shared_ptr<engine::Material> red = engine::Material::Lit({1, 0, 0, 1});
  std::shared_ptr<engine::Material> blue = engine::Material::Lit({0, 0, 1, 1});
};

// Compares channel by channel with a small float tolerance, since blended values such as 0.3 are
// rarely exact.
void ExpectColor(Rgba actual, Rgba expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST_F(MaterialHelpersTest, ColorLerperBlendsEveryChannelAndClampsToTheEnds) {
  auto* renderer = Renderer("Cube", {red});
  auto* lerper = renderer->gameObject().AddComponent<MaterialColorLerper>();
  lerper->propertyName = "_Color";
  // The channels run in different directions and over different ranges, so a swapped or skipped
  // channel shows up in the result.
  lerper->x = {0, 0.2f, 1, 0};
  lerper->y = {1, 0.6f, 0, 1};
  const struct {
    float normalized;
    Rgba expected;
  } rows[] = {
      {0, lerper->x},  {1, lerper->y},  {-3, lerper->x}, {7, lerper->y},
      {0.5f, {0.5f, 0.4f, 0.5f, 0.5f}}, {0.25f, {0.25f, 0.3f, 0.75f, 0.25f}},
  };
  // At 0.25 red is 0.25, green is 0.2 + 0.25 * 0.4 = 0.3, blue is 1 - 0.25 = 0.75 and alpha is
  // 0.25. Inputs of -3 and 7 lie outside 0 to 1 and must give the end colours x and y.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.normalized);
    lerper->Execute(row.normalized);
    ExpectColor(renderer->material()->color(), row.expected);
  }
  ExpectColor(red->color(), {1, 0, 0, 1});
}

TEST_F(MaterialHelpersTest, ChangerOnOneOfTwoRenderersSharingAMaterialLeavesTheOtherAlone) {
  auto* a = Renderer("A", {red, blue});
  auto* b = Renderer("B", {red, blue});
  auto* changer = a->gameObject().AddComponent<MaterialColorChanger>();
  changer->propertyName = "_Color";
  // Index 1 is the second slot, which holds the blue material; slot 0 must keep its red.
  changer->index = 1;
  // The last two digits are alpha: hex 80 is 128, so the expected alpha is 128 / 255, about 0.5.
  changer->ExecuteText("#00FF0080");
  ExpectColor(a->materials()[1]->color(), {0, 1, 0, 128 / 255.0f});
  ExpectColor(a->materials()[0]->color(), {1, 0, 0, 1});
  // Compares pointers, not colours: the other renderer must still hold the shared material itself
  // and not a copy.
  EXPECT_EQ(b->sharedMaterials()[1], blue.get());
  ExpectColor(blue->color(), {0, 0, 1, 1});

  // Colour names are not read. The call warns and the colour set before it stays.
  changer->ExecuteText("green");
  ExpectColor(a->materials()[1]->color(), {0, 1, 0, 128 / 255.0f});
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "\"green\" is not a colour"), 1);
}

TEST(ColorText, ReadsSixOrEightHexDigitsAndNothingElse) {
  // Six digits leave alpha out, which then counts as fully opaque.
  ExpectColor(*ColorText::Parse("#ff8000"), {1, 128 / 255.0f, 0, 1});
  ExpectColor(*ColorText::Parse("#FFFFFF00"), {1, 1, 1, 0});
  // Covers a missing hash sign, digit counts of 0, 4, 7 and 10, and a letter outside the hex
  // range.
  for (const char* bad : {"", "#", "ff8000", "#ff80", "#ff8000f", "#gg8000", "#ff8000ff00"})
    EXPECT_FALSE(ColorText::Parse(bad).has_value()) << bad;
}

TEST_F(MaterialHelpersTest, MissingRendererOrIndexWarnsOnceAndChangesNothing) {
  auto* renderer = Renderer("Cube", {red});
  auto* outside = renderer->gameObject().AddComponent<MaterialFloatChanger>();
  outside->propertyName = "_Rim";
  // With one material only index 0 is valid, so 1 is the first index past the end and -1 the first
  // below it.
  outside->index = 1;
  auto* negative = renderer->gameObject().AddComponent<MaterialFloatChanger>();
  negative->propertyName = "_Rim";
  negative->index = -1;
  auto* bare = engine->CreateObject("Bare").AddComponent<MaterialColorLerper>();
  bare->propertyName = "_Color";
  // Each component is run three times but may warn only once, so a component driven every frame
  // does not flood the log.
  for (int i = 0; i < 3; ++i) {
    outside->Execute(0.9f);
    negative->Execute(0.9f);
    bare->Execute(0.5f);
  }
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "material index 1 is outside the renderer's 1 materials"), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "material index -1 is outside"), 1);
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "no renderer"), 1);
  // The value a new lit material starts with is still there; a write that got through would have
  // left 0.9.
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Rim"), 0.35f);
}

TEST_F(MaterialHelpersTest, DestroyedCachedMaterialIsFetchedAgain) {
  auto* renderer = Renderer("Cube", {red});
  auto* changer = renderer->gameObject().AddComponent<MaterialFloatChanger>();
  changer->propertyName = "_Glossiness";
  changer->Execute(0.5f);
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Glossiness"), 0.5f);
  renderer->SetSharedMaterial(blue);  // the own copy that was cached is gone
  // The changer must notice that its cached copy is gone and take a new one, made from blue. Blue
  // itself keeps its own value, checked last.
  changer->Execute(0.7f);
  EXPECT_FLOAT_EQ(renderer->material()->GetFloat("_Glossiness"), 0.7f);
  EXPECT_FLOAT_EQ(blue->GetFloat("_Glossiness"), 0.2f);
}

TEST_F(MaterialHelpersTest, FloatTweenRestartedJumpsBackAndRunsTheFullDuration) {
  engine::TweenManager::Of(*engine);
  auto* renderer = Renderer("Cube", {red});
  auto* tween = renderer->gameObject().AddComponent<MaterialFloatTween>();
  tween->variableName = "_Rim";
  tween->fromValue = 0;
  tween->endValue = 1;
  tween->duration = 1;
  tween->easing = "Linear";
  auto rim = [&] { return renderer->material()->GetFloat("_Rim"); };

  tween->Execute();
  EXPECT_FLOAT_EQ(rim(), 0) << "the start value is set at once";
  Frames(15);
  const float halfway = rim();
  EXPECT_NEAR(halfway, 0.5f, 0.05f);
  tween->Execute();
  EXPECT_FLOAT_EQ(rim(), 0) << "a new call starts from fromValue again";
  // The same 15 frames after the restart must give the same value as before. A tween that carried
  // on from the middle would be near 1 by now.
  Frames(15);
  EXPECT_NEAR(rim(), halfway, 1e-4f) << "and runs over the full duration";
  EXPECT_TRUE(tween->IsPlaying());
  // That makes 31 frames since the restart, about 1.03 s, just past the one-second duration.
  Frames(16);
  EXPECT_FLOAT_EQ(rim(), 1);
  EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(MaterialHelpersTest, FloatTweenWithoutRendererWarnsAndStartsNothing) {
  engine::TweenManager::Of(*engine);
  auto* tween = engine->CreateObject("Bare").AddComponent<MaterialFloatTween>();
  tween->variableName = "_Rim";
  tween->duration = 1;
  // Two calls and one warning: the second failed start stays quiet.
  tween->Execute();
  tween->Execute();
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning, "no renderer"), 1);
}

}  // namespace
