/*
 * Fills a TypeRegistry with the engine's types in one pass. Two helpers add the basic engine types
 * at the start and the audio types at the end, and the lines between register assets, components
 * and their named operations. A new component needs its include and a line here.
 */
#include "engine/runtime/ModuleTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScreenReserve.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/WorldSlider.h"

namespace engine {

void RegisterModuleTypes(TypeRegistry& registry) {
  RegisterEngineTypes(registry);
  // The string is the operation's registered name and is separate from the C++ method name, so
  // renaming the method does not rename it. Data that uses the old string depends on it staying as
  // it is.
  registry.Type<Component>().Operation("SetEnabled", &Component::SetEnabled);

  registry.Asset<Material>();
  registry.Asset<Mesh>();
  registry.Component<MeshFilter>();
  registry.Component<MeshRenderer>();
  registry.Component<Camera>();
  registry.Component<DirectionalLight>();
  registry.Component<BlobShadow>();

  // Registered with Type, like Component above, while the concrete colliders below use Component.
  // SetTrigger is named once, on the base they share.
  registry.Type<Collider>().Operation("SetTrigger", &Collider::SetTrigger);
  registry.Component<BoxCollider>();
  registry.Component<SphereCollider>();
  registry.Component<CapsuleCollider>();
  registry.Component<CylinderCollider>();
  registry.Component<MeshCollider>();
  // Operation calls chain, each one adding to the same type's registration.
  registry.Component<Rigidbody>()
      .Operation("SetKinematic", &Rigidbody::SetKinematic)
      .Operation("SetUseGravity", &Rigidbody::SetUseGravity);

  registry.Component<Canvas>();
  registry.Component<CanvasGroup>().Operation("SetAlpha", &CanvasGroup::SetAlpha);
  // SetAlpha is registered separately for CanvasGroup, Text and Image, each with its own class's
  // method.
  registry.Component<Text>().Operation("SetText", &Text::SetText).Operation("SetAlpha", &Text::SetAlpha);
  registry.Component<Image>().Operation("SetAlpha", &Image::SetAlpha);
  registry.Component<Slider>().Operation("SetValue", &Slider::SetValue);
  registry.Component<Button>();
  registry.Component<Joystick>().Operation("ResetInput", &Joystick::ResetInput);
  registry.Component<WorldLabel>();
  registry.Component<WorldSlider>();
  registry.Component<ScreenReserve>();

  // Both play directions are offered by name; the Animator below registers no operations here.
  registry.Component<TweenAnimation>()
      .Operation("PlayForward", &TweenAnimation::PlayForward)
      .Operation("PlayBackward", &TweenAnimation::PlayBackward);
  registry.Component<Animator>();

  RegisterAudioTypes(registry);
}

}  // namespace engine
