#pragma once
// A set of physics layers (0..31) as one bit per layer, for ray casts.
#include <cstdint>

namespace engine {

struct LayerMask {
  // The layer that the default ray cast mask leaves out.
  static constexpr int kIgnoreRaycastLayer = 2;

  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
  static constexpr LayerMask All() { return LayerMask(~0u); }
  static constexpr LayerMask None() { return LayerMask(0u); }
  // Every layer but the ignore-raycast layer.
  static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << kIgnoreRaycastLayer)); }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
  }

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
