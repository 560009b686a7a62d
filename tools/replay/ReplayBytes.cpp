#include "tools/replay/ReplayBytes.h"

#include <cmath>

#include "engine/math/FloatBits.h"

namespace tools::replay {
namespace {

// Grid points are kept below 2^24 so that value * grid and back are exact in float.
constexpr double kGridLimit = 16777216.0;

// `value` * `grid` as a whole number when it is one (and the float is not -0).
bool OnGrid(float value, float grid, int64_t& steps) {
  const double scaled = double(value) * double(grid);
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kGridLimit || scaled != std::floor(scaled)) return false;
  if (value == 0 && std::signbit(value)) return false;
  steps = static_cast<int64_t>(scaled);
  return float(double(steps) / double(grid)) == value;
}

// Floats in the order of their values as integers: +0 is 0, -0 is -1, and the distance of
// two integers counts the floats between them. Every bit pattern (NaN too) has its own.
int64_t Ordered(float f) {
  const uint32_t b = engine::BitsOf(f);
  return b & 0x80000000u ? -int64_t(b & 0x7fffffffu) - 1 : int64_t(b);
}

bool FromOrdered(int64_t i, float& out) {
  if (i > int64_t(0x7fffffff) || i < -int64_t(0x80000000)) return false;
  out = engine::FloatOfBits(i >= 0 ? uint32_t(i) : (uint32_t(-(i + 1)) | 0x80000000u));
  return true;
}

uint64_t Zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t Unzigzag(uint64_t z) { return static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1)); }

}  // namespace

void ByteWriter::Unsigned(uint64_t value) {
  while (value >= 0x80) {
    Byte(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  Byte(static_cast<uint8_t>(value));
}

void ByteWriter::Signed(int64_t value) {
  // Zigzag: small magnitudes of either sign give small numbers.
  Unsigned((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void ByteWriter::Word(uint32_t value) {
  for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::Float(float value, float previous, float grid) {
  int64_t now = 0, before = 0;
  if (OnGrid(value, grid, now) && OnGrid(previous, grid, before)) {
    const int64_t step = now - before;
    Unsigned(((static_cast<uint64_t>(step) << 1) ^ static_cast<uint64_t>(step >> 63)) << 1);
  } else {
    Unsigned((Zigzag(Ordered(value) - Ordered(previous)) << 1) | 1);
  }
}

void ByteWriter::Bytes(std::string_view bytes) { out_.append(bytes); }

uint64_t ByteReader::Unsigned() {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t b = Byte();
    if (failed_) return 0;
    value |= uint64_t{b & 0x7fu} << shift;
    if (!(b & 0x80)) return value;
  }
  failed_ = true;  // more than ten bytes
  return 0;
}

uint64_t ByteReader::Bounded(uint64_t most) {
  const uint64_t v = Unsigned();
  if (v > most) failed_ = true;
  return failed_ ? 0 : v;
}

int64_t ByteReader::Signed() {
  const uint64_t z = Unsigned();
  return static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1));
}

uint8_t ByteReader::Byte() {
  if (failed_ || at_ >= in_.size()) {
    failed_ = true;
    return 0;
  }
  return static_cast<uint8_t>(in_[at_++]);
}

uint32_t ByteReader::Word() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{Byte()} << (8 * i);
  return failed_ ? 0 : v;
}

float ByteReader::Float(float previous, float grid) {
  const uint64_t code = Unsigned();
  if (failed_) return 0;
  if (code & 1) {
    float out = 0;
    const int64_t step = Unzigzag(code >> 1);
    // No two floats are more than 2^32 apart: a larger step is not something a writer makes.
    if (step > (int64_t{1} << 32) || step < -(int64_t{1} << 32) || !FromOrdered(Ordered(previous) + step, out)) {
      failed_ = true;
      return 0;
    }
    return out;
  }
  int64_t before = 0;
  if (!OnGrid(previous, grid, before)) {
    failed_ = true;
    return 0;
  }
  const uint64_t z = code >> 1;
  const int64_t step = static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1));
  // Steps that leave the grid's exact range are not something a writer makes.
  if (step > int64_t(kGridLimit) * 2 || step < -int64_t(kGridLimit) * 2) {
    failed_ = true;
    return 0;
  }
  const int64_t now = before + step;
  if (now >= int64_t(kGridLimit) || now <= -int64_t(kGridLimit)) {
    failed_ = true;
    return 0;
  }
  return float(double(now) / double(grid));
}

std::string_view ByteReader::Bytes(size_t count) {
  if (failed_ || count > in_.size() - at_) {
    failed_ = true;
    return {};
  }
  std::string_view out = in_.substr(at_, count);
  at_ += count;
  return out;
}

}  // namespace tools::replay
