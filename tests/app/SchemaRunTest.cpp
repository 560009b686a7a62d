// `roe-roller schema` and the standard validator: the shipped content passes the schema the
// program writes, and a file the game would refuse fails it, named with its JSON path. The
// validator comes from npm (scripts/schema-check.sh installs it and runs these tests).
#include <gtest/gtest.h>

#include <fstream>

#include "ReportRun.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

const fs::path kChecker = RR_SOURCE_DIR "/tools/schema/check.mjs";

struct Outcome {
  int code = -1;
  std::string text;
};

Outcome Shell(const testing_support::TempDir& dir, const std::string& command) {
  const fs::path log = dir.path() / "out.txt";
  Outcome r;
  r.code = ExitCode(command + " > " + Quoted(log) + " 2>&1");
  r.text = Text(log);
  return r;
}

class SchemaRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(RR_SOURCE_DIR "/tools/schema/node_modules/ajv/package.json") || ExitCode("node --version > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "the validator is not installed: scripts/schema-check.sh installs it and runs these tests";
    const Outcome wrote = Shell(dir, Quoted(kProgram) + " schema --out " + Quoted(schema));
    ASSERT_EQ(wrote.code, 0) << wrote.text;
  }
  Outcome Check(const fs::path& content) { return Shell(dir, "node " + Quoted(kChecker) + " " + Quoted(schema) + " " + Quoted(content)); }

  // Replaces the first `from` in a content file with `to`.
  static void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Text(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
  }

  testing_support::TempDir dir;
  const fs::path schema = dir.path() / "schema";
};

TEST_F(SchemaRun, TheShippedContentPassesAndEveryKindOfFileHasASchema) {
  const Outcome r = Check(RR_SOURCE_DIR "/data");
  EXPECT_EQ(r.code, 0) << r.text;
  EXPECT_NE(r.text.find(" 0 problems"), std::string::npos) << r.text;
  const nlohmann::json catalog = report_test::ReadJson(schema / "catalog.json");
  std::vector<std::string> matches;
  for (const auto& s : catalog["schemas"]) matches.push_back(s["fileMatch"][0]);
  for (const char* kind : {"scenes/*.json", "templates/*.json", "assets/RoeData/*.json", "assets/LandBrain/*.json", "bots.json"})
    EXPECT_NE(std::find(matches.begin(), matches.end(), kind), matches.end()) << kind;
  // An editor's settings point at the written files.
  const nlohmann::json settings = report_test::ReadJson(schema / "editor-settings.json");
  ASSERT_TRUE(settings.contains("json.schemas"));
  EXPECT_EQ(settings["json.schemas"][0]["url"], "file://" + (schema / "scene.schema.json").string());
}

// Each edit is one the game's loader refuses too; the validator names the file and where.
TEST_F(SchemaRun, AWrongFileFailsNamingTheFileAndThePath) {
  const struct {
    const char* file;
    std::string from, to, says;
  } cases[] = {
      {"assets/RoeData/RoeData0.json", "\"easing\": \"OutQuad\"", "\"easing\": \"OutQuadd\"", "RoeData0.json: /easing must be equal to one of the allowed values: Unset, Linear"},
      {"assets/RoeData/RoeData0.json", "\"easing\": \"OutQuad\"", "\"easing\": 6, \"speed\": 1", "RoeData0.json: / must NOT have additional properties \"speed\""},
      {"templates/Crate.json", "\"primitive\": \"Cube\"", "\"primitive\": \"Cube\", \"size\": 2", "Crate.json: /children/0/components/0/fields must NOT have additional properties \"size\""},
      {"templates/Crate.json", "{\"type\": \"BoxCollider\"}", "{\"type\": \"BoxColider\"}", "Crate.json: /components/0/type must be equal to one of the allowed values"},
      {"templates/Crate.json", "\"scale\": [1, 1, 1]", "\"scale\": [1, 1]", "Crate.json: /children/0/scale must NOT have fewer than 3 items"},
      {"templates/Crate.json", "\"layer\": 12,", "\"layer\": 12, \"position\": [0, 0, 0],", "Crate.json: / must NOT be valid"},
      {"templates/Crate.json", "\"layer\": 12,", "\"layer\": 32,", "Crate.json: /layer must be <= 31"},
      {"scenes/Level 2.json", "{\"layer\": 9, \"meets\": [0]}", "{\"layer\": 40, \"meets\": [0]}", "Level 2.json: /layerMatrix/0/layer must be <= 31"},
      {"bots.json", "\"poorerChoice\": 0.3", "\"poorerChoice\": 2", "bots.json: /average/poorerChoice must be <= 1"},
      {"assets/RoeData/Stray.json", "", "{\"easing\": \"Sideways\"}", "assets/RoeData/Stray.json: /easing"},
  };
  const fs::path content = dir.path() / "content";
  report_test::CopyContent(content);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.to);
    const fs::path file = content / c.file;
    const std::string original = Text(file);
    if (c.from.empty())
      std::ofstream(file) << c.to;
    else
      Edit(file, c.from, c.to);
    const Outcome r = Check(content);
    if (c.from.empty())
      fs::remove(file);  // a new file is checked too
    else
      std::ofstream(file, std::ios::trunc) << original;
    EXPECT_EQ(r.code, 1) << r.text;
    EXPECT_NE(r.text.find(c.says), std::string::npos) << r.text;
  }
  // A file of no known kind is reported, not passed over.
  std::ofstream(content / "levels.json") << "{}";
  const Outcome r = Check(content);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.text.find("levels.json: no schema describes this file"), std::string::npos) << r.text;
}

// What the schema allows, the loader reads: the shipped files name their enumerations, and
// the numbers older files give are still valid and play.
TEST_F(SchemaRun, AnEnumerationByNumberIsValidAndLoads) {
  const fs::path content = dir.path() / "content";
  report_test::CopyContent(content);
  for (int kind = 0; kind < 3; ++kind) {
    const fs::path file = content / "assets/RoeData" / ("RoeData" + std::to_string(kind) + ".json");
    Edit(file, "\"easing\": \"OutQuad\"", "\"easing\": 6");
    Edit(file, "\"type\": \"ROE_" + std::to_string(kind) + "\"", "\"type\": " + std::to_string(kind + 1));
  }
  const Outcome checked = Check(content);
  EXPECT_EQ(checked.code, 0) << checked.text;
  const std::string run = " --headless --quiet --autoplay --seed 7 --frames 1500 --fresh --content ";
  const Outcome numbered = Shell(dir, Quoted(kProgram) + run + Quoted(content));
  ASSERT_EQ(numbered.code, 0) << numbered.text;
  const Outcome named = Shell(dir, Quoted(kProgram) + run + Quoted(RR_SOURCE_DIR "/data"));
  ASSERT_EQ(named.code, 0) << named.text;
  // The same play, from the level line on (the first line times the run).
  const auto play = [](const std::string& summary) { return summary.substr(std::min(summary.find("\n  level"), summary.size())); };
  EXPECT_NE(play(named.text).find("roe sold"), std::string::npos) << named.text;
  EXPECT_EQ(play(numbered.text), play(named.text)) << "a number and its name play differently";
}

}  // namespace
