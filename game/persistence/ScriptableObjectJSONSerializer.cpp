#include "game/persistence/ScriptableObjectJSONSerializer.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveTransaction.h"
#include "engine/data/FieldFingerprint.h"
#include "engine/data/JsonSerializer.h"
#include "game/currency/CurrencyData.h"

namespace QuendoLibrary {

template <class Step>
void ScriptableObjectJSONSerializer::ForEachData(const char* pass, Step step) {
  for (size_t i = 0; i < datas.size(); ++i) {
    if (JSONSerializableScriptableObject* data = datas[i].Get()) {
      // The index counts empty entries too, so it also fits `written_`.
      step(*data, i);
    } else {
      engine().log().Error(std::string(pass) + ": entry " + std::to_string(i) + " of datas is empty; it is skipped.",
                           this);
    }
  }
}

void ScriptableObjectJSONSerializer::RememberWritten(size_t index, std::string text, const std::string& fingerprint) {
  if (written_.size() < datas.size()) written_.resize(datas.size());
  written_[index] = {std::move(text), fingerprint};
}

void ScriptableObjectJSONSerializer::RememberWritten(size_t index, JSONSerializableScriptableObject& data) {
  engine::FieldFingerprint::Take(data, fingerprint_);
  RememberWritten(index, engine::JsonSerializer::ToJson(data), fingerprint_);
}

bool ScriptableObjectJSONSerializer::Commit(engine::SaveTransaction& save) {
  std::string error;
  if (save.Commit(&error)) return true;
  engine().log().Warning("Progress could not be saved: " + error, this);
  return false;
}

void ScriptableObjectJSONSerializer::Save() {
  // Every asset in one save, so that a kill never leaves files from two saves.
  engine::SaveTransaction save(engine().dataDirectory(), &engine().saves());
  std::vector<size_t> added;
  ForEachData("Saving data assets", [&](JSONSerializableScriptableObject& d, size_t i) {
    if (d.AddToSave(save)) added.push_back(i);
  });
  if (!added.empty() && Commit(save))
    for (size_t i : added) RememberWritten(i, *datas[i].Get());
  schedule_.Saved(engine().time().time(), engine().time().unscaledTime());
}

void ScriptableObjectJSONSerializer::Load() {
  // A data directory with none of the saved files is a new game: one line says so, instead
  // of a not-found warning for every asset. A missing file beside others is still warned
  // about, since progress may be gone.
  const bool newGame = NoSavedFile();
  if (newGame) {
    engine().log().Info("A new game: no saved progress in \"" +
                        (engine().dataDirectory() / JSONSerializableScriptableObject::DataDirectoryName()).string() +
                        "\" yet, so every asset starts from its authored values.");
  }
  ForEachData("Loading data assets", [this, newGame](JSONSerializableScriptableObject& d, size_t i) {
    d.SetNewGame(newGame);
    d.LoadOverwrite();
    d.SetNewGame(false);
    // What is in memory now is what the file holds (or the authored values, with no file yet:
    // those are written at the first save that finds a change, or at the first pause).
    RememberWritten(i, d);
  });
  schedule_.Reset(engine().time().time(), engine().time().unscaledTime());
  gold_ = GoldBalance();
  goldSeen_ = true;
}

bool ScriptableObjectJSONSerializer::NoSavedFile() {
  if (engine().dataDirectory().empty()) return false;
  for (auto& ref : datas) {
    JSONSerializableScriptableObject* d = ref.Get();
    if (!d) continue;
    const std::filesystem::path path = d->SavePath();
    std::error_code ec;
    if (path.empty() || std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found)
      return false;
  }
  return true;
}

std::vector<ScriptableObjectJSONSerializer::Pending> ScriptableObjectJSONSerializer::AddChanged(
    engine::SaveTransaction& save) {
  if (written_.size() < datas.size()) written_.resize(datas.size());
  std::vector<Pending> pending;
  for (size_t i = 0; i < datas.size(); ++i) {
    JSONSerializableScriptableObject* d = datas[i].Get();
    if (!d) continue;  // reported by the load pass
    engine::FieldFingerprint::Take(*d, fingerprint_);
    // An empty fingerprint was never taken: an entry added since the load has no text yet.
    Written& last = written_[i];
    if (!last.fingerprint.empty() && fingerprint_ == last.fingerprint) continue;
    std::string text = engine::JsonSerializer::ToJson(*d);
    if (text == last.text) {
      last.fingerprint = fingerprint_;  // another state with the same text
      continue;
    }
    if (!d->AddToSave(save)) continue;
    pending.push_back({i, std::move(text), fingerprint_});
  }
  return pending;
}

void ScriptableObjectJSONSerializer::RememberWritten(std::vector<Pending>& pending) {
  for (Pending& p : pending) RememberWritten(p.index, std::move(p.text), p.fingerprint);
}

bool ScriptableObjectJSONSerializer::SaveChanged() {
  engine::SaveTransaction save(engine().dataDirectory(), &engine().saves());
  std::vector<Pending> pending = AddChanged(save);
  // All changed assets in one save: gold paid and the plot it paid for land together.
  if (pending.empty() || !Commit(save)) return false;
  RememberWritten(pending);
  return true;
}

bool ScriptableObjectJSONSerializer::CommitWithPreferences(engine::SaveTransaction& save, std::string* error) {
  std::vector<Pending> pending = AddChanged(save);
  if (!save.Commit(error)) return false;
  RememberWritten(pending);
  if (!pending.empty()) LogSaved();
  return true;
}

void ScriptableObjectJSONSerializer::LogSaved() {
  char line[64];
  std::snprintf(line, sizeof line, "Progress saved at %.1f s of game time.", engine().time().time());
  engine().log().Info(line, this);
}

void ScriptableObjectJSONSerializer::OnCreated() {
  Load();
  // Only now, with the saved values in memory, may a preference's save carry the assets.
  engine().prefs().CommitThrough(
      [this](engine::SaveTransaction& save, std::string* error) { return CommitWithPreferences(save, error); });
}

void ScriptableObjectJSONSerializer::OnDestroyed() { engine().prefs().CommitThrough(nullptr); }

// The first CurrencyData in the list decides; with none, or without a gold entry, the balance is
// 0.
long long ScriptableObjectJSONSerializer::GoldBalance() {
  for (auto& ref : datas) {
    if (auto* currencies = dynamic_cast<QCurrency::CurrencyData*>(ref.Get())) {
      QCurrency::Currency* gold = currencies->GetCurrency(QCurrency::CurrencyType::GOLD);
      return gold ? gold->Count() : 0;
    }
  }
  return 0;
}

void ScriptableObjectJSONSerializer::OnFrame() {
  const long long gold = GoldBalance();
  if (!goldSeen_ || gold != gold_) schedule_.MarkUrgent();
  gold_ = gold;
  goldSeen_ = true;

  const float now = engine().time().time();
  const float real = engine().time().unscaledTime();
  if (!schedule_.Due(now, real)) return;
  if (SaveChanged()) LogSaved();
  schedule_.Saved(now, real);
}

}  // namespace QuendoLibrary
