#pragma once
// Bullet's dynamics world with one change: its bounds pass refreshes only the boxes of awake
// dynamic bodies, which the simulation itself moves. Every other object (static and carried
// colliders, kinematic bodies) has its box refreshed by BulletScene when it is placed, so a
// level full of colliders that stand still costs no box updates per step.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
    }
  }
};

}  // namespace engine
