#pragma once
// The screen shown before play: the level number, the title and the prompt to tap.
#include "game/ui/AnimatedUIScreen.h"

namespace QuendoGames::UITemplate {

class MainUIScreen : public AnimatedUIScreen {
  RR_TYPE(MainUIScreen, "QuendoGames.UITemplate")
};

}  // namespace QuendoGames::UITemplate
