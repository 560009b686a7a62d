#include "engine/data/Json.h"

#include <algorithm>
#include <cctype>

namespace engine::json {

TextPosition PositionOf(const std::string& text, size_t byte) {
  // The parser counts the character it stopped at from 1; past the end it names the end.
  const size_t stop = std::min(byte == 0 ? 0 : byte - 1, text.size());
  // Columns count characters, as editors do: UTF-8 continuation bytes add none.
  TextPosition at;
  for (size_t i = 0; i < stop; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++at.line;
      at.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++at.column;
    }
  }
  return at;
}

namespace {
// The parser's own message without its exception tag and its own position:
// "[json.exception.parse_error.101] parse error at line 3, column 8: syntax error while
// parsing value - unexpected ','" becomes "syntax error while parsing value - unexpected ','".
std::string ParseProblem(const char* what) {
  std::string message = what;
  if (size_t tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
  if (message.rfind("parse error", 0) == 0)
    if (size_t colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
  return message;
}
}  // namespace

bool Parse(const std::string& text, Json& out, std::string& error, bool allowComments) {
  try {
    out = Json::parse(text, nullptr, true, allowComments);
    return true;
  } catch (const Json::parse_error& e) {
    const TextPosition at = PositionOf(text, e.byte);
    error = "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + ParseProblem(e.what());
    return false;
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
