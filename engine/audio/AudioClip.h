#pragma once
// A sound: 16-bit PCM samples, mono or stereo (interleaved), at a sample rate. Loaded from
// WAV files of any format SDL reads, converted on load; a data asset, so content refers to
// it by name and every holder shares it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/DataAsset.h"

namespace engine {

class Log;

class AudioClip : public DataAsset {
  RR_TYPE(AudioClip, "")

 public:
  // `channels` is 1 or 2; samples are interleaved by channel.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                int sampleRate);
  // Largest sound file read: the longest shipped sound is a small fraction of it.
  static constexpr size_t kSoundFileLimit = size_t{16} << 20;
  // Reads a WAV file; the clip is named after the file's stem. None (and an error in the
  // log naming the file) when it cannot be read or decoded, or is over kSoundFileLimit
  // (checked before it is read).
  static std::shared_ptr<AudioClip> FromWav(const std::filesystem::path& path, Log& log);

  const std::vector<int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t frameCount() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
  // Seconds at pitch 1.
  float length() const;

 private:
  std::vector<int16_t> samples_;
  int channels_ = 1;
  int sampleRate_ = 44100;
};

}  // namespace engine
