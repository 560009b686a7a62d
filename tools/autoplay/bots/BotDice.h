#pragma once
// A bot's own source of chance, seeded from the run's seed alone, so a bot plays the same
// way in every run with that seed and draws nothing from the game's generator.
#include <cstdint>
#include <random>

namespace tools {

class BotDice {
 public:
  explicit BotDice(uint32_t seed) : gen_(seed) {}
  // A number in [0, 1), computed here rather than by a library distribution so the same seed
  // gives the same draws with any standard library.
  double Uniform() { return static_cast<double>(gen_()) / 4294967296.0; }
  bool Chance(double p) { return Uniform() < p; }
  double Between(double min, double max) { return min + (max - min) * Uniform(); }
  // 0 to n - 1.
  size_t Index(size_t n) { return static_cast<size_t>(Uniform() * static_cast<double>(n)); }

 private:
  std::mt19937 gen_;
};

}  // namespace tools
