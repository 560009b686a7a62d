#pragma once
// One frame's worth of pointer handling, run by the touch manager.
namespace QuendoLibrary::QTouch {

class IQTouchCommand {
 public:
  virtual ~IQTouchCommand() = default;
  virtual void Execute() = 0;
};

}  // namespace QuendoLibrary::QTouch
