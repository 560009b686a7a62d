// What the page may ask the running game: its state as one line of JSON (frames, game time,
// the drawable and the size the 3D view is drawn at, where the fisherman stands, the
// balances). The page's tests read it; nothing changes.
#include <emscripten.h>
#include <fmt/format.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/currency/CurrencyManager.h"
#include "game/player/Fisherman.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* rr_web_state() {
  static std::string json;  // returned to the page, which copies it at once
  engine::Engine* e = engine::Engine::TryCurrent();
  if (!e) return "{}";
  json = fmt::format(R"({{"frames":{},"time":{:.3f})", e->time().frameCount(), e->time().time());
  if (engine::RenderSystem* render = engine::RenderSystem::Of(*e)) {
    const engine::Vec2i d = render->backend().drawableSize(), s = render->backend().sceneSize();
    json += fmt::format(R"(,"drawable":[{},{}],"scene":[{},{}])", d.x, d.y, s.x, s.y);
  }
  if (Fisherman* f = e->FindObjectOfType<Fisherman>()) {
    const engine::Vec3 p = f->transform().position();
    json += fmt::format(R"(,"fisherman":[{:.4f},{:.4f},{:.4f}])", p.x, p.y, p.z);
  }
  if (auto* wallet = QCurrency::CurrencyManager::Instance()) {
    using QCurrency::CurrencyType;
    json += fmt::format(R"(,"gold":{},"roe":[{},{},{},{}])", wallet->GetCount(CurrencyType::GOLD),
                        wallet->GetCount(CurrencyType::ROE_0), wallet->GetCount(CurrencyType::ROE_1),
                        wallet->GetCount(CurrencyType::ROE_2), wallet->GetCount(CurrencyType::ROE_3));
  }
  json += "}";
  return json.c_str();
}

// The page's safe-area insets (fractions of the canvas: left, right, top, bottom), which
// the UI keeps its elements inside.
extern "C" EMSCRIPTEN_KEEPALIVE void rr_web_set_safe_area(float left, float right, float top, float bottom) {
  if (engine::Engine* e = engine::Engine::TryCurrent()) e->input().SetSafeAreaInsets({left, right, top, bottom});
}
