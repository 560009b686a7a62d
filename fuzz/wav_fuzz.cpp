// Sound files: any bytes in a WAV file decode to a clip of whole frames or are refused with
// an error, never a crash.
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "fuzz/support/FuzzWorld.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = FuzzWorld::Get().dataDirectory() / "sound.wav";
  FuzzWorld::WriteRaw(file, data, size);
  engine::Log log;
  if (auto clip = engine::AudioClip::FromWav(file, log)) {
    Require(clip->channels() == 1 || clip->channels() == 2, "a clip is mono or stereo");
    Require(clip->samples().size() % static_cast<size_t>(clip->channels()) == 0, "a clip holds whole frames");
    Require(clip->sampleRate() > 0, "a clip has a sample rate");
  }
  return 0;
}
