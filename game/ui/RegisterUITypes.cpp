#include "game/ui/RegisterUITypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ui/CompleteUIScreen.h"
#include "game/ui/FailUIScreen.h"
#include "game/ui/GameplayUIScreen.h"
#include "game/ui/LevelResult.h"
#include "game/ui/LevelPlayTime.h"
#include "game/ui/LevelRoeKinds.h"
#include "game/ui/LevelText.h"
#include "game/ui/MainUIScreen.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/Q_UIManager.h"
#include "game/ui/RoeCounterShelf.h"
#include "game/ui/ShopCellFeedback.h"
#include "game/ui/TapToPlay.h"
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
  registry.Component<TapToPlay>();
  registry.Component<LevelText>();
  registry.Component<LevelResult>();
  registry.Component<LevelRoeKinds>();
  registry.Component<LevelPlayTime>();
  registry.Component<RoeCounterShelf>();
  registry.Component<ShopCellFeedback>().Operation("Tapped", &ShopCellFeedback::Tapped);
  registry.Component<PauseMenu>()
      .Operation("Open", &PauseMenu::Open)
      .Operation("Resume", &PauseMenu::Resume)
      .Operation("RestartLevel", &PauseMenu::RestartLevel)
      .Operation("ToggleSound", &PauseMenu::ToggleSound)
      .Operation("ToggleFullscreen", &PauseMenu::ToggleFullscreen)
      .Operation("ToggleMusic", &PauseMenu::ToggleMusic);
}

}  // namespace QuendoLibrary::UI
