#include "engine/math/Random.h"

#include <utility>

namespace engine {

// The draws are written out here rather than taken from the standard distributions, which
// each standard library implements differently: a seed gives the same run on every build.

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits mapped onto [0, 1] inclusive of both ends.
  uint32_t bits = gen_() >> 8;
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Multiply-and-shift with rejection (Lemire's method): every value equally likely. It is
  // the method GCC's standard library uses too, so desktop runs keep their sequences.
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(gen_())) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(static_cast<uint32_t>(gen_())) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

}  // namespace engine
