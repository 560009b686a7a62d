/*
 * Turns a list of layer entries into 32 bit masks, one row per layer. The rows start full, each
 * entry replaces the row of the layer it names, and a last pass over the pairs makes the matrix
 * symmetric or fails where two named layers disagree. After a failure the rows may be half
 * written, so they are of use only when the result is true.
 */
#include "engine/data/LayerMatrixReader.h"

#include <fmt/format.h>

namespace engine {
namespace {

bool ReadLayer(const Json& v, int& layer, std::string& error, const std::string& where) {
  // An unsigned number too large for int64_t turns negative in the conversion, so the first range
  // test refuses it.
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31) {
    error = where + ": expected a layer from 0 to 31, found " + json::Describe(v);
    return false;
  }
  layer = static_cast<int>(v.get<int64_t>());
  return true;
}

}  // namespace

bool LayerMatrixReader::Read(const Json& value, std::array<uint32_t, 32>& rows, std::string& error) {
  rows.fill(~0u);
  if (!value.is_array()) {
    error = std::string(kKey) + ": expected a list of layers, found " + json::Describe(value);
    return false;
  }
  uint32_t named = 0;  // layers that have an entry
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string where = fmt::format("{}[{}]", kKey, i);
    const Json& entry = value[i];
    if (!entry.is_object() || !entry.contains("layer") || !entry.contains("meets") || entry.size() != 2) {
      error = where + ": expected {\"layer\": L, \"meets\": [layers]}, found " + json::Describe(entry);
      return false;
    }
    int layer = 0;
    if (!ReadLayer(entry["layer"], layer, error, where + ".layer")) return false;
    if (named >> layer & 1u) {
      error = fmt::format("{}.layer: layer {} has an entry already", where, layer);
      return false;
    }
    const Json& meets = entry["meets"];
    if (!meets.is_array()) {
      error = where + ".meets: expected a list of layers, found " + json::Describe(meets);
      return false;
    }
    uint32_t row = 0;
    for (size_t k = 0; k < meets.size(); ++k) {
      int other = 0;
      if (!ReadLayer(meets[k], other, error, fmt::format("{}.meets[{}]", where, k))) return false;
      row |= 1u << other;
    }
    named |= 1u << layer;
    rows[static_cast<size_t>(layer)] = row;
  }
  // Unnamed layers meet everything but what a named layer refuses them.
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) {
      const bool ab = rows[size_t(a)] >> b & 1u, ba = rows[size_t(b)] >> a & 1u;
      if (ab == ba) continue;
      const bool aNamed = named >> a & 1u, bNamed = named >> b & 1u;
      if (aNamed && bNamed) {
        error = fmt::format("{}: layer {} meets layer {}, but layer {} does not meet layer {}", kKey, ab ? a : b,
                            ab ? b : a, ab ? b : a, ab ? a : b);
        return false;
      }
      // If only layer 9 is named and it meets 0, row 3 still has bit 9 while row 9 lacks bit 3.
      // Clearing both bits lets the refusal win, and the bit that was clear already stays so.
      rows[size_t(a)] &= ~(1u << b);
      rows[size_t(b)] &= ~(1u << a);
    }
  return true;
}

}  // namespace engine
