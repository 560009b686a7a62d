#pragma once
// Which touch command the manager runs each frame. Stored in scene data as its value.
#include <cstdint>

namespace QuendoLibrary::QTouch {

enum class QTouchInfoType : int32_t {
  InputInfo = 0,    // the plain command: every press, hold and release
  WithRaycast = 1,  // only when a ray through the pointer hits a collider
  Nothing = 2,
};

}  // namespace QuendoLibrary::QTouch
