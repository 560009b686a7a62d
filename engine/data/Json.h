#pragma once
// The JSON value type of every content and saved file: keys keep their insertion order
// (fields are written in declaration order) and numbers are 32-bit floats, so a float is
// written in the shortest text that reads back to the same value (0.1f as 0.1).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

namespace json {

// Where in a text a character lies, both counted from 1.
struct TextPosition {
  int line = 1;
  int column = 1;
};
// The line and column of the parser's byte count `byte` (1 for the first character).
TextPosition PositionOf(const std::string& text, size_t byte);

// Parses `text`. False with `error` set on malformed text ("line 3, column 8: syntax error
// while parsing value - unexpected ','") or a number no float can hold (1e39).
// `allowComments` lets authored content carry // and /* */ comments.
bool Parse(const std::string& text, Json& out, std::string& error, bool allowComments = false);
// Compact text: no spaces or line breaks. Invalid UTF-8 in strings is replaced, not fatal.
std::string Dump(const Json& value);
// Indented text for authored files.
std::string DumpPretty(const Json& value);
// A short quote of a value for error messages ("a string \"x\"", "the number 3.5").
std::string Describe(const Json& value);
// True when the text holds nothing but white space.
bool IsBlank(const std::string& text);

}  // namespace json
}  // namespace engine
