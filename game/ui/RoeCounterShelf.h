#pragma once
// The row of roe counters on the gameplay screen. It shows the counter of each roe kind the
// loaded level lists in its LevelRoeKinds, and of each kind the wallet holds any of, and centres the
// shown counters in one row, `spacing` reference units apart. The level is asked every late
// frame, so a level that goes and one that comes may do so in any order.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIElement.h"

namespace QuendoGames::UITemplate {

class RoeCounterShelf : public engine::Component {
  RR_TYPE(RoeCounterShelf, "QuendoGames.UITemplate")

 public:
  // One counter per roe kind, the first roe kind's first; each an object whose anchored UI
  // elements are authored around x = 0.
  std::vector<engine::Ref<engine::SceneObject>> counters;
  float spacing = 250;

  // Which counters show: bit i for counters[i].
  uint32_t shown() const { return shown_; }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("counters", counters);
    v.Field("spacing", spacing);
  }
  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  struct Placed {
    engine::Ref<engine::UIElement> element;
    size_t counter;
    float x;  // the authored offset from the counter's centre
  };
  uint32_t Wanted() const;
  void Show(uint32_t wanted);
  void CollectElements();

  std::vector<Placed> placed_;
  bool collected_ = false;
  uint32_t shown_ = 0;
};

}  // namespace QuendoGames::UITemplate
