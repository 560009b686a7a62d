#pragma once
// The hook hub's four events for the whole run, shared by every QuendoBehaviour; only a
// QuendoBehaviour raises them.
#include "engine/core/EventList.h"

namespace QuendoLibrary {

using QuendoCallBack = engine::EventList<>;

class QuendoBehaviour;

class HookHubEvents {
 private:
  friend class QuendoBehaviour;
  QuendoCallBack OnStart;
  QuendoCallBack OnUpdate;
  QuendoCallBack OnFixedUpdate;
  QuendoCallBack OnLateUpdate;
};

}  // namespace QuendoLibrary
