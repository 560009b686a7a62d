/*
 * Looks up an SDL scancode in a small fixed table of the keys the engine names; a key missing from
 * it is ignored by the input source.
 */
#include "engine/input/SdlKeyMap.h"

#include <SDL2/SDL_scancode.h>

#include <utility>

namespace engine {

std::optional<Key> KeyFromScancode(int scancode) {
  // Scancodes name positions on the keyboard, not letters, so W, A, S and D keep their places on
  // other layouts.
  static constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
      {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Return},
      {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_DOWN, Key::Down},   {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_S, Key::S},         {SDL_SCANCODE_D, Key::D},           {SDL_SCANCODE_P, Key::P},
      {SDL_SCANCODE_R, Key::R},         {SDL_SCANCODE_N, Key::N},           {SDL_SCANCODE_M, Key::M},
      {SDL_SCANCODE_F1, Key::F1},       {SDL_SCANCODE_F11, Key::F11},       {SDL_SCANCODE_F12, Key::F12},
  };
  for (const auto& [code, key] : kKeys)
    if (code == scancode) return key;
  return std::nullopt;
}

}  // namespace engine
