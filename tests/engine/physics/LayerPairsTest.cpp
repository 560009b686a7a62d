// The broadphase makes no pair of layers the matrix separates, and pairs again what a change
// of a layer or of the matrix lets meet. Objects on random layers, moving and standing, with
// layers and the matrix changed at random between steps and by a hook inside the delivery,
// must give the same events, to the bit, as with every pair made and turned away at each step
// (shortcuts off).
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr int kLayers = 4;

// Moves its object to the next layer whenever its trigger is entered.
class LayerHopper : public Component {
 public:
  void OnTriggerEnter(Collider&) override { gameObject().SetLayer((gameObject().layer() + 1) % kLayers); }
};

struct Field : LoggedScene {
  std::vector<SceneObject*> objects;

  std::vector<std::string> Play(bool shortcuts) {
    world.SetShortcuts(shortcuts);
    std::mt19937 random(11);
    auto layer = [&] { return static_cast<int>(random() % kLayers); };
    for (int i = 0; i < 36; ++i) {
      const Vec3 at(static_cast<float>(i % 6) * 1.6f - 4, 0.5f, static_cast<float>(i / 6) * 1.6f - 4);
      BoxCollider& box = Box(("box " + std::to_string(i)).c_str(), at, {1, 1, 1}, layer());
      box.SetTrigger(i % 3 != 0);
      Listen(box.gameObject());
      if (i % 5 == 0) box.gameObject().AddComponent<LayerHopper>();
      objects.push_back(&box.gameObject());
    }
    for (int i = 0; i < 5; ++i) {
      SceneObject& mover = Make("mover " + std::to_string(i), {-5, 0.6f, static_cast<float>(i) * 2 - 4});
      mover.SetLayer(layer());
      Body(mover, true);
      mover.AddComponent<CapsuleCollider>();
      mover.AddComponent<Mover>()->velocity = {2.5f, 0, i % 2 ? 0.6f : -0.4f};
      Listen(mover);
      SceneObject& reach = Make("reach " + std::to_string(i), mover.transform().position(), &mover.transform());
      reach.SetLayer(layer());
      auto* ball = reach.AddComponent<SphereCollider>();
      ball->SetRadius(0.8f);
      ball->SetTrigger(true);
      Listen(reach);
      objects.push_back(&mover);
      objects.push_back(&reach);
    }
    for (int a = 0; a < kLayers; ++a)
      for (int b = a; b < kLayers; ++b) world.layerCollisions().Set(a, b, random() % 3 != 0);
    for (int step = 0; step < 200; ++step) {
      Step();
      if (step % 3 == 0) objects[random() % objects.size()]->SetLayer(layer());
      if (step % 7 == 0) world.layerCollisions().Set(layer(), layer(), random() % 2 == 0);
    }
    return log;
  }
};

TEST(LayerPairs, PairsOfSeparatedLayersLeftOutOfTheBroadphaseGiveTheSameEventsAsPairsTurnedAway) {
  const std::vector<std::string> fast = Field().Play(true);
  const std::vector<std::string> full = Field().Play(false);
  int enters = 0;
  for (const std::string& line : full) enters += line.find("TriggerEnter") != std::string::npos;
  EXPECT_GT(enters, 40);  // layers and the matrix keep making and parting pairs
  ASSERT_EQ(fast.size(), full.size());
  for (size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], full[i]) << "line " << i;
}

}  // namespace
}  // namespace physics_test
