#pragma once
// The game's sound effects, each a recipe of synthesiser voices.
#include <string>
#include <vector>

namespace sfx {

class Synth;

struct SoundRecipe {
  std::string name;  // the file's stem, and the clip's name in content
  void (*build)(Synth&);
};

const std::vector<SoundRecipe>& GameSounds();

}  // namespace sfx
