#pragma once
// Every balance of the wallet, saved to its own file. Entry i of Currencies is the balance of
// the currency whose value is i: lookup is by position, never by the entries' type fields.
#include <memory>
#include <vector>

#include "game/currency/Currency.h"
#include "game/persistence/JSONSerializableScriptableObject.h"

namespace QCurrency {

class CurrencyData : public QuendoLibrary::JSONSerializableScriptableObject {
  RR_TYPE(CurrencyData, "QCurrency")

 public:
  // Gold and the four roe kinds, each at 0. The fish currencies have no entry.
  CurrencyData();

  // The balance of `currencyType`, or none (with a warning) when Currencies has no entry
  // at that position.
  Currency* GetCurrency(CurrencyType currencyType);
  size_t CurrencyCount() const { return count_; }
  // Sets the balances in place (authoring and tests), without raising events.
  void SetCurrencies(const std::vector<std::pair<CurrencyType, int32_t>>& entries);

  void VisitFields(engine::FieldVisitor& v) override;
  // One balance per kind, at the position of its value. Authored content must hold exactly
  // that. A saved list wins, length included: one in place is kept whole, even when longer
  // than the authored one; any other is rebuilt to one balance per kind, authored or saved
  // (missing kinds at 0, the first entry of each kind kept, duplicates and entries of no
  // currency kind dropped). A balance below 0 becomes 0.
  void CheckFields(engine::FieldRules& rules) override;

 private:
  // Sets the number of entries. Records are only ever added, never freed while the asset
  // lives, so a listener holding one can never dangle when a loaded file shortens the array;
  // entries that stay keep their identity and their subscribers.
  void Resize(size_t count);
  // Every balance at least 0.
  void CheckBalances(engine::FieldRules& rules);

  std::vector<std::unique_ptr<Currency>> records_;
  size_t count_ = 0;  // entries in use: the first count_ of records_
};

}  // namespace QCurrency
