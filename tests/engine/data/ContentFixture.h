/*
 * Sets up an engine that reads its content from a temporary folder, so a test can write JSON
 * files, load them by name and look at the result. Loading goes through the installed Content, and
 * failures show up as error entries in the engine's log.
 */
#pragma once
// A content folder of its own per test, with the engine's and the tests' types registered.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/data/EngineTypes.h"
#include "tests/engine/data/ContentTestTypes.h"
#include "EngineFixture.h"

namespace content_test {

class ContentFixture : public testing_support::EngineTest {
 protected:
  ContentFixture() {
    // The counter is static, so counts from an earlier test would otherwise carry over.
    Probe::createdHooks = 0;
    auto registry = std::make_shared<engine::TypeRegistry>();
    engine::RegisterEngineTypes(*registry);
    RegisterTestTypes(*registry);
    content = engine::Content::Install(*engine, registry, folder.path());
    Write("assets/TestBrain/Strong.json", R"({"power":9})");
  }
  void Write(const std::string& relative, const std::string& text) {
    auto path = folder.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  Probe* ProbeOn(engine::Scene& scene, const std::string& path) {
    engine::SceneObject* o = scene.Find(path);
    return o ? o->GetComponent<Probe>() : nullptr;
  }
  // Counts the whole log, so repeated calls in one test give a running total.
  int Errors() const {
    return static_cast<int>(std::count_if(logs->entries.begin(), logs->entries.end(),
                                          [](auto& e) { return e.level == engine::LogLevel::Error; }));
  }

  testing_support::TempDir folder;
  std::shared_ptr<engine::Content> content;
};

}  // namespace content_test
