#include "tools/autoplay/Autoplay.h"

#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/fish/Fish.h"
#include "game/player/Fisherman.h"
#include "game/roe/Roe.h"
#include "game/presentation/ObjectivePointer.h"
#include "game/roe/RoeContainer.h"
#include "game/ui/CompleteUIScreen.h"

namespace tools {
namespace {

// The nearest of `candidates` to `from` on the ground plane that `wanted` accepts.
template <class T, class Pred>
T* Nearest(engine::ComponentsOf<T> candidates, engine::Vec3 from, Pred wanted) {
  T* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (T* c : candidates) {
    if (!c->isActiveAndEnabled() || !wanted(*c)) continue;
    engine::Vec3 d = c->transform().position() - from;
    float distance = d.x * d.x + d.z * d.z;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = c;
    }
  }
  return best;
}

// Frames the complete screen is left to open, and between taps that did not take.
constexpr int kSettleFrames = 45;
constexpr int kRetryFrames = 60;
constexpr float kLeadReached = 1.0f;  // metres from where the arrow leads: there

}  // namespace

bool Autoplay::GoOnFromComplete() {
  using QuendoGames::UITemplate::CompleteUIScreen;
  CompleteUIScreen* complete = nullptr;
  for (CompleteUIScreen* s : engine_.ComponentsOfType<CompleteUIScreen>())
    if (s->isActiveAndEnabled() && s->IsActive()) complete = s;
  if (!complete) {
    completeFrames_ = 0;
    return false;
  }
  if (++completeFrames_ >= kSettleFrames && (completeFrames_ - kSettleFrames) % kRetryFrames == 0) {
    // The screen's one button leads on to the next level.
    if (engine::Button* next = complete->GetComponentInChildren<engine::Button>(); next && next->interactable)
      tap_.Tap(next->screenPosition());
  }
  return true;
}

bool Autoplay::Walk(Fisherman& fisherman, engine::Joystick& stick, engine::Vec3 target) {
  std::optional<engine::Vec2> dir = steering_.Toward(fisherman, target);
  if (!dir) return false;
  stick.SetStickOffset(*dir);
  return true;
}

Roe* Autoplay::NearestRoe(engine::Vec3 at) {
  std::erase_if(outOfReach_, [](const engine::Ref<Roe>& r) { return !r; });
  auto wanted = [this](const Roe& r) {
    if (!r.isCollectable || r.isCollected) return false;
    for (const engine::Ref<Roe>& skipped : outOfReach_)
      if (skipped.Get() == &r) return false;
    return true;
  };
  return Nearest(engine_.ComponentsOfType<Roe>(), at, wanted);
}

void Autoplay::Steer() {
  ++frame_;
  tap_.Update();
  Fisherman* fisherman = engine_.FindObjectOfType<Fisherman>();
  if (!fisherman || !fisherman->joystick) return;
  engine::Joystick& stick = *fisherman->joystick;
  if (GoOnFromComplete()) {
    stick.ResetInput();
    steering_.Rest();
    return;
  }
  const engine::Vec3 at = fisherman->transform().position();

  if (std::optional<EconomyPlan::Step> errand = plan_.Next(*fisherman)) {
    engine::Vec3 d = errand->target - at;
    if (errand->tap) tap_.Tap(*errand->tap);
    if (errand->arrived) {
      stick.ResetInput();
      steering_.Rest();
    } else if (!Walk(*fisherman, stick, errand->target)) {
      stick.SetStickOffset(engine::Vec2{d.x, d.z}.Normalized());  // no way found: straight on
    }
    return;
  }

  bool roomLeft = !fisherman->container || !fisherman->container->IsFull();
  if (roomLeft) {
    if (Roe* roe = NearestRoe(at)) {
      if (!Walk(*fisherman, stick, roe->transform().position())) outOfReach_.emplace_back(roe);
      return;
    }
  }
  Fish* fish = Nearest(engine_.ComponentsOfType<Fish>(), at, [](const Fish& f) { return f.RoeCount() > 0; });
  if (!fish) {
    // Nothing to roll, sell or buy: go where the arrow leads a player (the idle fisherman,
    // or the spot farthest from the fish), so that gold comes in or the emptied fish leave
    // the view and refill.
    const QuendoLibrary::ObjectivePointer::Goal lead = QuendoLibrary::ObjectivePointer::Choose(engine_, at, steering_.area());
    engine::Vec3 d = lead.at - at;
    const bool leading = lead.kind == QuendoLibrary::ObjectivePointer::Objective::Idle &&
                         engine::Vec2{d.x, d.z}.SqrMagnitude() > kLeadReached * kLeadReached;
    if (!leading || !Walk(*fisherman, stick, lead.at)) {
      stick.ResetInput();
      steering_.Rest();
    }
    return;
  }
  engine::Vec3 d = fish->transform().position() - at;
  if (engine::Vec2{d.x, d.z}.SqrMagnitude() < 0.25f) {
    // On top of the fish: sway across it so the roller keeps pressing.
    float sway = (frame_ / 20) % 2 == 0 ? 1.0f : -1.0f;
    stick.SetStickOffset(engine::Vec2{sway, 0.3f * sway}.Normalized());
    return;
  }
  if (!Walk(*fisherman, stick, fish->transform().position())) stick.SetStickOffset(engine::Vec2{d.x, d.z}.Normalized());
}

}  // namespace tools
