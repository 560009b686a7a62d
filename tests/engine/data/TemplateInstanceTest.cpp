// Scene and template entries that place a template: where the instance goes, how overrides
// reach into it, nesting, and how bad instances fail.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/data/FileTemplate.h"
#include "engine/data/JsonSerializer.h"
#include "tests/engine/data/ContentFixture.h"

namespace {

using content_test::Probe;

class TemplateInstanceTest : public content_test::ContentFixture {
 protected:
  TemplateInstanceTest() {
    // A stall: a counter on its root that points at its own sign.
    Write("templates/Stall.json", R"({"tag": "Shop",
      "components": [{"type": "Probe", "fields": {"count": 1, "other": {"object": "Sign"}}}],
      "children": [{"name": "Sign", "position": [0, 2, 0], "components": [{"type": "Probe", "fields": {"label": "stall"}}]}]})");
  }
  // A template of the same file as a loaded one, with nothing learnt from earlier builds.
  std::shared_ptr<engine::FileTemplate> Fresh(const std::string& name) {
    std::string error;
    auto* loaded = dynamic_cast<engine::FileTemplate*>(content->LoadAsset("ObjectTemplate", name, error));
    EXPECT_NE(loaded, nullptr) << error;
    return std::make_shared<engine::FileTemplate>(name, loaded->file(), loaded->document(), content);
  }
  // Everything a build decides about an object and what is below it, with the types of the
  // components it made, in the order the engine registered them.
  std::string Instantiated(const engine::ObjectTemplate& tmpl) {
    const size_t before = engine->components().size();
    engine::SceneObject* root = engine->Instantiate(tmpl, {1, 2, 3}, engine::Quat{0, 0, 0, 1});
    if (!root) return "failed: " + logs->entries.back().message;
    std::string made;
    for (size_t i = before; i < engine->components().size(); ++i)
      if (engine::Component* c = engine->components()[i]) made += std::string(c->TypeName()) + " ";
    std::string tree = Describe(*root) + " made " + made;
    engine->DestroyImmediate(root);
    return tree;
  }
  static std::string Describe(engine::SceneObject& o) {
    engine::Transform& t = o.transform();
    Vec3 position = t.localPosition(), scale = t.localScale();
    engine::Quat rotation = t.localRotation();
    std::string s = o.GetName() + " " + o.tag() + " " + std::to_string(o.layer()) + (o.activeSelf() ? " on " : " off ") +
                    engine::JsonSerializer::ToJson(position) + engine::JsonSerializer::ToJson(rotation) +
                    engine::JsonSerializer::ToJson(scale);
    for (const auto& c : o.components())
      s += " " + std::string(c->TypeName()) + (c->enabled() ? "+" : "-") + engine::JsonSerializer::ToJson(*c);
    for (engine::Transform* child : t.children()) s += " [" + Describe(child->gameObject()) + "]";
    return s;
  }
  using Vec3 = engine::Vec3;

  engine::Scene* LoadObjects(const std::string& objects) {
    Write("scenes/Market.json", R"({"objects": [)" + objects + "]}");
    return engine->scenes().LoadScene("Market");
  }
};

TEST_F(TemplateInstanceTest, AnInstanceIsPlacedAndOverriddenBeforeAnyCreatedHookRuns) {
  engine::Scene* scene = LoadObjects(R"(
    {"name": "Boss", "id": "boss", "components": [{"type": "Probe", "fields": {"other": {"object": "Roe Stall/Sign"}}}]},
    {"instance": "Stall", "name": "Roe Stall", "id": "roe", "position": [3, 0, 1], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "overrides": {"Probe.count": 7, "Probe.partner": {"id": "boss"}, "Sign/Probe.label": "Roe",
                   "Sign/Tests.Probe.speed": 4}},
    {"instance": "Stall", "position": [-3, 0, 1], "active": false},
    {"name": "Fan", "components": [{"type": "Probe", "fields": {"partner": {"id": "roe", "component": "Probe"}}}]})");
  ASSERT_NE(scene, nullptr) << logs->entries.back().message;

  engine::SceneObject* roe = scene->Find("Roe Stall");
  ASSERT_NE(roe, nullptr);
  EXPECT_EQ(roe->tag(), "Shop");
  EXPECT_EQ(roe->transform().localPosition(), engine::Vec3(3, 0, 1));
  EXPECT_EQ(roe->transform().localScale(), engine::Vec3(2, 2, 2));
  EXPECT_NEAR(roe->transform().localEulerAngles().y, 90.0f, 1e-3f);
  Probe* counter = roe->GetComponent<Probe>();
  Probe* sign = ProbeOn(*scene, "Roe Stall/Sign");
  ASSERT_TRUE(counter && sign);
  EXPECT_EQ(counter->countWhenCreated, 7);  // the override was set while construction was held
  EXPECT_EQ(counter->other.Get(), &sign->gameObject());  // the template's own path, inside this instance
  EXPECT_EQ(counter->partner.Get(), ProbeOn(*scene, "Boss"));  // the override's reference, in the scene
  EXPECT_EQ(sign->label, "Roe");
  EXPECT_FLOAT_EQ(sign->speed, 4.0f);
  EXPECT_EQ(ProbeOn(*scene, "Boss")->other.Get(), &sign->gameObject());  // the scene sees into instances
  EXPECT_EQ(ProbeOn(*scene, "Fan")->partner.Get(), counter);

  // The second stall keeps the template's values, is named after it and waits inactive.
  engine::SceneObject* plain = scene->Find("Stall");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->activeSelf());
  EXPECT_EQ(plain->GetComponent<Probe>()->count, 1);
  EXPECT_EQ(plain->transform().Find("Sign")->gameObject().GetComponent<Probe>()->label, "stall");
  EXPECT_EQ(Probe::createdHooks, 4);  // boss, fan and the first stall's two; not the inactive stall's
}

TEST_F(TemplateInstanceTest, TemplatesPlaceTemplatesAndTheOuterOverrideWins) {
  Write("templates/Row.json", R"({"children": [
      {"instance": "Stall", "name": "Left", "position": [-1, 0, 0], "overrides": {"Probe.count": 2, "Sign/Probe.label": "left"}},
      {"instance": "Stall", "name": "Right", "position": [1, 0, 0], "overrides": {"Probe.count": 3}}]})");
  Write("templates/Street.json", R"({"children": [
      {"instance": "Row", "name": "North", "position": [0, 0, 5], "overrides": {"Left/Probe.count": 20}},
      {"instance": "Row", "name": "South"}]})");
  // A template that is an instance of another, with overrides of its own.
  Write("templates/BigStall.json", R"({"instance": "Stall", "scale": [2, 2, 2], "overrides": {"Probe.count": 5, "Sign/Probe.label": "big"}})");
  engine::Scene* scene = LoadObjects(R"({"instance": "Street", "overrides": {"North/Right/Probe.count": 30}},
    {"instance": "BigStall", "name": "Big", "overrides": {"Sign/Probe.label": "bigger"}})");
  ASSERT_NE(scene, nullptr) << logs->entries.back().message;
  EXPECT_EQ(scene->Find("Big")->tag(), "Shop");
  EXPECT_EQ(scene->Find("Big")->transform().localScale(), engine::Vec3(2, 2, 2));
  EXPECT_EQ(ProbeOn(*scene, "Big")->countWhenCreated, 5);
  EXPECT_EQ(ProbeOn(*scene, "Big/Sign")->label, "bigger");

  EXPECT_EQ(ProbeOn(*scene, "Street/North/Left")->countWhenCreated, 20);
  EXPECT_EQ(ProbeOn(*scene, "Street/North/Right")->countWhenCreated, 30);
  EXPECT_EQ(ProbeOn(*scene, "Street/South/Left")->count, 2);
  EXPECT_EQ(ProbeOn(*scene, "Street/South/Right")->count, 3);
  EXPECT_EQ(ProbeOn(*scene, "Street/North/Left/Sign")->label, "left");
  engine::SceneObject* right = scene->Find("Street/North/Right");
  EXPECT_EQ(right->transform().position(), engine::Vec3(1, 0, 5));
  EXPECT_EQ(right->GetComponent<Probe>()->other.Get(), &right->transform().Find("Sign")->gameObject());

  // Instantiating a template that places templates builds the same tree.
  auto* street = engine->resources().Load<engine::ObjectTemplate>("Street");
  ASSERT_NE(street, nullptr);
  engine::SceneObject* copy = engine->Instantiate(*street, {0, 0, 100}, {});
  ASSERT_NE(copy, nullptr);
  engine::Transform* left = copy->transform().Find("North/Left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->gameObject().GetComponent<Probe>()->countWhenCreated, 20);
}

TEST_F(TemplateInstanceTest, ATemplateBuiltByCodeIsPlacedAndOverriddenLikeAFile) {
  engine->resources().Add(std::make_shared<engine::CodeTemplate>("Beacon", [](engine::SceneObject& root) {
    root.AddComponent<Probe>()->count = 3;
  }));
  engine::Scene* scene = LoadObjects(R"({"instance": "Beacon", "position": [0, 5, 0], "overrides": {"Probe.count": 8}})");
  ASSERT_NE(scene, nullptr) << logs->entries.back().message;
  EXPECT_EQ(scene->Find("Beacon")->transform().position(), engine::Vec3(0, 5, 0));
  EXPECT_EQ(ProbeOn(*scene, "Beacon")->countWhenCreated, 8);
}

// Each case is one bad instance; the load fails with exactly one error that names the scene
// file and the entry, and nothing of the scene is left or has run.
TEST_F(TemplateInstanceTest, BadInstancesFailWithOneErrorNamingTheFileAndTheEntry) {
  Write("templates/Loop.json", R"({"children": [{"instance": "Loop", "name": "Again"}]})");
  Write("templates/Ping.json", R"({"children": [{"instance": "Pong"}]})");
  Write("templates/Pong.json", R"({"children": [{"instance": "Ping"}]})");
  Write("templates/Broken.json", R"({"children": [{"name": "Leg", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]})");
  Write("templates/Holder.json", R"({"children": [{"instance": "Broken", "name": "Inner"}]})");
  struct Case {
    const char* entry;  // the scene's second object, after a good stall
    const char* expected;
  } cases[] = {
      {R"({"instance": "Kiosk"})", R"(objects[1] "Kiosk" (instance of "Kiosk"): data asset "Kiosk": there is no template file)"},
      {R"({"instance": "Stall", "overrides": {"Roof/Probe.count": 1}})",
       R"(objects[1] "Stall" (instance of "Stall"): overrides["Roof/Probe.count"]: no object at the path "Roof" in the instance)"},
      {R"({"instance": "Stall", "overrides": {"Sign/Marker.count": 1}})",
       R"(overrides["Sign/Marker.count"]: the object "Sign" has no component "Marker")"},
      {R"({"instance": "Stall", "overrides": {"Probe.cuont": 1}})", R"(overrides["Probe.cuont"]: unknown field "cuont")"},
      {R"({"instance": "Stall", "overrides": {"Probe.count": "many"}})",
       R"(overrides["Probe.count"]: count: expected an integer, found the string "many")"},
      {R"({"instance": "Stall", "overrides": {"Probe.other": {"object": "Nowhere"}}})",
       R"(overrides["Probe.other"]: other: no object at the path "Nowhere" in this scene)"},
      {R"({"instance": "Stall", "overrides": {"Probe": 1}})", R"(overrides["Probe"]: expected "path/Component.field")"},
      {R"({"instance": "Stall", "overrides": [1]})", R"(overrides: expected an object)"},
      {R"({"instance": "Stall", "colour": "red"})", R"(objects[1]: unknown key "colour" in an instance entry)"},
      {R"({"instance": 3})", R"(objects[1]: instance: expected a string)"},
      {R"({"instance": "Loop"})", R"(the template "Loop" places itself: "Loop" > "Loop")"},
      {R"({"instance": "Ping"})", R"(places itself: "Pong" > "Ping" > "Pong")"},
      {R"({"instance": "Holder", "name": "Box"})", R"(objects[1] "Box" (instance of "Holder"): )"},
  };
  int errors = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(LoadObjects(std::string(R"({"instance": "Stall", "name": "Good"}, )") + c.entry), nullptr) << c.entry;
    ASSERT_EQ(Errors(), ++errors) << c.entry;
    const std::string& message = logs->entries.back().message;
    EXPECT_NE(message.find((folder.path() / "scenes/Market.json").string() + ": objects[1]"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(engine->scenes().GetSceneByName("Market"), nullptr);
  }
  // An error inside a placed template names its file and entry too.
  const std::string& nested = logs->entries.back().message;
  EXPECT_NE(nested.find("(instance of \"Broken\"): data asset \"Broken\": " + (folder.path() / "templates/Broken.json").string() +
                        R"(: children[0] "Leg" > components[0] "Probe": speed: expected a number)"),
            std::string::npos)
      << nested;
  EXPECT_EQ(Probe::createdHooks, 0);
  EXPECT_TRUE(engine->FindObjectsOfType<Probe>(true).empty());
}

// Builds after the first take a template's entries from what the first one checked: they
// make the very same objects, components and values in the same order, and a build that
// fails later (a scene it refers into is gone) names the entry as the first build would.
TEST_F(TemplateInstanceTest, LaterBuildsOfATemplateMakeWhatTheFirstMadeAndFailAlike) {
  Write("templates/Row.json", R"({"layer": 3, "components": [{"type": "Probe", "enabled": false,
      "fields": {"partner": {"id": "right", "component": "Probe"}, "brain": {"asset": "Strong"}}}],
    "children": [
      {"instance": "Stall", "name": "Left", "position": [-1, 0, 0], "rotation": [0, 0, 0.6, 0.8], "overrides": {"Probe.count": 2}},
      {"instance": "Stall", "name": "Right", "id": "right", "scale": [2, 2, 2], "active": false},
      {"name": "Lamp", "tag": "Light", "rotation": [0, 45, 0], "children": [{"name": "Bulb", "layer": 5}]}]})");
  for (const char* name : {"Stall", "Row"}) {
    std::shared_ptr<engine::FileTemplate> fresh = Fresh(name);
    const std::string first = Instantiated(*fresh);
    EXPECT_EQ(first.rfind("failed", 0), std::string::npos) << first;
    EXPECT_EQ(Instantiated(*fresh), first) << name;
  }

  Write("scenes/Base.json", R"({"objects": [{"name": "Target"}]})");
  Write("templates/Pointer.json", R"({"children": [{"name": "Hand", "components": [{"type": "Probe"},
      {"type": "Probe", "fields": {"other": {"object": "Target", "scene": "Base"}}}]}]})");
  engine::Scene* market = LoadObjects(R"({"name": "Here"})");
  ASSERT_NE(engine->scenes().LoadScene("Base"), nullptr);
  engine->scenes().SetActiveScene(market);  // the pointers are built here, referring into Base
  std::shared_ptr<engine::FileTemplate> learnt = Fresh("Pointer");
  const std::string built = Instantiated(*learnt);
  EXPECT_EQ(built.rfind("failed", 0), std::string::npos) << built;
  engine->scenes().UnloadSceneAsync("Base");
  Frames(1);
  const std::string failed = Instantiated(*learnt);
  EXPECT_NE(failed.find("children[0] \"Hand\" > components[1] \"Probe\""), std::string::npos) << failed;
  EXPECT_EQ(Instantiated(*Fresh("Pointer")), failed);
}

}  // namespace
