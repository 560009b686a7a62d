// Scenes, data assets and templates read from a content folder: what they build, how
// references and wired listeners resolve, and how bad content fails.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "tests/engine/data/ContentFixture.h"

namespace {

using content_test::Probe;
using content_test::TestBrain;

using ContentTest = content_test::ContentFixture;

TEST_F(ContentTest, BuildsObjectsWithFieldsReferencesAndListeners) {
  // Player's fields name Roller and the helper, which both come later in the text, so the load
  // succeeds only if references are resolved once the objects exist. A target without "component"
  // means the SceneObject itself, as for SetActive.
  Write("scenes/Yard.json", R"({
    // authored files may carry comments
    "objects": [
      {"name": "Player", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Probe", "fields": {
          "count": 4, "speed": 2.5, "label": "hero",
          "other": {"object": "Player/Roller"},
          "partner": {"id": "helper"},
          "brain": {"asset": "Strong"},
          "prefab": {"template": "Coin"},
          "onPing": [{"target": {"id": "helper", "component": "Probe"}, "operation": "Ping"},
                     {"target": {"object": "Player/Roller"}, "operation": "SetActive", "argument": false}],
          "onCount": [{"target": {"id": "helper", "component": "Probe"}, "operation": "Add"},
                      {"target": {"id": "helper", "component": "Probe"}, "operation": "Add", "argument": 10},
                      {"target": {"id": "helper", "component": "Probe"}, "operation": "Say", "argument": "hi"}]}}],
       "children": [{"name": "Roller", "scale": [2, 2, 2]}]},
      {"name": "Helper", "id": "helper", "active": false, "components": [{"type": "Probe"}]}
    ]})");
  // Written before the load because the "prefab" field names it: a template without a file fails
  // the whole scene.
  Write("templates/Coin.json", R"({"components": [{"type": "Probe"}]})");

  engine::Scene* scene = engine->scenes().LoadScene("Yard");
  ASSERT_NE(scene, nullptr);
  engine::SceneObject* player = scene->Find("Player");
  engine::SceneObject* roller = scene->Find("Player/Roller");
  engine::SceneObject* helper = scene->Find("Helper");
  ASSERT_TRUE(player && roller && helper);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->layer(), 3);
  EXPECT_EQ(player->transform().localPosition(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(roller->transform().localScale(), engine::Vec3(2, 2, 2));
  EXPECT_FALSE(helper->activeSelf());

  Probe* p = player->GetComponent<Probe>();
  Probe* h = helper->GetComponent<Probe>();
  EXPECT_EQ(p->countWhenCreated, 4);  // fields are set before the created hook
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hero");
  EXPECT_EQ(p->other.Get(), roller);
  EXPECT_EQ(p->partner.Get(), h);
  EXPECT_EQ(p->brain.Get(), engine->resources().Load<TestBrain>("Strong"));
  EXPECT_EQ(p->brain->power, 9);
  ASSERT_TRUE(p->prefab);
  // The Probe inside the Coin template adds nothing to the count either: loading a template runs
  // no created hook.
  EXPECT_EQ(Probe::createdHooks, 1);  // the inactive helper waits for activation

  // One raise reaches two kinds of target: Ping on the helper's Probe, which is called although
  // its object is inactive, and SetActive on Roller itself with the authored constant false.
  p->onPing.Invoke();
  EXPECT_EQ(h->pings, 1);
  EXPECT_FALSE(roller->activeSelf());
  // An authored argument replaces the value the event passes. That is how an event carrying an int
  // can drive Say, which takes a string.
  p->onCount.Invoke(5);
  EXPECT_EQ(h->total, 15);  // the event's 5, then the constant 10
  EXPECT_EQ(h->said, "hi");
}

// A scene loaded later refers into one loaded before it (a level into the base scene); the
// reference reads as none once that object is gone.
TEST_F(ContentTest, AReferenceMayNameAnObjectOfAnotherLoadedScene) {
  Write("scenes/Home.json", R"({"objects": [{"name": "Hall", "children": [{"name": "Lamp", "components": [{"type": "Probe"}]}]}]})");
  // Both fields follow the same path into Home: without "component" the reference gives the
  // object, with it the Probe on that object.
  Write("scenes/Visit.json", R"({"objects": [{"name": "Guest", "components": [{"type": "Probe", "fields": {
      "other": {"object": "Hall/Lamp", "scene": "Home"},
      "partner": {"object": "Hall/Lamp", "scene": "Home", "component": "Probe"}}}]}]})");
  // Home has to be loaded first, since a reference into a scene that is not loaded fails the load.
  // Loading Visit afterwards must leave Home in place, or the references would have nothing to
  // point at.
  engine::Scene* home = engine->scenes().LoadScene("Home");
  engine::Scene* visit = engine->scenes().LoadScene("Visit");
  ASSERT_TRUE(home && visit) << Errors();
  Probe* guest = visit->Find("Guest")->GetComponent<Probe>();
  engine::SceneObject* lamp = home->Find("Hall/Lamp");
  EXPECT_EQ(guest->other.Get(), lamp);
  EXPECT_EQ(guest->partner.Get(), lamp->GetComponent<Probe>());
  engine->Destroy(lamp);
  // The reference is read after a whole frame, so a removal that Destroy puts off until the frame
  // runs has taken place. Get() must then give null, not a stale pointer.
  engine->RunFrame(1.0f / 30.0f);
  EXPECT_EQ(guest->other.Get(), nullptr);
}

// A scene loaded again builds the same objects; one whose file changed meanwhile (or went
// bad) is read afresh, not taken from the last load.
TEST_F(ContentTest, ASceneLoadedAgainFollowsItsFile) {
  auto load = [&] { return engine->scenes().LoadScene("Shed"); };
  Write("scenes/Shed.json", R"({"objects": [{"name": "Rake", "components": [{"type": "Probe", "fields": {"count": 1}}]}]})");
  ASSERT_NE(load(), nullptr);
  // The file is the same as at the first load, so this is the load that may reuse earlier work;
  // the result still has to be a complete scene with its fields set.
  engine::Scene* again = load();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ProbeOn(*again, "Rake")->count, 1);
  // The new text differs from the old in one digit and has the same length, so comparing file
  // sizes would not notice the change.
  Write("scenes/Shed.json", R"({"objects": [{"name": "Rake", "components": [{"type": "Probe", "fields": {"count": 2}}]}]})");
  engine::Scene* changed = load();
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(ProbeOn(*changed, "Rake")->count, 2);
  // A text cut off in the middle must fail the load, although two good versions of this scene were
  // loaded before it.
  Write("scenes/Shed.json", R"({"objects": [)");
  EXPECT_EQ(load(), nullptr);
  EXPECT_GT(Errors(), 0);
}

TEST_F(ContentTest, TemplatesInstantiateWithReferencesInsideThemselves) {
  // Paths in a template start below its root: "Shine" names the child directly, without a name for
  // the root in front.
  Write("templates/Coin.json", R"({"tag": "Coin",
    "components": [{"type": "Probe", "fields": {"count": 2, "other": {"object": "Shine"}, "brain": {"asset": "Strong"}}}],
    "children": [{"name": "Shine", "position": [0, 1, 0]}]})");
  engine->scenes().LoadScene("Empty");  // none: objects go to the persistent scene
  auto* coin = engine->resources().Load<engine::ObjectTemplate>("Coin");
  ASSERT_NE(coin, nullptr);
  engine::SceneObject* a = engine->Instantiate(*coin, {5, 0, 0}, {});
  // A second copy shows that inner references are resolved per instance. With one copy, a
  // reference shared through the template could go unnoticed.
  engine::SceneObject* b = engine->Instantiate(*coin, {6, 0, 0}, {});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tag(), "Coin");
  EXPECT_EQ(a->transform().position(), engine::Vec3(5, 0, 0));
  Probe* pa = a->GetComponent<Probe>();
  EXPECT_EQ(pa->count, 2);
  EXPECT_EQ(pa->other.Get(), &a->transform().Find("Shine")->gameObject());
  EXPECT_EQ(b->GetComponent<Probe>()->other.Get(), &b->transform().Find("Shine")->gameObject());
  // Unlike the inner objects, a data asset is shared: both coins point at the same TestBrain.
  EXPECT_EQ(pa->brain.Get(), b->GetComponent<Probe>()->brain.Get());
}

TEST_F(ContentTest, AssetsThatReferToEachOtherLoadOnceAsTheSameObjects) {
  // North and South link to each other, so loading either one comes back to itself while it is
  // still being read. The loader has to hand out the unfinished object there, or it would recurse
  // without end.
  Write("assets/TestBrain/North.json", R"({"power": 1, "links": [{"asset": "South"}]})");
  Write("assets/TestBrain/South.json", R"({"power": 2, "links": [{"asset": "North"}, {"asset": "Strong"}]})");
  auto* north = engine->resources().Load<TestBrain>("North");
  // South was already loaded as a link of North, so this must return that same object and not
  // build a second one.
  auto* south = engine->resources().Load<TestBrain>("South");
  ASSERT_TRUE(north && south);
  ASSERT_EQ(north->links.size(), 1u);
  EXPECT_EQ(north->links[0].Get(), south);
  EXPECT_EQ(south->links[0].Get(), north);
  EXPECT_EQ(south->links[1].Get(), engine->resources().Load<TestBrain>("Strong"));
  // Each asset is reached both by name and through a link, yet its loaded hook runs a single time.
  EXPECT_EQ(north->loadedCalls, 1);
  EXPECT_EQ(south->loadedCalls, 1);
}

TEST_F(ContentTest, AnAssetWhoseReferenceFailsIsNotKeptNorAreTheAssetsItLoaded) {
  // Loading Left starts Right, whose first link leads back to Left and whose second names a file
  // that does not exist. The failure therefore arises one level below the asset that was asked
  // for.
  Write("assets/TestBrain/Left.json", R"({"links": [{"asset": "Right"}]})");
  Write("assets/TestBrain/Right.json", R"({"links": [{"asset": "Left"}, {"asset": "Gone"}]})");
  EXPECT_EQ(engine->resources().Load<TestBrain>("Left"), nullptr);
  // Right links to Left, so keeping it after Left is dropped would leave a reference to an asset
  // that is gone.
  EXPECT_EQ(engine->resources().Find("Right"), nullptr);
  // The failure is told once, at the file and index where the bad link stands, and not again for
  // Left, which failed because of it.
  EXPECT_EQ(logs->Count(engine::LogLevel::Error, "Right.json: links[1]: data asset \"Gone\""), 1);
}

// Each case is one bad scene (and maybe a bad asset); the load fails with exactly one error
// that names the file and the field, and nothing of the scene is left or has run.
TEST_F(ContentTest, BadContentFailsWithOneErrorNamingTheFileAndTheField) {
  // Neither bad asset is loaded directly; a case reaches it through the "brain" field. Broken has
  // the right type but a bad value, while Other lies in the folder of another type than the
  // TestBrain that the field wants.
  Write("assets/TestBrain/Broken.json", R"({"power": "lots"})");
  Write("assets/OtherAsset/Other.json", "{}");
  struct Case {
    // Pasted as raw text, so a case may close the array and go on: `[...], "layer": 40` adds a key
    // to Thing, and the "Twin" case adds a second object.
    const char* components;  // the components of the one object "Thing"
    const char* expected;
  } cases[] = {
      {R"([{"type": "Nope"}])", R"(objects[0] "Thing" > components[0] "Nope": unknown component type "Nope")"},
      {R"([{"type": "Probe", "fields": {"cuont": 1}}])", R"(components[0] "Probe": unknown field "cuont")"},
      {R"([{"type": "Probe", "fields": {"count": "four"}}])", R"("Probe": count: expected an integer, found the string "four")"},
      {R"([{"type": "Probe", "fields": {"other": {"object": "Nowhere"}}}])", R"(other: no object at the path "Nowhere" in this scene)"},
      {R"([{"type": "Probe", "fields": {"other": {"object": "Thing", "scene": "Elsewhere"}}}])", R"(other: the scene "Elsewhere" is not loaded)"},
      {R"([{"type": "Probe", "fields": {"other": {"object": "Thing", "scene": "Bad"}}}])", R"(other: the scene "Bad" is the one being built)"},
      {R"([{"type": "Probe", "fields": {"other": {"object": "Nowhere", "scene": "Home"}}}])", R"(no object at the path "Nowhere" in the scene "Home")"},
      {R"([{"type": "Probe", "fields": {"brain": {"asset": "Strong", "scene": "Home"}}}])", R"("scene" names the scene of an {"object":...} reference)"},
      {R"([{"type": "Probe", "fields": {"partner": {"object": "Thing", "component": "Marker"}}}])", R"(partner: the object "Thing" has no component "Marker")"},
      {R"([{"type": "Probe", "fields": {"brain": {"asset": "Missing"}}}])", R"(brain: data asset "Missing": there is no data asset file)"},
      {R"([{"type": "Probe", "fields": {"brain": {"asset": "Other"}}}])", "brain: data asset \"Other\": "},
      {R"([{"type": "Probe", "fields": {"brain": {"asset": "Broken"}}}])", R"(Broken.json: power: expected an integer)"},
      {R"([{"type": "Probe", "fields": {"brain": {"asset": "../Strong"}}}])", R"(is not a plain file name)"},
      {R"([{"type": "Probe", "fields": {"prefab": {"template": "None"}}}])", R"(prefab: data asset "None": there is no template file)"},
      {R"([{"type": "Probe", "fields": {"onPing": [{"target": {"object": "Thing", "component": "Probe"}, "operation": "Jump"}]}}])",
       R"(onPing[0].operation: "Jump" is not an operation of Probe)"},
      {R"([{"type": "Probe", "fields": {"onPing": [{"target": {"object": "Thing", "component": "Probe"}, "operation": "Add"}]}}])",
       R"(onPing[0].operation: "Add" takes int but the event passes nothing)"},
      {R"([{"type": "Probe", "fields": {"onCount": [{"target": {"object": "Thing", "component": "Probe"}, "operation": "Say", "argument": 3}]}}])",
       R"(onCount[0].argument: expected a string)"},
      {R"([{"type": "Probe", "fields": {"onPing": [{"target": {"object": "Thing"}, "operation": "Ping"}]}}])",
       R"(onPing[0].operation: "Ping" is not an operation of SceneObject)"},
      {R"([{"type": "Probe"}], "layer": 40)", R"(objects[0] "Thing": layer 40 is out of range 0 to 31)"},
      {R"([{"type": "Probe"}], "id": "x"}, {"name": "Twin", "id": "x")", R"(objects[1] "Twin": the id "x" is used twice)"},
      {R"([{"type": "Probe"}], "colour": "red")", R"(objects[0]: unknown key "colour")"},
      {R"([{"type": "Probe", "fields": {"count": 1e39}}])", "number overflow"},
      {R"([{"type": "Probe", "fields": {"count": )", "line 1, column 85: syntax error while parsing value"},
  };
  // Two cases refer to Home. It must be loaded so that the missing object "Nowhere" is what fails,
  // not a missing scene. Its Thing carries no Probe, which keeps the checks after the loop valid.
  Write("scenes/Home.json", R"({"objects": [{"name": "Thing"}]})");
  ASSERT_NE(engine->scenes().LoadScene("Home"), nullptr);
  int errors = 0;
  for (const Case& c : cases) {
    // The text before the components is 45 characters long. The last case adds 39, so the closing
    // brace appended here stands at column 85, the column that case expects. Changing this prefix
    // moves that number.
    Write("scenes/Bad.json", std::string(R"({"objects": [{"name": "Thing", "components": )") + c.components + "}]}");
    EXPECT_EQ(engine->scenes().LoadScene("Bad"), nullptr) << c.components;
    // The log is not cleared between cases, so the expected total grows by one each time. ASSERT
    // ends the test at the first miss, since every later total would be off as well.
    ASSERT_EQ(Errors(), ++errors) << c.components;
    const std::string& message = logs->entries.back().message;
    EXPECT_NE(message.find((folder.path() / "scenes/Bad.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(engine->scenes().GetSceneByName("Bad"), nullptr);
  }
  // The cases that fail on a reference or a listener have a valid Probe in their text, so a zero
  // here shows that no hook runs before the whole scene has resolved.
  EXPECT_EQ(Probe::createdHooks, 0);
  EXPECT_TRUE(engine->FindObjectsOfType<Probe>(true).empty());
}

// Deep trees, in a scene or through templates that place templates, stop at a limit with one
// short error instead of running the loader down the stack.
TEST_F(ContentTest, NestingPastTheLimitFailsWithOneShortError) {
  // Wraps one Leaf in `depth` objects, which makes depth + 1 levels: nested(2) is L > L > Leaf.
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "L", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
  };
  const int limit = engine::ObjectTreeBuilder::kMaxDepth;
  // 63 wrappers and the Leaf make exactly 64 levels, the deepest tree allowed. This guards against
  // a limit that is off by one.
  Write("scenes/Fits.json", R"({"objects": [)" + nested(limit - 1) + "]}");
  EXPECT_NE(engine->scenes().LoadScene("Fits"), nullptr);
  EXPECT_EQ(Errors(), 0);

  Write("scenes/Deep.json", R"({"objects": [)" + nested(10000) + "]}");
  EXPECT_EQ(engine->scenes().LoadScene("Deep"), nullptr);
  ASSERT_EQ(Errors(), 1);
  const std::string& message = logs->entries.back().message;
  // The limit is spelled out as 64 here and in the chain check below, so a change to kMaxDepth has
  // to be made in both texts too.
  EXPECT_NE(message.find("objects nest deeper than 64 levels"), std::string::npos) << message;
  EXPECT_NE(message.find("Deep.json: objects[0] \"L\" > children[0] \"L\""), std::string::npos) << message;
  // Each level below the first would add 18 characters, ` > children[0] "L"`, or 1134 for 63 of
  // them. The message stays under 600 only if the path is shortened.
  EXPECT_LT(message.size(), 600u) << message;

  // A chain of templates, each placing the next, stops at the limit too.
  const int chain = 100;
  // T0 places T1 and so on up to T100. No file nests more than two levels by itself, so the limit
  // is met only if depth is carried from one template into the next.
  for (int i = 0; i < chain; ++i)
    Write("templates/T" + std::to_string(i) + ".json",
          R"({"children": [{"instance": "T)" + std::to_string(i + 1) + R"("}]})");
  Write("templates/T" + std::to_string(chain) + ".json", R"({"components": [{"type": "Probe"}]})");
  Write("scenes/Chain.json", R"({"objects": [{"instance": "T0"}]})");
  EXPECT_EQ(engine->scenes().LoadScene("Chain"), nullptr);
  // The total includes the error from Deep, so the chain added exactly one.
  ASSERT_EQ(Errors(), 2);
  EXPECT_NE(logs->entries.back().message.find("deeper than 64 levels"), std::string::npos);
  EXPECT_LT(logs->entries.back().message.size(), 12000u) << "one file name per level, up to the limit";
  EXPECT_EQ(Probe::createdHooks, 0);
}

// Seven small templates, each placing the next ten times, would make ten million objects: the
// count is kept while instances expand, so the load stops at the limit naming the chain.
// (Every shipped scene makes a small fraction of the limit.)
TEST_F(ContentTest, ATemplateFanOutIsRefusedAtTheObjectLimitNamingTheChain) {
  // F0 to F7 nest far fewer than 64 levels, so the depth limit cannot be what stops this load.
  // Down to F4 there are 11,111 objects, and the F5 level would add 100,000, so the count passes
  // 20,000 long before the expansion is complete.
  const int levels = 7;
  for (int i = 0; i < levels; ++i) {
    std::string children;
    // The comma goes before every entry but the first, because JSON allows none after the last.
    for (int k = 0; k < 10; ++k) children += std::string(k ? "," : "") + R"({"instance": "F)" + std::to_string(i + 1) + R"("})";
    Write("templates/F" + std::to_string(i) + ".json", R"({"children": [)" + children + "]}");
  }
  Write("templates/F" + std::to_string(levels) + ".json", R"({"components": [{"type": "Probe"}]})");
  Write("scenes/Bomb.json", R"({"objects": [{"instance": "F0"}]})");
  EXPECT_EQ(engine->scenes().LoadScene("Bomb"), nullptr);
  ASSERT_EQ(Errors(), 1);
  const std::string& message = logs->entries.back().message;
  EXPECT_NE(message.find("more than 20000 objects, while placing the templates "), std::string::npos) << message;
  // Matches the joint between two template names, which shows that the message lists a chain and
  // not just one template.
  EXPECT_NE(message.find(R"(" > "F)"), std::string::npos) << message;
  EXPECT_EQ(Probe::createdHooks, 0);
  EXPECT_EQ(engine->scenes().GetSceneByName("Bomb"), nullptr);
}

// Checked field by field when the content loads, not at its first instantiation.
TEST_F(ContentTest, ABadTemplateFailsToLoadWithOneError) {
  // The field exists but has the wrong type, and nothing places this template, so the error can
  // come only from checking it at load.
  Write("templates/Bad.json", R"({"components": [{"type": "Probe", "fields": {"speed": true}}]})");
  EXPECT_EQ(engine->resources().Load<engine::ObjectTemplate>("Bad"), nullptr);
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(logs->Contains("Bad.json: components[0] \"Probe\": speed: expected a number, found true"));
  EXPECT_EQ(Probe::createdHooks, 0);
}

TEST(TypeRegistry, FindsOperationsOnTheTypeAndItsRegisteredBases) {
  struct Base : engine::DataAsset {
    RR_TYPE(Base, "Tests")
   public:
    int hits = 0;
    void Hit() { ++hits; }
  };
  struct Derived : Base {
    RR_TYPE(Derived, "Tests")
  };
  engine::TypeRegistry reg;
  reg.Type<Base>().Operation("Hit", &Base::Hit);
  // Derived registers no operation of its own, so finding "Hit" on it below means the search went
  // on to Base.
  reg.Asset<Derived>();
  // The name is the group given to RR_TYPE, a dot and the type's name.
  auto asset = reg.CreateAsset("Tests.Derived");
  ASSERT_NE(asset, nullptr);
  const engine::OperationInfo* op = reg.FindOperation(*asset, "Hit");
  ASSERT_NE(op, nullptr);
  // Hit takes no argument, so the call passes an empty one. The operation was registered for Base
  // but must act on the Derived object, as the hit count read next shows.
  op->call(*asset, {});
  EXPECT_EQ(static_cast<Derived&>(*asset).hits, 1);
  EXPECT_EQ(reg.CreateAsset("Base"), nullptr);  // no factory
  EXPECT_EQ(reg.CreateComponent("Derived"), nullptr);
}

}  // namespace
