#include "tools/sfx/Sounds.h"

#include "tools/sfx/Synth.h"

namespace sfx {

namespace {

// A fish squeezes out a roe: a short upward "bloop" over a wet smack.
void RoePop(Synth& s) {
  s.Add({.length = 0.12, .fromHz = 380, .toHz = 1100, .wave = Wave::Sine, .gain = 0.8, .attack = 0.003, .decay = 0.05});
  s.Add({.length = 0.05, .fromHz = 2500, .toHz = 800, .wave = Wave::Noise, .gain = 0.5, .attack = 0.002, .decay = 0.015});
}

// A roe lands in the container: a bright blip with its octave.
void RoeCollect(Synth& s) {
  s.Add({.length = 0.11, .fromHz = 1320, .toHz = 1760, .wave = Wave::SoftSquare, .gain = 0.45, .decay = 0.06});
  s.Add({.length = 0.09, .fromHz = 2640, .toHz = 3520, .wave = Wave::Sine, .gain = 0.2, .decay = 0.04});
}

// A chime of two bell tones (a fourth apart), each with an inharmonic partial.
void Coin(Synth& s) {
  s.Add({.length = 0.14, .fromHz = 988, .toHz = 988, .gain = 0.5, .attack = 0.003, .decay = 0.08});
  s.Add({.length = 0.14, .fromHz = 2727, .toHz = 2727, .gain = 0.12, .attack = 0.003, .decay = 0.03});
  s.Add({.start = 0.08, .length = 0.42, .fromHz = 1319, .toHz = 1319, .gain = 0.6, .attack = 0.003, .decay = 0.16});
  s.Add({.start = 0.08, .length = 0.3, .fromHz = 3640, .toHz = 3640, .gain = 0.12, .attack = 0.003, .decay = 0.05});
}

// Purchase or upgrade: a rising major arpeggio that rings out on the octave.
void Purchase(Synth& s) {
  const double notes[] = {523.3, 659.3, 784.0, 1046.5};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    s.Add({.start = 0.07 * i, .length = last ? 0.35 : 0.16, .fromHz = notes[i], .toHz = notes[i],
           .wave = Wave::Triangle, .gain = 0.5, .decay = last ? 0.15 : 0.07});
    s.Add({.start = 0.07 * i, .length = 0.12, .fromHz = notes[i] * 2, .toHz = notes[i] * 2, .gain = 0.12, .decay = 0.04});
  }
}

// A plot of land opens: a round pop, then a sprinkle of high pings.
void LandUnlock(Synth& s) {
  s.Add({.length = 0.16, .fromHz = 180, .toHz = 520, .gain = 0.8, .attack = 0.004, .decay = 0.07});
  s.Add({.length = 0.06, .fromHz = 1800, .toHz = 600, .wave = Wave::Noise, .gain = 0.35, .decay = 0.02});
  const double sparkle[][2] = {{0.10, 2093}, {0.16, 2637}, {0.21, 3136}, {0.27, 2349}, {0.32, 3520}, {0.38, 4186}};
  for (const auto& [at, hz] : sparkle)
    s.Add({.start = at, .length = 0.16, .fromHz = hz, .toHz = hz * 1.01, .gain = 0.22, .attack = 0.002, .decay = 0.04});
}

// Not enough gold, or a level failed: a falling pair of tones with a slight wobble.
void Fail(Synth& s) {
  s.Add({.length = 0.5, .fromHz = 440, .toHz = 220, .wave = Wave::Triangle, .gain = 0.55, .attack = 0.01,
         .decay = 0.35, .vibratoHz = 7, .vibratoDepth = 0.015});
  s.Add({.length = 0.5, .fromHz = 330, .toHz = 165, .wave = Wave::Triangle, .gain = 0.35, .attack = 0.01, .decay = 0.3});
}

// A button press: a very short, soft tick.
void Click(Synth& s) {
  s.Add({.length = 0.035, .fromHz = 1700, .toHz = 1400, .gain = 0.6, .attack = 0.001, .decay = 0.01});
  s.Add({.length = 0.02, .fromHz = 5000, .toHz = 3000, .wave = Wave::Noise, .gain = 0.25, .attack = 0.001, .decay = 0.005});
}

// The roller presses a fish: muffled noise that swells and falls, over a low sag.
void Squish(Synth& s) {
  s.Add({.length = 0.2, .fromHz = 900, .toHz = 300, .wave = Wave::Noise, .gain = 0.9, .attack = 0.04, .decay = 0.09});
  s.Add({.length = 0.2, .fromHz = 190, .toHz = 95, .gain = 0.35, .attack = 0.03, .decay = 0.1});
}

// The container is full: a dull, low thud.
void ContainerFull(Synth& s) {
  s.Add({.length = 0.25, .fromHz = 120, .toHz = 55, .gain = 0.9, .attack = 0.003, .decay = 0.08});
  s.Add({.length = 0.08, .fromHz = 400, .toHz = 150, .wave = Wave::Noise, .gain = 0.5, .attack = 0.002, .decay = 0.025});
}

// A level is complete: a quick rising fanfare that lands on a held major chord with a shimmer.
void LevelComplete(Synth& s) {
  const double run[] = {392.0, 523.3, 659.3, 784.0};
  for (int i = 0; i < 4; ++i)
    s.Add({.start = 0.09 * i, .length = 0.14, .fromHz = run[i], .toHz = run[i], .wave = Wave::SoftSquare, .gain = 0.35,
           .decay = 0.08});
  const double chord[] = {523.3, 659.3, 784.0, 1046.5};
  for (double hz : chord)
    s.Add({.start = 0.38, .length = 0.8, .fromHz = hz, .toHz = hz, .wave = Wave::Triangle, .gain = 0.3, .attack = 0.01,
           .decay = 0.35, .vibratoHz = 5.5, .vibratoDepth = 0.004});
  const double sparkle[][2] = {{0.42, 2093}, {0.5, 3136}, {0.58, 2637}, {0.68, 4186}, {0.78, 3520}};
  for (const auto& [at, hz] : sparkle)
    s.Add({.start = at, .length = 0.2, .fromHz = hz, .toHz = hz, .gain = 0.12, .attack = 0.002, .decay = 0.05});
}

// The music: eight seconds at 120 beats a minute that loop without a seam. Four bars of
// C, A minor, F and G: a bass on the first and third beat, soft chords after each beat, a
// light kick and hi-hat, and a bouncy pentatonic tune. Every note ends inside the loop.
void Music(Synth& s) {
  constexpr double kBeat = 0.5, kLoop = 16 * kBeat;
  const double roots[] = {130.8, 110.0, 87.3, 98.0};  // C3 A2 F2 G2
  const double chords[][3] = {{261.6, 329.6, 392.0}, {220.0, 261.6, 329.6}, {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}};
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * 4 * kBeat;
    for (int beat : {0, 2}) {
      s.Add({.start = at + beat * kBeat, .length = 0.42, .fromHz = roots[bar], .toHz = roots[bar], .wave = Wave::Triangle,
             .gain = 0.5, .attack = 0.006, .decay = 0.3});
      s.Add({.start = at + beat * kBeat, .length = 0.12, .fromHz = 150, .toHz = 48, .gain = 0.45, .attack = 0.002,
             .decay = 0.05});
    }
    for (int beat = 0; beat < 4; ++beat) {
      for (double hz : chords[bar])
        s.Add({.start = at + (beat + 0.5) * kBeat, .length = 0.18, .fromHz = hz, .toHz = hz, .wave = Wave::SoftSquare,
               .gain = 0.06, .attack = 0.005, .decay = 0.08});
      s.Add({.start = at + (beat + 0.5) * kBeat, .length = 0.035, .fromHz = 7000, .toHz = 5000, .wave = Wave::Noise,
             .gain = 0.12, .attack = 0.001, .decay = 0.012});
    }
  }
  // The tune in eighth notes (0: a rest), in C major pentatonic.
  const double tune[] = {659.3, 0, 784.0, 659.3, 587.3, 523.3, 587.3, 0,   659.3, 0, 523.3, 440.0, 523.3, 0, 0, 0,
                         698.5, 0, 659.3, 587.3, 523.3, 0,     440.0, 523.3, 587.3, 0, 659.3, 587.3, 784.0, 0, 0, 0};
  for (int i = 0; i < 32; ++i)
    if (tune[i] > 0)
      s.Add({.start = i * kBeat / 2, .length = 0.22, .fromHz = tune[i], .toHz = tune[i], .wave = Wave::Triangle,
             .gain = 0.32, .attack = 0.006, .decay = 0.16});
  s.Add({.length = kLoop, .gain = 0});  // the loop is exactly four bars long
}

}  // namespace

const std::vector<SoundRecipe>& GameSounds() {
  static const std::vector<SoundRecipe> kSounds = {
      {"roe_pop", RoePop},   {"roe_collect", RoeCollect}, {"coin", Coin},
      {"purchase", Purchase}, {"land_unlock", LandUnlock}, {"fail", Fail},
      {"click", Click},       {"squish", Squish},          {"container_full", ContainerFull},
      {"level_complete", LevelComplete}, {"music", Music},
  };
  return kSounds;
}

}  // namespace sfx
