/*
 * Tells the type registry which presentation components exist and binds operation names to their
 * methods, so that content can refer to both. The public function runs three file-local helpers:
 * audio, materials, then tweens together with the remaining components. The quoted names are the
 * link to content, so changing one breaks whatever is wired to it although the code still
 * compiles.
 */
#include "game/presentation/RegisterPresentationTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/DeveloperHelper.h"
#include "game/presentation/GainLabels.h"
#include "game/presentation/LookatCamera.h"
#include "game/presentation/MaterialColorChanger.h"
#include "game/presentation/MaterialColorLerper.h"
#include "game/presentation/MaterialFloatChanger.h"
#include "game/presentation/MaterialFloatTween.h"
#include "game/presentation/ObjectivePointer.h"
#include "game/presentation/ScaleBouncingTween.h"
#include "game/presentation/ScaleTween.h"

namespace {

void RegisterMaterialHelpers(engine::TypeRegistry& registry) {
  using namespace QuendoLibrary;
  // Content sees "Execute" here as on the other material helpers, although the method behind it is
  // ExecuteText.
  registry.Component<MaterialColorChanger>().Operation("Execute", &MaterialColorChanger::ExecuteText);
  registry.Component<MaterialColorLerper>().Operation("Execute", &MaterialColorLerper::Execute);
  registry.Component<MaterialFloatChanger>().Operation("Execute", &MaterialFloatChanger::Execute);
  registry.Component<MaterialFloatTween>().Operation("Execute", &MaterialFloatTween::Execute);
}

void RegisterTweenHelpers(engine::TypeRegistry& registry) {
  using namespace QuendoLibrary;
  registry.Component<ScaleTween>().Operation("DOBouncy", &ScaleTween::DOBouncy).Operation("DOKill", &ScaleTween::DOKill);
  registry.Component<ScaleBouncingTween>()
      .Operation("DOBouncy", &ScaleBouncingTween::DOBouncy)
      .Operation("DOKill", &ScaleBouncingTween::DOKill);
  // No operation is bound for this type, nor for DeveloperHelper and ObjectivePointer below.
  registry.Component<LookatCamera>();
  registry.Component<DeveloperHelper>();
  registry.Component<GainLabels>().Operation("Show", &GainLabels::Show);
  registry.Component<ObjectivePointer>();
}

void RegisterAudio(engine::TypeRegistry& registry) {
  using QuendoLibrary::Audio::AudioManager;
  // The cast picks the PlayAudio that takes just a string, which keeps the binding unambiguous if
  // the name is overloaded.
  registry.Component<AudioManager>().Operation(
      "PlayAudio", static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::PlayAudio));
}

}  // namespace

void RegisterPresentationTypes(engine::TypeRegistry& registry) {
  RegisterAudio(registry);
  RegisterMaterialHelpers(registry);
  RegisterTweenHelpers(registry);
}
