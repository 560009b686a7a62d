#pragma once
// The answers of recent ray casts, kept while nothing they could have seen has changed in
// Bullet's world. Floor probes ask the same rays step after step (where a character stands,
// where it will stand), and the floor rarely changes: each layer notes when a collider on it
// was last added, removed, moved or reshaped, and an answer holds while none of the layers
// in its mask changed after it was taken, nor any object's layer.
#include <array>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class Collider;

class RayCache {
 public:
  struct Query {
    Vec3 from, to;
    float length;
    uint32_t mask;
    bool triggers;
  };
  struct Answer {
    bool hit = false;
    Vec3 point{}, normal{};
    float distance = 0;
    Collider* collider = nullptr;  // registered while the answer holds
  };

  // A collider on `layer` changed in Bullet's world.
  void Touch(int layer);
  // `layerChanges` counts the changes of objects' layers so far (Engine::layerChanges()).
  // The kept answer to the query, or none; it is valid until the next Store.
  const Answer* Find(const Query& q, uint64_t layerChanges) const;
  const Answer& Store(const Query& q, uint64_t layerChanges, const Answer& a);
  // The clock at the last change of a collider on one of the mask's layers, and a fresh
  // reading of it: what was gathered at a reading after that change still holds.
  uint64_t LastChange(uint32_t mask) const;
  uint64_t Stamp() { return ++clock_; }

 private:
  struct Entry {
    Query query{};
    Answer answer;
    uint64_t takenAt = 0;  // 0: empty
    uint64_t layerChanges = 0;
  };
  static constexpr size_t kEntries = 2048;
  static size_t Slot(const Query& q);
  static bool Same(const Query& a, const Query& b);
  bool Holds(const Entry& e, uint64_t layerChanges) const;

  std::array<Entry, kEntries> entries_{};
  std::array<uint64_t, 32> changedAt_{};
  uint64_t clock_ = 1;
};

}  // namespace engine
