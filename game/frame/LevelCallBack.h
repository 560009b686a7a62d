#pragma once
#include "engine/core/EventList.h"

namespace QuendoLibrary {
// Handlers taking the level number.
using LevelCallBack = engine::EventList<int>;
}  // namespace QuendoLibrary
