#include "engine/platform/MainLoop.h"

namespace engine {

int RunMainLoop(std::unique_ptr<LoopBody> body, bool /*realTime: the body's clock paces it*/) {
  while (body->Frame()) {
  }
  return body->Finish();
}

}  // namespace engine
