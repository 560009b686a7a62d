#pragma once
// The one seedable random generator of an engine.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // A float in the closed range [min, max].
  float Range(float min, float max);
  // An int in the half-open range [min, max); min when max <= min.
  int Range(int min, int max);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
