#pragma once
// Bullet's default collision setup with one change: a box or capsule against the triangles of
// a mesh first checks whether a triangle is clearly out of reach, and only then runs the full
// convex test. A shape pressing a dense mesh overlaps the bounds of many triangles it never
// comes near; those produce no contact, so skipping them leaves every manifold as it was.
#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine {

class CollisionConfiguration final : public btDefaultCollisionConfiguration {
 public:
  CollisionConfiguration();
  ~CollisionConfiguration() override;

  btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

 private:
  std::unique_ptr<btCollisionAlgorithmCreateFunc> convexTriangle_;
};

}  // namespace engine
