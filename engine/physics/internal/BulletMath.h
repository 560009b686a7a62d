/*
 * Copies components one for one, quaternions in x, y, z, w order, with no change of axes or scale
 * and no normalising.
 */
#pragma once
// Conversions between engine math types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Math.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// Bullet takes the rotation first and turns it into a matrix, dividing by its squared length, so q
// must not be zero.
inline btTransform ToBullet(Vec3 p, Quat q) { return btTransform(ToBullet(q), ToBullet(p)); }

}  // namespace engine
