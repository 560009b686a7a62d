#pragma once
// A tween authored in scene data on its own object: its position (world or local), local
// scale or alpha (of a fadable component on the same object) between `from` and `to`.
// It never plays by itself and survives completion: PlayForward runs it towards its end
// state and PlayBackward towards its start, from wherever it stands, any number of times.
// Playing from an end takes `duration`; from part-way, the rest of it.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Fadable;

// Stored in content as integers: append, never reorder.
enum class TweenAnimationKind : int32_t { Move, LocalMove, Scale, Fade };
template <>
struct EnumNames<TweenAnimationKind> {
  static constexpr EnumName kNames[] = {{"Move", 0}, {"LocalMove", 1}, {"Scale", 2}, {"Fade", 3}};
};

class TweenAnimation : public Component {
  RR_TYPE(TweenAnimation, "")

 public:
  TweenAnimationKind kind = TweenAnimationKind::LocalMove;
  Vec3 from{};  // for a fade, x is the alpha
  Vec3 to{};
  float duration = 0.3f;
  float delay = 0;
  std::string ease = "OutQuad";  // a curve's name; unknown names use OutQuad, with a warning
  bool startAtFrom = true;       // on creation the target takes its start state
  bool unscaledTime = false;     // runs while the game is paused (menus): a menu tween

  void VisitFields(FieldVisitor& v) override;
  void OnCreated() override;
  void OnDestroyed() override;

  void PlayForward() { PlayTowards(1); }
  void PlayBackward() { PlayTowards(0); }
  bool IsPlaying() const { return tween_.IsPlaying(); }
  // 0 at the start state, 1 at the end state.
  float progress() const { return progress_; }

 private:
  void PlayTowards(float end);
  void ApplyAt(float progress);
  void ResolveEase();

  Ease ease_ = kDefaultEase;
  float progress_ = 0;
  Tween tween_;
};

}  // namespace engine
