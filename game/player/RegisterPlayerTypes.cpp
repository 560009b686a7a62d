/*
 * Enters the player's types in the caller's registry in one pass, PlayerBrain as an asset and the
 * scene parts as components, and pairs operation names with methods for Player and Fisherman
 * alone.
 */
#include "game/player/RegisterPlayerTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/player/CameraFollow.h"
#include "game/player/Fisherman.h"
#include "game/player/FishermanInteractEnter.h"
#include "game/player/FishermanInteractExit.h"
#include "game/player/FishermanInteractStay.h"
#include "game/player/FishermanModel.h"
#include "game/player/InteractEnterEvent.h"
#include "game/player/InteractExitEvent.h"
#include "game/player/InteractStayEvent.h"
#include "game/player/PlayerBrain.h"
#include "game/player/WalkLimits.h"

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  using namespace QuendoLibrary;
  registry.Asset<PlayerBrain>();
  // Player has no include of its own above; its declaration arrives through another of these
  // headers, so dropping one that looks unneeded can break this line.
  registry.Type<Player>()
      .Operation("SetTrigger", &Player::SetTrigger)
      .Operation("SetTrueAnimParam", &Player::SetTrueAnimParam)
      .Operation("SetFalseAnimParam", &Player::SetFalseAnimParam)
      .Operation("Run", &Player::Run)
      .Operation("SetWalkSpeed", &Player::SetWalkSpeed);
  // Each operation's string is separate from its member pointer: renaming the method in C++ need
  // not change the name that content is wired to.
  registry.Component<Fisherman>()
      .Operation("SetControlable", &Fisherman::SetControlable)
      .Operation("OnRolling", &Fisherman::OnRolling);
  registry.Component<FishermanModel>();
  // No fields are listed here, since WalkLimits names its own in VisitFields.
  registry.Component<WalkLimits>();
  registry.Component<CameraFollow>();
  registry.Component<InteractEnterEvent>();
  registry.Component<InteractExitEvent>();
  registry.Component<InteractStayEvent>();
  registry.Component<FishermanInteractEnter>();
  registry.Component<FishermanInteractExit>();
  registry.Component<FishermanInteractStay>();
}
