#pragma once
// The names of an enumeration's values, for content that spells them out ("OutQuad") and
// for the content schema. Declared once, next to the enumeration:
//
//   enum class Shape { Rectangle, Rounded, Circle };
//   template <> struct engine::EnumNames<Shape> {
//     static constexpr EnumName kNames[] = {{"Rectangle", 0}, {"Rounded", 1}, {"Circle", 2}};
//   };
//
// `static constexpr bool kFlags = true;` marks a set of bits: any combination of the values
// is a value, and files may give it as a number or as a list of names.
#include <cstdint>

namespace engine {

struct EnumName {
  const char* name;
  int32_t value;
};

template <class T>
struct EnumNames;

template <class T>
concept HasEnumNames = requires { EnumNames<T>::kNames; };

template <class T>
constexpr bool IsFlagEnum() {
  if constexpr (requires { EnumNames<T>::kFlags; })
    return EnumNames<T>::kFlags;
  else
    return false;
}

}  // namespace engine
