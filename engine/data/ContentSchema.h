#pragma once
// JSON Schema (draft-07) for every kind of content file, made from what the loader reads:
// the fields every registered component and data asset visits, and the records of the
// object, instance and component entries of scene and template files. An editor pointed at
// these files checks a level as it is typed; CI checks data/ against them.
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class TypeRegistry;

struct SchemaFile {
  std::string path;                    // relative to the output folder ("scene.schema.json")
  std::vector<std::string> fileMatch;  // the content files it describes ("scenes/*.json")
  Json schema;
};

// Every schema: scenes, templates, and one per data asset type. Each file stands alone (it
// carries the definitions it uses), so it can be handed to an editor by itself.
std::vector<SchemaFile> ContentSchemas(const TypeRegistry& registry);

// Which content files each schema describes: {"schemas": [{"fileMatch": [...], "url": ...}]}.
Json SchemaCatalog(const std::vector<SchemaFile>& files);

}  // namespace engine
