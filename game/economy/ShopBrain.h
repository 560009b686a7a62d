#pragma once
// Base of the shops' tunables. It has no fields of its own.
#include "engine/core/DataAsset.h"

class ShopBrain : public engine::DataAsset {
  RR_TYPE(ShopBrain, "")

 protected:
  ShopBrain() = default;
};
