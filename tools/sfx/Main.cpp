// rr-sfx OUTDIR: writes the game's sound effects as WAV files (mono, 16-bit, 22050 Hz).
// The output is the same on every run.
#include <cstdio>
#include <filesystem>

#include "tools/sfx/Sounds.h"
#include "tools/sfx/Synth.h"
#include "tools/sfx/WavFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rr-sfx OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  constexpr int kSampleRate = 22050;
  for (const auto& recipe : sfx::GameSounds()) {
    sfx::Synth synth(kSampleRate);
    recipe.build(synth);
    const auto path = out / (recipe.name + ".wav");
    if (!sfx::WriteWav(path, synth.Mix(), kSampleRate)) {
      std::fprintf(stderr, "rr-sfx: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
