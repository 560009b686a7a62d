/*
 * Checks a listener entry completely before it touches the slot, so a failed bind adds no
 * listener. The target is resolved first because the operation is looked up on that object, and
 * the operation's kind then decides how a constant is read or whether the event's own argument
 * fits. What remains is a closure that picks its argument each time the event fires.
 */
#include "engine/data/ListenerBinder.h"

#include <limits>

#include "engine/core/Ref.h"
#include "engine/data/ReferenceResolver.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

bool Fail(std::string& error, const char* key, const std::string& message) {
  error = (key ? std::string(".") + key : std::string()) + ": " + message;
  return false;
}

// The constant argument converted to the operation's kind.
bool ReadConstant(const Json& value, ArgKind kind, ReferenceResolver& resolver, WiredValue& out, std::string& error) {
  switch (kind) {
    case ArgKind::Int:
      // The upper bound needs the unsigned test: 18446744073709551615 read as int64_t is -1 and
      // would pass both signed bounds, while 3000000000 fails either way.
      if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
          (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                      : value.get<int64_t>() > std::numeric_limits<int32_t>::max()))
        return Fail(error, "argument", "expected a 32-bit integer, found " + json::Describe(value));
      out = static_cast<int32_t>(value.get<int64_t>());
      return true;
    case ArgKind::Float:
      if (!value.is_number()) return Fail(error, "argument", "expected a number, found " + json::Describe(value));
      out = value.get<float>();
      return true;
    case ArgKind::Bool:
      if (!value.is_boolean()) return Fail(error, "argument", "expected true or false, found " + json::Describe(value));
      out = value.get<bool>();
      return true;
    case ArgKind::String:
      if (!value.is_string()) return Fail(error, "argument", "expected a string, found " + json::Describe(value));
      out = value.get<std::string>();
      return true;
    case ArgKind::Object: {
      // An explicit null is a valid constant and passes no object; a reference that can't be
      // resolved is an error instead.
      if (value.is_null()) {
        out = static_cast<Object*>(nullptr);
        return true;
      }
      ReferenceForm form;
      std::string why;
      Object* target = nullptr;
      if (ReferenceForm::Parse(value, form, why)) target = resolver.Resolve(form, "Object", nullptr, why);
      if (!target) return Fail(error, "argument", why);
      out = target;
      return true;
    }
    case ArgKind::None: break;
  }
  return Fail(error, "argument", "the operation takes no argument");
}

}  // namespace

bool BindWiredListener(WiredEventSlot& slot, const Json& entry, ReferenceResolver& resolver, std::string& error) {
  if (!entry.is_object()) return Fail(error, nullptr, "expected a listener object, found " + json::Describe(entry));
  // Refusing unknown keys keeps a misspelt "argument" from being ignored, which would quietly pass
  // the event's value.
  for (const auto& [key, value] : entry.items())
    if (key != "target" && key != "operation" && key != "argument")
      return Fail(error, nullptr, "unknown key \"" + key + "\" in a listener");
  auto target = entry.find("target");
  auto operation = entry.find("operation");
  if (target == entry.end()) return Fail(error, nullptr, "a listener needs a \"target\"");
  if (operation == entry.end() || !operation->is_string())
    return Fail(error, "operation", "a listener needs the name of an operation");

  ReferenceForm form;
  std::string why;
  if (!ReferenceForm::Parse(*target, form, why)) return Fail(error, "target", why);
  // With no type test, ObjectTreeBuilder returns the scene object itself unless the reference
  // names a component.
  Object* object = resolver.Resolve(form, "Object", nullptr, why);
  if (!object) return Fail(error, "target", why);

  const std::string name = operation->get<std::string>();
  const OperationInfo* op = resolver.registry()->FindOperation(*object, name);
  if (!op) return Fail(error, "operation", "\"" + name + "\" is not an operation of " + std::string(object->TypeName()));

  auto argument = entry.find("argument");
  bool constant = argument != entry.end();
  WiredValue value;
  // A constant given to an operation of kind None ends in ReadConstant's last line, so it is an
  // error.
  if (constant && !ReadConstant(*argument, op->arg, resolver, value, error)) return false;
  // The signature is compared by name: an operation taking "int" needs an event whose signature is
  // "int" unless a constant is given.
  if (!constant && op->arg != ArgKind::None && slot.Signature() != ArgKindName(op->arg)) {
    std::string passes = slot.Signature().empty() ? "passes nothing" : "passes " + std::string(slot.Signature());
    return Fail(error, "operation",
                "\"" + name + "\" takes " + std::string(ArgKindName(op->arg)) + " but the event " + passes +
                    "; give the listener an \"argument\"");
  }

  // The closure asks the Ref at each event and does nothing once it gives null.
  Ref<Object> bound(object);
  slot.AddListener(object, name, [call = op->call, bound, constant, value, none = op->arg == ArgKind::None](
                                     const WiredValue& eventArg) {
    Object* t = bound.Get();
    if (!t) return;
    if (none) call(*t, WiredValue{});
    else call(*t, constant ? value : eventArg);
  });
  return true;
}

}  // namespace engine

