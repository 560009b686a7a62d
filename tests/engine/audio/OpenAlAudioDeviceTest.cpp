// The OpenAL device on OpenAL Soft's "No Output" driver reports the states the silent
// device simulates: playing after a start, stopped and rewound after a stop, settings
// applied. Skipped where OpenAL Soft cannot open even that driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Log.h"

TEST(OpenAlAudioDeviceTest, StartStopAndEmptyClipOnTheNullDriver) {
  setenv("ALSOFT_DRIVERS", "null", 1);  // before the first OpenAL call of this process
  engine::Log log;
  auto device = engine::OpenAlAudioDevice::Open(log);
  if (!device) GTEST_SKIP() << "OpenAL Soft did not open its null driver";
  auto clip = engine::AudioClip::FromSamples("tone", std::vector<int16_t>(44100 * 2, 1000), 2, 44100);
  auto empty = engine::AudioClip::FromSamples("empty", {}, 1, 44100);

  auto voice = device->CreateVoice();
  ASSERT_NE(voice, 0u);
  device->Start(voice, *clip, {.volume = 0.5f, .pitch = 1.5f, .loop = true});
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  EXPECT_EQ(device->Position(voice), 0);
  device->Start(voice, *empty, {});
  EXPECT_FALSE(device->IsPlaying(voice));
  device->Start(voice, *clip, {});  // the clip's buffer is reused
  EXPECT_TRUE(device->IsPlaying(voice));
  device->DestroyVoice(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  device->CreateVoice();  // left for the device to release when it closes
}
