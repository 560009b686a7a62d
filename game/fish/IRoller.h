#pragma once
// The carrier of a roller: told the resistance of what the roller presses.
class IRoller {
 public:
  virtual ~IRoller() = default;
  // hardness ÷ force while pressing a fish, 1 when the contact ends.
  virtual void OnRolling(float hardness) = 0;
};
