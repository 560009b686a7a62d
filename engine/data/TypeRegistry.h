#pragma once
// The types that content files may name: components and data assets with their
// factories, and the operations that wired-event listeners call. Registration is explicit
// (each module has a Register...Types function), so nothing depends on static initialisers:
//
//   reg.Component<LevelManager>().Operation("NextLevel", &LevelManager::NextLevel);
//   reg.Asset<RollBrain>();
//   reg.Type<Fish>().Operation("Reload", &Fish::Reload);   // no factory: a base type
//
// Operations are found on the target's own type first, then on any registered type the
// target derives from.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/data/OperationInfo.h"

namespace engine {

class Engine;

struct TypeInfo {
  enum class Kind { Component, Asset, Other };
  std::string name;      // as content files spell it: "LevelManager"
  std::string fullName;  // with its namespace: "QuendoLibrary.LevelManager"
  Kind kind = Kind::Other;
  FieldVisitor::TypeTest isA = nullptr;
  std::function<std::unique_ptr<engine::Component>()> makeComponent;
  std::function<std::shared_ptr<DataAsset>()> makeAsset;
  std::vector<OperationInfo> operations;
  // For assets kept in files of their own format (sounds): reads the asset of that name from
  // the content folder, or gives none when it has no such file (then its JSON file is tried).
  // Read errors go to the engine's log.
  using FileReader = std::function<std::shared_ptr<DataAsset>(Engine& engine, const std::filesystem::path& contentDirectory,
                                                              const std::string& name)>;
  FileReader readFile;

  const OperationInfo* FindOperation(std::string_view operation) const;
};

class TypeRegistry {
 public:
  template <class T>
  class Entry {
   public:
    explicit Entry(TypeInfo& info) : info_(&info) {}

    template <class R, class B>
      requires std::is_base_of_v<B, T>
    Entry& Operation(std::string name, R (B::*fn)()) {
      return Add(std::move(name), ArgKind::None, [fn](T& t, const WiredValue&) { (t.*fn)(); });
    }
    template <class R, class B>
      requires std::is_base_of_v<B, T>
    Entry& Operation(std::string name, R (B::*fn)() const) {
      return Add(std::move(name), ArgKind::None, [fn](T& t, const WiredValue&) { (t.*fn)(); });
    }
    template <class R, class B, class P>
      requires std::is_base_of_v<B, T>
    Entry& Operation(std::string name, R (B::*fn)(P)) {
      return Add(std::move(name), detail::ArgKindOf<P>(),
                 [fn](T& t, const WiredValue& v) { (t.*fn)(detail::ArgAs<P>(v)); });
    }
    // Any callable: `call(T&, const WiredValue&)` receives an argument of kind `arg`.
    Entry& Operation(std::string name, ArgKind arg, std::function<void(T&, const WiredValue&)> call) {
      return Add(std::move(name), arg, std::move(call));
    }

    // See TypeInfo::readFile.
    Entry& ReadsFiles(TypeInfo::FileReader reader) {
      info_->readFile = std::move(reader);
      return *this;
    }

    const TypeInfo& info() const { return *info_; }

   private:
    Entry& Add(std::string name, ArgKind arg, std::function<void(T&, const WiredValue&)> call) {
      info_->operations.push_back({std::move(name), arg, [call = std::move(call)](Object& o, const WiredValue& v) {
                                     if (T* t = dynamic_cast<T*>(&o)) call(*t, v);
                                   }});
      return *this;
    }
    TypeInfo* info_;
  };

  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // A component type that scene files may add to objects.
  template <class T>
  Entry<T> Component() {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_default_constructible_v<T>);
    TypeInfo& info = Declare<T>(TypeInfo::Kind::Component);
    info.makeComponent = [] {
      auto c = std::make_unique<T>();
      engine::ComponentHooks::Mark(*c);
      return std::unique_ptr<engine::Component>(std::move(c));
    };
    return Entry<T>(info);
  }
  // A data asset type that asset files may hold.
  template <class T>
  Entry<T> Asset() {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>);
    TypeInfo& info = Declare<T>(TypeInfo::Kind::Asset);
    info.makeAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    return Entry<T>(info);
  }
  // Any object type without a factory (abstract bases, engine types), for its operations.
  template <class T>
  Entry<T> Type() {
    static_assert(std::is_base_of_v<Object, T>);
    return Entry<T>(Declare<T>(TypeInfo::Kind::Other));
  }

  // By short or full name.
  const TypeInfo* Find(std::string_view name) const;
  std::unique_ptr<engine::Component> CreateComponent(std::string_view type) const;
  std::shared_ptr<DataAsset> CreateAsset(std::string_view type) const;
  const OperationInfo* FindOperation(const Object& target, std::string_view operation) const;
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

 private:
  template <class T>
  TypeInfo& Declare(TypeInfo::Kind kind) {
    TypeInfo& info = Slot(std::string(T::StaticTypeName()), T::StaticFullTypeName());
    if (kind != TypeInfo::Kind::Other) info.kind = kind;
    info.isA = +[](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    return info;
  }
  // The entry of that name, created empty on first use (registering twice is harmless).
  TypeInfo& Slot(std::string name, std::string fullName);

  std::vector<std::unique_ptr<TypeInfo>> types_;
};

}  // namespace engine
