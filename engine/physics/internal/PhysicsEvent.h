#pragma once
// One queued trigger or contact event, kept with weak references so that delivering it
// never touches a destroyed object.
#include <array>
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

enum class EventKind : uint8_t { Enter, Stay, Exit };

// Contact points of a pair, seen from side A: onA and onB are on each surface, normalOnB
// points out of B towards A.
struct ContactSet {
  static constexpr int kMax = 4;
  int count = 0;
  std::array<Vec3, kMax> onA{}, onB{}, normalOnB{};
  std::array<float, kMax> separation{};
};

struct EventSide {
  Ref<Collider> collider;
  Ref<Rigidbody> body;
  Vec3 velocity{};
};

struct PhysicsEvent {
  EventKind kind = EventKind::Stay;
  bool trigger = false;
  uint64_t lo = 0, hi = 0;  // instance ids of the two colliders, A = lo
  // Where the pair stands in the tracker's list of pairs, and that list's version: while the
  // version stands, the pair is still at that place.
  size_t pairIndex = 0;
  uint64_t pairsVersion = 0;
  EventSide a, b;
  ContactSet contacts;
};

// Calls the hooks of the receivers of both sides (see PhysicsWorld.h for the rule).
void DeliverToReceivers(const PhysicsEvent& e);

}  // namespace engine
