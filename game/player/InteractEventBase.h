#pragma once
// The trigger library's plain form: a trigger component that, when a collider with the tag
// `compareTag` touches it, fires a wired event and logs "<object> <class> to <other>".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace QuendoLibrary {

class InteractEventBase : public engine::Component {
  RR_TYPE(InteractEventBase, "QuendoLibrary")

 public:
  std::string compareTag;
  engine::WiredEvent<> OnInteract;

  // Raises, then logs the line naming this object, this class and `obj`'s object.
  virtual void Handle(engine::Component& obj);
  virtual void Raise();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  InteractEventBase() = default;
};

}  // namespace QuendoLibrary
