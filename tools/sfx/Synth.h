#pragma once
// A tiny additive synthesiser: voices (an oscillator or filtered noise with a pitch sweep
// and an envelope) mixed into a mono float buffer. Every voice fades in and out smoothly,
// so no sound starts or ends with a click.
#include <cstdint>
#include <vector>

namespace sfx {

enum class Wave { Sine, Triangle, SoftSquare, Noise };

struct Voice {
  double start = 0;         // seconds into the sound
  double length = 0.1;      // seconds
  double fromHz = 440;      // pitch at the start; for noise the low-pass cutoff
  double toHz = 440;        // pitch at the end (exponential sweep)
  Wave wave = Wave::Sine;
  double gain = 0.5;
  double attack = 0.004;    // seconds of fade-in
  double decay = 0;         // seconds for the level to fall to 1/e; 0: no decay
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the pitch
};

class Synth {
 public:
  explicit Synth(int sampleRate, uint32_t seed = 1) : rate_(sampleRate), noise_(seed) {}

  void Add(const Voice& v);
  // The mix, scaled so its peak is `peak` (0..1), with a last short fade to silence.
  std::vector<float> Mix(double peak = 0.8) const;
  int sampleRate() const { return rate_; }

 private:
  double Envelope(const Voice& v, double t) const;
  double Oscillator(Wave w, double phase);
  double NextNoise();

  int rate_;
  uint32_t noise_;
  std::vector<float> buffer_;
};

}  // namespace sfx
