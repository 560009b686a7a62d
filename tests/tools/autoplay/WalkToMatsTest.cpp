// The scripted player's steering gets him from beside each fish to each mat on every
// shipped level, round counters, barrels and crates, as a thumb on the joystick would: the
// shop mats and the mats of the plots on sale with the plots closed, and the shop mats from
// the fish of the bought plots with every plot open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/core/Engine.h"
#include "engine/data/Content.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Joystick.h"
#include "game/GameTypes.h"
#include "game/economy/IdleFisherman.h"
#include "game/economy/Land.h"
#include "game/economy/RoeShop.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"
#include "game/player/WalkArea.h"
#include "game/player/WalkLimits.h"
#include "tools/autoplay/Steering.h"

namespace {

using engine::Vec3;
using QuendoLibrary::LevelManager;

constexpr float kStep = 1.0f / 30.0f;
constexpr float kArrived = 0.5f;
constexpr int kMostFrames = 30 * 40;  // no walk across a level takes longer

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Mat {
  std::string name;
  Vec3 at;
};

class ShippedLevelWalk : public ::testing::TestWithParam<int> {
 protected:
  engine::Engine e{engine::EngineConfig::Quiet()};
  Fisherman* fisherman = nullptr;

  void SetUp() override {
    engine::InstallHeadlessRuntime(e);
    engine::Content::Install(e, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    // The level whose scene is "Level <file>", as a saved game that stands there.
    const int file = GetParam();
    int level = 1;
    while (level < 4 * LevelManager::MAX_LEVEL && LevelManager::SceneIndexFor(level, 0) != file) ++level;
    e.prefs().SetInt(LevelManager::LEVEL_PREFS, level);
    ASSERT_TRUE(e.scenes().LoadScene("Base"));
    for (int i = 0; i < 60; ++i) e.RunFrame(kStep);
    fisherman = e.FindObjectOfType<Fisherman>();
    ASSERT_NE(fisherman, nullptr);
    ASSERT_TRUE(fisherman->joystick);
  }

  std::vector<Mat> ShopMats() {
    std::vector<Mat> mats;
    for (RoeShop* s : e.ComponentsOfType<RoeShop>())
      if (s->isActiveAndEnabled()) mats.push_back({"roe shop", s->transform().position()});
    for (ToolShop* s : e.ComponentsOfType<ToolShop>())
      if (s->isActiveAndEnabled()) mats.push_back({"tool shop", s->transform().position()});
    return mats;
  }
  std::vector<Mat> PlotMats() {
    std::vector<Mat> mats;
    for (Land* land : e.ComponentsOfType<Land>())
      if (land->isActiveAndEnabled() && land->brain && !land->brain->isUnlocked && land->brain->isReachable)
        mats.push_back({"plot " + land->gameObject().GetName(), land->transform().position()});
    return mats;
  }
  std::vector<Vec3> FishSpots() {
    std::vector<Vec3> spots;
    for (Fish* f : e.ComponentsOfType<Fish>())
      if (f->isActiveAndEnabled()) spots.push_back(f->transform().position());
    return spots;
  }
  void OpenEveryPlot() {
    for (Land* land : e.FindObjectsOfType<Land>(true)) {
      if (land->brain) land->brain->isUnlocked = true;
      land->Open(true);
    }
    for (int i = 0; i < 90; ++i) e.RunFrame(kStep);
  }

  // Places him on the open ground nearest to the fish, then steers to the mat; the frames
  // it took, or -1 when he did not get there.
  int Walk(Vec3 fish, Vec3 mat) {
    tools::Steering steering(e);
    engine::Joystick& stick = *fisherman->joystick;
    QuendoLibrary::WalkArea area;
    area.Update(*fisherman->GetComponent<QuendoLibrary::WalkLimits>());
    const std::vector<Vec3> way = area.Path(fish, mat);
    if (way.empty()) return -1;
    const Vec3 start = way.size() > 4 ? way[4] : way.back();
    fisherman->transform().SetPosition({start.x, fisherman->transform().position().y, start.z});
    e.RunFrame(kStep);
    for (int frame = 0; frame < kMostFrames; ++frame) {
      const Vec3 at = fisherman->transform().position();
      if (Flat(at, mat) < kArrived) {
        stick.ResetInput();
        return frame;
      }
      if (std::optional<engine::Vec2> dir = steering.Toward(*fisherman, mat))
        stick.SetStickOffset(*dir);
      else
        stick.ResetInput();
      e.RunFrame(kStep);
    }
    stick.ResetInput();
    return -1;
  }

  void WalkEach(const std::vector<Vec3>& fish, const std::vector<Mat>& mats, const char* plots) {
    for (size_t f = 0; f < fish.size(); ++f)
      for (const Mat& m : mats)
        EXPECT_GE(Walk(fish[f], m.at), 0) << "Level " << GetParam() << " (" << plots << "): from fish " << f << " at ("
                                          << fish[f].x << ", " << fish[f].z << ") to the " << m.name << " at ("
                                          << m.at.x << ", " << m.at.z << ")";
  }
};

TEST_P(ShippedLevelWalk, FromEachFishToEachMat) {
  std::vector<Mat> mats = ShopMats();
  ASSERT_FALSE(mats.empty());
  const std::vector<Mat> plots = PlotMats();
  mats.insert(mats.end(), plots.begin(), plots.end());
  WalkEach(FishSpots(), mats, "plots closed");
  OpenEveryPlot();
  WalkEach(FishSpots(), ShopMats(), "every plot open");
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelWalk, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
