#include "game/roe/ContainerFullLabel.h"

// A container already full when the level starts (a saved game) shows the label without
// the sound: nothing has just happened.
void ContainerFullLabel::OnEnabled() {
  const RoeContainer* c = container.Get();
  Show(c && c->IsFull());
}

void ContainerFullLabel::OnLateFrame() {
  const RoeContainer* c = container.Get();
  const bool full = c && c->IsFull();
  const bool filled = full && !shown_;
  Show(full);
  if (filled) OnFull.Invoke();
}

void ContainerFullLabel::Show(bool full) {
  shown_ = full;
  if (auto* l = label.Get(); l && l->activeSelf() != full) l->SetActive(full);
}
