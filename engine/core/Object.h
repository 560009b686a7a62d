#pragma once
// Base of everything that can be destroyed: scene objects, components and data assets.
// Each object owns a liveness token; weak references (Ref<T>) share the token and read as
// none once the object is destroyed, so no reference can dangle.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;

struct Liveness {
  void* object = nullptr;  // cleared when the object is destroyed
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t InstanceId() const { return id_; }
  // True until the object is destroyed (for scene objects: at the end of the frame in
  // which Destroy was called).
  bool IsAlive() const { return liveness_->object != nullptr; }
  // The type's name as content files and logs spell it ("LevelManager").
  virtual std::string_view TypeName() const { return "Object"; }
  // The type's name preceded by its namespace, parts joined by full stops.
  virtual std::string FullTypeName() const { return std::string(TypeName()); }

  // Lists the serialized fields (see FieldVisitor.h). Base fields first.
  virtual void VisitFields(FieldVisitor& /*visitor*/) {}

  const std::shared_ptr<Liveness>& LivenessToken() const { return liveness_; }
  // Ends every weak reference to the object while it lives on, as destruction would: for
  // an object parked for reuse (ObjectPool). Takes no memory when no reference is held.
  void DropReferences();

 protected:
  // Marks the object dead; every Ref to it reads as none from now on.
  void MarkDestroyed() { liveness_->object = nullptr; }

 private:
  std::shared_ptr<Liveness> liveness_;
  std::string name_;
  uint64_t id_;
};

// Declares the static and virtual type names of an engine or game class.
// Namespace is the dotted namespace shown in full names ("" for none).
#define RR_TYPE(Class, Namespace)                                                        \
 public:                                                                                 \
  static constexpr std::string_view StaticTypeName() { return #Class; }                 \
  static std::string StaticFullTypeName() {                                              \
    std::string_view ns = Namespace;                                                     \
    return ns.empty() ? std::string(#Class) : std::string(ns) + "." + #Class;            \
  }                                                                                      \
  std::string_view TypeName() const override { return StaticTypeName(); }               \
  std::string FullTypeName() const override { return StaticFullTypeName(); }             \
                                                                                         \
 private:

}  // namespace engine
