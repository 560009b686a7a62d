/*
 * Looks the camera up once, on creation, and turns towards it in each physics step; while the
 * reference is empty the rotation stays as it is.
 */
#include "game/presentation/LookatCamera.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace QuendoLibrary {

void LookatCamera::OnCreated() {
  if (engine::Camera* camera = engine::Camera::FindMain(engine())) _main = &camera->gameObject();
}

void LookatCamera::OnPhysicsStep() {
  if (engine::SceneObject* camera = _main.Get()) transform().LookAt(camera->transform().position(), engine::Vec3::Up());
}

}  // namespace QuendoLibrary
