/*
 * Locates fields inside JSON asset files by path, checks a sweep's parameters against them, and
 * writes content folders that carry a variant's values. ResolveTargets has to run first: its
 * result runs parallel to the definition's parameters, and ApplyVariant and WriteVariantContent
 * rely on the same index meaning the same parameter in both. It also settles that every field path
 * parses, which ApplyVariant then takes for granted. Changed assets are computed from the source
 * folder and written into the copy, and failures come back as a sentence in `error`.
 */
#include "tools/sweep/ContentOverrides.h"

#include <fmt/format.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/io/FileIO.h"

namespace tools::sweep {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxAssetBytes = 4 * 1024 * 1024;

// One step of a field path: a key, or an index into a list.
struct Step {
  std::string key;
  // Negative marks a key step. Find tells the two kinds apart by this sign alone, so ParsePath
  // must refuse a negative list index.
  long index = -1;
};

// Reads the path from left to right: "capacities[2]" becomes the key "capacities" and then index
// 2. An empty path, an empty key as in "a..b", and brackets without a whole number between them
// give none.
std::optional<std::vector<Step>> ParsePath(const std::string& path) {
  std::vector<Step> steps;
  size_t at = 0;
  while (at < path.size()) {
    if (path[at] == '[') {
      const size_t close = path.find(']', at);
      if (close == std::string::npos || close == at + 1) return std::nullopt;
      long index = 0;
      // from_chars stops at the first character that is not part of the number, so the end must be
      // compared with the bracket to refuse "[2x]". It also accepts a minus sign, hence the test
      // for a negative index.
      auto [end, ec] = std::from_chars(path.data() + at + 1, path.data() + close, index);
      if (ec != std::errc() || end != path.data() + close || index < 0) return std::nullopt;
      steps.push_back({"", index});
      at = close + 1;
      if (at < path.size() && path[at] == '.') ++at;
      continue;
    }
    // npos is the largest size_t, so the minimum is the nearer separator, and it is npos only when
    // neither occurs.
    const size_t end = std::min(path.find('.', at), path.find('[', at));
    const std::string key = path.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (key.empty()) return std::nullopt;
    steps.push_back({key, -1});
    // A dot is stepped over, but a bracket is left in place for the next turn: after the key of
    // "a[2]" `at` is 1, where the index branch takes over.
    at = end == std::string::npos ? path.size() : end + (path[end] == '.' ? 1 : 0);
    if (end != std::string::npos && path[end] == '.' && at == path.size()) return std::nullopt;
  }
  if (steps.empty()) return std::nullopt;
  return steps;
}

// The value at `steps` inside `doc`, or none with what is missing in `error`.
Json* Find(Json& doc, const std::vector<Step>& steps, std::string& error) {
  // The result points into `doc`, so it is valid only while `doc` lives and its containers are not
  // restructured. `walked` collects the path so far for the message: a missing "b" in "a.b" reads:
  // has no field "b" in "a".
  Json* at = &doc;
  std::string walked;
  for (const Step& s : steps) {
    const std::string in = walked.empty() ? "" : " in \"" + walked + "\"";
    if (s.index < 0) {
      // The key must be known to exist before the lookup below, because [] on a non-const Json
      // object inserts a null for a missing key.
      if (!at->is_object() || !at->contains(s.key)) {
        error = "has no field \"" + s.key + "\"" + in;
        return nullptr;
      }
      at = &(*at)[s.key];
      walked += (walked.empty() ? "" : ".") + s.key;
    } else {
      if (!at->is_array() || static_cast<size_t>(s.index) >= at->size()) {
        error = at->is_array() ? fmt::format("has no entry [{}]{} (it holds {})", s.index, in, at->size())
                               : fmt::format("has no list to index with [{}]{}", s.index, in);
        return nullptr;
      }
      at = &(*at)[static_cast<size_t>(s.index)];
      walked += fmt::format("[{}]", s.index);
    }
  }
  return at;
}

bool Scalable(const Json& v) {
  if (v.is_number()) return true;
  // The test for an empty list is needed because all_of is true when there is nothing to check. A
  // list of lists is refused too.
  return v.is_array() && !v.empty() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
}

// An integer field stays an integer: the scaled value is rounded to the nearest.
Json Scaled(const Json& v, double factor) {
  // Each entry is scaled by its own kind, so [3, 1.5] times 0.5 gives [2, 0.75].
  if (v.is_array()) {
    Json out = Json::array();
    for (const Json& e : v) out.push_back(Scaled(e, factor));
    return out;
  }
  const double x = v.get<double>() * factor;
  // llround takes halves away from zero: 5 times 0.5 is 2.5 and becomes 3.
  if (v.is_number_integer()) return static_cast<int64_t>(std::llround(x));
  return x;
}

// The value that replaces a field must read as the field does.
bool SameKind(const Json& field, const Json& value) {
  // An integer field refuses 2.5, while a floating-point field takes 2 as well as 2.5. Signed and
  // unsigned integers have different Json types but count as one kind here, which comparing type()
  // would not allow.
  if (field.is_number_integer()) return value.is_number_integer();
  if (field.is_number()) return value.is_number();
  return field.type() == value.type();
}

std::optional<Json> ReadAsset(const fs::path& file, std::string& error) {
  engine::fileio::ReadResult read = engine::fileio::ReadFile(file, kMaxAssetBytes, engine::fileio::Links::Refuse);
  if (!read.ok()) {
    error = read.error;
    return std::nullopt;
  }
  // The arguments turn exceptions off and allow comments, so bad text yields a discarded value to
  // test for. Comments are dropped in parsing and do not reappear when the document is dumped.
  Json doc = Json::parse(read.text, nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  return doc;
}

std::string AssetName(const fs::path& relative) { return relative.stem().string(); }

}  // namespace

std::optional<std::vector<Target>> ResolveTargets(const Definition& d, const fs::path& content, std::string& error) {
  std::vector<Target> targets;
  const fs::path assets = content / "assets";
  for (size_t i = 0; i < d.parameters.size(); ++i) {
    const Parameter& p = d.parameters[i];
    const std::string where = fmt::format("parameters[{}] \"{}\"", i, p.name);
    const std::optional<std::vector<Step>> steps = ParsePath(p.field);
    if (!steps) {
      error = where + ": \"" + p.field + "\" is not a field path such as \"currency.count\" or \"capacities[2]\"";
      return std::nullopt;
    }
    Target t;
    std::error_code ec;
    // An iteration error ends the loop through `ec` and is reported after it, so a partly read
    // folder is not mistaken for the full list of matches.
    for (fs::recursive_directory_iterator it(assets, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      const fs::path relative = fs::relative(it->path(), content);
      // An asset's type is the name of the folder directly holding it: "assets/currency/coin.json"
      // has type "currency" and, for the pattern, the name "coin".
      const std::string type = relative.parent_path().filename().string();
      if (!p.type.empty() && type != p.type) continue;
      if (fnmatch(p.assets.c_str(), AssetName(relative).c_str(), 0) == 0) t.files.push_back(relative);
    }
    if (ec) {
      error = "cannot read the data assets in " + assets.string() + ": " + ec.message();
      return std::nullopt;
    }
    if (t.files.empty()) {
      error = where + ": \"" + p.assets + "\" names no data asset" + (p.type.empty() ? "" : " of type " + p.type) +
              " in " + assets.string();
      return std::nullopt;
    }
    // Directory iteration has no fixed order; sorting makes the file list, and which fault is
    // reported first, repeatable.
    std::sort(t.files.begin(), t.files.end());
    for (const fs::path& file : t.files) {
      std::optional<Json> doc = ReadAsset(content / file, error);
      if (!doc) return std::nullopt;
      std::string missing;
      const Json* field = Find(*doc, *steps, missing);
      const std::string asset = where + ": the data asset " + AssetName(file) + " (" + file.string() + ")";
      if (!field) {
        error = asset + " " + missing;
        return std::nullopt;
      }
      if (p.change == Change::Scale && !Scalable(*field)) {
        error = asset + ": \"" + p.field + "\" is " + field->dump() + ", not a number or a list of numbers to scale";
        return std::nullopt;
      }
      // The condition on `change` keeps the loop from running for a scaling parameter. Every value
      // to be set is tried against every matched file, so a misfit shows before any variant is
      // written.
      for (size_t v = 0; p.change == Change::Set && v < p.values.size(); ++v)
        if (!SameKind(*field, p.values[v])) {
          error = fmt::format("{}: set[{}] {} cannot replace \"{}\", which is {}", asset, v, p.values[v].dump(), p.field,
                              field->dump());
          return std::nullopt;
        }
    }
    targets.push_back(std::move(t));
  }
  return targets;
}

bool ApplyVariant(const Definition& d, const std::vector<Target>& targets, const Variant& v, const fs::path& relative,
                  Json& document, std::string& error) {
  for (size_t i = 0; i < d.parameters.size(); ++i) {
    // `relative` must be spelled as ResolveTargets stored it, relative to the content folder,
    // since paths are compared as they stand.
    if (std::find(targets[i].files.begin(), targets[i].files.end(), relative) == targets[i].files.end()) continue;
    const Parameter& p = d.parameters[i];
    // Parameters apply in definition order to the same document, so a later one sees what an
    // earlier one wrote: a field set to 10 and then scaled by 1.5 ends at 15. On failure the
    // document may already hold earlier changes.
    Json* field = Find(document, *ParsePath(p.field), error);
    if (!field) return false;
    *field = p.change == Change::Scale ? Scaled(*field, v.values[i].get<double>()) : v.values[i];
  }
  return true;
}

bool WriteVariantContent(const Definition& d, const std::vector<Target>& targets, const Variant& v, const fs::path& content,
                         const fs::path& folder, std::string& error) {
  std::error_code ec;
  // The folder's existence is the whole test; its files are not compared with the variant.
  if (fs::is_directory(folder, ec)) return true;
  // The process id keeps two processes from building in the same place, and staying beside
  // `folder` keeps the final rename within one parent. Anything left under this name is removed
  // first.
  const fs::path building = folder.string() + ".part-" + std::to_string(::getpid());
  fs::remove_all(building, ec);
  fs::create_directories(building.parent_path(), ec);
  fs::copy(content, building, fs::copy_options::recursive, ec);
  if (ec) {
    error = "cannot copy the content folder " + content.string() + " to " + building.string() + ": " + ec.message();
    return false;
  }
  std::vector<fs::path> files;
  for (const Target& t : targets) files.insert(files.end(), t.files.begin(), t.files.end());
  // Two parameters can name the same file. unique drops only neighbouring duplicates, so the sort
  // must come first; ApplyVariant then makes all of that file's changes in one pass.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const fs::path& file : files) {
    std::optional<Json> doc = ReadAsset(content / file, error);
    if (!doc || !ApplyVariant(d, targets, v, file, *doc, error)) return false;
    if (!engine::fileio::WriteTextAtomic(building / file, doc->dump(2) + "\n", &error)) return false;
  }
  fs::rename(building, folder, ec);
  if (ec) {
    // The message is put together before the cleanup, because remove_all overwrites `ec`.
    error = "cannot move " + building.string() + " to " + folder.string() + ": " + ec.message();
    fs::remove_all(building, ec);
    return false;
  }
  return true;
}

std::string ContentDigest(const fs::path& content) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(content, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), content));
  // The hash depends on the order of its input, so the files are sorted to give the same digest
  // whatever order the directory is read in. Names are relative, so moving the folder does not
  // change it.
  std::sort(files.begin(), files.end());
  uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a
  auto mix = [&h](const std::string& bytes) {
    // The bytes are taken as unsigned because a negative char would be sign-extended and alter the
    // upper bits of the hash. The multiplication wraps modulo 2^64, as unsigned arithmetic does.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;  // ends each part, so "ab"+"c" differs from "a"+"bc"
  };
  for (const fs::path& f : files) {
    mix(f.generic_string());
    mix(engine::fileio::ReadText(content / f).value_or(""));
  }
  return fmt::format("{:016x}", h);
}

}  // namespace tools::sweep
