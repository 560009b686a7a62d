#include "engine/core/Random.h"

namespace engine {

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits mapped onto [0, 1] inclusive of both ends.
  uint32_t bits = gen_() >> 8;
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

}  // namespace engine
