/*
 * Turns linear tween progress into eased progress and translates curves to and from their names.
 * EaseValue settles both ends itself and hands only values strictly between 0 and 1 to Interior,
 * which picks the formula. The Flash curves go back through EaseValue for the shape of each
 * stroke. The name functions share the table in Ease.h.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;              // the classic ten-percent overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2 * kPi / 3;  // period 0.3 of the unit interval
// The in-out form multiplies t by 20, so one swing takes 4.5 / 20 = 0.225 of the interval.
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;
constexpr int kFlashStrokes = 3;               // odd, so the curve ends at 1

// Four parabolas of equal steepness that meet at height 1, near t 0.364, 0.727 and 0.909. Each
// shift centres a parabola on its lowest point, and the added constant is that point's height. At
// t = 0.5 the second applies: 7.5625 * 0.04545² + 0.75 is about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float OutPow(float t, int p) { return 1 - std::pow(1 - t, static_cast<float>(p)); }
// The factor 2^(p-1) makes the halves meet at 0.5: for p = 3, 4 * 0.5³ = 0.5.
float InOutPow(float t, int p) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                  : 1 - std::pow(-2 * t + 2, static_cast<float>(p)) / 2;
}

// One stroke of a flash, rising (even strokes) or falling (odd ones), shaped by `shape`.
float Flash(float t, Ease shape) {
  // At t = 0.4, s is 1.2: stroke 1, a fifth of the way through. A linear shape gives 0.2, and the
  // falling stroke returns 0.8.
  float s = t * kFlashStrokes;
  int stroke = static_cast<int>(s);
  if (stroke >= kFlashStrokes) return 1;
  float f = EaseValue(shape, s - static_cast<float>(stroke));
  return stroke % 2 == 0 ? f : 1 - f;
}

float Interior(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    // Unset and the Count marker share the OutQuad formula, in line with kDefaultEase.
    case Ease::Unset:
    case Ease::Count:
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The formula alone gives 2^-10, about 0.001, at t = 0; the exact 0 comes from EaseValue's end
    // checks.
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // The root needs t within [0, 1], which EaseValue ensures.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2 + 1;
    // Dips below zero before rising, lowest at about -0.1 near t = 0.42.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      return t < 0.5f ? (u * u * ((kBackInOut + 1) * u - kBackInOut)) / 2
                      : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return Flash(t, Ease::Linear);
    case Ease::InFlash: return Flash(t, Ease::InQuad);
    case Ease::OutFlash: return Flash(t, Ease::OutQuad);
    case Ease::InOutFlash: return Flash(t, Ease::InOutQuad);
  }
  // Reached for a value that matches no enumerator, such as a cast integer of 200; the curve is
  // then linear.
  return t;
}

constexpr auto& kNames = EnumNames<Ease>::kNames;
// This checks the count, not the order. EaseName indexes by value, so entries must also stand in
// enum order.
static_assert(std::size(kNames) == static_cast<size_t>(Ease::Count), "every curve has its name");

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  return Interior(ease, t);
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i].name : std::string_view("Unset");
}

// The match is exact and case-sensitive. "Unset" is in the table, so it yields Ease::Unset rather
// than no value.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const EnumName& n : kNames)
    if (n.name == name) return static_cast<Ease>(n.value);
  return std::nullopt;
}

}  // namespace engine
