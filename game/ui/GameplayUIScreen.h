#pragma once
// The screen shown during play: the balances, the joystick and the pause button.
#include "game/ui/AnimatedUIScreen.h"

namespace QuendoGames::UITemplate {

class GameplayUIScreen : public AnimatedUIScreen {
  RR_TYPE(GameplayUIScreen, "QuendoGames.UITemplate")
};

}  // namespace QuendoGames::UITemplate
