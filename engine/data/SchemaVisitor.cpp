/*
 * Builds a JSON Schema from field visits by keeping a stack of the records and lists still open.
 * Each field call makes a small schema and hands it to Put, which files it in the innermost open
 * container, or in the result once the stack is empty. Begin calls push a container and End calls
 * pop it and pass it to Put in turn, so the two must pair up. Shared shapes are written as "$ref"
 * links into Definitions.
 */
#include "engine/data/SchemaVisitor.h"

#include <cstdint>
#include <limits>

namespace engine {
namespace {

// The link resolves from the document root, so the object from Definitions must sit there under
// "definitions".
Json Definition(const char* name) { return Json{{"$ref", std::string("#/definitions/") + name}}; }

// Equal bounds fix the length: with n = 3, [0,90,0] passes and [0,90] does not.
Json NumberList(size_t n, const char* what) {
  return Json{{"type", "array"},
              {"items", {{"type", what}}},
              {"minItems", n},
              {"maxItems", n}};
}

}  // namespace

Json SchemaVisitor::Definitions() {
  Json defs = Json::object();
  defs["int32"] = {{"type", "integer"},
                   {"minimum", std::numeric_limits<int32_t>::min()},
                   {"maximum", std::numeric_limits<int32_t>::max()}};
  defs["vec2"] = NumberList(2, "number");
  defs["vec3"] = NumberList(3, "number");
  defs["vec4"] = NumberList(4, "number");
  // Built by hand so that its elements carry the int32 range, which a plain "integer" would lose.
  defs["vec2i"] = Json{{"type", "array"}, {"items", Definition("int32")}, {"minItems", 2}, {"maxItems", 2}};
  // The forms a reference may take; exactly one of the first four keys names its target.
  Json name = {{"type", "string"}};
  Json kinds = Json::array();
  for (const char* key : {"asset", "template", "object", "id"}) {
    Json form = {{"type", "object"},
                 {"required", Json::array({key})},
                 {"properties", {{key, name}, {"component", name}, {"scene", name}}},
                 {"additionalProperties", false}};
    // Each form requires its own key and is closed to the other three, so an entry with both
    // "asset" and "id" matches none.
    kinds.push_back(std::move(form));
  }
  defs["reference"] = {{"description", "{\"asset\": name}, {\"template\": name}, {\"object\": path}, {\"id\": id}, or null"},
                       {"oneOf", Json::array({Json{{"type", "null"}}, Json{{"oneOf", kinds}}})}};
  defs["listeners"] = {{"type", "array"},
                       {"items",
                        {{"type", "object"},
                         {"required", Json::array({"target", "operation"})},
                         {"properties",
                          {{"target", Definition("reference")},
                           {"operation", name},
                           {"argument", Json{{"description", "a constant passed instead of the event's argument"}}}}},
                         {"additionalProperties", false}}}};
  return defs;
}

// In a list the name is ignored; in a record, a schema without a name is dropped.
void SchemaVisitor::Put(const char* name, Json schema) {
  if (open_.empty()) {
    result_ = std::move(schema);
    return;
  }
  Open& top = open_.back();
  if (top.array)
    top.schema["items"] = std::move(schema);  // every element reads the same way
  else if (name)
    top.schema["properties"][name] = std::move(schema);
}

void SchemaVisitor::Value(const char* name, int32_t&) { Put(name, Definition("int32")); }
void SchemaVisitor::Value(const char* name, float&) { Put(name, Json{{"type", "number"}}); }
void SchemaVisitor::Value(const char* name, bool&) { Put(name, Json{{"type", "boolean"}}); }
void SchemaVisitor::Value(const char* name, std::string&) { Put(name, Json{{"type", "string"}}); }
void SchemaVisitor::Value(const char* name, Vec2&) { Put(name, Definition("vec2")); }
void SchemaVisitor::Value(const char* name, Vec2i&) { Put(name, Definition("vec2i")); }
void SchemaVisitor::Value(const char* name, Vec3&) { Put(name, Definition("vec3")); }
void SchemaVisitor::Value(const char* name, Quat&) { Put(name, Definition("vec4")); }
void SchemaVisitor::Value(const char* name, Rgba&) { Put(name, Definition("vec4")); }

void SchemaVisitor::Enumeration(const char* name, int32_t&, std::span<const EnumName> names, bool flags) {
  Json spelled = Json::array();
  std::string listed;
  for (const EnumName& n : names) {
    spelled.push_back(n.name);
    listed += (listed.empty() ? "" : ", ") + std::string(n.name) + " = " + std::to_string(n.value);
  }
  // A value may be spelled by name or given as a number; flags also take a list of names.
  Json ways = Json::array({Json{{"enum", spelled}}, Definition("int32")});
  if (flags) ways.push_back(Json{{"type", "array"}, {"items", {{"enum", spelled}}}});
  Put(name, Json{{"description", (flags ? "flags: " : "") + listed}, {"anyOf", std::move(ways)}});
}

bool SchemaVisitor::BeginRecord(const char* name) {
  // A record holding a list of itself uses two levels per round, so six records and six lists fill
  // the twelve, and the next record becomes a plain object. Nothing is pushed on false, so an
  // EndRecord then would close the parent.
  if (open_.size() >= kMaxDepth) {
    Put(name, Json{{"type", "object"}});
    return false;
  }
  // The name is kept as a pointer, so its text must live until the matching EndRecord.
  open_.push_back({name, Json{{"type", "object"}, {"properties", Json::object()}, {"additionalProperties", false}}, false});
  return true;
}

void SchemaVisitor::EndRecord() {
  // Popped before Put, which would otherwise file the schema inside itself.
  Open done = std::move(open_.back());
  open_.pop_back();
  Put(done.name, std::move(done.schema));
}

bool SchemaVisitor::BeginArray(const char* name, size_t& count) {
  if (open_.size() >= kMaxDepth) {
    Put(name, Json{{"type", "array"}});
    return false;
  }
  count = 1;
  open_.push_back({name, Json{{"type", "array"}}, true});
  return true;
}

// Put alone looks at the array flag, so closing is the same for both.
void SchemaVisitor::EndArray() { EndRecord(); }

// The type name goes into the description alone; the schema does not check what the reference
// names.
void SchemaVisitor::Reference(const char* name, Object*&, std::string_view typeName) {
  // A keyword beside "$ref" is ignored by draft-07 readers, so the note wraps it.
  Put(name, Json{{"description", "a reference to a " + std::string(typeName)}, {"allOf", Json::array({Definition("reference")})}});
}

void SchemaVisitor::Event(const char* name, WiredEventSlot&) { Put(name, Definition("listeners")); }

}  // namespace engine
