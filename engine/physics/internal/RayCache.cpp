/*
 * Keeps ray answers in a fixed table where a query's hash picks its only slot, so storing replaces
 * whatever was there and nothing needs clearing out. Changes and stored answers draw stamps from
 * one rising clock, and comparing the two tells whether an answer still holds.
 */
#include "engine/physics/internal/RayCache.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {
// The float's bits (memcpy: the browser build's standard library has no std::bit_cast).
uint64_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
}  // namespace

void RayCache::Touch(int layer) {
  // Masks have 32 bits, so no query can ask for a layer outside this range.
  if (layer >= 0 && layer < 32) changedAt_[static_cast<size_t>(layer)] = ++clock_;
}

size_t RayCache::Slot(const Query& q) {
  uint64_t h = 1469598103934665603ull;
  for (float f : {q.from.x, q.from.y, q.from.z, q.to.x, q.to.y, q.to.z, q.length}) h = (h ^ Bits(f)) * 1099511628211ull;
  h = (h ^ q.mask) * 1099511628211ull;
  h ^= q.triggers;
  return static_cast<size_t>(h ^ (h >> 29)) % kEntries;
}

// Comparing bits also keeps 0 and -0 apart and lets a NaN match itself.
bool RayCache::Same(const Query& a, const Query& b) {
  // Bit for bit, so that the answer is the one Bullet gave for exactly this ray.
  return Bits(a.from.x) == Bits(b.from.x) && Bits(a.from.y) == Bits(b.from.y) && Bits(a.from.z) == Bits(b.from.z) &&
         Bits(a.to.x) == Bits(b.to.x) && Bits(a.to.y) == Bits(b.to.y) && Bits(a.to.z) == Bits(b.to.z) &&
         Bits(a.length) == Bits(b.length) && a.mask == b.mask && a.triggers == b.triggers;
}

bool RayCache::Holds(const Entry& e, uint64_t layerChanges) const {
  if (e.takenAt == 0 || e.layerChanges != layerChanges) return false;
  // Each turn clears the lowest set bit, so mask 0b1010 checks layers 1 and 3. An answer taken at
  // 5 falls when either changed at 6, but outlives a change on layer 2.
  for (uint32_t bits = e.query.mask; bits; bits &= bits - 1)
    if (changedAt_[static_cast<size_t>(std::countr_zero(bits))] >= e.takenAt) return false;
  return true;
}

// Gives 0 when none of the mask's layers has changed yet.
uint64_t RayCache::LastChange(uint32_t mask) const {
  uint64_t last = 0;
  for (uint32_t bits = mask; bits; bits &= bits - 1)
    last = std::max(last, changedAt_[static_cast<size_t>(std::countr_zero(bits))]);
  return last;
}

const RayCache::Answer* RayCache::Find(const Query& q, uint64_t layerChanges) const {
  const Entry& e = entries_[Slot(q)];
  return Same(e.query, q) && Holds(e, layerChanges) ? &e.answer : nullptr;
}

const RayCache::Answer& RayCache::Store(const Query& q, uint64_t layerChanges, const Answer& a) {
  Entry& e = entries_[Slot(q)];
  e.query = q;
  e.answer = a;
  e.takenAt = ++clock_;
  e.layerChanges = layerChanges;
  return e.answer;
}

}  // namespace engine
