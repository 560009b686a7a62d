/*
 * Loads the bots' settings from a size-limited JSON file and describes the same format as a
 * schema. One table, kBotFields, drives both: Parse walks its rows to check and store values, and
 * BotProfilesSchema walks them to write the rules out. Parsing stops at the first fault by
 * throwing, and LoadBotProfiles turns that into an error text and an empty result, so no
 * half-filled profile gets out.
 */
#include "tools/autoplay/bots/BotProfiles.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/io/FileIO.h"

namespace tools {
namespace {

using nlohmann::json;

constexpr size_t kMaxBytes = 64 * 1024;

// Raised with the dotted path of the field at fault.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One bot's object within the parsed file. It notes each field asked for, so that CheckNoOthers
// can find the rest. It points into the parent document, which must outlive it.
class Block {
 public:
  Block(const json& parent, const std::string& name) : name_(name) {
    if (!parent.contains(name) || !parent[name].is_object()) throw FieldError(name + ": missing or not an object");
    value_ = &parent[name];
  }
  double Number(const std::string& field, double min, double max) {
    used_.insert(field);
    const json* v = Find(field);
    // NaN compares false with both bounds, so the range tests alone would let it through; isfinite
    // refuses it.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max)
      throw FieldError(Path(field) + ": must be a number from " + Text(min) + " to " + Text(max));
    return v->get<double>();
  }
  SecondsRange Range(const std::string& field, double max) {
    used_.insert(field);
    const json* v = Find(field);
    const std::string rule = Path(field) + ": must be two numbers of seconds from 0 to " + Text(max) +
                             ", the first not above the second";
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) throw FieldError(rule);
    SecondsRange r{(*v)[0].get<double>(), (*v)[1].get<double>()};
    // Stated as what must hold and then negated, so a NaN fails too. Equal ends are allowed: [2,
    // 2] is a fixed length.
    if (!(r.min >= 0 && r.min <= r.max && r.max <= max)) throw FieldError(rule);
    return r;
  }
  const std::string& name() const { return name_; }
  // Every field present must have been read: an unknown one is most likely a typo.
  void CheckNoOthers() const {
    for (const auto& [key, unused] : value_->items())
      if (!used_.count(key)) throw FieldError(Path(key) + ": is not a field of this bot");
  }

 private:
  const json* Find(const std::string& field) const {
    // Must come before the lookup: operator[] on a const json object requires the key to exist.
    if (!value_->contains(field)) throw FieldError(Path(field) + ": missing");
    return &(*value_)[field];
  }
  std::string Path(const std::string& field) const { return name_ + "." + field; }
  static std::string Text(double v) {
    // to_string writes six decimals: 0.1 becomes "0.100000" and is cut to "0.1". For 600 the cut
    // stops at the point, which keeps the number's own zeros, and the point then goes as well.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::string name_;
  const json* value_ = nullptr;
  std::set<std::string> used_;
};

// Rounds rather than truncates, so 0.8756 gives 876, and a product that lands just under a whole
// number is not lowered by one.
int Permille(double fill) { return static_cast<int>(std::lround(fill * 1000)); }

// Every field of the file, in the order they are checked: a number within [min, max], or
// (with `range`) two numbers of seconds from 0 to max, the first not above the second. The
// same table gives the file's schema.
struct BotField {
  const char* bot;
  const char* field;
  double min, max;
  // A row sets one of these two and leaves the other null; a non-null range decides how the field
  // is read.
  void (*number)(BotProfiles&, double);
  void (*range)(BotProfiles&, SecondsRange);
};

// Keep the rows of one bot together: Parse starts a new Block whenever the name changes, and a bot
// split in two would have its later fields refused as unknown.
constexpr BotField kBotFields[] = {
    {"optimal", "sellAt", 0.1, 1, [](BotProfiles& p, double v) { p.optimal.sellAtPermille = Permille(v); }, nullptr},
    {"average", "sellAt", 0.1, 1, [](BotProfiles& p, double v) { p.average.sellAtPermille = Permille(v); }, nullptr},
    {"average", "hesitateChance", 0, 10, [](BotProfiles& p, double v) { p.average.hesitateChance = v; }, nullptr},
    {"average", "hesitateSeconds", 0, 600, nullptr, [](BotProfiles& p, SecondsRange r) { p.average.hesitateSeconds = r; }},
    {"average", "wanderChance", 0, 10, [](BotProfiles& p, double v) { p.average.wanderChance = v; }, nullptr},
    {"average", "wanderSeconds", 0, 600, nullptr, [](BotProfiles& p, SecondsRange r) { p.average.wanderSeconds = r; }},
    {"average", "poorerChoice", 0, 1, [](BotProfiles& p, double v) { p.average.poorerChoice = v; }, nullptr},
    {"lazy", "pauseChance", 0, 10, [](BotProfiles& p, double v) { p.lazy.pauseChance = v; }, nullptr},
    {"lazy", "pauseSeconds", 0, 600, nullptr, [](BotProfiles& p, SecondsRange r) { p.lazy.pauseSeconds = r; }},
};

BotProfiles Parse(const json& root) {
  if (!root.is_object()) throw FieldError("the file must hold one object with a block per bot");
  // Only refuses extra names; a bot that is absent is caught when its Block is made below.
  for (const auto& [key, unused] : root.items())
    if (!IsBotKind(key)) throw FieldError(key + ": is not a bot (lazy, average, optimal)");
  BotProfiles p;
  std::optional<Block> block;
  for (const BotField& f : kBotFields) {
    // The first row of the next bot closes the block before it, as its fields have all been read
    // by then.
    if (!block || block->name() != f.bot) {
      if (block) block->CheckNoOthers();
      block.emplace(root, f.bot);
    }
    if (f.range)
      f.range(p, block->Range(f.field, f.max));
    else
      f.number(p, block->Number(f.field, f.min, f.max));
  }
  // The last bot has no following row to trigger its check.
  block->CheckNoOthers();
  return p;
}

}  // namespace

bool IsBotKind(const std::string& name) {
  for (const char* kind : kBotKinds)
    if (name == kind) return true;
  return false;
}

engine::Json BotProfilesSchema() {
  engine::Json bots = engine::Json::object();
  for (const BotField& f : kBotFields) {
    engine::Json& bot = bots[f.bot];
    // The lookup above creates a null entry on a bot's first row; later rows find the object and
    // add to it.
    if (bot.is_null()) bot = {{"type", "object"}, {"properties", engine::Json::object()}, {"required", engine::Json::array()},
                              {"additionalProperties", false}};
    // For a range these limits apply to each of the two numbers. That the first may not exceed the
    // second is checked by Block::Range alone.
    engine::Json number = {{"type", "number"}, {"minimum", f.min}, {"maximum", f.max}};
    bot["properties"][f.field] =
        f.range ? engine::Json{{"description", "seconds: the shortest, then the longest"},
                               {"type", "array"}, {"items", number}, {"minItems", 2}, {"maxItems", 2}}
                : number;
    bot["required"].push_back(f.field);
  }
  // Collected before bots is moved into the result. Every bot and every field is required, as in
  // Parse, which has no optional ones.
  engine::Json required = engine::Json::array();
  for (const auto& [kind, unused] : bots.items()) required.push_back(kind);
  return {{"$schema", "http://json-schema.org/draft-07/schema#"},
          {"title", "The balance report's bots (bots.json)"},
          {"type", "object"},
          {"properties", std::move(bots)},
          {"required", std::move(required)},
          {"additionalProperties", false}};
}

// Writes to error only when it returns none.
std::optional<BotProfiles> LoadBotProfiles(const std::filesystem::path& contentDir, std::string& error) {
  const std::filesystem::path path = contentDir / kBotProfilesFile;
  engine::fileio::ReadResult read = engine::fileio::ReadFile(path, kMaxBytes, engine::fileio::Links::Follow);
  if (!read.ok()) {
    error = read.error;
    return std::nullopt;
  }
  try {
    // The true makes a syntax error throw, which the handlers below rely on. Comments in the file
    // are skipped.
    return Parse(json::parse(read.text, nullptr, true, /*ignore_comments=*/true));
  } catch (const FieldError& e) {
    error = path.string() + ": " + e.what();
  } catch (const json::exception& e) {
    // A syntax error, and also a number too large for a double (out_of_range).
    error = path.string() + ": not valid JSON (" + e.what() + ")";
  }
  return std::nullopt;
}

}  // namespace tools
