#pragma once
// Something with an opacity that tweens can fade: an image, a group of UI elements.
namespace engine {

class Fadable {
 public:
  virtual ~Fadable() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
