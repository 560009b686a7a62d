/*
 * Thin wrappers over the JSON library: a failed parse comes back as a message instead of an
 * exception, and values are turned into text for files and errors.
 */
#include "engine/data/Json.h"

#include <algorithm>
#include <cctype>

namespace engine::json {

bool Parse(const std::string& text, Json& out, std::string& error, bool allowComments) {
  try {
    // The third argument keeps exceptions on, which the catch relies on for its message. A throw
    // comes before the assignment, so `out` keeps its old value.
    out = Json::parse(text, nullptr, true, allowComments);
    return true;
  } catch (const Json::exception& e) {
    error = e.what();
    return false;
  }
}

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpPretty(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: {
      std::string s = Dump(value);
      // The limit counts the quotes. A longer text keeps 37 bytes, then gets three dots and a new
      // closing quote.
      if (s.size() > 40) s = s.substr(0, 37) + "...\"";
      return "the string " + s;
    }
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    default: return "the number " + Dump(value);
  }
}

bool IsBlank(const std::string& text) {
  // Empty text counts as blank. The unsigned char parameter matters because isspace is undefined
  // for negative values.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace engine::json
