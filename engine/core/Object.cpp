#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;  // identity counter only; never reset, never read for logic
}

Object::Object() : liveness_(std::make_shared<Liveness>()), id_(g_nextId++) { liveness_->object = this; }

Object::~Object() { MarkDestroyed(); }

void Object::DropReferences() {
  if (liveness_.use_count() == 1) return;  // no Ref shares the token
  liveness_->object = nullptr;
  liveness_ = std::make_shared<Liveness>();
  liveness_->object = this;
}

}  // namespace engine
