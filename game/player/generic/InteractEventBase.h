#pragma once
// The trigger library's generic form: when a collider with the tag `compareTag` touches
// the trigger, looks for a component implementing T on the other collider's own object and,
// if there is one, raises the wired event with it. No log line.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WiredEvent.h"
#include "engine/physics/Collision.h"

namespace QuendoLibrary::Generic {

template <class T>
class InteractEventBase : public engine::Component {
 public:
  std::string compareTag;
  engine::WiredEvent<T*> OnInteract;

  virtual void Handle(engine::Component& obj) {
    if (T* source = obj.gameObject().GetComponent<T>()) Raise(source);
  }
  virtual void Raise(T* source) { OnInteract.Invoke(source); }
  // The collision is not used.
  virtual void Raise(T* source, const engine::Collision& /*collision*/) { Raise(source); }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Component::VisitFields(v);
    v.Field("compareTag", compareTag);
    v.Field("OnInteract", OnInteract);
  }

 protected:
  InteractEventBase() = default;
};

}  // namespace QuendoLibrary::Generic
