#pragma once
// The byte layer of replay files: unsigned and signed varints (seven bits a byte, low bits
// first), raw 32-bit words, and floats stored as the change from the value before, so that
// a value that stays put or moves on a grid (the pointer's half pixels, frame times in steps
// of 1/65536 s) costs a byte or two, and any other float is kept bit for bit as the number
// of representable floats between it and the value before (small when they are close).
// The reader never reads past its end: a short or malformed stream sets failed() and yields
// zeros from then on.
#include <cstdint>
#include <string>
#include <string_view>

namespace tools::replay {

class ByteWriter {
 public:
  void Unsigned(uint64_t value);
  void Signed(int64_t value);
  void Byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void Word(uint32_t value);
  // `value` as a change from `previous`: on the grid of 1/`grid` when both lie on it,
  // otherwise as the distance between them in representable floats.
  void Float(float value, float previous, float grid);
  void Bytes(std::string_view bytes);
  const std::string& bytes() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : in_(bytes) {}
  uint64_t Unsigned();
  // An unsigned varint that must not exceed `most`; a larger one fails the stream.
  uint64_t Bounded(uint64_t most);
  int64_t Signed();
  uint8_t Byte();
  uint32_t Word();
  float Float(float previous, float grid);
  std::string_view Bytes(size_t count);
  bool failed() const { return failed_; }
  bool atEnd() const { return at_ == in_.size(); }
  size_t left() const { return in_.size() - at_; }
  void Fail() { failed_ = true; }

 private:
  std::string_view in_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace tools::replay
