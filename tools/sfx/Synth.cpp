/*
 * Renders each voice into a shared buffer as it is added; mixing then scales a copy, so more
 * voices may follow. A sample is the oscillator or low-passed noise, shaped by the envelope. Noise
 * state carries over between voices, so the order of adding them affects the result.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRelease = 0.012;  // seconds of fade-out at the end of every voice
}  // namespace

double Synth::Envelope(const Voice& v, double t) const {
  if (t < 0 || t > v.length) return 0;
  double level = 1;
  if (t < v.attack) level *= std::sin(0.5 * kPi * t / v.attack);
  if (v.decay > 0) level *= std::exp(-t / v.decay);
  double untilEnd = v.length - t;
  // Raised cosine: 1 at 12 ms before the end, 0.5 at 6 ms, 0 at the end.
  if (untilEnd < kRelease) level *= 0.5 - 0.5 * std::cos(kPi * untilEnd / kRelease);
  return level;
}

// Gives values from -1 to 1. The state must not be zero, which xorshift maps to itself.
double Synth::NextNoise() {
  noise_ ^= noise_ << 13;  // xorshift32: the same noise on every run
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<double>(noise_) / 2147483647.5 - 1.0;
}

double Synth::Oscillator(Wave w, double phase) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Triangle:
      // Starts at its crest: phase 0 gives 1, 0.25 gives 0, 0.5 gives -1.
      return 1 - 4 * std::abs(phase - std::floor(phase + 0.5));
    case Wave::SoftSquare:  // odd harmonics rolled off: bright but not harsh
      return std::sin(2 * kPi * phase) + std::sin(6 * kPi * phase) / 3 + std::sin(10 * kPi * phase) / 8;
    case Wave::Noise:
      return NextNoise();
  }
  return 0;
}

void Synth::Add(const Voice& v) {
  const size_t first = static_cast<size_t>(v.start * rate_);
  const size_t count = static_cast<size_t>(v.length * rate_);
  // Even a voice with zero gain lengthens the buffer, which lets a recipe fix its total length.
  if (buffer_.size() < first + count) buffer_.resize(first + count, 0.0f);
  double phase = 0, lowPassed = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    // Equal times give equal pitch ratios: 220 to 880 Hz passes 440 halfway. Both pitches must be
    // above zero.
    const double hz = v.fromHz * std::pow(v.toHz / v.fromHz, t / v.length) *
                      (1 + v.vibratoDepth * std::sin(2 * kPi * v.vibratoHz * t));
    double sample;
    if (v.wave == Wave::Noise) {
      // One-pole low-pass: the cutoff sweeps like an oscillator's pitch.
      const double k = 1 - std::exp(-2 * kPi * hz / rate_);
      lowPassed += k * (NextNoise() - lowPassed);
      sample = lowPassed;
    } else {
      sample = Oscillator(v.wave, phase);
      // Summing small steps keeps the wave continuous while the pitch moves.
      phase += hz / rate_;
      phase -= std::floor(phase);
    }
    buffer_[first + i] += static_cast<float>(v.gain * Envelope(v, t) * sample);
  }
}

std::vector<float> Synth::Mix(double peak) const {
  std::vector<float> out = buffer_;
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  // A silent mix stays as it is, avoiding a division by zero.
  if (loudest > 0)
    for (float& s : out) s = static_cast<float>(s * peak / loudest);
  return out;
}

}  // namespace sfx
