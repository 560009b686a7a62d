// Content edited while the game runs: what each edited file is, when a batch of edits has
// settled, and what an edit reloads (the running scene, a template or asset in place) or
// refuses (with the file, the place and the problem) until the file is mended.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/data/ContentFile.h"
#include "engine/data/EditSettling.h"
#include "engine/data/FileTemplate.h"
#include "engine/data/LiveContent.h"
#include "tests/engine/data/ContentFixture.h"

namespace {

using content_test::Probe;
using content_test::TestBrain;
using engine::ContentFile;
using Kind = engine::ContentFile::Kind;
namespace fs = std::filesystem;

// Classification works on the path's text against the content folder, and a default ContentFile
// means the file is not content. The folder decides the kind, the stem gives the name, and an
// asset also takes its type from the one folder between. The depth must fit exactly:
// assets/Stray.json is too shallow and scenes/old/Level 1.json too deep.
TEST(ContentFileTest, TellsScenesTemplatesAndAssetsFromEverythingElse) {
  const fs::path dir = "/games/data";
  struct Case {
    const char* file;
    ContentFile expected;
  } cases[] = {
      {"/games/data/scenes/Level 1.json", {Kind::Scene, "Level 1", ""}},
      {"/games/data/templates/Dock.json", {Kind::Template, "Dock", ""}},
      {"/games/data/assets/RollBrain/RollBrain.json", {Kind::Asset, "RollBrain", "RollBrain"}},
      {"/games/data/./scenes/../scenes/Base.json", {Kind::Scene, "Base", ""}},
      // what an editor leaves beside the file, or content of another kind
      {"/games/data/scenes/.Level 1.json.swp", {}},
      {"/games/data/scenes/Level 1.json~", {}},
      {"/games/data/scenes/.#Level 1.json", {}},
      {"/games/data/scenes/4913", {}},
      {"/games/data/scenes/.hidden.json", {}},
      {"/games/data/bots.json", {}},
      {"/games/data/sounds/coin.wav", {}},
      {"/games/data/assets/Stray.json", {}},
      {"/games/data/assets/A/B/C.json", {}},
      {"/games/data/scenes/old/Level 1.json", {}},
      {"/games/other/scenes/Level 1.json", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentFile::Of(dir, c.file), c.expected) << c.file;
}

// Times are passed in by the caller, so the test needs no waiting. The spell counts from the
// latest edit: 1.05 + 0.1 makes the batch due from 1.15.
TEST(EditSettlingTest, HoldsEditsUntilNoneHasComeForTheQuietSpell) {
  engine::EditSettling settling(0.1);
  settling.Add({"a.json"}, 1.00);
  // Naming a.json again renews the spell but does not list it twice.
  settling.Add({"b.json", "a.json"}, 1.05);
  EXPECT_TRUE(settling.TakeSettled(1.10).empty()) << "the latest edit is only 0.05 s old";
  // Were an empty call counted as an edit, the spell would run to 1.22 and the take at 1.16 would
  // come back empty.
  settling.Add({}, 1.12);  // nothing new does not hold the batch back
  EXPECT_EQ(settling.TakeSettled(1.16), (std::vector<fs::path>{"a.json", "b.json"}));
  // Taking the batch also clears it, so a settled edit is handed out once.
  EXPECT_FALSE(settling.holding());
  EXPECT_TRUE(settling.TakeSettled(5.0).empty());
}

class LiveContentTest : public content_test::ContentFixture {
 protected:
  // The files have to be on disk before Shed is loaded. Loading it brings in Coin and Strong,
  // which later tests find among the resources and edit in place.
  LiveContentTest() : live(content) {
    Write("templates/Coin.json", R"({"components": [{"type": "Probe", "fields": {"label": "old"}}]})");
    Write("scenes/Shed.json", kShed);
    Write("scenes/Barn.json", R"({"objects": [{"name": "Door"}]})");
    engine->scenes().LoadScene("Shed");
  }
  fs::path File(const std::string& relative) const { return folder.path() / relative; }
  // Relative names become full paths under the test's folder, the same form Problem uses to look
  // them up. Shed is passed as the running scene in every call.
  engine::LiveContent::Outcome Apply(const std::vector<std::string>& files) {
    std::vector<fs::path> paths;
    for (const auto& f : files) paths.push_back(File(f));
    return live.Apply(paths, "Shed", {"Shed"});
  }
  // An empty string stands for no problem, so a test can compare with "" or search the text
  // without checking first.
  std::string Problem(const std::string& relative) const {
    auto it = live.problems().find(File(relative));
    return it == live.problems().end() ? std::string() : it->second;
  }
  // What a new build of the running scene holds now.
  Probe* Rebuilt(const std::string& path) {
    // Apply's outcome only tells that a rebuild is due; the tests make it themselves here, from
    // what the content holds at that moment.
    engine::Scene* shed = engine->scenes().LoadScene("Shed");
    return shed ? ProbeOn(*shed, path) : nullptr;
  }

  // Both objects tie the scene to other files: Rake refers to the asset Strong, and the override
  // on Coin needs the template to have a Probe with a count. An edit of Coin.json can therefore
  // break this scene.
  static constexpr const char* kShed = R"({"objects": [
    {"name": "Rake", "components": [{"type": "Probe", "fields": {"count": 1, "brain": {"asset": "Strong"}}}]},
    {"instance": "Coin", "overrides": {"Probe.count": 5}}]})";
  // One object serves the whole test, because problems, held edits and the last good version of a
  // file must carry over from one Apply to the next.
  engine::LiveContent live;
};

TEST_F(LiveContentTest, AnEditOfTheRunningSceneRebuildsItAndOtherFilesAreOnlyChecked) {
  // Shed.json is unchanged since it was loaded; being named in the batch is enough to ask for a
  // rebuild.
  EXPECT_TRUE(Apply({"scenes/Shed.json"}).rebuildRunning);
  EXPECT_FALSE(Apply({"scenes/Barn.json"}).rebuildRunning);
  EXPECT_FALSE(Apply({"bots.json", "scenes/.Shed.json.swp", "templates/Coin.json~"}).rebuildRunning);
  // A template or asset nothing has loaded yet is checked, not applied.
  Write("templates/Unused.json", R"({"components": [{"type": "Probe"}]})");
  Write("assets/TestBrain/Spare.json", R"({"power": 1})");
  EXPECT_FALSE(Apply({"templates/Unused.json", "assets/TestBrain/Spare.json"}).rebuildRunning);
  // The check must not register the asset as a side effect.
  EXPECT_EQ(engine->resources().Find("Spare"), nullptr);
  EXPECT_TRUE(live.problems().empty());
}

TEST_F(LiveContentTest, ABadEditIsRefusedWithItsPlaceUntilTheFileIsMended) {
  Write("scenes/Shed.json", "{\"objects\": [\n  {\"name\": \"Rake\",,}\n]}");
  EXPECT_FALSE(Apply({"scenes/Shed.json"}).rebuildRunning);
  EXPECT_NE(Problem("scenes/Shed.json").find("Shed.json: line 2, column 19: syntax error"), std::string::npos)
      << Problem("scenes/Shed.json");
  // Another file's good edit leaves the problem standing; a bad one of another kind adds its own.
  EXPECT_FALSE(Apply({"scenes/Barn.json"}).rebuildRunning);
  // This one is well-formed JSON and fails only when the field's type is checked, so Barn is
  // examined beyond its syntax though it is not running.
  Write("scenes/Barn.json", R"({"objects": [{"name": "Door", "components": [{"type": "Probe", "fields": {"count": "two"}}]}]})");
  Apply({"scenes/Barn.json"});
  EXPECT_NE(Problem("scenes/Barn.json").find("count: expected an integer"), std::string::npos);
  EXPECT_EQ(live.problems().size(), 2u);

  Write("scenes/Shed.json", kShed);
  EXPECT_TRUE(Apply({"scenes/Shed.json"}).rebuildRunning);
  EXPECT_EQ(Problem("scenes/Shed.json"), "");
  // Mending Shed clears its own entry alone; Barn's stays because its file is still bad.
  EXPECT_EQ(live.problems().size(), 1u);
}

TEST_F(LiveContentTest, ATemplateEditIsTakenInPlaceUnlessItBreaksTheRunningScene) {
  // The pointer is kept to show later that the edit changed this same object rather than putting
  // another in its place.
  auto* coin = dynamic_cast<engine::FileTemplate*>(engine->resources().Find("Coin"));
  ASSERT_NE(coin, nullptr);
  Write("templates/Coin.json", R"({"components": [{"type": "Probe", "fields": {"label": "new"}}]})");
  EXPECT_TRUE(Apply({"templates/Coin.json"}).rebuildRunning);
  EXPECT_EQ(engine->resources().Find("Coin"), coin) << "holders of the template keep it";
  ASSERT_NE(Rebuilt("Coin"), nullptr);
  EXPECT_EQ(Rebuilt("Coin")->label, "new");
  // The count comes from Shed's override, which is laid over the new template just as over the
  // old.
  EXPECT_EQ(Rebuilt("Coin")->count, 5);

  // Without its Probe the scene's override has nothing to set: the old entry stays.
  Write("templates/Coin.json", R"({"tag": "Coin"})");
  // The template is valid by itself and fails only against Shed. The problem is filed under the
  // edited template, while its text names the scene that would break.
  EXPECT_FALSE(Apply({"templates/Coin.json"}).rebuildRunning);
  EXPECT_NE(Problem("templates/Coin.json").find("Shed.json"), std::string::npos) << Problem("templates/Coin.json");
  Write("templates/Coin.json", R"({"components": []})");
  EXPECT_FALSE(Apply({"templates/Coin.json"}).rebuildRunning);
  EXPECT_NE(Problem("templates/Coin.json").find("Probe"), std::string::npos) << Problem("templates/Coin.json");
  ASSERT_NE(Rebuilt("Coin"), nullptr);
  // The file on disk is still the bad one here, so this build shows that the refused edits never
  // reached the loaded template.
  EXPECT_EQ(Rebuilt("Coin")->label, "new");
}

TEST_F(LiveContentTest, AnAssetEditAppliesTheKeysItChangedAndKeepsTheRunsOtherValues) {
  auto* strong = dynamic_cast<TestBrain*>(engine->resources().Find("Strong"));
  ASSERT_NE(strong, nullptr);
  strong->power = 42;  // what the run made of it, as a saved balance would be
  const int loads = strong->loadedCalls;
  Write("assets/TestBrain/Weak.json", R"({"power": 1})");
  // The file's power was 9 and is 9 again, so only links counts as changed. The comparison is
  // between two versions of the file, not with the live 42, which is why 42 survives.
  Write("assets/TestBrain/Strong.json", R"({"power": 9, "links": [{"asset": "Weak"}]})");
  EXPECT_TRUE(Apply({"assets/TestBrain/Strong.json"}).rebuildRunning);
  EXPECT_EQ(strong->power, 42) << "the edit left power alone";
  ASSERT_EQ(strong->links.size(), 1u);
  EXPECT_EQ(strong->links[0].Get(), engine->resources().Find("Weak"));
  // The asset's loaded hook runs once for an applied edit.
  EXPECT_EQ(strong->loadedCalls, loads + 1);

  // Now the file's own value moves from 9 to 10, so the key is applied over the run's 42.
  Write("assets/TestBrain/Strong.json", R"({"power": 10, "links": [{"asset": "Weak"}]})");
  Apply({"assets/TestBrain/Strong.json"});
  EXPECT_EQ(strong->power, 10);

  // The empty links would be valid alone, but the bad power refuses the edit as a whole.
  Write("assets/TestBrain/Strong.json", R"({"power": "ten", "links": []})");
  EXPECT_FALSE(Apply({"assets/TestBrain/Strong.json"}).rebuildRunning);
  EXPECT_NE(Problem("assets/TestBrain/Strong.json").find("power: expected an integer"), std::string::npos);
  EXPECT_EQ(strong->power, 10);
  EXPECT_EQ(strong->links.size(), 1u) << "a refused edit changes nothing";
  // Mended with only the links changed against the last good file: power stays the run's.
  strong->power = 43;
  // The base is the last accepted file, with power 10 and one link, not the refused "ten". Power
  // is thus unchanged and 43 stays, while links goes from one entry to none.
  Write("assets/TestBrain/Strong.json", R"({"power": 10, "links": []})");
  EXPECT_TRUE(Apply({"assets/TestBrain/Strong.json"}).rebuildRunning);
  EXPECT_EQ(strong->power, 43);
  EXPECT_TRUE(strong->links.empty());
  EXPECT_TRUE(live.problems().empty());
}

TEST_F(LiveContentTest, EditsSavedWithABrokenSceneWaitForItToBeMended) {
  auto* strong = dynamic_cast<TestBrain*>(engine->resources().Find("Strong"));
  ASSERT_NE(strong, nullptr);
  Write("assets/TestBrain/Strong.json", R"({"power": 12})");
  Write("templates/Coin.json", R"({"components": [{"type": "Probe", "fields": {"label": "new"}}]})");
  Write("scenes/Shed.json", R"({"objects": [)");
  // The asset and the template are good in themselves, but they cannot be checked against a
  // running scene that does not parse, so the batch is refused together.
  EXPECT_FALSE(Apply({"assets/TestBrain/Strong.json", "templates/Coin.json", "scenes/Shed.json"}).rebuildRunning);
  EXPECT_EQ(strong->power, 9) << "the asset's edit is taken back with the scene's";
  // Each of the three files carries a problem, the two good ones included, until the scene is
  // mended.
  EXPECT_EQ(live.problems().size(), 3u);

  // Mending the scene alone takes the other two as well.
  Write("scenes/Shed.json", kShed);
  const auto outcome = Apply({"scenes/Shed.json"});
  EXPECT_TRUE(outcome.rebuildRunning);
  // Only Shed.json was named, so the other two come from the edits held since the refused batch.
  EXPECT_EQ(outcome.taken.size(), 3u);
  EXPECT_TRUE(live.problems().empty());
  EXPECT_EQ(strong->power, 12);
  ASSERT_NE(Rebuilt("Coin"), nullptr);
  EXPECT_EQ(Rebuilt("Coin")->label, "new");
}

}  // namespace
