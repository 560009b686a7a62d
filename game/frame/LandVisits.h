#pragma once
// Bought plots belong to the level number they were bought in. Past the last level the loop
// plays a level scene again under a new number; its plots then go back on sale, or the level
// would be won the moment it starts. A restart keeps its number, and so keeps its plots.
#include <string>

namespace engine {
class Engine;
}

namespace QuendoLibrary {

class LandVisits {
 public:
  // Preference key holding the level number a plot's state belongs to.
  static std::string PrefsKey(const std::string& brainName) { return "Land_Level_" + brainName; }

  // For every plot loaded: a plot first seen (or from a game saved before these keys)
  // keeps its state under `level`; a plot last played under another number is reset to
  // its authored state, shown so, and saved before the key moves on.
  static void Begin(engine::Engine& engine, int level);
};

}  // namespace QuendoLibrary
