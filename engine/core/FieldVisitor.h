#pragma once
// Field reflection. Each component, data asset and serializable record lists its
// serialized fields once, in declaration order, base fields first:
//
//   void VisitFields(engine::FieldVisitor& v) override {   // records: no override
//     Base::VisitFields(v);
//     v.Field("level", level);
//     v.Field("capacities", capacities);
//   }
//
// The same list serves authored content, saved files and scene loading: a visitor either
// reads values into the fields (missing keys keep their values) or writes them out.
// Supported field types: int32, float, bool, std::string, enumerations (by the names their
// EnumNames give, or their integer value), Vec2, Vec2i, Vec3, Quat, Rgba, std::vector of any supported type, records (any
// type with a VisitFields member), Ref<T> to data assets, scene objects or components,
// and WiredEvent<...>.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"

namespace engine {

class Object;

// The argument of one wired call, whatever the event's own argument type: none, a number, a
// bool, a string or an object (pointers to interfaces arrive as the object behind them).
using WiredValue = std::variant<std::monostate, int32_t, float, bool, std::string, Object*>;

// What a wired listener becomes once the content loader has resolved its target and
// operation: a call with the event's arguments, or with the constant argument in the data.
class WiredEventSlot {
 public:
  virtual ~WiredEventSlot() = default;
  // The argument types of the event, as the content loader names them ("", "int", ...).
  virtual std::string_view Signature() const = 0;
  virtual void Clear() = 0;
  virtual size_t Count() const = 0;
  virtual const void* Address() const = 0;  // the event object itself
  // Adds a listener that receives the event's argument (none for events without one).
  virtual void AddListener(Object* target, std::string operation, std::function<void(const WiredValue&)> call) = 0;
};

template <class... A>
class WiredEventSlotOf final : public WiredEventSlot {
 public:
  explicit WiredEventSlotOf(WiredEvent<A...>& e) : event(e) {}
  std::string_view Signature() const override;
  void Clear() override { event.RemoveAllListeners(); }
  size_t Count() const override { return event.ListenerCount(); }
  const void* Address() const override { return &event; }
  void AddListener(Object* target, std::string operation, std::function<void(const WiredValue&)> call) override;
  WiredEvent<A...>& event;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsWiredEvent : std::false_type {};
template <class... A>
struct IsWiredEvent<WiredEvent<A...>> : std::true_type {};
template <class T>
concept HasVisitFields = requires(T& t, class FieldVisitor& v) { t.VisitFields(v); };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // True when the visitor sets fields (reading content); false when it reads them out.
  virtual bool IsReading() const = 0;

  // Primitive values. `name` is null for array elements.
  virtual void Value(const char* name, int32_t& v) = 0;
  virtual void Value(const char* name, float& v) = 0;
  virtual void Value(const char* name, bool& v) = 0;
  virtual void Value(const char* name, std::string& v) = 0;
  virtual void Value(const char* name, Vec2& v) = 0;
  virtual void Value(const char* name, Vec2i& v) = 0;
  virtual void Value(const char* name, Vec3& v) = 0;
  virtual void Value(const char* name, Quat& v) = 0;
  virtual void Value(const char* name, Rgba& v) = 0;
  // An enumeration as its integer value, with the names of its values; a visitor that
  // knows no names treats it as an integer.
  virtual void Enumeration(const char* name, int32_t& v, std::span<const EnumName> /*names*/, bool /*flags*/) {
    Value(name, v);
  }

  // Structure. Begin* return false when the data has nothing under `name` (reading), so
  // the field keeps its value. For arrays, `count` is the element count: given when
  // writing, set from the data when reading.
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
  virtual bool BeginArray(const char* name, size_t& count) = 0;
  virtual void EndArray() = 0;

  // A reference to another object. Writing: `target` is the current target (or null).
  // Reading: `target` is set to the resolved object of type `typeName` (or left).
  virtual void Reference(const char* name, Object*& target, std::string_view typeName) = 0;
  // The same, with a test of whether an object is of the field's type, so that a reader
  // can refuse a target of the wrong type with a message instead of dropping it.
  using TypeTest = bool (*)(const Object*);
  virtual void Reference(const char* name, Object*& target, std::string_view typeName, TypeTest /*isA*/) {
    Reference(name, target, typeName);
  }
  // A wired event's listeners.
  virtual void Event(const char* name, WiredEventSlot& slot) = 0;

  template <class T>
  void Field(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
      static_assert(HasEnumNames<T>, "an enumeration field needs EnumNames<T> beside its enumeration");
      int32_t i = static_cast<int32_t>(value);
      Enumeration(name, i, EnumNames<T>::kNames, IsFlagEnum<T>());
      value = static_cast<T>(i);
    } else if constexpr (IsVector<T>::value) {
      size_t n = value.size();
      if (BeginArray(name, n)) {
        if (IsReading()) value.resize(n);
        for (auto& element : value) Field(nullptr, element);
        EndArray();
      }
    } else if constexpr (IsRef<T>::value) {
      using Target = typename IsRef<T>::Target;
      Object* target = value.Get();
      Reference(name, target, Target::StaticTypeName(),
                +[](const Object* o) { return dynamic_cast<const Target*>(o) != nullptr; });
      if (IsReading()) value = Ref<Target>(dynamic_cast<Target*>(target));
    } else if constexpr (IsWiredEvent<T>::value) {
      EventField(name, value);
    } else if constexpr (HasVisitFields<T>) {
      if (BeginRecord(name)) {
        value.VisitFields(*this);
        EndRecord();
      }
    } else {
      Value(name, value);
    }
  }

 private:
  template <class... A>
  void EventField(const char* name, WiredEvent<A...>& e) {
    WiredEventSlotOf<A...> slot(e);
    Event(name, slot);
  }
};

namespace detail {
template <class T>
constexpr std::string_view ArgName() {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int32_t>) return "int";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else return "object";
}
}  // namespace detail

namespace detail {
template <class T>
WiredValue ToWiredValue(const T& v) {
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                std::is_same_v<T, std::string>)
    return v;
  else if constexpr (std::is_pointer_v<T> && std::is_polymorphic_v<std::remove_pointer_t<T>>)
    return dynamic_cast<Object*>(const_cast<std::remove_cv_t<std::remove_pointer_t<T>>*>(v));
  else
    return std::monostate{};
}
}  // namespace detail

template <class... A>
void WiredEventSlotOf<A...>::AddListener(Object* target, std::string operation,
                                         std::function<void(const WiredValue&)> call) {
  event.AddListener(target, std::move(operation), [call = std::move(call)](A... args) {
    if constexpr (sizeof...(A) == 1)
      call(detail::ToWiredValue(std::decay_t<A>(args)...));
    else
      call(std::monostate{});
  });
}

template <class... A>
std::string_view WiredEventSlotOf<A...>::Signature() const {
  if constexpr (sizeof...(A) == 0) return "";
  else if constexpr (sizeof...(A) == 1) return (detail::ArgName<std::decay_t<A>>(), ...);
  else return "many";
}

}  // namespace engine
