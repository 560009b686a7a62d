/*
 * Gives each argument kind the word used in messages and compared with event signatures; None
 * gives an empty one.
 */
#include "engine/data/OperationInfo.h"

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "";
}

}  // namespace engine
