// The replay file keeps every frame's input bit for bit, costs little for frames that repeat,
// and refuses what a writer never makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tools/replay/ReplayFile.h"

namespace {

using namespace tools::replay;

// Compares the bytes, since == takes -0.0 and 0.0 for equal and a NaN for different from itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Sends the frames through writer, encoder, decoder and reader in turn. `bytes` receives the size
// of the written input alone, without the header or its saved files. A failed decode returns no
// frames, so a caller's size check fails too.
std::vector<InputFrame> RoundTrip(const std::vector<InputFrame>& frames, size_t* bytes = nullptr) {
  InputWriter w;
  for (const InputFrame& f : frames) w.Add(f);
  if (bytes) *bytes = w.size();
  ReplayFile file;
  file.header.content = "0123456789abcdef";
  file.header.files = {{"prefs.json", "{\"Player_Level\":2}"}, {"SO_Data/RollBrain.json", "{\"level\":1}"}};
  file.frames = w.frames();
  file.input = w.bytes();
  std::string error;
  std::optional<ReplayFile> back = ReplayFile::Decode(file.Encode(), error);
  EXPECT_TRUE(back) << error;
  if (!back) return {};
  EXPECT_EQ(back->header.files, file.header.files);
  InputReader r(back->input, back->frames);
  std::vector<InputFrame> out;
  InputFrame f;
  while (r.Next(f)) out.push_back(f);
  // The loop ends when Next returns false; the empty error shows that it ended because the frames
  // ran out and not because the input was bad.
  EXPECT_EQ(r.error(), "");
  return out;
}

TEST(ReplayInput, EveryKindOfFrameComesBackBitForBit) {
  std::vector<InputFrame> frames(12);
  for (InputFrame& f : frames) f.delta = 1.0f / 30;  // off the time grid: kept as bits
  frames[1].pointerDown = frames[1].pointerHeld = true;
  frames[1].pointer = {270.5f, 129.5f};  // on the half-pixel grid
  frames[2].pointerHeld = true;
  frames[2].pointer = {271.123f, -3.25e-5f};  // off it
  frames[3].pointerUp = true;
  frames[3].pointer = frames[2].pointer;
  // Key 3 and the highest key there is, so both a low bit and the last used bit of the mask must
  // survive.
  frames[4].keysDown = frames[4].keysHeld = (1u << 3) | (1u << (kKeyCount - 1));
  frames[5].keysHeld = frames[4].keysHeld;
  frames[6].gamepadConnected = true;
  frames[6].gamepadStick = {-0.70710677f, 0.70710683f};
  frames[7].stick = engine::Vec2{0.6f, -0.8f};
  frames[8].stick = engine::Vec2{0.6f, -0.8f};  // the same push again still counts
  frames[9].screen = {844, 390};
  frames[9].insets = {0.05f, 0, 0.1f, 0.02f};
  // 0.0345 * 65536 is about 2260.99, rounded to 2261; 2261/65536 fits a float exactly. By contrast
  // 1/30 would be 2184.53 steps, which is off the grid.
  frames[10].delta = std::round(0.0345f * 65536) / 65536;  // a wall-clock frame on the grid
  // The sum is plain +0.0, so this frame has a zero delta beside a stick whose x is negative zero.
  frames[11].delta = -0.0f + 0.0f;
  frames[11].stick = engine::Vec2{-0.0f, 0.0f};
  const std::vector<InputFrame> back = RoundTrip(frames);
  ASSERT_EQ(back.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(back[i] == frames[i]) << "frame " << i + 1;
  // The sign of zero needs its own check, because a float comparison would also accept +0.0.
  EXPECT_TRUE(SameBits(back[11].stick->x, -0.0f));
}

TEST(ReplayInput, RepeatedFramesCostNothingAndAPushEveryFrameAFewBytes) {
  std::vector<InputFrame> idle(3000);
  for (InputFrame& f : idle) f.delta = 1.0f / 30;
  size_t bytes = 0;
  EXPECT_EQ(RoundTrip(idle, &bytes).size(), idle.size());
  // The bound is for all 3000 frames together, so a run of equal frames may not cost even one byte
  // per frame.
  EXPECT_LE(bytes, 8u);

  // A bot's stick turning a little each frame.
  std::vector<InputFrame> steering(3000);
  for (size_t i = 0; i < steering.size(); ++i) {
    steering[i].delta = 1.0f / 30;
    // The angle goes from 0.3 to about 1.8 radians, so the stick differs from one frame to the
    // next and no frame can be folded into the one before.
    const float a = 0.3f + 0.0005f * float(i);
    steering[i].stick = engine::Vec2{std::cos(a), std::sin(a)};
  }
  const std::vector<InputFrame> back = RoundTrip(steering, &bytes);
  ASSERT_EQ(back.size(), steering.size());
  EXPECT_TRUE(back.back() == steering.back());
  // Eight bytes is the size of the two stick floats alone, so whatever marks a change has to be
  // paid for by packing.
  EXPECT_LE(bytes, steering.size() * 8);
}

TEST(ReplayFile, RefusesWhatNoWriterMakes) {
  ReplayFile good;
  good.header.files = {{"prefs.json", "{}"}};
  InputWriter w;
  InputFrame f;
  f.delta = 0.02f;
  w.Add(f);
  good.frames = w.frames();
  good.input = w.bytes();
  std::string error;
  // The unbroken file has to decode first; otherwise the refusals below could come from something
  // other than the part each case spoils.
  ASSERT_TRUE(ReplayFile::Decode(good.Encode(), error)) << error;

  auto withFile = [&](const std::string& name) {
    ReplayFile bad = good;
    bad.header.files = {{name, "{}"}};
    return bad.Encode();
  };
  // Input and frame count are set apart so that they can disagree, as with one written frame and a
  // count of 0.
  auto withInput = [&](std::string input, int64_t frames) {
    ReplayFile bad = good;
    bad.input = std::move(input);
    bad.frames = frames;
    return bad.Encode();
  };
  InputFrame nan;
  nan.delta = std::numeric_limits<float>::quiet_NaN();
  // The writer takes the NaN delta without complaint, so it is decoding that has to refuse it.
  InputWriter nanWriter;
  nanWriter.Add(nan);
  const std::string encoded = good.Encode();
  const struct {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"RRREPLAY\x02", "format 2"},
      {encoded.substr(0, encoded.size() - 3), "cut short"},
      {withFile("../prefs.json"), "a saved file \"../prefs.json\""},
      {withFile("SO_Data/../../x.json"), "a saved file"},
      {withFile("settings.json"), "a saved file \"settings.json\""},
      {withInput(good.input, 0), "change out of order"},      // a change past the last frame
      {withInput(good.input.substr(0, 2), 1), "cut short"},
      {withInput(nanWriter.bytes(), 1), "out of range"},
      {withInput("\x80", 1), "a change of nothing"},
      {withInput("\x01\x80", 1), "out of order"},
  };
  for (const auto& c : cases) {
    // Cleared so that a message left by the case before cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(ReplayFile::Decode(c.bytes, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "wanted \"" << c.says << "\", got \"" << error << "\"";
  }
}

}  // namespace
