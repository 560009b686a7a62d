#pragma once
// The screen shown when a level is given up.
#include "game/ui/AnimatedUIScreen.h"

namespace QuendoGames::UITemplate {

class FailUIScreen : public AnimatedUIScreen {
  RR_TYPE(FailUIScreen, "QuendoGames.UITemplate")
};

}  // namespace QuendoGames::UITemplate
