#pragma once
// Easing curves: map the linear progress of a tween (0 to 1) to the eased progress.
// Every curve gives exactly 0 at 0 and exactly 1 at 1; Elastic and Back overshoot in
// between, Bounce bounces, and the Flash family blinks: it runs to the end, back to the
// start and to the end again (three strokes), each stroke linear (Flash) or shaped like
// InQuad, OutQuad or InOutQuad (InFlash, OutFlash, InOutFlash).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

// The values are stored in content files as integers: append, never reorder.
enum class Ease : uint8_t {
  Unset,  // no easing of its own: the library default, OutQuad
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Count
};

constexpr Ease kDefaultEase = Ease::OutQuad;

template <>
struct EnumNames<Ease> {
  static constexpr EnumName kNames[] = {
      {"Unset", 0}, {"Linear", 1}, {"InSine", 2}, {"OutSine", 3}, {"InOutSine", 4}, {"InQuad", 5},
      {"OutQuad", 6}, {"InOutQuad", 7}, {"InCubic", 8}, {"OutCubic", 9}, {"InOutCubic", 10}, {"InQuart", 11},
      {"OutQuart", 12}, {"InOutQuart", 13}, {"InQuint", 14}, {"OutQuint", 15}, {"InOutQuint", 16},
      {"InExpo", 17}, {"OutExpo", 18}, {"InOutExpo", 19}, {"InCirc", 20}, {"OutCirc", 21}, {"InOutCirc", 22},
      {"InElastic", 23}, {"OutElastic", 24}, {"InOutElastic", 25}, {"InBack", 26}, {"OutBack", 27},
      {"InOutBack", 28}, {"InBounce", 29}, {"OutBounce", 30}, {"InOutBounce", 31}, {"Flash", 32},
      {"InFlash", 33}, {"OutFlash", 34}, {"InOutFlash", 35}
  };
};

// The eased progress at linear progress `t` (clamped to [0, 1] first).
float EaseValue(Ease ease, float t);

// The curve's name as content spells it ("OutQuad"), and back. Unknown names give none.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
