#include "game/ui/RegisterUITypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ui/CompleteUIScreen.h"
#include "game/ui/FailUIScreen.h"
#include "game/ui/GameplayUIScreen.h"
#include "game/ui/MainUIScreen.h"
#include "game/ui/Q_UIManager.h"
#include "game/ui/UIController.h"
#include "game/ui/Vignette.h"

namespace QuendoLibrary::UI {

void RegisterUITypes(engine::TypeRegistry& registry) {
  using namespace QuendoGames::UITemplate;
  registry.Component<Q_UIManager>().Operation("Open", &Q_UIManager::Open);
  registry.Type<Q_UIScreen>();
  registry.Type<AnimatedUIScreen>();
  registry.Component<MainUIScreen>();
  registry.Component<GameplayUIScreen>();
  registry.Component<CompleteUIScreen>();
  registry.Component<FailUIScreen>();
  registry.Component<UIController>();
  registry.Component<Effect::Vignette>();
}

}  // namespace QuendoLibrary::UI
