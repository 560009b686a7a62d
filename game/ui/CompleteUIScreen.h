#pragma once
// The screen shown when a level is won: its time, the gold earned and the way on.
#include "game/ui/AnimatedUIScreen.h"

namespace QuendoGames::UITemplate {

class CompleteUIScreen : public AnimatedUIScreen {
  RR_TYPE(CompleteUIScreen, "QuendoGames.UITemplate")
};

}  // namespace QuendoGames::UITemplate
