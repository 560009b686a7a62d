#pragma once
// Bullet's default collision setup with two changes. A box or capsule against the triangles
// of a mesh first checks whether a triangle is clearly out of reach, and only then runs the
// full convex test: a shape pressing a dense mesh overlaps the bounds of many triangles it
// never comes near; those produce no contact, so skipping them leaves every manifold as it
// was. A trigger pair of a sphere and a box, which only asks whether they interpenetrate, is
// answered from their distance where the answer is certain, and by the full test near the
// surface.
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
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
};

}  // namespace engine
