/*
 * Both types pass their fields to a visitor after calling the base class, and that one method
 * serves saving and loading. The field names and their order decide the JSON text, which tests
 * compare character by character, so renaming or reordering a field changes the expected strings.
 */
#pragma once
// Saved data assets with the field lists of the game's brains, for the persistence tests.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/currency/Currency.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

namespace persistence_test {

class Container : public QuendoLibrary::JSONSerializableScriptableObject {
  RR_TYPE(Container, "Tests")

 public:
  int32_t level = 0;
  std::vector<int32_t> capacities;
  void VisitFields(engine::FieldVisitor& v) override {
    JSONSerializableScriptableObject::VisitFields(v);
    v.Field("level", level);
    v.Field("capacities", capacities);
  }
};

class Land : public QuendoLibrary::JSONSerializableScriptableObject {
  RR_TYPE(Land, "Tests")

 public:
  bool isUnlocked = false;
  bool isReachable = false;
  QCurrency::Currency currency{QCurrency::CurrencyType::GOLD, 0};
  // Saved as asset names, so the targets must be registered under those names before a load.
  std::vector<engine::Ref<Land>> reachable;
  void VisitFields(engine::FieldVisitor& v) override {
    JSONSerializableScriptableObject::VisitFields(v);
    v.Field("isUnlocked", isUnlocked);
    v.Field("isReachable", isReachable);
    v.Field("currency", currency);
    v.Field("reachable", reachable);
  }
};

}  // namespace persistence_test
