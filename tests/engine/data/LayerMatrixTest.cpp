// The "layerMatrix" of a scene file says which physics layers meet; loading the scene hands
// it to the physics world, and a bad matrix fails the scene with one error naming the entry.
#include <gtest/gtest.h>

#include "engine/data/LayerMatrixReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/data/ContentFixture.h"

namespace {

using ContentTest = content_test::ContentFixture;

// Row a holds one bit per layer, with bit b set when a meets b; >> binds tighter than &, so the
// shift comes first. Both numbers must be 0 to 31.
bool Meets(const std::array<uint32_t, 32>& rows, int a, int b) { return rows[size_t(a)] >> b & 1u; }

// A parse failure is recorded by EXPECT_TRUE but does not stop the caller, which still gets j.
engine::Json Parsed(const std::string& text) {
  engine::Json j;
  std::string error;
  EXPECT_TRUE(engine::json::Parse(text, j, error)) << error;
  return j;
}

TEST(LayerMatrixReader, NamedLayersMeetWhatTheyListAndUnnamedOnesTheRest) {
  std::array<uint32_t, 32> rows{};
  std::string error;
  ASSERT_TRUE(engine::LayerMatrixReader::Read(
      Parsed(R"([{"layer": 9, "meets": [0, 9]}, {"layer": 10, "meets": [0]}])"), rows, error))
      << error;
  EXPECT_TRUE(Meets(rows, 9, 0) && Meets(rows, 0, 9));
  EXPECT_TRUE(Meets(rows, 9, 9));
  // Layer 10 lists 0 alone, so it does not meet itself: a named layer has to list its own number
  // for that, as 9 does.
  EXPECT_FALSE(Meets(rows, 10, 10));
  EXPECT_FALSE(Meets(rows, 9, 10) || Meets(rows, 10, 9));
  EXPECT_FALSE(Meets(rows, 9, 3) || Meets(rows, 3, 9));  // 3 has no entry, 9 refuses it
  // rows starts as all zeros, so a set bit between two unnamed layers shows that Read fills in
  // pairs the matrix does not mention.
  EXPECT_TRUE(Meets(rows, 3, 4) && Meets(rows, 0, 0));
  // Meeting is mutual, so bit b of row a has to match bit a of row b for all 1024 ordered pairs.
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) ASSERT_EQ(Meets(rows, a, b), Meets(rows, b, a)) << a << " " << b;
}

TEST(LayerMatrixReader, BadMatricesAreRefusedNamingTheEntry) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"layer": 9})", "layerMatrix: expected a list of layers"},
      {R"([{"layer": 9}])", "layerMatrix[0]: expected {\"layer\": L, \"meets\": [layers]}"},
      {R"([{"layer": 32, "meets": []}])", "layerMatrix[0].layer: expected a layer from 0 to 31"},
      {R"([{"layer": 1, "meets": [0, "roe"]}])", "layerMatrix[0].meets[1]: expected a layer from 0 to 31"},
      {R"([{"layer": 1, "meets": [-1]}])", "layerMatrix[0].meets[0]: expected a layer from 0 to 31"},
      {R"([{"layer": 1, "meets": []}, {"layer": 1, "meets": [0]}])", "layerMatrix[1].layer: layer 1 has an entry"},
      {R"([{"layer": 1, "meets": [2]}, {"layer": 2, "meets": []}])",
       "layerMatrix: layer 1 meets layer 2, but layer 2 does not meet layer 1"},
  };
  for (const auto& c : cases) {
    std::array<uint32_t, 32> rows{};
    std::string error;
    EXPECT_FALSE(engine::LayerMatrixReader::Read(Parsed(c.text), rows, error)) << c.text;
    // rfind with position 0 can match only at the start, so the error must begin with the expected
    // text but may go on after it.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST_F(ContentTest, ASceneFilesLayerMatrixReachesThePhysicsWorldOnlyWhenTheSceneLoads) {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*engine);
  // The matrix itself is valid; the numeric name is what makes the load fail. Layer 10 still
  // colliding with itself below shows that the matrix was not applied ahead of the failure.
  Write("scenes/Bad.json", R"({"layerMatrix": [{"layer": 10, "meets": [0]}], "objects": [{"name": 3}]})");
  EXPECT_EQ(engine->scenes().LoadScene("Bad"), nullptr);
  EXPECT_TRUE(world.layerCollisions().Collides(10, 10));

  Write("scenes/Field.json", R"({
    // roe meet the fisherman's layer only
    "layerMatrix": [{"layer": 10, "meets": [0]}],
    "objects": [{"name": "Roe", "layer": 10}]
  })");
  ASSERT_NE(engine->scenes().LoadScene("Field"), nullptr);
  EXPECT_FALSE(world.layerCollisions().Collides(10, 10));
  EXPECT_TRUE(world.layerCollisions().Collides(10, 0));
  EXPECT_TRUE(world.layerCollisions().Collides(3, 3));

  Write("scenes/Broken.json", R"({"layerMatrix": [{"layer": 10}], "objects": []})");
  EXPECT_EQ(engine->scenes().LoadScene("Broken"), nullptr);
  bool named = false;
  // |= keeps an earlier match while later entries are checked, so the error may stand anywhere in
  // the log.
  for (auto& e : logs->entries) named |= e.message.find("Broken.json: layerMatrix[0]: expected") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
