// Sweep files and the content they make: what a bad file or a bad field is told, the grid's
// order, and the asset files a variant changes (and those it leaves alone).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/io/FileIO.h"
#include "tools/sweep/ContentOverrides.h"
#include "tools/sweep/SweepDefinition.h"
#include "tools/sweep/SweepOptions.h"

namespace {

namespace fs = std::filesystem;
using tools::sweep::Json;

// Fixes the source name to "sweep.json", so a case can check that a message starts with the file
// at fault, as the first one does.
std::optional<tools::sweep::Definition> Parse(const std::string& text, std::string& error) {
  return tools::sweep::ParseDefinition(text, "sweep.json", error);
}

TEST(SweepFile, BadEntriesAreNamed) {
  // A row pairs a sweep text with a fragment of the message it must raise. Several fragments carry
  // the path of the bad entry, such as parameters[0].scale[1] for the -2 in [1, -2], so losing the
  // index fails the test even when the text is still refused.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[1]", "sweep.json: expected an object"},
      {"{\"parameters\": []}", "parameters: expected a list of one or more"},
      {R"({"parameters": [{"assets": "A", "field": "f"}]})", "parameters[0]: needs exactly one of \"scale\""},
      {R"({"parameters": [{"assets": "A", "field": "f", "scale": [1], "set": [2]}]})", "needs exactly one of"},
      {R"({"parameters": [{"field": "f", "scale": [1]}]})", "parameters[0]: needs \"assets\""},
      {R"({"parameters": [{"assets": "A", "field": "f", "scale": [1, -2]}]})", "parameters[0].scale[1]: expected a factor"},
      {R"({"parameters": [{"assets": "A", "field": "f", "scale": [1], "sacle": 2}]})", "unknown key \"sacle\""},
      {R"({"parameters": [{"assets": "A", "field": "f", "set": []}]})", "parameters[0].set: expected a list"},
      {R"({"parameters": [{"assets": "A", "field": "f", "set": [1]}], "seeds": 0})", "seeds: expected a whole number"},
      {R"({"parameters": [{"assets": "A", "field": "f", "set": [1]}], "targets": {"quick": [1, 2]}})", "\"quick\" is not a bot"},
      {R"({"parameters": [{"assets": "A", "field": "f", "set": [1]}], "targets": {"lazy": [20, 8]}})", "targets.lazy: expected"},
      {"{\"parameters\": ", "not valid JSON"},
  };
  for (const auto& c : cases) {
    // Puts the sweep text into a failure's output; without it the shared checks below would not
    // tell which row failed.
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Parse(c.text, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// The last parameter turns fastest, so with two prices and three sizes the index is price × 3 +
// size. Index 2 is 0 × 3 + 2, the first price with the last size; index 5 is 1 × 3 + 2, the last
// of both.
TEST(SweepFile, TheGridVariesTheFirstParameterSlowest) {
  std::string error;
  const auto d = Parse(R"(// comments are allowed
    {"parameters": [{"name": "price", "assets": "A", "field": "f", "scale": [0.5, 2]},
                    {"name": "size", "assets": "B", "field": "g", "set": [10, 20, 30]}], "seeds": 3})",
                       error);
  // Ends the test on a failed parse, because the lines below dereference d.
  ASSERT_TRUE(d) << error;
  const auto grid = tools::sweep::Grid(*d);
  ASSERT_EQ(grid.size(), 6u);
  EXPECT_EQ(grid[0].id, "v0");
  // Label needs no namespace prefix: it is found through the namespace of its arguments.
  EXPECT_EQ(Label(*d, grid[0]), "price ×0.5, size 10");
  EXPECT_EQ(Label(*d, grid[2]), "price ×0.5, size 30");
  EXPECT_EQ(Label(*d, grid[5]), "price ×2, size 30");
  EXPECT_EQ(d->bands.at("average")[1], 15);  // the shipped targets unless the file says otherwise
}

// gtest constructs a new fixture for each test, so a test works on its own temporary folder and
// cannot see what another one wrote.
class VariantContentTest : public ::testing::Test {
 protected:
  VariantContentTest() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string that ends
    // in them.
    std::string pattern = (fs::temp_directory_path() / "sweep-content-XXXXXX").string();
    root = mkdtemp(pattern.data());
    content = root / "content";
    // Level2Land1 and Level2Land2 match the pattern Level2Land*, Level1Land1 does not; it is the
    // asset later checked to be unchanged.
    Write("assets/LandBrain/Level2Land1.json", R"({"isUnlocked": false, "currency": {"count": 60, "type": 0}})");
    Write("assets/LandBrain/Level2Land2.json", R"({"currency": {"count": 125, "type": 0}})");
    Write("assets/LandBrain/Level1Land1.json", R"({"currency": {"count": 40, "type": 0}})");
    // The leading comment makes this asset more than strict JSON, so reading it depends on
    // comments being accepted.
    Write("assets/ContainerBrain/ContainerBrain.json", "// authored\n{\"level\": 0, \"capacities\": [10, 20, 35]}");
    Write("assets/RollBrain/RollBrain.json", R"({"forceOffset": 0.05, "forces": [3.0, 4.0]})");
    Write("scenes/Base.json", R"({"objects": []})");
  }
  ~VariantContentTest() override { fs::remove_all(root); }
  // Returns void because ASSERT_TRUE leaves its function with a bare return. A failed write
  // therefore ends this helper, not the constructor that called it.
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((content / file).parent_path());
    ASSERT_TRUE(engine::fileio::WriteTextAtomic(content / file, text));
  }
  // The last two arguments make a syntax error throw and let comments through.
  Json Read(const fs::path& file) { return Json::parse(*engine::fileio::ReadText(file), nullptr, true, true); }
  // Wraps a parameter list into a whole definition. A text that does not parse records a failure
  // and yields an empty definition, so callers need not check an optional.
  tools::sweep::Definition Sweep(const std::string& parameters) {
    std::string error;
    auto d = tools::sweep::ParseDefinition("{\"parameters\": " + parameters + "}", "sweep.json", error);
    EXPECT_TRUE(d) << error;
    return d.value_or(tools::sweep::Definition{});
  }
  fs::path root, content;
};

// These parameters all parse, which Sweep itself expects; their faults come out when
// ResolveTargets holds them against the asset files. Even the malformed path "capacities..x" is
// refused at that point and not earlier.
TEST_F(VariantContentTest, AParameterThatDoesNotFitTheContentIsNamed) {
  // The rows depend on the fixture's values: capacities has three entries, so [3] is one past the
  // last index, and level is a plain number, so [0] has nothing to index. Setting the whole number
  // level to 1.5 is an error, whereas scaling a whole number rounds the result.
  const struct {
    const char* parameter;
    const char* error;
  } cases[] = {
      {R"({"assets": "Level9Land*", "field": "currency.count", "scale": [1]})", "\"Level9Land*\" names no data asset"},
      {R"({"assets": "Level2Land*", "type": "RollBrain", "field": "currency.count", "scale": [1]})", "of type RollBrain"},
      {R"({"assets": "Level2Land*", "field": "currency.cnt", "scale": [1]})",
       "Level2Land1 (assets/LandBrain/Level2Land1.json) has no field \"cnt\" in \"currency\""},
      {R"({"assets": "ContainerBrain", "field": "capacities[3]", "scale": [1]})", "has no entry [3] in \"capacities\" (it holds 3)"},
      {R"({"assets": "ContainerBrain", "field": "level[0]", "scale": [1]})", "has no list to index with [0]"},
      {R"({"assets": "Level2Land1", "field": "isUnlocked", "scale": [2]})", "not a number or a list of numbers"},
      {R"({"assets": "ContainerBrain", "field": "level", "set": [1.5]})", "set[0] 1.5 cannot replace \"level\""},
      {R"({"assets": "ContainerBrain", "field": "capacities..x", "set": [1]})", "is not a field path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    std::string error;
    EXPECT_FALSE(tools::sweep::ResolveTargets(Sweep(std::string("[") + c.parameter + "]"), content, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Position 0 means the message begins with the parameter's path; merely containing it would
    // not do. The index is 0 because the row is the sole entry of its list.
    EXPECT_EQ(error.find("parameters[0]"), 0u) << error;
  }
}

// Four parameters with one value apiece give a grid of 1 × 1 × 1 × 1, so grid[0] carries all four
// changes at once.
TEST_F(VariantContentTest, AVariantChangesOnlyTheNamedFieldsOfACopy) {
  const auto d = Sweep(R"([{"assets": "Level2Land*", "field": "currency.count", "scale": [1.1]},
                           {"assets": "ContainerBrain", "field": "capacities", "scale": [1.5]},
                           {"assets": "RollBrain", "field": "forces[1]", "scale": [0.5]},
                           {"assets": "Level2Land1", "field": "isUnlocked", "set": [true]}])");
  std::string error;
  const auto targets = tools::sweep::ResolveTargets(d, content, error);
  ASSERT_TRUE(targets) << error;
  const auto grid = tools::sweep::Grid(d);
  // The copy goes beside content, not inside it, so writing it leaves the source tree and its
  // digest alone.
  const fs::path out = root / "variants" / grid[0].id;
  ASSERT_TRUE(tools::sweep::WriteVariantContent(d, *targets, grid[0], content, out, error)) << error;

  // Whole numbers stay whole (35 × 1.5 = 52.5 rounds to 53); two parameters meet in one file.
  EXPECT_EQ(Read(out / "assets/LandBrain/Level2Land1.json"),
            Json::parse(R"({"isUnlocked": true, "currency": {"count": 66, "type": 0}})"));
  // 125 × 1.1 = 137.5, and the half rounds up to 138.
  EXPECT_EQ(Read(out / "assets/LandBrain/Level2Land2.json")["currency"]["count"], 138);
  EXPECT_EQ(Read(out / "assets/ContainerBrain/ContainerBrain.json")["capacities"], Json::parse("[15, 30, 53]"));
  // forces[1] scales one entry, 4.0 × 0.5 = 2.0, and its neighbour keeps 3.0.
  EXPECT_DOUBLE_EQ(Read(out / "assets/RollBrain/RollBrain.json")["forces"][1].get<double>(), 2.0);
  EXPECT_DOUBLE_EQ(Read(out / "assets/RollBrain/RollBrain.json")["forces"][0].get<double>(), 3.0);
  // Unnamed assets, the scenes and the content it was copied from are as they were.
  EXPECT_EQ(*engine::fileio::ReadText(out / "assets/LandBrain/Level1Land1.json"),
            *engine::fileio::ReadText(content / "assets/LandBrain/Level1Land1.json"));
  EXPECT_TRUE(fs::exists(out / "scenes/Base.json"));
  EXPECT_EQ(Read(content / "assets/LandBrain/Level2Land1.json")["currency"]["count"], 60);
  // The digest must repeat for the same folder; otherwise the inequality below could hold by
  // chance and prove nothing.
  EXPECT_EQ(tools::sweep::ContentDigest(content), tools::sweep::ContentDigest(content));
  EXPECT_NE(tools::sweep::ContentDigest(content), tools::sweep::ContentDigest(out));
}

}  // namespace

namespace {

TEST(SweepTarget, ABotAndABandOfMinutes) {
  std::string error;
  const auto t = tools::sweep::ParseTarget("average=11.5-12.5", error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->bot, "average");
  EXPECT_DOUBLE_EQ(t->low, 11.5);
  EXPECT_DOUBLE_EQ(t->high, 12.5);
  // In order: no band, a single number, low above high, an unknown bot, a negative low, an
  // exponent and trailing text. 1e1-20 would be a valid band by value, 10 to 20, but the notation
  // is refused.
  for (const char* bad : {"average", "average=12", "average=13-12", "quick=1-2", "lazy=-1-2", "lazy=1e1-20", "lazy=1-2x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(tools::sweep::ParseTarget(bad, error));
    EXPECT_NE(error.find("BOT=LOW-HIGH"), std::string::npos) << error;
  }
}

}  // namespace
