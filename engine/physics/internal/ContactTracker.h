#pragma once
// Turns Bullet's contact manifolds into trigger and contact events: after each simulation
// step it collects the pairs that overlap or touch, compares them with the previous step's
// (both sorted by collider ids, so the order is deterministic) and queues enter, stay and
// exit events, then delivers them.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/internal/PhysicsEvent.h"
#include "engine/physics/internal/Proxies.h"

namespace engine {

class Engine;

class ContactTracker {
 public:
  ContactTracker(Engine& engine, const LayerCollisionMatrix& layers, float contactOffset);

  // Compares this step's manifolds with the last step's and queues the events.
  void Update(btDispatcher& dispatcher);
  // A collider leaves: its pairs are forgotten; announced ones queue their exit.
  void EndPairsOf(const ColliderProxy& proxy, bool announce);
  // Delivers the queue. Called again while delivering (a hook made a collider leave), it
  // returns at once and the running pass delivers the new events too.
  void Deliver();
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    uint64_t lo = 0, hi = 0;
    ColliderProxy* a = nullptr;  // the collider with id `lo`
    ColliderProxy* b = nullptr;
    bool trigger = false;
    bool announced = false;  // its enter has been delivered
    ContactSet contacts;
    bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
  };

  void Gather(btDispatcher& dispatcher);
  bool Collect(const btPersistentManifold& m, Pair& out) const;
  void MergeDuplicates();
  void Queue(const Pair& p, size_t index, EventKind kind);
  Pair* Find(const PhysicsEvent& e);
  void Dispatch(const PhysicsEvent& e);

  Engine& engine_;
  const LayerCollisionMatrix& layers_;
  float contactOffset_;
  std::vector<Pair> pairs_;    // as of the last step, sorted
  std::vector<Pair> current_;  // scratch for the step being compared
  std::vector<PhysicsEvent> queue_;
  std::vector<PhysicsEvent> delivering_;  // the batch being delivered; hooks queue into queue_
  uint64_t pairsVersion_ = 0;  // bumped whenever pairs_ changes
  bool inDelivery_ = false;
};

}  // namespace engine
