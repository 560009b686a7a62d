/*
 * Simulates playback by arithmetic alone. Start records the clip's length, Advance moves each
 * playing voice on by the elapsed time multiplied by its pitch, and Stop or the end of an unlooped
 * clip returns it to 0. An unknown voice is ignored and reads as not playing.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioDevice::Voice SilentAudioDevice::CreateVoice() {
  Voice v = next_++;
  voices_[v] = State{};
  return v;
}

void SilentAudioDevice::Start(Voice voice, const AudioClip& clip, const VoiceSettings& settings) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // A clip without frames never counts as playing, which keeps it out of AdvanceVoice and its fmod
  // by the length.
  it->second = State{settings, clip.length(), 0, clip.frameCount() > 0};
}

void SilentAudioDevice::Stop(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.playing = false;
  it->second.position = 0;
}

void SilentAudioDevice::Apply(Voice voice, const VoiceSettings& settings) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.settings = settings;
}

bool SilentAudioDevice::IsPlaying(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

float SilentAudioDevice::Position(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : static_cast<float>(it->second.position);
}

void SilentAudioDevice::Advance(float seconds) {
  for (auto& [id, v] : voices_)
    if (v.playing) AdvanceVoice(v, seconds);
}

void SilentAudioDevice::AdvanceVoice(State& v, double seconds) {
  v.position += seconds * v.settings.pitch;
  if (v.position < v.length) return;
  if (v.settings.loop) {
    // Keeps the overshoot: with length 2, position 2.2 becomes 0.2.
    v.position = std::fmod(v.position, v.length);
  } else {
    v.playing = false;
    v.position = 0;
  }
}

}  // namespace engine
