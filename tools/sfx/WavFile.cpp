/*
 * Builds the whole file in memory, a 44-byte header followed by the samples, then writes it in one
 * call.
 */
#include "tools/sfx/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace sfx {

namespace {
// WAV is little-endian whatever the machine.
void Put(std::string& out, uint32_t v, int bytes) {
  // Lowest byte first: 22050 (0x5622) becomes 22 56.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // Counts the bytes after this field: 36 of header plus the samples.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second: 22050 samples of two bytes make 44100.
  Put(out, static_cast<uint32_t>(sampleRate) * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping first keeps loud samples from wrapping round; 0.5 becomes 16384.
    auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put(out, static_cast<uint16_t>(v), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A file that could not be opened also gives false here.
  return static_cast<bool>(file);
}

}  // namespace sfx
