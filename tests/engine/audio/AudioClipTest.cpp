// WAV files of SDL's formats load as 16-bit PCM with their channels and rate; bad files
// give no clip and an error naming the file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

// Appends the value's four bytes in the machine's own order, which matches WAV's little-endian
// fields on a little-endian host.
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }

// A canonical PCM (format 1) or float (format 3) WAV file around `data`.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  std::string s = "RIFF";
  // The RIFF size counts everything after its own first 8 bytes: 4 for "WAVE", 24 for the fmt
  // chunk and 8 for the data header make 36, so 4 bytes of samples give 40 in a 48-byte file.
  Put32(s, static_cast<uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, format);
  Put16(s, channels);
  Put32(s, rate);
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
  Put32(s, rate * channels * bits / 8);
  Put16(s, static_cast<uint16_t>(channels * bits / 8));
  Put16(s, bits);
  s += "data";
  Put32(s, static_cast<uint32_t>(data.size()));
  return s + data;
}

// Gives each test a directory named after it, removed with its contents at the end, and a log
// whose messages are captured in `logs`.
class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() : dir(fs::temp_directory_path() / ("rr-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(dir);
    // `logs` is declared last but already set here, since member initialisers run before the
    // constructor's body.
    log.AddSink(logs);
  }
  ~AudioClipTest() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  fs::path dir;
  engine::Log log;
  std::shared_ptr<engine::CaptureSink> logs = std::make_shared<engine::CaptureSink>();
};

}  // namespace

TEST_F(AudioClipTest, FormatsConvertTo16BitPcm) {
  // Unsigned 8-bit samples rest at 0x80: 0xFF is 127 steps above it, and 127 * 256 = 32512, while
  // 0x00 gives -128 * 256 = -32768.
  std::string u8 = {char(0x80), char(0xFF), char(0x00), char(0x80)};
  std::string s16;
  for (int16_t v : {int16_t{1000}, int16_t{-1000}, int16_t{32767}, int16_t{0}}) Put16(s16, static_cast<uint16_t>(v));
  std::string f32;
  for (float v : {0.5f, -1.0f}) f32.append(reinterpret_cast<const char*>(&v), 4);

  struct Case {
    std::string file;
    int channels, rate;
    std::vector<int16_t> expected;
  };
  const Case cases[] = {
      {Write("u8.wav", Wav(1, 1, 8000, 8, u8)), 1, 8000, {0, 32512, -32768, 0}},
      {Write("s16.wav", Wav(1, 2, 44100, 16, s16)), 2, 44100, {1000, -1000, 32767, 0}},
      {Write("f32.wav", Wav(3, 1, 22050, 32, f32)), 1, 22050, {16384, -32768}},
  };
  for (const Case& c : cases) {
    auto clip = engine::AudioClip::FromWav(c.file, log);
    ASSERT_TRUE(clip) << c.file;
    EXPECT_EQ(clip->channels(), c.channels) << c.file;
    EXPECT_EQ(clip->sampleRate(), c.rate) << c.file;
    ASSERT_EQ(clip->samples().size(), c.expected.size()) << c.file;
    // One step of slack lets 0.5 come out as 16383 or 16384, whichever way the conversion scales
    // and rounds.
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->samples()[i], c.expected[i], 1) << c.file << " " << i;
  }
  EXPECT_EQ(engine::AudioClip::FromWav(cases[1].file, log)->GetName(), "s16");
  EXPECT_FLOAT_EQ(engine::AudioClip::FromWav(cases[0].file, log)->length(), 4.0f / 8000);
}

TEST_F(AudioClipTest, BadFilesGiveNoClipAndNameTheFile) {
  // The truncated file keeps 30 of its 48 bytes, so it ends inside the fmt chunk, which runs to
  // byte 36.
  const fs::path files[] = {
      Write("garbage.wav", "this is not a sound"),
      Write("truncated.wav", Wav(1, 1, 8000, 8, "abcd").substr(0, 30)),
      dir / "missing.wav",
      dir / "huge.wav",  // sparse, past the limit: refused before it is read
  };
  {
    // The inner block closes the stream, so its bytes are on disk before the file is resized.
    std::ofstream huge(dir / "huge.wav", std::ios::binary);
    huge << Wav(1, 1, 8000, 8, "abcd");
  }
  fs::resize_file(dir / "huge.wav", engine::AudioClip::kSoundFileLimit + 1);
  for (const fs::path& f : files) {
    EXPECT_FALSE(engine::AudioClip::FromWav(f, log)) << f;
    // The log gathers messages over the whole loop; distinct file names keep one file's error from
    // passing for another's.
    EXPECT_TRUE(logs->Contains(f.filename().string())) << f;
  }
}

TEST_F(AudioClipTest, SoundLibraryRegistersEveryReadableWavByItsStem) {
  Write("coin.wav", Wav(1, 1, 8000, 8, "abcd"));
  Write("click.wav", Wav(1, 1, 8000, 8, "ab"));
  Write("broken.wav", "nope");
  Write("notes.txt", "not a sound");
  engine::Resources resources;
  // Four files, but the count is 2: neither the unreadable WAV nor the text file adds to it.
  EXPECT_EQ(engine::SoundLibrary::LoadDirectory(dir, resources, log), 2);
  EXPECT_TRUE(dynamic_cast<engine::AudioClip*>(resources.Find("coin")));
  EXPECT_TRUE(dynamic_cast<engine::AudioClip*>(resources.Find("click")));
  EXPECT_FALSE(resources.Find("broken"));
  EXPECT_EQ(engine::SoundLibrary::LoadDirectory(dir / "none", resources, log), 0);
}
