// Every scene and template the game ships builds through the real content loader, with the
// game's types, without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "game/GameTypes.h"

namespace {

const std::filesystem::path kData = RR_SOURCE_DIR "/data";

std::vector<std::string> FileNames(const char* folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kData / folder))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ShippedContentTest : public testing_support::EngineTest {
 protected:
  // A fresh engine for each file, so that one file's objects and singletons cannot hide
  // another's faults.
  void Restart() {
    RestartEngine();
    engine::Content::Install(*engine, game::MakeTypeRegistry(), kData);
  }
  std::string Errors() const {
    std::string all;
    for (const auto& e : logs->entries)
      if (e.level == engine::LogLevel::Error) all += "\n  " + e.message;
    return all;
  }
};

TEST_F(ShippedContentTest, EverySceneLoadsAndRunsItsFirstFramesWithoutAnError) {
  const std::vector<std::string> scenes = FileNames("scenes");
  for (const char* expected : {"Base", "Level 0", "Level 1", "Level 2", "Level 3", "Fish Sandbox"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), expected), scenes.end()) << expected;
  for (const std::string& name : scenes) {
    Restart();
    EXPECT_NE(engine->scenes().LoadScene(name), nullptr) << name;
    Frames(3);
    EXPECT_EQ(Errors(), "") << name;
  }
}

TEST_F(ShippedContentTest, EveryTemplateInstantiatesWithoutAnError) {
  const std::vector<std::string> templates = FileNames("templates");
  ASSERT_FALSE(templates.empty());
  for (const std::string& name : templates) {
    Restart();
    engine->scenes().codeScenes().Register("Main", [](engine::Scene&, engine::Engine&) {});
    engine->scenes().LoadScene("Main");
    auto* tmpl = engine->resources().Load<engine::ObjectTemplate>(name);
    ASSERT_NE(tmpl, nullptr) << name << Errors();
    EXPECT_NE(engine->Instantiate(*tmpl, {0, 0.85f, 0}, {}), nullptr) << name;
    Frames(3);
    EXPECT_EQ(Errors(), "") << name;
  }
}

}  // namespace
