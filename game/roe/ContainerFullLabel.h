#pragma once
// "FULL" over the fisherman while his container is full: `label` shows from the frame the
// container fills up until it has room again, and OnFull fires once each time it fills up
// (wired to a sound), not for every roe it refuses.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WiredEvent.h"
#include "game/roe/RoeContainer.h"

class ContainerFullLabel : public engine::Component {
  RR_TYPE(ContainerFullLabel, "")

 public:
  engine::Ref<RoeContainer> container;
  engine::Ref<engine::SceneObject> label;
  engine::WiredEvent<> OnFull;

  bool shown() const { return shown_; }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("container", container);
    v.Field("label", label);
    v.Field("OnFull", OnFull);
  }
  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  void Show(bool full);
  bool shown_ = false;
};
