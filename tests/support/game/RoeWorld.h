#pragma once
// A small world for tests of roe and of the shops that take it: a scene, a wallet over fresh
// balances, one container with a lid animator, four fill objects and a capacity of 10, and a
// way to make launched roe.
#include <memory>
#include <string>

#include "WalletFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/currency/CurrencyManager.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"

namespace roe_test {

class RoeWorld : public testing_support::WalletTest {
 protected:
  RoeWorld() {
    auto b = std::make_shared<ContainerBrain>();
    b->SetName("ContainerBrain");
    b->capacities = {10, 20};
    brain = static_cast<ContainerBrain*>(engine->resources().Add(b));

    container = MakeContainer("Container", 4);
  }

  RoeContainer* MakeContainer(const std::string& name, int fillObjects) {
    engine::SceneObject& o = engine->CreateObject(name);
    auto* c = o.AddComponent<RoeContainer>();
    c->animator = o.AddComponent<engine::Animator>();
    c->brain = brain;
    c->currencyData = data;
    for (int i = 0; i < fillObjects; ++i) {
      engine::SceneObject& fill = engine->CreateObject(name + " fill " + std::to_string(i), nullptr, &o.transform());
      c->containerObj.emplace_back(&fill);
    }
    return c;
  }

  // A roe kind whose jump lasts `duration` and which collects itself after `collectDelay`.
  RoeData* MakeRoeData(RoeType type, float duration, float collectDelay) {
    auto r = std::make_shared<RoeData>();
    r->SetName("Roe " + std::to_string(static_cast<int>(type)) + " " + std::to_string(roeKinds++));
    r->type = type;
    r->duration = duration;
    r->collectDelay = collectDelay;
    r->jumpPower = 1;
    r->numJumps = 1;
    r->easing = engine::Ease::Linear;
    return static_cast<RoeData*>(engine->resources().Add(r));
  }

  Roe* Launch(RoeData* kind, engine::Vec3 from, engine::Vec3 to) {
    engine::SceneObject& o = engine->CreateObject("Roe");
    o.transform().SetPosition(from);
    auto* roe = o.AddComponent<Roe>();
    roe->brain = kind;
    roe->Launch(0.5f, to);
    return roe;
  }

  // Runs frames of 1/30 s until `seconds` of game time have passed.
  void Run(float seconds) { Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }

  int32_t Balance(QCurrency::CurrencyType t) { return data->GetCurrency(t)->Count(); }
  bool LidOpen(RoeContainer* c) { return c->animator->GetBool("isOpen"); }

  ContainerBrain* brain = nullptr;
  RoeContainer* container = nullptr;
  int roeKinds = 0;
};

}  // namespace roe_test
