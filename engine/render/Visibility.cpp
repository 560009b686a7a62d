#include "engine/render/Visibility.h"

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

namespace engine {

void Visibility::Update(const std::vector<Renderer*>& renderers, const std::vector<Camera*>& cameras) {
  std::vector<Frustum> views;
  views.reserve(cameras.size());
  for (Camera* c : cameras)
    if (c->isActiveAndEnabled()) views.emplace_back(c->viewProjectionMatrix());

  // Hooks run after the pass: they may move, disable or destroy renderers.
  std::vector<Ref<SceneObject>> left;
  for (Renderer* r : renderers) {
    const Bounds box = r->bounds();
    bool seen = false;
    for (const Frustum& f : views)
      if (f.Intersects(box)) {
        seen = true;
        break;
      }
    if (r->visible_ && !seen) left.emplace_back(&r->gameObject());
    r->visible_ = seen;
  }
  for (auto& object : left) {
    if (!object || object->isPendingDestroy()) continue;
    for (size_t i = 0; i < object->components().size(); ++i) {
      Component* c = object->components()[i].get();
      if (c->isEnabledHookActive()) c->OnBecameInvisible();
    }
  }
}

}  // namespace engine
