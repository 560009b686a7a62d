#pragma once
// Loads the listed saved data assets from their files when created, and saves them all
// whenever the app is paused or resumed (and so on every orderly exit, which pauses first).
// During play it also saves what changed, so that a crash or a kill loses little: soon after
// the gold balance changes (a purchase or a sale) and every 30 s of game time, at most once
// a second (AutosaveSchedule). One asset's failure is logged and does not stop the others.
// Every write of the preferences store carries the changed assets in the same save, so the
// level number and a plot's level never reach the disk apart from the balances behind them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/io/SaveTransaction.h"
#include "game/persistence/AutosaveSchedule.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

namespace QuendoLibrary {

class ScriptableObjectJSONSerializer : public engine::Component {
  RR_TYPE(ScriptableObjectJSONSerializer, "QuendoLibrary")

 public:
  std::vector<engine::Ref<JSONSerializableScriptableObject>> datas;

  void VisitFields(engine::FieldVisitor& v) override { v.Field("datas", datas); }

  void Save();
  void Load();
  // Writes the assets whose saved form differs from what was last written; true when any
  // file was written.
  bool SaveChanged();

  void OnCreated() override;
  void OnDestroyed() override;
  void OnAppPaused(bool /*paused or resumed: both save*/) override { Save(); }
  void OnFrame() override;

 private:
  // Runs `step` on every entry, first to last, reporting empty entries.
  template <class Step>
  void ForEachData(const char* pass, Step step);
  // Keeps `text` as what entry `index` last wrote, with the fingerprint of the state it came from.
  void RememberWritten(size_t index, std::string text, const std::string& fingerprint);
  void RememberWritten(size_t index, JSONSerializableScriptableObject& data);
  // An asset whose saved form changed, added to a save that is not committed yet.
  struct Pending {
    size_t index;
    std::string text, fingerprint;
  };
  // Adds every asset whose saved form differs from what was last written to `save`.
  std::vector<Pending> AddChanged(engine::SaveTransaction& save);
  void RememberWritten(std::vector<Pending>& pending);
  // The preferences store's commit route: its save with the changed assets in it.
  bool CommitWithPreferences(engine::SaveTransaction& save, std::string* error);
  void LogSaved();
  // Commits a save, logging a failure; true when every file was written.
  bool Commit(engine::SaveTransaction& save);
  // True when the data directory holds none of the listed assets' files: a new game.
  bool NoSavedFile();
  // The gold balance of the first listed currency asset, the sign of a purchase or a sale.
  long long GoldBalance();

  AutosaveSchedule schedule_;
  // Per entry of datas: the text last loaded or saved, and the fingerprint of the state it
  // was made from. While an asset's fingerprint stays the same its text would too, so it is
  // not made again to compare.
  struct Written {
    std::string text, fingerprint;
  };
  std::vector<Written> written_;
  std::string fingerprint_;  // scratch, reused
  long long gold_ = 0;
  bool goldSeen_ = false;
};

}  // namespace QuendoLibrary
