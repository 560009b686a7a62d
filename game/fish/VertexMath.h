#pragma once
// The vector loops of the deformable mesh. Each takes its length as a count of blocks of
// eight, so the compiler knows the trip count is a multiple of the vector width, and
// restrict-qualified pointers, so it needs no overlap checks: both let -O2 vectorise them.
// They live in their own file so that inlining into callers, where the compiler sees that
// several pointers come from one array, cannot undo that.
#include <cstddef>

#include "engine/core/Math.h"

namespace vertex_math {

constexpr size_t kBlock = 8;

// Replaces each of the first `n` values (n a multiple of 4) by its square root. Kept out
// of the other loops: a library sqrt may set errno, which stops a loop from vectorising.
void SqrtInPlace(float* values, size_t n);

// --- spring ---------------------------------------------------------------------------
// One damped-spring step along one axis (the axes are independent):
// v -= (pos - rest) * uniformScale * springForce * dt; v *= keep; pos += v * move.
void StepAxis(size_t blocks, const float* __restrict rest, float* __restrict pos, float* __restrict vel,
              float uniformScale, float springForce, float dt, float keep, float move);
// Squared scaled distances of the vertices from `p`.
void SquaredDistances(size_t blocks, const float* __restrict px, const float* __restrict py,
                      const float* __restrict pz, float* __restrict sq, engine::Vec3 p, float uniformScale);
// Adds the push of a force at `p`, given the squared distances and their roots.
void ApplyForce(size_t blocks, const float* __restrict px, const float* __restrict py, const float* __restrict pz,
                const float* __restrict sq, const float* __restrict len, float* __restrict vx,
                float* __restrict vy, float* __restrict vz, engine::Vec3 p, float force, float uniformScale,
                float dt);

// --- normals --------------------------------------------------------------------------
// Cross products (b - a) x (c - a) of consecutive triangles.
void FaceNormals(size_t blocks, const float* __restrict ax, const float* __restrict ay, const float* __restrict az,
                 const float* __restrict bx, const float* __restrict by, const float* __restrict bz,
                 const float* __restrict cx, const float* __restrict cy, const float* __restrict cz,
                 float* __restrict fx, float* __restrict fy, float* __restrict fz);
// sum = fa + fb + fc; SetFamilies adds a second triple in the same pass; AddFamily adds to sum.
void SetFamily(size_t blocks, float* __restrict sum, const float* __restrict fa, const float* __restrict fb,
               const float* __restrict fc);
void SetFamilies(size_t blocks, float* __restrict sum, const float* __restrict fa, const float* __restrict fb,
                 const float* __restrict fc, const float* __restrict ga, const float* __restrict gb,
                 const float* __restrict gc);
void AddFamily(size_t blocks, float* __restrict sum, const float* __restrict fa, const float* __restrict fb,
               const float* __restrict fc);

// --- output ---------------------------------------------------------------------------
// The first `n` entries of x, y and z as n vectors (arrays readable to a multiple of 4).
void WriteInterleaved(const float* x, const float* y, const float* z, engine::Vec3* out, size_t n);
// The same, each vector scaled to length 1; one of length 1e-5 or less becomes zero.
// With vector registers the inverse length comes from the hardware estimate refined by one
// Newton step (relative error about 1e-7), which is plenty for shading normals.
void WriteNormalized(const float* x, const float* y, const float* z, engine::Vec3* out, size_t n);

}  // namespace vertex_math
