#include "engine/render/Visibility.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void Visibility::Update(const std::vector<Renderer*>& renderers, const std::vector<Camera*>& cameras) {
  views_.clear();
  for (Camera* c : cameras)
    if (c->isActiveAndEnabled()) views_.emplace_back(c->viewProjectionMatrix());

  // Hooks run after the pass: they may move, disable or destroy renderers.
  left_.clear();
  for (Renderer* r : renderers) {
    const Bounds box = r->bounds();
    bool seen = false;
    for (const Frustum& f : views_)
      if (f.Intersects(box)) {
        seen = true;
        break;
      }
    if (r->visible_ && !seen) left_.emplace_back(&r->gameObject());
    r->visible_ = seen;
  }
  for (auto& object : left_) {
    if (!object || object->isPendingDestroy()) continue;
    for (size_t i = 0; i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      if (c->isEnabledHookActive()) c->OnBecameInvisible();
    }
  }
}

}  // namespace engine
