/*
 * Labels form trees inside one vector: a label is an index, and each part holds the index of its
 * parent. Text climbs from the label to kNone, then prints the chain from the top down. Parts are
 * appended and not removed, so a label stays valid for as long as the object lives.
 */
#include "engine/data/EntryLabels.h"

namespace engine {

int EntryLabels::Add(int parent, std::string part) {
  parts_.push_back({parent, std::move(part), false});
  return static_cast<int>(parts_.size()) - 1;
}

int EntryLabels::AddFile(int parent, std::string file) {
  parts_.push_back({parent, std::move(file), true});
  return static_cast<int>(parts_.size()) - 1;
}

void EntryLabels::Append(int label, std::string_view more) {
  if (label != kNone) parts_[static_cast<size_t>(label)].text += more;
}

std::string EntryLabels::Text(int label) const {
  std::vector<const Part*> chain;
  for (int i = label; i != kNone; i = parts_[static_cast<size_t>(i)].parent) chain.push_back(&parts_[static_cast<size_t>(i)]);
  // A deep chain keeps its first and last parts: enough to find the entry, short to read.
  constexpr size_t kEnds = 4;
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const size_t index = static_cast<size_t>(it - chain.rbegin());
    // Up to 9 parts are printed whole. With 12, indices 0 to 3 and 8 to 11 stay, and index 4 alone
    // writes "(4 more)" for the gap.
    if (chain.size() > 2 * kEnds + 1 && index >= kEnds && index < chain.size() - kEnds) {
      if (index == kEnds) text += " > ... (" + std::to_string(chain.size() - 2 * kEnds) + " more)";
      continue;
    }
    if (it != chain.rbegin()) text += (*(it - 1))->file ? ": " : " > ";
    text += (*it)->text;
  }
  return text;
}

}  // namespace engine
