#pragma once
// Writes mono 16-bit PCM WAV files.
#include <filesystem>
#include <vector>

namespace sfx {

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace sfx
