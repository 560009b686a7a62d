/*
 * Builds clips from raw samples or WAV files. FromWav reads the file into memory, has SDL decode
 * it, converts the result to 16-bit mono or stereo and passes it to FromSamples, which enforces
 * the channel, rate and whole-frame rules. A file that fails at any stage is logged and yields no
 * clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/io/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Converts SDL's decoded buffer to signed 16-bit native-endian samples with at most two
// channels (surround files are mixed down to stereo by SDL).
bool ConvertToPcm16(const SDL_AudioSpec& wavFormat, const Uint8* data, Uint32 length, std::vector<int16_t>& out,
                    int& channels) {
  channels = std::min<int>(wavFormat.channels, 2);
  SDL_AudioCVT cvt;
  // The rate is the same on both sides, so just the sample format and channel count change.
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                        wavFormat.freq) < 0)
    return false;
  // SDL converts in place, so the buffer needs room for the largest intermediate size: going from
  // 8 to 16 bits, for example, doubles the bytes.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  if (length > 0) std::memcpy(buffer.data(), data, length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  // Division drops an odd trailing byte: 7 bytes give 3 samples, and stereo then keeps 2.
  out.resize(bytes / sizeof(int16_t));
  if (!out.empty()) std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
  out.resize(out.size() - out.size() % static_cast<size_t>(channels));  // whole frames only
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->SetName(std::move(name));
  // At least one channel and a rate of at least 1 keep the remainder below and the division in
  // length() away from zero.
  clip->channels_ = std::clamp(channels, 1, 2);
  clip->sampleRate_ = std::max(1, sampleRate);
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(clip->channels_));
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::filesystem::path& path, Log& log) {
  // The size is checked before anything is read: a huge or sparse file is refused whole.
  fileio::ReadResult file = fileio::ReadFile(path, kSoundFileLimit, fileio::Links::Follow);
  if (!file.ok()) {
    log.Error("Cannot read sound: " + file.error);
    return nullptr;
  }
  SDL_AudioSpec wavFormat;
  Uint8* data = nullptr;
  Uint32 length = 0;
  // SDL reads straight from this memory without copying it, so the file's contents must outlive
  // the load. The size limit keeps the cast to int in range.
  SDL_RWops* source = SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
  // The argument 1 makes SDL close the source, on failure as well.
  if (!source || !SDL_LoadWAV_RW(source, 1, &wavFormat, &data, &length)) {
    log.Error("Cannot read sound " + path.string() + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<int16_t> samples;
  int channels = 1;
  // Zero channels are refused first, because the conversion takes a remainder by the channel
  // count.
  bool converted = wavFormat.channels > 0 && ConvertToPcm16(wavFormat, data, length, samples, channels);
  // Freed before the result is checked, so both outcomes release SDL's buffer.
  SDL_FreeWAV(data);
  if (!converted) {
    log.Error("Cannot convert sound " + path.string() + ": " + SDL_GetError());
    return nullptr;
  }
  return FromSamples(path.stem().string(), std::move(samples), channels, wavFormat.freq);
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(frameCount()) / static_cast<double>(sampleRate_));
}

}  // namespace engine
