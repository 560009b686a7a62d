#pragma once
// "+N" labels that rise from a point over their target and fade out, one for each gain
// shown (Show, wired to a RisingCount's OnGain). The labels are a small pool of WorldLabels
// authored in content: a new gain takes a free label, or the oldest one when all are
// rising. Each rises `rise` reference units over `duration` seconds of game time, slowing
// as it goes, and fades out over its second half.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/WorldLabel.h"

namespace QuendoLibrary {

class GainLabels : public engine::Component {
  RR_TYPE(GainLabels, "QuendoLibrary")

 public:
  std::vector<engine::Ref<engine::WorldLabel>> labels;
  float rise = 160;
  float duration = 1.1f;

  void Show(int32_t amount);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  struct Rising {
    float started = -1;  // game time; negative: free
    engine::Vec2 from{};
    float alpha = 1, outlineAlpha = 1;
  };
  size_t Pick() const;
  void Place(size_t i, float t);

  std::vector<Rising> rising_;
};

}  // namespace QuendoLibrary
