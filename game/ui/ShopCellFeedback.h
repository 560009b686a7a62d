#pragma once
// Shows on a tool shop cell's button whether its next step can be bought, and answers a tap
// on it. A cell whose price the gold reaches has its ready colour; one the gold does not
// reach is greyed with the price in red, and a tap on it shakes the button and plays
// `deniedSound`; a MAX cell is greyed without its coin. A tap that buys pops the button.
// The look is refreshed every late frame from the cell and the wallet, so it follows gold
// earned or spent anywhere.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/ToolShopCell.h"

namespace QuendoGames::UITemplate {

class ShopCellFeedback : public engine::Component {
  RR_TYPE(ShopCellFeedback, "QuendoGames.UITemplate")

 public:
  enum class State { Ready, Short, Max };

  engine::Ref<ToolShopCell> cell;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> priceText;
  std::vector<engine::Ref<engine::SceneObject>> coin;  // the coin beside the price
  engine::Rgba readyColor{0.3f, 0.78f, 0.3f, 1};
  engine::Rgba shortColor{0.46f, 0.5f, 0.56f, 1};
  engine::Rgba maxColor{0.36f, 0.4f, 0.47f, 1};
  engine::Rgba priceColor{1, 1, 1, 1};
  engine::Rgba shortPriceColor{1, 0.36f, 0.3f, 1};
  std::string deniedSound = "fail";
  float shakeDistance = 16;  // reference units
  float shakeDuration = 0.35f;

  State state() const { return state_; }
  bool shaking() const { return shake_.IsPlaying(); }
  bool popping() const { return pop_.IsPlaying(); }
  // What a tap does, decided on the look the player saw when tapping.
  void Tapped();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  State Current() const;
  void Show(State s);
  void Shake();
  void Pop();
  State state_ = State::Ready;
  bool shown_ = false;
  bool listening_ = false;
  engine::Tween shake_, pop_;
};

}  // namespace QuendoGames::UITemplate
