/*
 * Hands the touch manager and the two Example components to the given registry; a further touch
 * component would need its own line here.
 */
#include "game/input/InputTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/input/QTouchManager.h"
#include "game/input/TouchController.h"
#include "game/input/TouchPopper.h"

namespace QuendoLibrary::QTouch {

void RegisterInputTypes(engine::TypeRegistry& registry) {
  registry.Component<QTouchManager>();
  registry.Component<Example::TouchController>();
  registry.Component<Example::TouchPopper>();
}

}  // namespace QuendoLibrary::QTouch
