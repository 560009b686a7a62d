#pragma once
// The "layerMatrix" of a scene file: which physics layers meet. Each entry gives a layer
// and the layers it meets, its own included if it meets itself; layers no entry names meet
// every layer. A pair of layers meets only as both of them say, so two entries that
// disagree about a pair are an error.
//
//   "layerMatrix": [
//     {"layer": 9, "meets": [0]},   // fish: the fisherman and the stalls, never fish or roe
//     {"layer": 10, "meets": [0]}   // roe: never roe or fish
//   ]
#include <array>
#include <cstdint>
#include <string>

#include "engine/data/Json.h"

namespace engine {

class LayerMatrixReader {
 public:
  static constexpr const char* kKey = "layerMatrix";
  // Bit b of rows[a] set when layer a meets layer b. False with `error` naming the entry.
  static bool Read(const Json& value, std::array<uint32_t, 32>& rows, std::string& error);
};

}  // namespace engine
