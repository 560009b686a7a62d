#pragma once
// The roe shop's conversion table: rows tried in order, each turning the whole balance of
// one roe kind into a target currency at rate.x : rate.y (integer quotient y / x).
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "game/currency/CurrencyType.h"
#include "game/economy/ShopBrain.h"
#include "game/roe/RoeData.h"

class RoeShopBrain : public ShopBrain {
  RR_TYPE(RoeShopBrain, "")

 public:
  class CurrencyConversionData {
   public:
    engine::Vec2i rate{};  // rate.x roe are worth rate.y of the target
    engine::Ref<RoeData> x;
    QCurrency::CurrencyType y = QCurrency::CurrencyType::GOLD;

    // Whether the row can convert at all: a rate.x of 0 has no quotient, and a row with
    // no roe kind as its source would convert gold into gold and empty it.
    bool IsValid() const { return rate.x != 0 && HasSource(); }
    bool HasSource() const;
    // The source currency: the roe kind's number as a currency.
    QCurrency::CurrencyType Source() const;
    // Converts the whole source balance at the integer quotient rate.y / rate.x;
    // `conversion` receives what the target gained. True when that is above 0.
    bool ConvertImmediately(int32_t& conversion) const;
    // Exchanges exactly rate.x of the source for rate.y of the target, when there is enough.
    bool Convert() const;

    void VisitFields(engine::FieldVisitor& v) {
      v.Field("rate", rate);
      v.Field("x", x);
      v.Field("y", y);
    }
  };

  std::vector<CurrencyConversionData> conversions;

  // Warns once per row whose rate.x is 0 or whose source is unset; such rows are skipped
  // by the shop.
  void OnLoaded() override;

  void VisitFields(engine::FieldVisitor& v) override {
    ShopBrain::VisitFields(v);
    v.Field("conversions", conversions);
  }
};
