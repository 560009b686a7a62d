#pragma once
// Where the player stands at a moment of the run: gold, roe held, plots of the level bought,
// the level. The minute lines of a headless run show it.
#include <cstdint>

namespace engine {
class Engine;
}

namespace tools {

struct Standing {
  int64_t gold = 0;
  int64_t roe = 0;  // all kinds together
  int plotsBought = 0;
  int plots = 0;  // of the level being played
  int level = 0;
};

Standing ReadStanding(engine::Engine& engine);

}  // namespace tools
