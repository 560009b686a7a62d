#pragma once
// Bullet's dynamics world with the per-step passes over every collision object cut down to
// what can matter:
// - its bounds pass refreshes only the boxes of awake dynamic bodies, which the simulation
//   itself moves. Every other object (static and carried colliders, kinematic bodies) has its
//   box refreshed by BulletScene when it is placed, so a level full of colliders that stand
//   still costs no box updates per step;
// - the kinematic bodies' velocities are saved from the list of rigid bodies, not from a walk
//   over every collision object looking for them (BulletScene re-adds a body whenever it turns
//   kinematic or back, so that list is always current);
// - the island pass (a union-find over every collision object, then the solver's set-up) runs
//   only while there is something to solve: a dynamic body or a constraint. Static and
//   kinematic objects never join an island, never take an impulse and are never woken by it,
//   and pairs of them never reach the solver, so without a dynamic body the pass changes
//   nothing that anyone reads. A step that has one runs Bullet's pass unchanged, and so does
//   every step while the skip is off (SetSkipIdleIslands), so that the two can be compared.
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

  void SetSkipIdleIslands(bool on) { skipIdle_ = on; }

 protected:
  void saveKinematicState(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
    }
  }

  // Decides for the whole step: the solver reads what this pass leaves in the union-find.
  void calculateSimulationIslands() override {
    solving_ = !skipIdle_ || HasSomethingToSolve();
    if (solving_) btDiscreteDynamicsWorld::calculateSimulationIslands();
  }

  void solveConstraints(btContactSolverInfo& solverInfo) override {
    if (solving_) btDiscreteDynamicsWorld::solveConstraints(solverInfo);
  }

 private:
  bool HasSomethingToSolve() const {
    if (m_constraints.size() > 0 || m_predictiveManifolds.size() > 0) return true;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
      if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) return true;
    return false;
  }

  bool skipIdle_ = true;
  bool solving_ = true;
};

}  // namespace engine
