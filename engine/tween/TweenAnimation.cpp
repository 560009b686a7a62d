#include "engine/tween/TweenAnimation.h"

#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Fadable.h"
#include "engine/tween/TweenKinds.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void TweenAnimation::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("kind", kind);
  v.Field("from", from);
  v.Field("to", to);
  v.Field("duration", duration);
  v.Field("delay", delay);
  v.Field("ease", ease);
  v.Field("startAtFrom", startAtFrom);
  v.Field("unscaledTime", unscaledTime);
}

void TweenAnimation::OnCreated() {
  ResolveEase();
  if (startAtFrom) ApplyAt(0);
}

void TweenAnimation::OnDestroyed() { tween_.Kill(); }

void TweenAnimation::ResolveEase() {
  if (auto e = EaseFromName(ease)) {
    ease_ = *e;
    return;
  }
  ease_ = kDefaultEase;
  engine::LogOf(engine()).Warning("Unknown ease \"" + ease + "\"; using OutQuad.", &gameObject());
}

void TweenAnimation::PlayTowards(float end) {
  tween_.Kill();
  if (progress_ == end) {
    ApplyAt(end);
    return;
  }
  // The tween runs the animation's own clock linearly; ApplyAt eases it, so a backward play
  // retraces the curve of the forward one.
  float seconds = std::fabs(end - progress_) * duration;
  tween_ = TweenManager::Of(engine())
               .Float(progress_, end, seconds,
                      [this](float p) {
                        progress_ = p;
                        ApplyAt(p);
                      })
               .SetEase(Ease::Linear)
               .SetDelay(delay)
               .SetLink(*this);
  // An animation on unscaled time belongs to a menu: it also runs while the level is held.
  if (unscaledTime) tween_.SetUnscaledTime().SetGroup(TweenGroup::Menu);
}

void TweenAnimation::ApplyAt(float progress) {
  float e = EaseValue(ease_, progress);
  Vec3 v = tweens::Lerp(from, to, e);
  Transform& t = transform();
  switch (kind) {
    case TweenAnimationKind::Move: t.SetPosition(v); break;
    case TweenAnimationKind::LocalMove: t.SetLocalPosition(v); break;
    case TweenAnimationKind::Scale: t.SetLocalScale(v); break;
    case TweenAnimationKind::Fade:
      // An object without a fadable component is left as it is.
      if (auto* f = gameObject().GetComponent<Fadable>()) f->SetAlpha(v.x);
      break;
  }
}

}  // namespace engine
