/*
 * Turns a recorded run into bytes and back. Encode writes a JSON header, the input stream and a
 * list of state digests; Decode reads them in the same order and refuses the file at the first
 * thing that does not fit. The input stream holds a record only for frames that differ from the
 * one before or carry a stick push, each giving its distance from the last record. InputWriter and
 * InputReader therefore keep matching copies of the previous state, and WriteDigest and ReadDigest
 * do the same from one digest to the next. A change to one side's field order, grid or prediction
 * must be made to the other as well.
 */
#include "tools/replay/ReplayFile.h"

#include <cmath>

#include "engine/data/Json.h"
#include "engine/io/FileIO.h"
#include "engine/math/FloatBits.h"

namespace tools::replay {
namespace {

constexpr std::string_view kMagic = "RRREPLAY";
// Decode accepts this number alone, so files with another byte layout need another number.
constexpr uint64_t kFormat = 1;

// Grids on which floats are stored as small steps: pointer positions fall on half pixels
// (the centre of a window point), frame times on 1/65536 s, sticks on nothing in particular.
constexpr float kPixelGrid = 2;
// A frame of 1/64 s is 1024 steps. The byte layer's limit of 2^24 steps puts times from 256 s up
// off the grid, where they are stored by float distance instead.
constexpr float kTimeGrid = 65536;
constexpr float kStickGrid = 1024;
constexpr float kInsetGrid = 1024;

// The first byte of a record: which fields follow. They are written and read in the order of these
// bits, and all eight bits are taken.
enum Flag : uint8_t {
  kDelta = 0x01,
  kPointerFlags = 0x02,
  kPointerAt = 0x04,
  kKeys = 0x08,
  kGamepad = 0x10,
  kStick = 0x20,
  kScreen = 0x40,
  kNextFrame = 0x80,  // the change comes on the frame after the last one: no gap follows
};

bool Same(float a, float b) { return engine::BitsOf(a) == engine::BitsOf(b); }
bool Same(engine::Vec2 a, engine::Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
// False for NaN and the infinities as well as for values beyond `most`.
bool Within(float v, float most) { return std::isfinite(v) && std::fabs(v) <= most; }

// A scripted player pushes the stick about as far each frame, turning it a little: the
// vertical part is told apart from what the horizontal one and the last push's length
// leave for it, so it costs a byte. Plain double arithmetic, the same on every platform.
float PredictY(float x, engine::Vec2 last) {
  const double lastX = last.x, lastY = last.y, nowX = x;
  // After a push of (0.6, 0.8), x = 0 leaves 0.36 + 0.64 - 0 = 1, so y is predicted as 1. An x
  // longer than the whole last push makes this negative, hence the clamp before the root.
  const double rest = lastX * lastX + lastY * lastY - nowX * nowX;
  const float y = static_cast<float>(std::sqrt(rest > 0 ? rest : 0.0));
  // The root has lost the sign, so the last push lends its own. A wrong guess costs bytes, not
  // accuracy, since the difference is stored too.
  return std::signbit(last.y) ? -y : y;
}

// Down is 1, held 2 and up 4, so a press that is also held gives 3. InputReader::Next unpacks the
// same bits and refuses anything above 7.
uint8_t PointerFlags(const InputFrame& f) {
  return uint8_t((f.pointerDown ? 1 : 0) | (f.pointerHeld ? 2 : 0) | (f.pointerUp ? 4 : 0));
}

bool SameScreen(const InputFrame& a, const InputFrame& b) {
  return a.screen == b.screen && Same(a.insets.left, b.insets.left) && Same(a.insets.right, b.insets.right) &&
         Same(a.insets.top, b.insets.top) && Same(a.insets.bottom, b.insets.bottom);
}

}  // namespace

// --- input ------------------------------------------------------------------------------

void InputWriter::Add(const InputFrame& f) {
  // Counted even when the frame writes nothing, since the next gap is measured from this number.
  ++frames_;
  uint8_t flags = 0;
  const InputFrame& p = previous_;
  if (!Same(f.delta, p.delta)) flags |= kDelta;
  if (PointerFlags(f) != PointerFlags(p)) flags |= kPointerFlags;
  if (!Same(f.pointer, p.pointer)) flags |= kPointerAt;
  if (f.keysDown != p.keysDown || f.keysHeld != p.keysHeld) flags |= kKeys;
  if (f.gamepadConnected != p.gamepadConnected || !Same(f.gamepadStick, p.gamepadStick)) flags |= kGamepad;
  // Set for every push, even one equal to the last, because the reader drops the stick at the
  // start of each frame.
  if (f.stick) flags |= kStick;
  if (!SameScreen(f, p)) flags |= kScreen;
  if (!flags) return;
  // A change on frame 9 after one on frame 5 has a gap of 4, written after the flags. A change on
  // frame 6 would have a gap of 1, which the kNextFrame bit says without a further byte.
  const int64_t gap = frames_ - lastChange_;
  lastChange_ = frames_;
  out_.Byte(gap == 1 ? uint8_t(flags | kNextFrame) : flags);
  if (gap != 1) out_.Unsigned(static_cast<uint64_t>(gap));
  if (flags & kDelta) out_.Float(f.delta, p.delta, kTimeGrid);
  if (flags & kPointerFlags) out_.Byte(PointerFlags(f));
  if (flags & kPointerAt) {
    out_.Float(f.pointer.x, p.pointer.x, kPixelGrid);
    out_.Float(f.pointer.y, p.pointer.y, kPixelGrid);
  }
  if (flags & kKeys) {
    out_.Unsigned(f.keysDown);
    out_.Unsigned(f.keysHeld);
  }
  if (flags & kGamepad) {
    out_.Byte(f.gamepadConnected ? 1 : 0);
    out_.Float(f.gamepadStick.x, p.gamepadStick.x, kStickGrid);
    out_.Float(f.gamepadStick.y, p.gamepadStick.y, kStickGrid);
  }
  if (flags & kStick) {
    // Against the last push, so a stick held the same way costs two bytes.
    const engine::Vec2 before = p.stick.value_or(engine::Vec2{});
    out_.Float(f.stick->x, before.x, kStickGrid);
    // Predicted from the x just written, which the reader has by then, so both sides get the same
    // y to measure from.
    out_.Float(f.stick->y, PredictY(f.stick->x, before), kStickGrid);
  }
  if (flags & kScreen) {
    out_.Unsigned(static_cast<uint32_t>(f.screen.x));
    out_.Unsigned(static_cast<uint32_t>(f.screen.y));
    out_.Float(f.insets.left, p.insets.left, kInsetGrid);
    out_.Float(f.insets.right, p.insets.right, kInsetGrid);
    out_.Float(f.insets.top, p.insets.top, kInsetGrid);
    out_.Float(f.insets.bottom, p.insets.bottom, kInsetGrid);
  }
  // Taken before the assignment below, because p refers to previous_ and would already show this
  // frame's stick. Frames without a push keep the older one, as the reader does in lastPush_.
  const std::optional<engine::Vec2> lastPush = f.stick ? f.stick : p.stick;
  previous_ = f;
  previous_.stick = lastPush;
}

InputReader::InputReader(std::string_view bytes, int64_t frames) : bytes_(bytes), frames_(frames) {
  // Gaps add up from frame 0, so a first gap of 1 means frame 1. The first record's flags and gap
  // are read here because Next needs to know beforehand which frame changes.
  nextChange_ = 0;
  ReadGap();
}

// Keeps the first error and ends the stream: with frame_ at frames_, Next gives no more frames.
// The message is built first because it needs the old frame_. The false it returns lets callers
// return the call itself.
bool InputReader::Fail(std::string why) {
  if (error_.empty()) error_ = "the input of frame " + std::to_string(frame_) + " is " + why;
  nextChange_ = -1;
  frame_ = frames_;
  return false;
}

bool InputReader::ReadGap() {
  if (at_ == bytes_.size()) {
    // No frame has the number -1, so the remaining frames repeat current_ without a stick.
    nextChange_ = -1;
    return true;
  }
  ByteReader r(bytes_.substr(at_));
  flags_ = r.Byte();
  // Bounded before it is added below, so that a huge gap fails the read instead of overflowing the
  // sum.
  const uint64_t gap = flags_ & kNextFrame ? 1 : r.Bounded(uint64_t(kMaxFrames));
  flags_ &= uint8_t(~kNextFrame);
  // A gap of 0 would put the change on a frame already reached, and one past frames_ would never
  // be applied.
  if (r.failed() || gap == 0 || nextChange_ + int64_t(gap) > frames_) return Fail("malformed (a change out of order)");
  // The reader began at at_, so what it used is the rest of the stream less what it has left: with
  // 100 bytes, at_ 40 and 57 left, that is 60 - 57 = 3, and at_ becomes 43.
  at_ += bytes_.size() - at_ - r.left();
  nextChange_ += int64_t(gap);
  return true;
}

bool InputReader::Next(InputFrame& out) {
  if (frame_ >= frames_ || !error_.empty()) return false;
  ++frame_;
  // A push belongs to one frame only; lastPush_ keeps its value for the next prediction.
  current_.stick.reset();
  if (frame_ == nextChange_) {
    ByteReader r(bytes_.substr(at_));
    const uint8_t flags = flags_;
    // ReadGap has cleared kNextFrame, so a record with that bit alone ends up here. The writer
    // makes no record without a field.
    if (flags == 0) return Fail("malformed (a change of nothing)");
    InputFrame& c = current_;
    if (flags & kDelta) c.delta = r.Float(c.delta, kTimeGrid);
    if (flags & kPointerFlags) {
      const uint8_t p = r.Byte();
      if (p > 7) return Fail("malformed (pointer state)");
      c.pointerDown = p & 1;
      c.pointerHeld = p & 2;
      c.pointerUp = p & 4;
    }
    if (flags & kPointerAt) {
      c.pointer.x = r.Float(c.pointer.x, kPixelGrid);
      c.pointer.y = r.Float(c.pointer.y, kPixelGrid);
    }
    if (flags & kKeys) {
      // One bit for each key: three keys would give 8 - 1 = 7. A larger mask names keys that do
      // not exist and fails the read.
      constexpr uint64_t kAllKeys = (uint64_t{1} << kKeyCount) - 1;
      c.keysDown = static_cast<uint32_t>(r.Bounded(kAllKeys));
      c.keysHeld = static_cast<uint32_t>(r.Bounded(kAllKeys));
    }
    if (flags & kGamepad) {
      const uint8_t connected = r.Byte();
      if (connected > 1) return Fail("malformed (controller state)");
      c.gamepadConnected = connected;
      c.gamepadStick.x = r.Float(c.gamepadStick.x, kStickGrid);
      c.gamepadStick.y = r.Float(c.gamepadStick.y, kStickGrid);
    }
    if (flags & kStick) {
      engine::Vec2 s;
      s.x = r.Float(lastPush_.x, kStickGrid);
      // The new x has to be read first, as the prediction of y depends on it.
      s.y = r.Float(PredictY(s.x, lastPush_), kStickGrid);
      c.stick = lastPush_ = s;
    }
    if (flags & kScreen) {
      c.screen.x = static_cast<int32_t>(r.Bounded(16384));
      c.screen.y = static_cast<int32_t>(r.Bounded(16384));
      c.insets.left = r.Float(c.insets.left, kInsetGrid);
      c.insets.right = r.Float(c.insets.right, kInsetGrid);
      c.insets.top = r.Float(c.insets.top, kInsetGrid);
      c.insets.bottom = r.Float(c.insets.bottom, kInsetGrid);
    }
    // After a failure the reader yields zeros, so one check after all the fields is enough. It
    // comes before the range check, which could otherwise report those zeros as the fault.
    if (r.failed()) return Fail("cut short");
    // Written as a negated range so that a NaN delta, for which both comparisons are false, is
    // refused too.
    if (!(c.delta >= 0 && c.delta <= 3600) || !Within(c.pointer.x, 1e6f) || !Within(c.pointer.y, 1e6f) ||
        !Within(c.gamepadStick.x, 2) || !Within(c.gamepadStick.y, 2) || (c.stick && (!Within(c.stick->x, 2) || !Within(c.stick->y, 2))) ||
        c.screen.x < 1 || c.screen.y < 1 || !Within(c.insets.left, 1) || !Within(c.insets.right, 1) ||
        !Within(c.insets.top, 1) || !Within(c.insets.bottom, 1))
      return Fail("out of range");
    at_ += bytes_.size() - at_ - r.left();
    // Looks ahead to the next record, so a malformed start there already fails this frame, and
    // `out` is left untouched.
    if (!ReadGap()) return false;
  }
  out = current_;
  return true;
}

// --- digests ----------------------------------------------------------------------------

namespace {

// Small enough that the counts in ReadDigest fit an int after the cast.
constexpr uint64_t kMaxCount = 10'000'000;

// Frame, second and position are stored against the digest before, the rest in full. Digests must
// come in rising frame order: the differences are unsigned, and ReadDigest refuses a frame gap of
// 0.
void WriteDigest(ByteWriter& w, const StateDigest& d, const StateDigest& before) {
  w.Unsigned(static_cast<uint64_t>(d.frame - before.frame));
  w.Unsigned(static_cast<uint64_t>(d.second - before.second));
  w.Signed(d.level);
  w.Unsigned(d.balances.size());
  for (int64_t b : d.balances) w.Signed(b);
  w.Word(engine::BitsOf(d.containerFill));
  w.Byte(d.fisherman ? 1 : 0);
  w.Float(d.fishermanAt.x, before.fishermanAt.x, 1024);
  w.Float(d.fishermanAt.y, before.fishermanAt.y, 1024);
  w.Float(d.fishermanAt.z, before.fishermanAt.z, 1024);
  w.Unsigned(static_cast<uint64_t>(d.plotsBought));
  w.Unsigned(static_cast<uint64_t>(d.fish));
  w.Unsigned(static_cast<uint64_t>(d.roeOnGround));
  w.Unsigned(static_cast<uint64_t>(d.roeFlying));
  w.Word(d.objects);
}

bool ReadDigest(ByteReader& r, StateDigest& d, const StateDigest& before, int64_t frames) {
  const uint64_t gap = r.Bounded(uint64_t(kMaxFrames));
  d.frame = before.frame + int64_t(gap);
  d.second = before.second + int64_t(r.Bounded(uint64_t(kMaxFrames)));
  const int64_t level = r.Signed();
  // Marks the stream as failed instead of returning, so that the test at the end catches it with
  // the others.
  if (level < -1'000'000 || level > 1'000'000) r.Fail();
  d.level = static_cast<int>(level);
  // Written with every balance; a shorter list leaves the rest at 0.
  const uint64_t n = r.Bounded(StateDigest::kBalances);
  d.balances.fill(0);
  for (uint64_t i = 0; i < n && !r.failed(); ++i) d.balances[i] = r.Signed();
  d.containerFill = engine::FloatOfBits(r.Word());
  const uint8_t present = r.Byte();
  d.fisherman = present == 1;
  d.fishermanAt.x = r.Float(before.fishermanAt.x, 1024);
  d.fishermanAt.y = r.Float(before.fishermanAt.y, 1024);
  d.fishermanAt.z = r.Float(before.fishermanAt.z, 1024);
  d.plotsBought = static_cast<int>(r.Bounded(kMaxCount));
  d.fish = static_cast<int>(r.Bounded(kMaxCount));
  d.roeOnGround = static_cast<int>(r.Bounded(kMaxCount));
  d.roeFlying = static_cast<int>(r.Bounded(kMaxCount));
  d.objects = r.Word();
  // A gap above 0 keeps the frames strictly rising. The fill comes from raw bits and the position
  // may too, so either could hold a NaN or an infinity until tested here.
  return !r.failed() && gap > 0 && d.frame <= frames && present <= 1 && std::isfinite(d.containerFill) &&
         std::isfinite(d.fishermanAt.x) && std::isfinite(d.fishermanAt.y) && std::isfinite(d.fishermanAt.z);
}

// The keys here are the ones ReadHeader looks up, and it requires every one of them.
engine::Json HeaderJson(const ReplayHeader& h) {
  engine::Json files = engine::Json::object();
  for (const auto& [name, text] : h.files) files[name] = text;
  return {{"version", h.version}, {"commit", h.commit},       {"content", h.content}, {"seed", h.seed},
          {"scene", h.scene},     {"analytics", h.analytics}, {"player", h.player},   {"files", std::move(files)}};
}

bool ReadText(const engine::Json& j, const char* key, std::string& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) {
    error = std::string("its header has no text \"") + key + "\"";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Fills `h` as it goes, so after a false return it may be half filled and should be dropped, as
// Decode does.
bool ReadHeader(std::string_view text, ReplayHeader& h, std::string& error) {
  engine::Json j;
  std::string why;
  if (!engine::json::Parse(std::string(text), j, why) || !j.is_object()) {
    error = "its header is not a JSON object" + (why.empty() ? std::string() : " (" + why + ")");
    return false;
  }
  if (!ReadText(j, "version", h.version, error) || !ReadText(j, "commit", h.commit, error) ||
      !ReadText(j, "content", h.content, error) || !ReadText(j, "scene", h.scene, error) ||
      !ReadText(j, "analytics", h.analytics, error) || !ReadText(j, "player", h.player, error))
    return false;
  if (h.analytics != "off" && h.analytics != "local") {
    error = "its header names analytics \"" + h.analytics + "\", neither off nor local";
    return false;
  }
  const auto seed = j.find("seed");
  // A negative or fractional number is not unsigned and is refused; 4294967295 is the last seed
  // that fits 32 bits.
  if (seed == j.end() || !seed->is_number_unsigned() || seed->get<uint64_t>() > 0xffffffffu) {
    error = "its header has no seed from 0 to 4294967295";
    return false;
  }
  h.seed = static_cast<uint32_t>(seed->get<uint64_t>());
  const auto files = j.find("files");
  if (files == j.end() || !files->is_object() || files->size() > kMaxStartFiles) {
    error = "its header has no list of at most " + std::to_string(kMaxStartFiles) + " saved files";
    return false;
  }
  h.files.clear();
  for (auto it = files->begin(); it != files->end(); ++it) {
    // Only names that IsStartFileName accepts get into the list, so a header cannot bring in a
    // path of its own choosing.
    if (!IsStartFileName(it.key()) || !it.value().is_string()) {
      error = "its header carries a saved file \"" + it.key() + "\" that a game does not save";
      return false;
    }
    if (it.value().get_ref<const std::string&>().size() > engine::fileio::kSavedFileLimit) {
      error = "its saved file " + it.key() + " is larger than a saved file may be";
      return false;
    }
    h.files.emplace_back(it.key(), it.value().get<std::string>());
  }
  return true;
}

}  // namespace

// Accepts prefs.json and plain .json names directly under SO_Data/: "SO_Data/a.json" passes, while
// "SO_Data/.json" has nothing before its ending and "SO_Data/.a.json" starts with a dot. The
// length is tested before the ending, or size() - 5 would wrap on a shorter name.
bool IsStartFileName(const std::string& name) {
  if (name == "prefs.json") return true;
  const std::string folder = "SO_Data/";
  if (name.rfind(folder, 0) != 0) return false;
  const std::string file = name.substr(folder.size());
  return engine::fileio::IsPlainFileName(file) && file.size() > 5 && file.size() <= 200 &&
         file.compare(file.size() - 5, 5, ".json") == 0 && file[0] != '.';
}

// Header and input are each preceded by their length and the digests by their count, which is how
// Decode knows where a part ends.
std::string ReplayFile::Encode() const {
  ByteWriter w;
  w.Bytes(kMagic);
  w.Unsigned(kFormat);
  const std::string header = engine::json::Dump(HeaderJson(this->header));
  w.Unsigned(header.size());
  w.Bytes(header);
  w.Unsigned(static_cast<uint64_t>(frames));
  w.Unsigned(input.size());
  w.Bytes(input);
  w.Unsigned(digests.size());
  // The first digest is measured against a default one; Decode starts from the same.
  StateDigest before;
  for (const StateDigest& d : digests) {
    WriteDigest(w, d, before);
    before = d;
  }
  return w.Take();
}

std::optional<ReplayFile> ReplayFile::Decode(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxReplayBytes) {
    error = "it is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB";
    return std::nullopt;
  }
  ByteReader r(bytes);
  if (r.Bytes(kMagic.size()) != kMagic) {
    error = "it is not a replay file";
    return std::nullopt;
  }
  const uint64_t format = r.Unsigned();
  if (r.failed() || format != kFormat) {
    error = "it is a replay file of format " + std::to_string(format) + ", which this build does not read (it reads " +
            std::to_string(kFormat) + ")";
    return std::nullopt;
  }
  ReplayFile f;
  // The length is bounded first, and Bytes then fails if fewer bytes are left, so a false length
  // ends in the error below.
  const std::string_view header = r.Bytes(r.Bounded(kMaxHeaderBytes));
  if (r.failed()) {
    error = "its header is cut short";
    return std::nullopt;
  }
  if (!ReadHeader(header, f.header, error)) return std::nullopt;
  f.frames = static_cast<int64_t>(r.Bounded(uint64_t(kMaxFrames)));
  const std::string_view input = r.Bytes(r.Bounded(kMaxReplayBytes));
  if (r.failed()) {
    error = "its input is cut short";
    return std::nullopt;
  }
  // The replay keeps its own copy, since `bytes` only views the caller's memory.
  f.input = std::string(input);
  // Every frame's input is read once here, so that playing finds nothing malformed.
  InputReader frames(f.input, f.frames);
  InputFrame frame;
  while (frames.Next(frame)) {
  }
  // Next returns false both at the end and on an error; only the message tells them apart.
  if (!frames.error().empty()) {
    error = frames.error();
    return std::nullopt;
  }
  // The least size is two four-byte words, the fill and the objects, plus one byte for each of
  // twelve others when the balance list is empty: frame, second, level, list length, fisherman,
  // three coordinates and four counts. With 100 bytes left, a count of 6 still passes and 7 does
  // not.
  const uint64_t count = r.Bounded(kMaxDigests);
  // A digest takes at least 20 bytes: a count beyond what is left is a lie.
  if (r.failed() || count > r.left() / 20 + 1) {
    error = "its list of state digests is malformed";
    return std::nullopt;
  }
  StateDigest before;
  for (uint64_t i = 0; i < count; ++i) {
    StateDigest d;
    if (!ReadDigest(r, d, before, f.frames)) {
      error = "its state digest " + std::to_string(i + 1) + " is malformed";
      return std::nullopt;
    }
    f.digests.push_back(std::move(d));
    // Copied from the list, because `d` has just been moved from.
    before = f.digests.back();
  }
  // The digests are the last part, so the stream must end exactly here.
  if (!r.atEnd()) {
    error = "it has bytes after its last state digest";
    return std::nullopt;
  }
  return f;
}

}  // namespace tools::replay
