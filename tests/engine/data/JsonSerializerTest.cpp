// The JSON form of serialized fields: exact compact text, exact float round trips, and
// reading in place (present keys set, missing keys keep, unknown keys ignored, bad input
// changes nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <random>

#include "engine/data/FieldFingerprint.h"
#include "engine/data/Json.h"
#include "engine/data/JsonSerializer.h"

namespace {
enum class Mode { Off = 0, Slow = 1, Fast = 7 };
}  // namespace

template <>
struct engine::EnumNames<Mode> {
  static constexpr EnumName kNames[] = {{"Off", 0}, {"Slow", 1}, {"Fast", 7}};
};

namespace {

struct Inner {
  int32_t count = 0;
  Mode mode = Mode::Off;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("mode", mode);
  }
};

struct Sample {
  int32_t level = 0;
  float ratio = 0;
  bool on = false;
  std::string label;
  engine::Vec3 offset{};
  engine::Quat turn{};
  engine::Rgba tint{};
  engine::Vec2i cell{};
  std::vector<float> forces;
  Inner inner;
  std::vector<Inner> inners;
  // The order of these calls is the key order of the written text, so moving one breaks the exact
  // string expected in WritesCompactTextInDeclarationOrder.
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("level", level);
    v.Field("ratio", ratio);
    v.Field("on", on);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("turn", turn);
    v.Field("tint", tint);
    v.Field("cell", cell);
    v.Field("forces", forces);
    v.Field("inner", inner);
    v.Field("inners", inners);
  }
};

// 0.1f has no exact binary form and the label holds quotes that need escaping, so the sample
// covers rounding and escapes as well as plain values.
Sample Filled() {
  Sample s;
  s.level = -3;
  s.ratio = 0.1f;
  s.on = true;
  s.label = "a \"b\"";
  s.offset = {1, 2.5f, -0.25f};
  s.turn = engine::Quat{0, 0, 0, 1};
  s.tint = {1, 0.5f, 0, 1};
  s.cell = {4, -5};
  s.forces = {1.5f, 20};
  s.inner = {9, Mode::Fast};
  s.inners = {{1, Mode::Slow}, {2, Mode::Off}};
  return s;
}

using engine::JsonSerializer;
using engine::Json;
namespace json = engine::json;

TEST(JsonSerializer, WritesCompactTextInDeclarationOrder) {
  Sample s = Filled();
  EXPECT_EQ(JsonSerializer::ToJson(s),
            R"({"level":-3,"ratio":0.1,"on":true,"label":"a \"b\"","offset":[1,2.5,-0.25],"turn":[0,0,0,1],)"
            R"("tint":[1,0.5,0,1],"cell":[4,-5],"forces":[1.5,20],"inner":{"count":9,"mode":7},)"
            R"("inners":[{"count":1,"mode":1},{"count":2,"mode":0}]})");
}

TEST(JsonSerializer, RoundTripsEveryFieldExactly) {
  Sample s = Filled();
  Sample back;
  std::string error;
  ASSERT_TRUE(JsonSerializer::Overwrite(JsonSerializer::ToJson(s), back, nullptr, error)) << error;
  EXPECT_EQ(JsonSerializer::ToJson(back), JsonSerializer::ToJson(s));
  EXPECT_EQ(back.inners.size(), 2u);
  EXPECT_EQ(back.inner.mode, Mode::Fast);
}

TEST(JsonSerializer, FloatsUseTheShortestTextThatReadsBackToTheSameBits) {
  // The pairs mix plain and exponent forms: 30 loses its fraction, -0.0 keeps its sign and its
  // fraction, and 1.0f / 3.0f needs eight digits to come back as the same float.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"}, {3.4e38f, "3.4e+38"}, {1e-7f, "1e-07"}, {-2.0f, "-2"}, {30.0f, "30"}, {-0.0f, "-0.0"}, {1.5e9f, "1.5e+09"}};
  for (const Case& c : cases) {
    float v = c.value;
    EXPECT_EQ(JsonSerializer::ToJson(v), c.text);
  }
  // The fixed seed gives the same sequence of bit patterns on each run of a build, so a failure
  // can be repeated.
  std::mt19937 gen(7);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    uint32_t b = bits(gen);
    float f;
    std::memcpy(&f, &b, sizeof f);
    // JSON has no number for infinity or NaN, so patterns with all exponent bits set are skipped.
    if (!std::isfinite(f)) continue;
    float back = 0;
    std::string error;
    ASSERT_TRUE(JsonSerializer::Overwrite(JsonSerializer::ToJson(f), back, nullptr, error)) << error;
    uint32_t got;
    // Bits are compared because == on floats treats 0.0 and -0.0 as equal and would miss a lost
    // sign.
    std::memcpy(&got, &back, sizeof got);
    ASSERT_EQ(got, b) << JsonSerializer::ToJson(f);
  }
}

TEST(JsonSerializer, ReadingOverwritesInPlace) {
  Sample s = Filled();
  std::string error;
  ASSERT_TRUE(JsonSerializer::Overwrite(R"({"level":5,"inner":{"mode":1},"unknown":[1,2],"forces":[]})", s, nullptr, error));
  EXPECT_EQ(s.level, 5);
  EXPECT_EQ(s.inner.mode, Mode::Slow);
  EXPECT_EQ(s.inner.count, 9);  // missing key keeps its value
  // An enumeration is read by name as well as by number, and written as its number.
  ASSERT_TRUE(JsonSerializer::Overwrite(R"({"inner":{"mode":"Fast"}})", s, nullptr, error)) << error;
  EXPECT_EQ(s.inner.mode, Mode::Fast);
  EXPECT_NE(JsonSerializer::ToJson(s).find(R"("mode":7)"), std::string::npos);
  EXPECT_TRUE(s.forces.empty());
  EXPECT_EQ(s.label, "a \"b\"");

  std::string before = JsonSerializer::ToJson(s);
  for (const char* blank : {"", "  \n\t"}) {
    ASSERT_TRUE(JsonSerializer::Overwrite(blank, s, nullptr, error));
    EXPECT_EQ(JsonSerializer::ToJson(s), before);
  }
}

TEST(JsonSerializer, BadInputChangesNothingAndNamesTheField) {
  struct Case {
    const char* text;
    const char* message;  // part of the error
  } cases[] = {
      {R"({"level":1e39})", "number overflow"},
      {R"({"level":2,"ratio":)", "line 1, column 20: syntax error while parsing value - unexpected end of input"},
      {R"({"level":2,"ratio":"fast"})", "ratio: expected a number"},
      {R"({"level":4294967296})", "level: the number 4294967296 is out of the range"},
      {R"({"level":2.5})", "level: expected an integer"},
      {R"({"level":7,"inners":[{"count":1},{"count":true}]})", "inners[1].count: expected an integer"},
      {R"({"level":7,"inner":{"count":1,"mode":"x"}})", "inner.mode: expected Off, Slow or Fast (or its number), found the string \"x\""},
      {R"({"level":7,"inner":{"count":1,"mode":"off"}})", "inner.mode: expected Off, Slow or Fast"},
      {R"({"level":7,"inner":{"count":1,"mode":["Fast"]}})", "inner.mode: expected Off, Slow or Fast"},
      {R"({"level":7,"forces":[1,"x"]})", "forces[1]: expected a number"},
      {R"({"level":7,"offset":[1,2]})", "offset: expected a list of 3 numbers"},
      {R"({"level":7,"forces":{"a":1}})", "forces: expected a list"},
      {R"([1,2,3])", "expected an object"},
      {"{\"level\":7,\"label\":\"\xff\"}", ""},  // invalid UTF-8 is bad input too
  };
  for (const Case& c : cases) {
    Sample s = Filled();
    std::string before = JsonSerializer::ToJson(s);
    std::string error;
    EXPECT_FALSE(JsonSerializer::Overwrite(c.text, s, nullptr, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(JsonSerializer::ToJson(s), before) << c.text;
  }
}

// An editor shows lines and columns, not byte offsets: the place of a malformed text is
// told that way, counting characters (not UTF-8 bytes) from 1.
TEST(JsonParse, AMalformedTextIsPlacedByLineAndColumn) {
  struct Case {
    std::string text;
    const char* place;
  } cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": ,\n}", "line 3, column 8: "},
      {"{\"a\":", "line 1, column 6: "},                      // the end of the text
      {"[1,\n\n", "line 3, column 1: "},                      // the end, after line breaks
      {"{\"name\": \"\xc3\xa9t\xc3\xa9\", x}", "line 1, column 17: "},  // each é counts once
      {"// a comment\n{\"a\": tru}", "line 2, column 10: "},  // where the word went wrong
  };
  for (const Case& c : cases) {
    Json out;
    std::string error;
    EXPECT_FALSE(json::Parse(c.text, out, error, true)) << c.text;
    EXPECT_EQ(error.rfind(c.place, 0), 0u) << c.text << " gave: " << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
  }
}

TEST(JsonSerializer, DeeplyNestedInputIsRefusedWithoutACrash) {
  // A reader that recursed once per bracket would need 200000 stack frames here. The first text is
  // also unclosed; adding the matching brackets makes it well-formed JSON, so the second refusal
  // cannot come from a missing end.
  std::string deep(200000, '[');
  Sample s;
  std::string error;
  EXPECT_FALSE(JsonSerializer::Overwrite(deep, s, nullptr, error));
  deep += std::string(200000, ']');
  EXPECT_FALSE(JsonSerializer::Overwrite(deep, s, nullptr, error));
}

TEST(JsonSerializer, PlainValuesAreOneJsonValue) {
  std::vector<int32_t> list{1, 2, 3};
  EXPECT_EQ(JsonSerializer::ToJson(list), "[1,2,3]");
  std::vector<int32_t> back;
  std::string error;
  ASSERT_TRUE(JsonSerializer::Overwrite("[4,5]", back, nullptr, error));
  EXPECT_EQ(back, (std::vector<int32_t>{4, 5}));
}

// Saves skip writing the text when the fingerprint is what it was: over random pairs of
// states drawn from small pools (so that many pairs agree), an equal fingerprint must always
// come with an equal text, and a changed text with a changed fingerprint.
TEST(FieldFingerprint, AnEqualFingerprintMeansAnEqualText) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // -0.0 equals 0.0 under == and NaN equals nothing, so these values separate a comparison of
  // values from one of bits.
  const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f, nan, -nan};
  const char* labels[] = {"", "a", "ab", "a\"b"};
  std::mt19937 gen(11);
  // The distribution includes both ends, hence n - 1; n must be at least 1, since 0 would wrap to
  // the largest size_t.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
  // A base state with one field changed to a value from its pool.
  auto random = [&] {
    Sample s;
    // Different cases can give the same state: level 0, on false and an empty label all leave the
    // default Sample, which makes equal pairs common.
    switch (pick(8)) {
      case 0: s.level = static_cast<int32_t>(pick(2)); break;
      case 1: s.ratio = floats[pick(std::size(floats))]; break;
      case 2: s.on = pick(2) == 1; break;
      case 3: s.label = labels[pick(std::size(labels))]; break;
      case 4: s.offset.y = floats[pick(std::size(floats))]; break;
      case 5: s.cell.y = static_cast<int32_t>(pick(2)); break;
      case 6: s.forces.assign(pick(3), floats[pick(std::size(floats))]); break;
      default: s.inners.resize(pick(2)); s.inner.mode = pick(2) ? Mode::Slow : Mode::Off; break;
    }
    return s;
  };
  int sameText = 0, sameFingerprint = 0;
  std::string fa, fb;
  for (int i = 0; i < 20000; ++i) {
    Sample a = random(), b = random();
    engine::FieldFingerprint::Take(a, fa);
    engine::FieldFingerprint::Take(b, fb);
    const std::string ta = JsonSerializer::ToJson(a), tb = JsonSerializer::ToJson(b);
    // The bool adds 0 or 1. The two counts are checked after the loop, because without agreeing
    // pairs the equal-fingerprint check would never run and the test would pass empty.
    sameText += ta == tb;
    sameFingerprint += fa == fb;
    if (fa == fb) {
      ASSERT_EQ(ta, tb);
    }
    if (ta != tb) {
      ASSERT_NE(fa, fb) << ta << " / " << tb;
    }
  }
  EXPECT_GT(sameFingerprint, 20);            // the pools are small enough for pairs to agree
  EXPECT_GT(sameText, sameFingerprint);       // NaNs and -0 make some equal texts differ here
}

}  // namespace
