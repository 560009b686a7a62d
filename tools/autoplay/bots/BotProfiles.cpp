#include "tools/autoplay/bots/BotProfiles.h"

#include <nlohmann/json.hpp>

#include <cmath>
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

class Block {
 public:
  Block(const json& parent, const std::string& name) : name_(name) {
    if (!parent.contains(name) || !parent[name].is_object()) throw FieldError(name + ": missing or not an object");
    value_ = &parent[name];
  }
  double Number(const std::string& field, double min, double max) {
    used_.insert(field);
    const json* v = Find(field);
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
    if (!(r.min >= 0 && r.min <= r.max && r.max <= max)) throw FieldError(rule);
    return r;
  }
  // Every field present must have been read: an unknown one is most likely a typo.
  void CheckNoOthers() const {
    for (const auto& [key, unused] : value_->items())
      if (!used_.count(key)) throw FieldError(Path(key) + ": is not a field of this bot");
  }

 private:
  const json* Find(const std::string& field) const {
    if (!value_->contains(field)) throw FieldError(Path(field) + ": missing");
    return &(*value_)[field];
  }
  std::string Path(const std::string& field) const { return name_ + "." + field; }
  static std::string Text(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::string name_;
  const json* value_ = nullptr;
  std::set<std::string> used_;
};

int Permille(double fill) { return static_cast<int>(std::lround(fill * 1000)); }

BotProfiles Parse(const json& root) {
  if (!root.is_object()) throw FieldError("the file must hold one object with a block per bot");
  for (const auto& [key, unused] : root.items())
    if (!IsBotKind(key)) throw FieldError(key + ": is not a bot (lazy, average, optimal)");
  BotProfiles p;
  {
    Block b(root, "optimal");
    p.optimal.sellAtPermille = Permille(b.Number("sellAt", 0.1, 1));
    b.CheckNoOthers();
  }
  {
    Block b(root, "average");
    p.average.sellAtPermille = Permille(b.Number("sellAt", 0.1, 1));
    p.average.hesitateChance = b.Number("hesitateChance", 0, 10);
    p.average.hesitateSeconds = b.Range("hesitateSeconds", 600);
    p.average.wanderChance = b.Number("wanderChance", 0, 10);
    p.average.wanderSeconds = b.Range("wanderSeconds", 600);
    p.average.poorerChoice = b.Number("poorerChoice", 0, 1);
    b.CheckNoOthers();
  }
  {
    Block b(root, "lazy");
    p.lazy.pauseChance = b.Number("pauseChance", 0, 10);
    p.lazy.pauseSeconds = b.Range("pauseSeconds", 600);
    b.CheckNoOthers();
  }
  return p;
}

}  // namespace

bool IsBotKind(const std::string& name) {
  for (const char* kind : kBotKinds)
    if (name == kind) return true;
  return false;
}

std::optional<BotProfiles> LoadBotProfiles(const std::filesystem::path& contentDir, std::string& error) {
  const std::filesystem::path path = contentDir / kBotProfilesFile;
  engine::fileio::ReadResult read = engine::fileio::ReadFile(path, kMaxBytes, engine::fileio::Links::Follow);
  if (!read.ok()) {
    error = read.error;
    return std::nullopt;
  }
  try {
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
