#pragma once
// What a touch callback receives: the pointer positions (screen pixels, x to the right, y
// upwards, z 0) of the last press, of the last frame the pointer was held and of the last
// release. Each command owns one info for its whole life and passes that same object to
// every callback, so a position not written this frame keeps its value from earlier gestures.
#include "engine/core/EventList.h"
#include "engine/math/Math.h"

namespace QuendoLibrary::QTouch {

class QTouchInfo {
 public:
  virtual ~QTouchInfo() = default;

  engine::Vec3 FirstPosition{};
  engine::Vec3 LastPosition{};
  engine::Vec3 CurrentPosition{};

  // Only marks the info disposed, once; nothing else depends on it.
  void Dispose() { disposedValue = true; }
  bool disposed() const { return disposedValue; }

 private:
  bool disposedValue = false;
};

using QTouchInfoCallBack = engine::EventList<QTouchInfo&>;

}  // namespace QuendoLibrary::QTouch
