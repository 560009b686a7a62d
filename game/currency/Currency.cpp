/*
 * Changes a balance and then raises its event, so a listener that reads the count sees the new
 * value. Calls that would leave the count as it was return before the event.
 */
#include "game/currency/Currency.h"

namespace QCurrency {

namespace {
// Two's complement wrap-around without signed overflow.
int32_t WrappingAdd(int32_t a, int32_t b) {
  // For example, 2147483647 + 1 becomes -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

void Currency::Add(int32_t amount) {
  if (amount == 0) return;
  count = WrappingAdd(count, amount);
  OnUpdate.Invoke();
}

void Currency::Remove(int32_t amount) {
  if (amount == 0) return;
  count = WrappingSub(count, amount);
  OnUpdate.Invoke();
}

void Currency::Spend(int32_t amount, bool& result) {
  // Written before listeners run. With a count of 5, spending 7 gives false and leaves 5.
  result = count >= amount;
  if (amount == 0 || !result) return;
  count = WrappingSub(count, amount);
  OnUpdate.Invoke();
}

void Currency::SetCount(int32_t value) {
  if (value == count) return;
  count = value;
  OnUpdate.Invoke();
}

}  // namespace QCurrency
