// The schema of serialized fields, as the content reader sees them: each field's kind, an
// empty list described by its element, records closed to other keys, enumerations by name
// or number, and every field the reader accepts listed, no more.
#include <gtest/gtest.h>

#include "engine/data/JsonReader.h"
#include "engine/data/SchemaVisitor.h"

namespace {
enum class Tint { Red = 0, Green = 3 };
}  // namespace

template <>
struct engine::EnumNames<Tint> {
  static constexpr EnumName kNames[] = {{"Red", 0}, {"Green", 3}};
};

namespace {

using engine::Json;

struct Leaf {
  int32_t count = 0;
  Tint tint = Tint::Red;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("count", count);
    v.Field("tint", tint);
  }
};

struct Sample {
  float speed = 1;
  std::string label;
  engine::Vec3 offset{};
  std::vector<Leaf> leaves;  // empty: the schema still shows its element
  Leaf single;
  std::vector<std::vector<float>> grid;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("leaves", leaves);
    v.Field("single", single);
    v.Field("grid", grid);
  }
};

TEST(SchemaVisitor, DescribesEveryFieldAsTheReaderReadsIt) {
  Sample sample;
  const Json schema = engine::SchemaVisitor::FieldsOf(sample);
  EXPECT_EQ(schema["additionalProperties"], false);
  const Json& p = schema["properties"];
  std::vector<std::string> keys;
  for (const auto& [key, unused] : p.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"speed", "label", "offset", "leaves", "single", "grid"}));
  EXPECT_EQ(p["speed"]["type"], "number");
  EXPECT_EQ(p["label"]["type"], "string");
  EXPECT_EQ(p["offset"]["$ref"], "#/definitions/vec3");
  EXPECT_EQ(p["grid"]["items"]["items"]["type"], "number");
  const Json& leaf = p["leaves"]["items"];
  EXPECT_EQ(leaf["additionalProperties"], false);
  EXPECT_EQ(leaf["properties"]["count"]["$ref"], "#/definitions/int32");
  EXPECT_EQ(leaf, p["single"]);
  const Json& tint = leaf["properties"]["tint"]["anyOf"];
  EXPECT_EQ(tint[0]["enum"], Json::array({"Red", "Green"}));
  EXPECT_EQ(tint[1]["$ref"], "#/definitions/int32") << "numbers stay valid";
  for (const char* definition : {"vec3", "int32", "reference", "listeners"})
    EXPECT_TRUE(engine::SchemaVisitor::Definitions().contains(definition)) << definition;
}

// A name the schema offers is one the reader takes, and gives the number it stands for.
TEST(SchemaVisitor, TheNamesItOffersAreReadAsTheirValues) {
  Leaf leaf;
  const Json schema = engine::SchemaVisitor::FieldsOf(leaf);
  for (const Json& name : schema["properties"]["tint"]["anyOf"][0]["enum"]) {
    const Json doc = {{"tint", name}};
    engine::JsonReader reader(doc, {});
    ASSERT_TRUE(reader.ReadFields(leaf)) << reader.error();
    EXPECT_EQ(leaf.tint, name == "Green" ? Tint::Green : Tint::Red);
  }
}

}  // namespace
