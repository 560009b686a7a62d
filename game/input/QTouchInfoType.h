#pragma once
// Which touch command the manager runs each frame. Stored in scene data as its value.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace QuendoLibrary::QTouch {

enum class QTouchInfoType : int32_t {
  InputInfo = 0,    // the plain command: every press, hold and release
  WithRaycast = 1,  // only when a ray through the pointer hits a collider
  Nothing = 2,
};

}  // namespace QuendoLibrary::QTouch

template <>
struct engine::EnumNames<QuendoLibrary::QTouch::QTouchInfoType> {
  static constexpr EnumName kNames[] = {{"InputInfo", 0}, {"WithRaycast", 1}, {"Nothing", 2}};
};
