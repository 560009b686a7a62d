#include "engine/physics/internal/CollisionConfiguration.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Slack on top of the contact threshold, so rounding in the full test can never turn a
// skipped triangle into a contact.
constexpr btScalar kCullSlack = 0.005f;

// True when the convex shape and the triangle are farther apart than `reach` along one axis:
// the axis from the convex shape's core point nearest the triangle's centre to that centre.
// A separating axis bounds the distance from below, so such a triangle has no contact.
bool OutOfReach(const btCollisionObjectWrapper& convexWrap, const btCollisionObjectWrapper& triangleWrap,
                btScalar reach) {
  const auto* convex = static_cast<const btConvexShape*>(convexWrap.getCollisionShape());
  const auto* triangle = static_cast<const btTriangleShape*>(triangleWrap.getCollisionShape());
  const btTransform& pose = convexWrap.getWorldTransform();
  const btTransform& meshPose = triangleWrap.getWorldTransform();
  btVector3 v[3];
  for (int i = 0; i < 3; ++i) v[i] = meshPose * triangle->m_vertices1[i];
  const btVector3 centre = (v[0] + v[1] + v[2]) / btScalar(3);
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 towards = centre - pose.getOrigin();
  const btVector3 core = pose * convex->localGetSupportVertexWithoutMarginNonVirtual(towards * basis);
  btVector3 axis = centre - core;
  const btScalar length = axis.length();
  if (!(length > SIMD_EPSILON)) return false;
  axis /= length;
  const btScalar convexMax = axis.dot(pose * convex->localGetSupportVertexNonVirtual(axis * basis));
  const btScalar triangleMin = std::min({axis.dot(v[0]), axis.dot(v[1]), axis.dot(v[2])}) - triangle->getMargin();
  return triangleMin - convexMax > reach;
}

// Bullet's convex-convex test for one triangle of a mesh, behind the cheap check above.
class ConvexTriangleAlgorithm final : public btConvexConvexAlgorithm {
 public:
  using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

  void processCollision(const btCollisionObjectWrapper* convexWrap, const btCollisionObjectWrapper* triangleWrap,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const btPersistentManifold* manifold = result->getPersistentManifold();
    // Without a manifold (a closest-points query) there is no threshold to test against.
    if (manifold) {
      const btScalar reach = manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
      if (OutOfReach(*convexWrap, *triangleWrap, reach + kCullSlack)) return;
    }
    btConvexConvexAlgorithm::processCollision(convexWrap, triangleWrap, info, result);
  }
};

// Within this distance of the surface Bullet's own test decides whether a sphere and a box
// interpenetrate; farther out or deeper in the answer is certain.
constexpr btScalar kTriggerBand = 0.01f;

// Bullet's convex test for a sphere against a box, where a trigger is one of them: a trigger
// pair only asks whether the shapes interpenetrate (no point of it is read), and Bullet's
// answer is the distance from the sphere's centre to the box's core (the box less its
// margin) against the sphere's radius plus that margin. Clear of that by more than the band
// the pair has no point this step; deeper in it gets one; in the band Bullet's test runs.
class TriggerSphereBoxAlgorithm final : public btConvexConvexAlgorithm {
 public:
  using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const bool trigger = !body0->getCollisionObject()->hasContactResponse() ||
                         !body1->getCollisionObject()->hasContactResponse();
    btPersistentManifold* manifold = const_cast<btPersistentManifold*>(getManifold());
    if (trigger && manifold) {
      const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
      const btCollisionObjectWrapper& sphereWrap = sphereFirst ? *body0 : *body1;
      const btCollisionObjectWrapper& boxWrap = sphereFirst ? *body1 : *body0;
      const auto* sphere = static_cast<const btSphereShape*>(sphereWrap.getCollisionShape());
      const auto* box = static_cast<const btBoxShape*>(boxWrap.getCollisionShape());
      const btTransform& boxPose = boxWrap.getWorldTransform();
      const btVector3 centre = boxPose.invXform(sphereWrap.getWorldTransform().getOrigin());
      const btVector3& core = box->getHalfExtentsWithoutMargin();
      btVector3 outside(std::max(std::fabs(centre.x()) - core.x(), btScalar(0)),
                        std::max(std::fabs(centre.y()) - core.y(), btScalar(0)),
                        std::max(std::fabs(centre.z()) - core.z(), btScalar(0)));
      const btScalar distance = outside.length() - (sphere->getRadius() + box->getMargin());
      if (distance > kTriggerBand) return;
      if (distance < -kTriggerBand) {
        result->setPersistentManifold(manifold);
        const btVector3 normal = boxPose.getBasis() * btVector3(0, 1, 0);
        result->addContactPoint(sphereFirst ? normal : -normal, boxPose.getOrigin(), distance);
        return;
      }
    }
    btConvexConvexAlgorithm::processCollision(body0, body1, info, result);
  }
};

// Makes one of the algorithms above in the dispatcher's pool, which is sized for Bullet's own.
template <class Algorithm>
class ConvexCreateFunc final : public btConvexConvexAlgorithm::CreateFunc {
  static_assert(sizeof(Algorithm) == sizeof(btConvexConvexAlgorithm));

 public:
  explicit ConvexCreateFunc(const btConvexConvexAlgorithm::CreateFunc& base)
      : btConvexConvexAlgorithm::CreateFunc(base.m_pdSolver) {
    m_numPerturbationIterations = base.m_numPerturbationIterations;
    m_minimumPointsPerturbationThreshold = base.m_minimumPointsPerturbationThreshold;
  }

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
    return new (memory) Algorithm(ci.m_manifold, ci, body0, body1, m_pdSolver, m_numPerturbationIterations,
                                  m_minimumPointsPerturbationThreshold);
  }
};

}  // namespace

CollisionConfiguration::CollisionConfiguration()
    : convexTriangle_(std::make_unique<ConvexCreateFunc<ConvexTriangleAlgorithm>>(
          *static_cast<btConvexConvexAlgorithm::CreateFunc*>(m_convexConvexCreateFunc))),
      sphereBox_(std::make_unique<ConvexCreateFunc<TriggerSphereBoxAlgorithm>>(
          *static_cast<btConvexConvexAlgorithm::CreateFunc*>(m_convexConvexCreateFunc))) {}

CollisionConfiguration::~CollisionConfiguration() = default;

btCollisionAlgorithmCreateFunc* CollisionConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                                        int proxyType1) {
  // The mesh walk always asks with the convex shape first and the triangle second.
  const bool boxOrCapsule = proxyType0 == BOX_SHAPE_PROXYTYPE || proxyType0 == CAPSULE_SHAPE_PROXYTYPE;
  if (boxOrCapsule && proxyType1 == TRIANGLE_SHAPE_PROXYTYPE) return convexTriangle_.get();
  if ((proxyType0 == SPHERE_SHAPE_PROXYTYPE && proxyType1 == BOX_SHAPE_PROXYTYPE) ||
      (proxyType0 == BOX_SHAPE_PROXYTYPE && proxyType1 == SPHERE_SHAPE_PROXYTYPE))
    return sphereBox_.get();
  return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace engine
