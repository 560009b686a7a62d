/*
 * Turns a touch into the wired event and then a log line; the derived triggers check the tag
 * before they call Handle.
 */
#include "game/player/InteractEventBase.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace QuendoLibrary {

void InteractEventBase::Handle(engine::Component& obj) {
  // Raise is virtual, so a derived class's override runs here, ahead of the log line.
  Raise();
  engine::LogOf(engine()).Info(gameObject().GetName() + " " + std::string(TypeName()) + " to " +
                               obj.gameObject().GetName());
}

void InteractEventBase::Raise() { OnInteract.Invoke(); }

void InteractEventBase::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("compareTag", compareTag);
  v.Field("OnInteract", OnInteract);
}

}  // namespace QuendoLibrary
