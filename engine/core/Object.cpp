#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;  // identity counter only; never reset, never read for logic
}

Object::Object() : liveness_(std::make_shared<Liveness>()), id_(g_nextId++) { liveness_->object = this; }

Object::~Object() { MarkDestroyed(); }

}  // namespace engine
