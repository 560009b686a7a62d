#include "game/frame/analytics/ApiKey.h"

namespace QuendoLibrary {

bool ApiKey::IsValid(std::string_view key) {
  if (key.size() != kLength) return false;
  for (char c : key)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string ApiKey::Mask(std::string_view key) {
  // A short or malformed key still shows no more than four characters.
  return std::string(key.substr(0, 4)) + "\u2026";
}

}  // namespace QuendoLibrary
