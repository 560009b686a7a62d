#pragma once
// The second analytics service's API key: 20 upper-case letters or digits. It is a secret
// of the studio's account, so it is only ever shown masked: its first four characters and
// an ellipsis ("ABCD…").
#include <string>
#include <string_view>

namespace QuendoLibrary {

class ApiKey {
 public:
  static constexpr size_t kLength = 20;
  static bool IsValid(std::string_view key);
  static std::string Mask(std::string_view key);
};

}  // namespace QuendoLibrary
