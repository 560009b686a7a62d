#pragma once
// A sweep file: the parameters a designer varies (each a change to a field of some data
// assets, over a list of values), the runs each variant gets (levels, bots, seeds, minutes)
// and the completion band each bot should land in. The variants are every combination of
// the parameters' values, the first parameter varying slowest.
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools::sweep {

using Json = nlohmann::ordered_json;

enum class Change { Scale, Set };

struct Parameter {
  std::string name;    // how the page names it ("Level 2 plot prices")
  std::string assets;  // asset names, '*' and '?' matching any text ("Level2Land*")
  std::string type;    // the asset type folder, or empty for every type
  std::string field;   // a path into the asset's fields ("currency.count", "capacities[2]")
  Change change = Change::Scale;
  std::vector<Json> values;  // factors for Scale; the field's new value for Set
};

struct Definition {
  std::vector<Parameter> parameters;
  std::string levels = "0-3";  // as --levels takes them
  std::string bots = "lazy,average,optimal";
  int seeds = 20;
  int minutes = 30;
  // Completion band in minutes per bot: a variant meets the targets of a level when every
  // bot's median lies within its band and the optimal bot is ahead of the average one ahead
  // of the lazy one.
  std::map<std::string, std::array<double, 2>> bands{{"optimal", {8, 15}}, {"average", {8, 15}}, {"lazy", {8, 20}}};
};

// One combination of values: `values[i]` belongs to parameter i.
struct Variant {
  std::string id;  // names its folders: "v0", "v1", ...
  std::vector<Json> values;
};

// The sweep file at `path` (JSON; `//` and `/* */` comments allowed), or none with one
// sentence naming the file and the entry at fault.
std::optional<Definition> ReadDefinition(const std::filesystem::path& path, std::string& error);
std::optional<Definition> ParseDefinition(const std::string& text, const std::string& source, std::string& error);

// Every combination of the parameters' values, in order.
std::vector<Variant> Grid(const Definition& definition);

// "plot prices ×0.8, capacity 50": how the page and the summary name a variant.
std::string Label(const Definition& definition, const Variant& variant);

// The definition in a form that changes whenever the runs it asks for would change.
Json Canonical(const Definition& definition);

}  // namespace tools::sweep
