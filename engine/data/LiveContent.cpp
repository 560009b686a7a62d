#include "engine/data/LiveContent.h"

#include <algorithm>

#include "engine/data/Content.h"

namespace fs = std::filesystem;

namespace engine {

void LiveContent::Refuse(const fs::path& file, const std::string& error) { problems_[file] = error; }

bool LiveContent::TakeHeld(const Edit& edit, Outcome& outcome) {
  std::string error;
  const bool isTemplate = edit.what.kind == ContentFile::Kind::Template;
  auto reloaded = isTemplate ? content_->ReloadTemplate(edit.what.name, error)
                             : content_->ReloadAsset(edit.what.type, edit.what.name, error);
  if (!reloaded) {
    Refuse(edit.file, error);
    return false;
  }
  problems_.erase(edit.file);
  if (*reloaded == Content::Reloaded::NotLoaded) return false;
  outcome.taken.push_back((isTemplate ? "template \"" : "data asset \"") + edit.what.name + "\"");
  return true;
}

LiveContent::Outcome LiveContent::Apply(const std::vector<fs::path>& files, const std::string& running,
                                        const std::vector<std::string>& loaded) {
  // The files refused before are tried again with the batch: an edit refused because it
  // broke the running scene may fit once another file is mended.
  std::vector<fs::path> all = files;
  for (const auto& [file, problem] : problems_)
    if (std::find(all.begin(), all.end(), file) == all.end()) all.push_back(file);
  std::vector<Edit> scenes, held;
  for (const fs::path& file : all) {
    Edit edit{file, ContentFile::Of(content_->directory(), file)};
    if (edit.what.kind == ContentFile::Kind::Scene) scenes.push_back(edit);
    if (edit.what.kind == ContentFile::Kind::Template || edit.what.kind == ContentFile::Kind::Asset)
      held.push_back(edit);
  }
  // Assets before templates: a template's check reads the assets it refers to.
  std::stable_sort(held.begin(), held.end(),
                   [](const Edit& a, const Edit& b) { return a.what.kind == ContentFile::Kind::Asset && b.what.kind != a.what.kind; });

  Outcome outcome;
  std::vector<Edit> changed;  // what the running scene must be checked against
  std::vector<Edit> taken;  // templates and assets now holding their edit
  for (const Edit& edit : held)
    if (TakeHeld(edit, outcome)) {
      changed.push_back(edit);
      taken.push_back(edit);
    }
  for (const Edit& edit : scenes) {
    if (edit.what.name == running) {
      changed.push_back(edit);
      continue;
    }
    std::string error;
    if (!content_->CheckScene(edit.what.name, error)) {
      Refuse(edit.file, error);
      continue;
    }
    problems_.erase(edit.file);
    if (std::find(loaded.begin(), loaded.end(), edit.what.name) != loaded.end())
      outcome.taken.push_back("scene \"" + edit.what.name + "\" checked; it is loaded for the whole run and takes the edit at the next start");
  }
  if (changed.empty() || running.empty()) return outcome;

  std::string error;
  if (content_->HasScene(running) && !content_->CheckScene(running, error)) {
    // The edit would break the running scene: it keeps running as it is, with the old
    // entries and values, the later edits taken back first.
    for (auto edit = taken.rbegin(); edit != taken.rend(); ++edit) {
      if (edit->what.kind == ContentFile::Kind::Template)
        content_->RestoreTemplate(edit->what.name);
      else
        content_->RestoreAsset(edit->what.name);
    }
    for (const Edit& edit : changed) Refuse(edit.file, error);
    outcome.taken.clear();
    return outcome;
  }
  for (const Edit& edit : changed) problems_.erase(edit.file);
  if (std::any_of(changed.begin(), changed.end(), [&](const Edit& e) { return e.what.name == running && e.what.kind == ContentFile::Kind::Scene; }))
    outcome.taken.push_back("scene \"" + running + "\"");
  outcome.rebuildRunning = true;
  return outcome;
}

}  // namespace engine
