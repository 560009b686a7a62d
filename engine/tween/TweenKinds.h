#pragma once
// The value side of each kind of tween (internal to the tween library). Begin reads the
// start value when the tween starts, Apply writes the value at eased progress `e`, plus
// `k` whole steps for incremental loops.
#include <cmath>

#include "engine/math/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tweens {

// Exact at both ends: gives `a` at 0 and `b` at 1.
inline float Lerp(float a, float b, float e) { return a * (1 - e) + b * e; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float e) { return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)}; }
inline Rgba Lerp(Rgba a, Rgba b, float e) {
  return {Lerp(a.r, b.r, e), Lerp(a.g, b.g, e), Lerp(a.b, b.b, e), Lerp(a.a, b.a, e)};
}

struct FloatTween {
  float from = 0, to = 0;
  FloatCallback onValue;
  void Begin() {}
  void Apply(float e, int k) {
    if (onValue) onValue(k == 0 ? Lerp(from, to, e) : Lerp(from, to, e) + (to - from) * static_cast<float>(k));
  }
  void SetFrom(float v) { from = v; }
};

enum class TransformChannel : uint8_t { Position, LocalPosition, LocalScale };

struct TransformTween {
  Transform* target = nullptr;
  Vec3 from{}, to{};
  TransformChannel channel = TransformChannel::Position;
  bool fixedFrom = false;
  Vec3 Read() const {
    switch (channel) {
      case TransformChannel::Position: return target->position();
      case TransformChannel::LocalPosition: return target->localPosition();
      case TransformChannel::LocalScale: return target->localScale();
    }
    return {};
  }
  void Write(Vec3 v) {
    switch (channel) {
      case TransformChannel::Position: target->SetPosition(v); break;
      case TransformChannel::LocalPosition: target->SetLocalPosition(v); break;
      case TransformChannel::LocalScale: target->SetLocalScale(v); break;
    }
  }
  void Begin() {
    if (!fixedFrom) from = Read();
  }
  void Apply(float e, int k) { Write(Lerp(from, to, e) + (to - from) * static_cast<float>(k)); }
  void SetFrom(Vec3 v) {
    from = v;
    fixedFrom = true;
    Write(v);
  }
};

// Hops along the straight line from the start to the target: the eased progress moves the
// point along the line and lifts it by a parabola of height `power` per hop.
struct JumpTween {
  Transform* target = nullptr;
  Vec3 from{}, to{};
  float power = 0;
  int jumps = 1;
  bool snapping = false;
  void Begin() { from = target->position(); }
  void Apply(float e, int k) {
    float hops = e * static_cast<float>(jumps);
    float f = hops - std::floor(hops);
    Vec3 p = Lerp(from, to, e) + (to - from) * static_cast<float>(k);
    p.y += power * 4 * f * (1 - f);
    if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
    target->SetPosition(p);
  }
};

// Swings the local scale towards start + punch and back, `oscillations` times, dying out
// linearly and ending exactly at the start. Swings past the start are scaled by
// `elasticity` (0: never past it).
struct PunchTween {
  Transform* target = nullptr;
  Vec3 start{}, punch{};
  int oscillations = 2;
  float elasticity = 1;
  void Begin() { start = target->localScale(); }
  void Apply(float e, int /*k*/) {
    e = mathf::Clamp01(e);
    if (e >= 1) {
      target->SetLocalScale(start);
      return;
    }
    float s = std::sin(2 * kPi * static_cast<float>(oscillations) * e);
    if (s < 0) s *= elasticity;
    target->SetLocalScale(start + punch * (s * (1 - e)));
  }
};

// A value read and written through callables: an image's alpha, a material's colour.
template <class T>
struct PropertyTween {
  SmallFunction<T(), 48> get;
  SmallFunction<void(T), 48> set;
  T from{}, to{};
  bool fixedFrom = false;
  void Begin() {
    if (!fixedFrom && get) from = get();
  }
  void Apply(float e, int k) {
    if (!set) return;
    if constexpr (std::is_same_v<T, Rgba>) {
      Rgba v = Lerp(from, to, e);
      if (k != 0) {
        auto s = static_cast<float>(k);
        v = {v.r + (to.r - from.r) * s, v.g + (to.g - from.g) * s, v.b + (to.b - from.b) * s, v.a + (to.a - from.a) * s};
      }
      set(v);
    } else {
      set(Lerp(from, to, e) + (to - from) * static_cast<float>(k));
    }
  }
  void SetFrom(T v) {
    from = v;
    fixedFrom = true;
    if (set) set(v);
  }
};

// Waits, then its completion callback is the call.
struct DelayTween {
  void Begin() {}
  void Apply(float, int) {}
};

}  // namespace engine::tweens
