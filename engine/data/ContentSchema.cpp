/*
 * Builds the schemas by running SchemaVisitor over fresh instances of the registered types and
 * over the entry records, then tightening the result by hand where a visit cannot tell the rule.
 * Scene and template schemas share the object definitions, which refer to one another by name;
 * asset schemas start from the visitor's definitions alone. A field added to a type's visit shows
 * up here by itself, but a new rule of the builder has to be written in.
 */
#include "engine/data/ContentSchema.h"

#include <algorithm>
#include <memory>

#include "engine/data/LayerMatrixReader.h"
#include "engine/data/SchemaVisitor.h"
#include "engine/data/TemplateEntries.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

constexpr const char* kDraft = "http://json-schema.org/draft-07/schema#";

Json Definition(const std::string& name) { return Json{{"$ref", "#/definitions/" + name}}; }
Json ListOf(Json items) { return Json{{"type", "array"}, {"items", std::move(items)}}; }

// The prefix keeps a component named "object" or "entry" from replacing the definition of that
// name.
std::string FieldsDefinition(const TypeInfo& type) { return "fields." + type.name; }

std::vector<const TypeInfo*> OfKind(const TypeRegistry& registry, TypeInfo::Kind kind) {
  std::vector<const TypeInfo*> found;
  for (const auto& t : registry.types())
    if (t->kind == kind) found.push_back(t.get());
  // Sorted by name so that the output does not follow the order of registration. The pointers
  // still belong to the registry.
  std::sort(found.begin(), found.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return found;
}

// The names a file may give a type by: its short and its full name.
Json TypeNames(const TypeInfo& type) {
  Json names = Json::array({type.name});
  if (type.fullName != type.name) names.push_back(type.fullName);
  return names;
}

// A component entry: its type, whether it is enabled, and the fields of that type.
Json ComponentEntrySchema(const std::vector<const TypeInfo*>& components) {
  ComponentEntry entry;
  Json schema = SchemaVisitor::FieldsOf(entry);
  schema["required"] = Json::array({"type"});
  schema["properties"]["fields"] = {{"type", "object"}};
  Json allNames = Json::array();
  Json byType = Json::array();
  // Each type adds one if/then pair: when "type" is one of its names, "fields" must match its
  // definition. All pairs sit in one allOf, where a pair for another type simply passes.
  for (const TypeInfo* type : components) {
    const Json names = TypeNames(*type);
    for (const Json& n : names) allNames.push_back(n);
    byType.push_back({{"if", {{"type", "object"}, {"properties", {{"type", {{"enum", names}}}}}}},
                      {"then", {{"type", "object"}, {"properties", {{"fields", Definition(FieldsDefinition(*type))}}}}}});
  }
  schema["properties"]["type"] = {{"description", "a registered component type, by its short or full name"},
                                  {"enum", std::move(allNames)}};
  schema["allOf"] = std::move(byType);
  return schema;
}

// The objects of scene and template files: a plain entry with components and children, or
// an entry that places a template ("instance") with overrides of its fields.
void AddObjectDefinitions(Json& defs, const TypeRegistry& registry) {
  const std::vector<const TypeInfo*> components = OfKind(registry, TypeInfo::Kind::Component);
  for (const TypeInfo* type : components) {
    // The instance is made only to be visited, then dropped. makeComponent is called untested, so
    // a Component type has to provide it.
    std::unique_ptr<Component> instance = type->makeComponent();
    defs[FieldsDefinition(*type)] = SchemaVisitor::FieldsOf(*instance);
  }
  defs["component"] = ComponentEntrySchema(components);

  // The entries' own rules, which the builder checks beyond the kinds of their fields: a
  // layer from 0 to 31, and a rotation of 3 Euler angles or a quaternion's 4 numbers.
  const Json layer = {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}};
  // Bounds only the count, so 3 or 4 elements pass and 2 or 5 fail; the rest of the visitor's rule
  // stays.
  auto rotation = [](Json& entry) {
    entry["properties"]["rotation"]["minItems"] = 3;
    entry["properties"]["rotation"]["maxItems"] = 4;
  };
  ObjectEntry plain;
  Json object = SchemaVisitor::FieldsOf(plain);
  object["properties"]["layer"] = layer;
  rotation(object);
  object["properties"]["components"] = ListOf(Definition("component"));
  // Referring by name closes the loop from entry to object to children, so one definition covers
  // any depth.
  object["properties"]["children"] = ListOf(Definition("entry"));
  defs["object"] = std::move(object);

  InstanceEntry placed;
  Json instance = SchemaVisitor::FieldsOf(placed);
  rotation(instance);
  instance["required"] = Json::array({"instance"});
  instance["properties"]["instance"]["description"] = "the name of the template placed here";
  // In "Lid/Probe.count" the pattern takes "Lid/" as the path, "Probe" as the component and
  // "count" as the field. The component may hold dots, since the field starts after the last one,
  // but ".count" fails because a component needs a character other than a dot.
  instance["properties"]["overrides"] = {
      {"description", "\"path/Component.field\" (or \"Component.field\" on the root) to the field's new value"},
      {"type", "object"},
      {"propertyNames", {{"pattern", "^(.+/)?[^/]*[^/.][^/]*\\.[^/.]+$"}}}};
  defs["instance"] = std::move(instance);

  // The key "instance" alone picks the branch, so an entry is judged against one form, not both.
  defs["entry"] = {{"if", {{"type", "object"}, {"required", Json::array({"instance"})}}},
                   {"then", Definition("instance")},
                   {"else", Definition("object")}};
}

Json Document(const std::string& title, Json definitions) {
  return Json{{"$schema", kDraft}, {"title", title}, {"definitions", std::move(definitions)}};
}

SchemaFile SceneSchema(const TypeRegistry& registry) {
  Json defs = SchemaVisitor::Definitions();
  AddObjectDefinitions(defs, registry);
  const Json layer = {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}};
  Json schema = Document("A scene file (scenes/<name>.json)", std::move(defs));
  schema["type"] = "object";
  // Neither key is required, so {} passes, while a misspelt "object" is refused by
  // additionalProperties.
  schema["properties"] = {
      {"objects", ListOf(Definition("entry"))},
      {LayerMatrixReader::kKey,
       ListOf({{"type", "object"},
               {"required", Json::array({"layer", "meets"})},
               {"properties", {{"layer", layer}, {"meets", ListOf(layer)}}},
               {"additionalProperties", false}})}};
  schema["additionalProperties"] = false;
  return {"scene.schema.json", {"scenes/*.json"}, std::move(schema)};
}

SchemaFile TemplateSchema(const TypeRegistry& registry) {
  Json defs = SchemaVisitor::Definitions();
  AddObjectDefinitions(defs, registry);
  Json schema = Document("An object template (templates/<name>.json)", std::move(defs));
  // Whoever places the template names and places its root.
  Json placedByInstance = Json::array();
  for (const char* key : {"name", "position", "rotation"}) placedByInstance.push_back({{"type", "object"}, {"required", Json::array({key})}});
  // The ban holds for the root only: "position" fails there but passes on a child, which is
  // checked against "entry" alone.
  schema["allOf"] = Json::array({Definition("entry"), Json{{"not", {{"anyOf", std::move(placedByInstance)}}}}});
  return {"template.schema.json", {"templates/*.json"}, std::move(schema)};
}

SchemaFile AssetSchema(const TypeInfo& type) {
  std::shared_ptr<DataAsset> instance = type.makeAsset();
  Json schema = Document("A " + type.name + " data asset (assets/" + type.name + "/<name>.json)",
                         SchemaVisitor::Definitions());
  Json fields = SchemaVisitor::FieldsOf(*instance);
  // An asset file is the record itself, without a wrapper, so its field rules go to the top level
  // beside "definitions".
  for (auto& [key, value] : fields.items()) schema[key] = value;
  return {"assets/" + type.name + ".schema.json", {"assets/" + type.name + "/*.json"}, std::move(schema)};
}

}  // namespace

std::vector<SchemaFile> ContentSchemas(const TypeRegistry& registry) {
  std::vector<SchemaFile> files;
  files.push_back(SceneSchema(registry));
  files.push_back(TemplateSchema(registry));
  // Asset types without makeAsset have no instance to visit and get no schema.
  for (const TypeInfo* type : OfKind(registry, TypeInfo::Kind::Asset))
    if (type->makeAsset) files.push_back(AssetSchema(*type));
  return files;
}

Json SchemaCatalog(const std::vector<SchemaFile>& files) {
  Json list = Json::array();
  for (const SchemaFile& f : files) list.push_back({{"fileMatch", f.fileMatch}, {"url", f.path}});
  return Json{{"schemas", std::move(list)}};
}

}  // namespace engine
