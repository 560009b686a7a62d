/*
 * Answers by linear search; duplicates are harmless and an empty list matches nothing.
 */
#include "game/ui/LevelRoeKinds.h"

#include <algorithm>

namespace QuendoGames::UITemplate {

bool LevelRoeKinds::Has(int32_t kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

}  // namespace QuendoGames::UITemplate
