#pragma once
// How a content or saved file names another object:
//   {"asset":"Name"}       a data asset, by its name
//   {"template":"Name"}    an object template, by its name
//   {"object":"Root/Child"} a scene object in the same scene (or template), by path
//   {"id":"someId"}        a scene object by the id its entry declares
// The last two may add "component":"Type" to name a component on that object; without it
// a component field takes the first component of its own type. An object reference may add
// "scene":"Name" to name an object of another scene that is loaded already (a level refers
// into the base scene, which stays loaded for the whole run). `null` is no reference.
#include <string>

#include "engine/data/Json.h"

namespace engine {

class Object;

struct ReferenceForm {
  enum class Kind { Asset, Template, Object, Id };
  Kind kind = Kind::Asset;
  std::string key;        // name, path or id
  std::string component;  // empty: not named
  std::string scene;      // object references only; empty: the file's own scene

  // False with `error` set when `ref` is not one of the forms above.
  static bool Parse(const Json& ref, ReferenceForm& out, std::string& error);
  // The form naming `target` (null for none or a destroyed object).
  static Json Describe(const Object* target);
  // The form Describe writes for `target`; false when it writes null.
  static bool Of(const Object* target, ReferenceForm& out);
  std::string ToString() const { return json::Dump(ToJson()); }
  Json ToJson() const;
};

}  // namespace engine
