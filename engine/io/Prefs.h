#pragma once
// The preferences store: key to integer, persisted as "prefs.json" in the data directory.
// Every change is written through at once (crash-safe), or, once DeferWrites is called (the
// engine does), at the next Flush: the engine's frame ends with one, so the changes of a
// frame (a start sets several keys) cost one crash-safe write instead of one each. Each
// write is one save with whatever the commit route adds to it (see CommitThrough). A store
// that is too large or
// malformed is moved aside as "prefs.json.corrupt-<time>" with a warning; a key that is not
// an integer falls back to its default with a warning while the others are kept. A link in
// the store's place is ignored and replaced by a regular file on the next change.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

class SaveStatus;
class SaveTransaction;

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";
  Prefs() = default;  // in memory only
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  // Says what went wrong with the store, in a sentence (the engine passes it to its log).
  using Warning = std::function<void(const std::string&)>;
  // `saves` (optional) records whether each write succeeded.
  Prefs(std::filesystem::path file, Warning warn, SaveStatus* saves = nullptr);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Commits a save that holds the store's new text. The game routes the store's writes
  // through one that adds its changed saved assets to the same save, so a preference that
  // records progress (the level reached, a plot's level) never lands on disk apart from the
  // balances it goes with. Returns true when every file was written.
  using Commit = std::function<bool(SaveTransaction& save, std::string* error)>;
  // An empty route restores the plain commit of the store alone.
  void CommitThrough(Commit commit) { commit_ = std::move(commit); }

  // Changes wait for Flush from now on.
  void DeferWrites() { deferred_ = true; }
  // Writes the store if a change waits.
  void Flush();
  ~Prefs() { Flush(); }

 private:
  void Load();
  void Warn(const std::string& message) const;
  void Save();
  void Write();
  void KeepAside(const std::string& why);
  std::filesystem::path file_;
  bool keepOff_ = false;  // an unreadable store could not be moved aside: never saved over
  Warning warn_;
  SaveStatus* saves_ = nullptr;
  Commit commit_;
  std::map<std::string, int> values_;
  bool deferred_ = false;
  bool dirty_ = false;  // a deferred change is not written yet
};

}  // namespace engine
