#pragma once
// Bitwise equality of plain values, for memos that may reuse an answer only when every input
// is exactly what it was (-0 and 0 differ, a NaN equals itself).
#include <cstring>

namespace engine {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
