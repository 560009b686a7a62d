/*
 * Parses the text of a wired call and hands a valid colour to Execute; anything else only logs a
 * warning that quotes the text.
 */
#include "game/presentation/MaterialColorChanger.h"

#include "engine/core/Engine.h"
#include "game/presentation/ColorText.h"

namespace QuendoLibrary {

void MaterialColorChanger::ExecuteText(const std::string& color) {
  if (auto value = ColorText::Parse(color)) {
    Execute(*value);
    return;
  }
  engine().log().Warning("MaterialColorChanger: \"" + color + "\" is not a colour (expected #RRGGBB or #RRGGBBAA)",
                         &gameObject());
}

}  // namespace QuendoLibrary
