#pragma once
// Binds one wired-event listener read from a file:
//   {"target":{"object":"LevelManager","component":"LevelManager"},"operation":"NextLevel"}
//   {"target":{"id":"door"},"operation":"SetActive","argument":false}
// An operation without an argument suits every event. An operation with one takes the
// constant "argument" when the listener has one, else the event's own argument, which must
// then be of the operation's kind.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/data/Json.h"

namespace engine {

class ReferenceResolver;

// False with `error` set to the rest of the field path and the message
// (".operation: ...", or ": ..." for the entry as a whole).
bool BindWiredListener(WiredEventSlot& slot, const Json& entry, ReferenceResolver& resolver, std::string& error);

}  // namespace engine
