#pragma once
// A float's bit pattern and back, for formats that must keep a value exactly (-0, NaN
// payloads included). The browser build's library has no std::bit_cast yet.
#include <cstdint>
#include <cstring>

namespace engine {

inline uint32_t BitsOf(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

inline float FloatOfBits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

}  // namespace engine
