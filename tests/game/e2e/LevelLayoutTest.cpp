// The shipped levels leave a way to every mat: with every plot's contents shown, no fish and
// no prop lies on a plot's or a shop's mat, and from every fish the way to each shop's mat
// does not run into the back of that shop's own counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Runtime.h"
#include "game/GameTypes.h"
#include "game/economy/Land.h"
#include "game/economy/RoeShop.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/frame/LevelManager.h"

using engine::Vec3;

namespace {

// Every test run starts from a fresh engine per level: Boot stores the level preference and loads
// the base scene, then Mats gathers the box colliders of the plots and the two kinds of shop. The
// first test moves sampled points of each fish's mesh into a mat's own space and asks physics for
// props overlapping the mat. The second casts a level ray from each fish to each shop's mat. Both
// physics queries look at layer 12 alone. Mats needs a finished Boot and is called anew after each
// restart.
constexpr int kProps = 12;

struct Mat {
  std::string name;
  const engine::BoxCollider* box;
};

class LevelLayout : public testing_support::EngineTest {
 protected:
  // The preference is written before the scene loads, so it is in place when the level is chosen.
  // Plots appear some frames later, hence the wait of up to 90 frames. A failed ASSERT leaves only
  // this helper, so callers must check HasFatalFailure before going on.
  void Boot(int level) {
    engine->prefs().SetInt(QuendoLibrary::LevelManager::LEVEL_PREFS, level);
    engine::InstallHeadlessRuntime(*engine, std::make_unique<engine::ScriptedInputSource>(*engine));
    engine::Content::Install(*engine, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
    engine->scenes().LoadScene("Base");
    for (int i = 0; i < 90 && engine->FindObjectsOfType<Land>().empty(); ++i) Frames(1);
    ASSERT_FALSE(engine->FindObjectsOfType<Land>().empty());
    Frames(2);
  }
  std::vector<Mat> Mats() {
    std::vector<Mat> mats;
    for (Land* land : engine->FindObjectsOfType<Land>())
      mats.push_back({land->gameObject().GetName(), land->gameObject().GetComponent<engine::BoxCollider>()});
    for (RoeShop* shop : engine->FindObjectsOfType<RoeShop>())
      mats.push_back({"the roe shop", shop->gameObject().GetComponent<engine::BoxCollider>()});
    for (ToolShop* shop : engine->FindObjectsOfType<ToolShop>())
      mats.push_back({"the tool shop", shop->gameObject().GetComponent<engine::BoxCollider>()});
    return mats;
  }
  // Whether the ground point `p` lies on the mat, `margin` round its edge included.
  static bool OnMat(const Mat& m, Vec3 p, float margin) {
    // Working in the collider's own space lets a turned mat be tested as an upright rectangle.
    // Height is ignored. With a half width of 1 and a margin of 0.1, a local x of 1.05 is on the
    // mat and 1.15 is not.
    const Vec3 local = m.box->transform().InverseTransformPoint(p) - m.box->center();
    const Vec3 half = m.box->size() * 0.5f;
    return std::fabs(local.x) <= half.x + margin && std::fabs(local.z) <= half.z + margin;
  }
  // Points over the fish's body, from its mesh.
  static std::vector<Vec3> Outline(const Fish& fish) {
    std::vector<Vec3> points;
    const auto* filter = fish.gameObject().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    // An empty result means there was nothing to measure; the caller asserts against it, so a fish
    // without a mesh cannot pass as clear of the mats.
    if (!mesh) return points;
    // Every seventh vertex keeps the check cheap: 700 vertices give 100 points. Vertex 0 is always
    // taken, so a mesh with any vertices gives at least one point.
    for (size_t i = 0; i < mesh->vertices.size(); i += 7) points.push_back(fish.transform().TransformPoint(mesh->vertices[i]));
    return points;
  }
};

const int kLevels[] = {1, 2, 3, 4};  // as stored under the level preference: Level 1, 2, 3, 0

TEST_F(LevelLayout, NoFishAndNoPropLiesOnAMat) {
  for (int level : kLevels) {
    SCOPED_TRACE("level preference " + std::to_string(level));
    RestartEngine();
    Boot(level);
    if (HasFatalFailure()) return;
    // Every plot's contents at once: what any order of purchases can show beside a mat.
    for (Land* land : engine->FindObjectsOfType<Land>())
      if (land->assets) land->assets->SetActive(true);
    Frames(1);
    const std::vector<Mat> mats = Mats();
    // Guards against a level that loaded only in part, where the loop below would pass for want of
    // mats.
    ASSERT_GE(mats.size(), 8u);
    for (const Mat& m : mats) {
      ASSERT_NE(m.box, nullptr) << m.name;
      for (Fish* fish : engine->FindObjectsOfType<Fish>()) {
        const std::vector<Vec3> outline = Outline(*fish);
        ASSERT_FALSE(outline.empty()) << fish->gameObject().GetName();
        int on = 0;
        // Each true adds 1, so `on` counts the sampled points within 0.1 of the mat, and a single
        // one fails the fish.
        for (Vec3 p : outline) on += OnMat(m, p, 0.1f);
        const engine::Transform* in = fish->transform().parent();
        EXPECT_EQ(on, 0) << (in ? in->gameObject().GetName() + "/" : "") << fish->gameObject().GetName()
                         << " lies on the mat of " << m.name;
      }
      const Vec3 half = m.box->size() * 0.5f;
      const Vec3 centre = m.box->transform().TransformPoint(m.box->center());
      // CheckBox takes half extents: 0.4 replaces the mat's own half height, so props are sought
      // up to 0.4 above and below its centre.
      EXPECT_FALSE(engine::Physics(*engine).CheckBox(centre, {half.x, 0.4f, half.z}, m.box->transform().rotation(),
                                             engine::LayerMask(1u << kProps)))
          << "a prop stands on the mat of " << m.name;
    }
  }
}

TEST_F(LevelLayout, FromEveryFishTheWayToAShopsMatMissesItsCounter) {
  for (int level : kLevels) {
    SCOPED_TRACE("level preference " + std::to_string(level));
    RestartEngine();
    Boot(level);
    if (HasFatalFailure()) return;
    for (const Mat& m : Mats()) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // It relies on the names Mats gives the shops; plots carry their object names.
      if (m.name.rfind("the ", 0) != 0) continue;  // the shops only
      const engine::Transform& stall = *m.box->transform().parent();
      const engine::Transform* counter = stall.Find("Counter");
      ASSERT_NE(counter, nullptr) << m.name;
      const Vec3 mat = m.box->transform().position();
      for (Fish* fish : engine->FindObjectsOfType<Fish>()) {
        const Vec3 from = fish->transform().position() + Vec3(0, 0.5f, 0);
        // The end point takes the ray's starting height, so the ray runs level, 0.5 above the
        // fish's position. Its length ends at the mat, so a counter beyond the mat is not met.
        const Vec3 to = Vec3(mat.x, from.y, mat.z);
        const Vec3 way = to - from;
        engine::RaycastHit hit;
        const bool met = engine::Physics(*engine).Raycast({from, way.Normalized()}, hit, way.Magnitude(),
                                                  engine::LayerMask(1u << kProps), engine::QueryTriggers::Ignore);
        // Only this stall's own counter counts as a failure; another prop met first is let
        // through.
        const bool counterMet = met && hit.collider && &hit.collider->transform() == counter;
        EXPECT_FALSE(counterMet) << "from " << fish->gameObject().GetName() << " the way to " << m.name
                                 << " runs into the back of its counter";
      }
    }
  }
}

}  // namespace
