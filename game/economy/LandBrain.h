#pragma once
// The saved state of one plot of land: bought, on sale, the remaining price, and the plots
// that buying it puts on sale. The plot's Land component listens to its two events.
#include <cstdint>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/FieldRules.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/currency/Currency.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

class Land;

class LandBrain : public QuendoLibrary::JSONSerializableScriptableObject {
  RR_TYPE(LandBrain, "")

 public:
  bool isUnlocked = false;
  bool isReachable = false;
  QCurrency::Currency currency;  // the remaining price
  std::vector<engine::Ref<LandBrain>> reachable;

  engine::EventList<> OnUpdate;          // after every payment
  engine::EventList<bool> OnReachable;  // raised by a neighbour that was bought

  // Subscribes the land, then opens it as saved and shows whether it is on sale.
  void Initializing(Land* land);
  void Completion(Land* land);
  // Lowers the price, tells the land, and once it is paid puts the neighbours on sale.
  void Pay(int32_t amount);
  // Raises OnReachable(state) on every neighbour whose flag differs.
  void SetReachables(bool state);
  // Puts the plot back on sale as the level's content gives it: flags and full price.
  void ResetToAuthored();

  // Keeps the authored state, which the saved file overwrites later.
  void OnLoaded() override;
  // An edit of the file while the game runs leaves the authored state as it was loaded: by
  // then the saved progress is in the fields, and it must not become the state to reset to.
  void OnEdited() override {}

  // The price is paid in the authored currency and lies between 1 (0 once bought) and the
  // authored price: a price below that could never be paid off, nor one above it be meant.
  void CheckFields(engine::FieldRules& r) override;

  void VisitFields(engine::FieldVisitor& v) override {
    QuendoLibrary::JSONSerializableScriptableObject::VisitFields(v);
    v.Field("isUnlocked", isUnlocked);
    v.Field("isReachable", isReachable);
    v.Field("currency", currency);
    v.Field("reachable", reachable);
  }

 private:
  bool authoredUnlocked_ = false;
  bool authoredReachable_ = false;
  int32_t authoredPrice_ = 0;
};
