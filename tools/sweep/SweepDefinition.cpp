/*
 * Turns the JSON text of a sweep file into a checked Definition, expands that into variants, and
 * gives the label of a variant and a JSON form of the definition. ReadDefinition loads the file
 * and hands its text to ParseDefinition, which reads the entries through small helpers. A helper
 * that meets a bad entry throws a Fault; ParseDefinition catches it and turns it into the caller's
 * error text. Grid and Label share one rule: the value at index i of a variant belongs to the
 * parameter at index i.
 */
#include "tools/sweep/SweepDefinition.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "engine/io/FileIO.h"
#include "tools/autoplay/bots/BotProfiles.h"

namespace tools::sweep {
namespace {

constexpr size_t kMaxFileBytes = 1024 * 1024;
// Bounds the product of the parameters' value counts, checked while parsing so that no oversized
// grid is built from a file.
constexpr size_t kMaxVariants = 10000;

struct Fault {
  std::string text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw Fault{where + ": " + what}; }

// A missing key gives an empty string unless `required` is set; a key that is present must hold a
// non-empty text either way.
std::string Str(const Json& entry, const char* key, const std::string& where, bool required) {
  if (!entry.contains(key)) {
    if (required) Fail(where, std::string("needs \"") + key + "\"");
    return {};
  }
  const Json& v = entry[key];
  if (!v.is_string() || v.get<std::string>().empty()) Fail(where + "." + key, "expected a text, found " + v.dump());
  return v.get<std::string>();
}

Parameter ReadParameter(const Json& entry, const std::string& where) {
  if (!entry.is_object()) Fail(where, "expected an object, found " + entry.dump());
  static const std::set<std::string> known{"name", "assets", "type", "field", "scale", "set"};
  // Without this check a misspelt optional key would go unnoticed: "typ" would leave type empty,
  // which stands for every type.
  for (const auto& [key, value] : entry.items())
    if (!known.count(key)) Fail(where, "unknown key \"" + key + "\" (known: name, assets, type, field, scale, set)");
  Parameter p;
  p.assets = Str(entry, "assets", where, true);
  p.type = Str(entry, "type", where, false);
  p.field = Str(entry, "field", where, true);
  p.name = entry.contains("name") ? Str(entry, "name", where, false) : p.assets + " " + p.field;
  const bool scale = entry.contains("scale"), set = entry.contains("set");
  if (scale == set) Fail(where, "needs exactly one of \"scale\" (factors) and \"set\" (values)");
  p.change = scale ? Change::Scale : Change::Set;
  const char* key = scale ? "scale" : "set";
  const Json& values = entry[key];
  if (!values.is_array() || values.empty()) Fail(where + "." + key, "expected a list of values, found " + values.dump());
  for (size_t i = 0; i < values.size(); ++i) {
    const Json& v = values[i];
    // Only factors are checked here; a value for "set" is taken as it stands, whatever its JSON
    // type.
    if (scale && (!v.is_number() || v.get<double>() < 0 || !std::isfinite(v.get<double>())))
      Fail(fmt::format("{}.scale[{}]", where, i), "expected a factor of 0 or more, found " + v.dump());
    p.values.push_back(v);
  }
  return p;
}

std::array<double, 2> ReadBand(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() || v[0].get<double>() < 0 ||
      v[0].get<double>() > v[1].get<double>())
    Fail(where, "expected [lowest, highest] minutes, found " + v.dump());
  return {v[0].get<double>(), v[1].get<double>()};
}

// The caller must have checked that the key exists, since indexing a const Json by a missing key
// is undefined. The range is tested on the 64-bit value, before narrowing: 4294967297 cut to an
// int first could pass as 1.
int Whole(const Json& entry, const char* key, int low, int high) {
  const Json& v = entry[key];
  if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high)
    Fail(key, fmt::format("expected a whole number from {} to {}, found {}", low, high, v.dump()));
  return v.get<int>();
}

std::string Shown(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

std::optional<Definition> ParseDefinition(const std::string& text, const std::string& source, std::string& error) {
  // With exceptions off, bad JSON comes back as a discarded value, which the first check below
  // reports like any other fault. The last argument lets the parser skip comments.
  const Json doc = Json::parse(text, nullptr, false, true);
  try {
    if (doc.is_discarded()) Fail("", "not valid JSON");
    if (!doc.is_object()) Fail("", "expected an object with \"parameters\"");
    static const std::set<std::string> known{"parameters", "levels", "bots", "seeds", "minutes", "targets"};
    for (const auto& [key, value] : doc.items())
      if (!known.count(key)) Fail(key, "unknown key (known: parameters, levels, bots, seeds, minutes, targets)");
    Definition d;
    if (!doc.contains("parameters") || !doc["parameters"].is_array() || doc["parameters"].empty())
      Fail("parameters", "expected a list of one or more parameters");
    for (size_t i = 0; i < doc["parameters"].size(); ++i)
      d.parameters.push_back(ReadParameter(doc["parameters"][i], fmt::format("parameters[{}]", i)));
    if (doc.contains("levels")) d.levels = Str(doc, "levels", "levels", true);
    if (doc.contains("bots")) d.bots = Str(doc, "bots", "bots", true);
    if (doc.contains("seeds")) d.seeds = Whole(doc, "seeds", 1, 1000);
    if (doc.contains("minutes")) d.minutes = Whole(doc, "minutes", 1, 600);
    if (doc.contains("targets")) {
      if (!doc["targets"].is_object()) Fail("targets", "expected an object of bands by bot");
      for (const auto& [bot, band] : doc["targets"].items()) {
        if (!IsBotKind(bot)) Fail("targets", "\"" + bot + "\" is not a bot; the bots are lazy, average and optimal");
        // Replaces the band of this bot only; a bot the file doesn't name keeps the default from
        // Definition.
        d.bands[bot] = ReadBand(band, "targets." + bot);
      }
    }
    size_t variants = 1;
    // The product is compared after each factor, so it can't grow far enough to overflow: 100 ×
    // 100 values pass at 10000, and a further parameter with two values fails.
    for (const Parameter& p : d.parameters)
      if ((variants *= p.values.size()) > kMaxVariants)
        Fail("parameters", fmt::format("the grid holds more than {} variants", kMaxVariants));
    return d;
  } catch (const Fault& f) {
    // A fault of the whole document has no place, so its text already starts with ": "; adding
    // another would give "a.json: : not valid JSON".
    error = source + (f.text.rfind(": ", 0) == 0 ? f.text : ": " + f.text);
    return std::nullopt;
  }
}

std::optional<Definition> ReadDefinition(const std::filesystem::path& path, std::string& error) {
  engine::fileio::ReadResult read = engine::fileio::ReadFile(path, kMaxFileBytes, engine::fileio::Links::Follow);
  if (!read.ok()) {
    error = "cannot read the sweep file: " + read.error;
    return std::nullopt;
  }
  return ParseDefinition(read.text, path.string(), error);
}

std::vector<Variant> Grid(const Definition& d) {
  // Starts from one variant without values and extends every variant by each value of the next
  // parameter. Values a, b and then 1, 2, 3 give v0 = (a, 1), v1 = (a, 2), v2 = (a, 3), v3 = (b,
  // 1). The ids are given last, when the order is final.
  std::vector<Variant> grid{Variant{}};
  for (const Parameter& p : d.parameters) {
    std::vector<Variant> next;
    for (const Variant& v : grid)
      for (const Json& value : p.values) {
        Variant w = v;
        w.values.push_back(value);
        next.push_back(std::move(w));
      }
    grid = std::move(next);
  }
  for (size_t i = 0; i < grid.size(); ++i) grid[i].id = "v" + std::to_string(i);
  return grid;
}

std::string Label(const Definition& d, const Variant& v) {
  std::string label;
  for (size_t i = 0; i < d.parameters.size() && i < v.values.size(); ++i) {
    const Parameter& p = d.parameters[i];
    if (!label.empty()) label += ", ";
    label += p.name + (p.change == Change::Scale ? " ×" : " ") + Shown(v.values[i]);
  }
  return label;
}

// Writes the defaults out too, so a file that spells out a default and one that omits it give the
// same JSON. Just one of "scale" and "set" is present per parameter, which is how a reader tells
// them apart.
Json Canonical(const Definition& d) {
  Json parameters = Json::array();
  for (const Parameter& p : d.parameters)
    parameters.push_back({{"name", p.name}, {"assets", p.assets}, {"type", p.type}, {"field", p.field},
                          {p.change == Change::Scale ? "scale" : "set", p.values}});
  Json bands = Json::object();
  for (const auto& [bot, band] : d.bands) bands[bot] = band;
  return {{"parameters", parameters}, {"levels", d.levels}, {"bots", d.bots}, {"seeds", d.seeds},
          {"minutes", d.minutes}, {"targets", bands}};
}

}  // namespace tools::sweep
