#pragma once
// Builds the fish mesh by code: a smooth body lying on its side on the ground (y from 0
// up), head toward +z, a rounded snout whose tip is vertex 2916 (where roe comes out), and a
// tail fin and a back fin. The body is a grid of rings, laid out so that neighbouring
// vertices find their neighbours at the same index offsets (see MeshNormals).
#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

struct FishMeshStyle {
  float length = 1.6f;
  float width = 0.55f;      // greatest extent from back to belly (along x)
  float thickness = 0.22f;  // greatest half thickness (along y)
  engine::Rgba back{0.16f, 0.36f, 0.62f};
  engine::Rgba belly{0.86f, 0.88f, 0.9f};
  engine::Rgba fin{0.95f, 0.55f, 0.25f};
};

class FishMeshBuilder {
 public:
  static constexpr int kRings = 54;
  static constexpr int kSegments = 54;
  static constexpr uint32_t kMouthVertex = kRings * kSegments;  // 2916
  static constexpr uint32_t kTailTipVertex = kMouthVertex + 1;

  static std::shared_ptr<engine::Mesh> Build(const FishMeshStyle& style = {});
};
