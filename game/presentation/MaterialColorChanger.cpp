/*
 * Parses the text with ColorText and passes the result to Execute, so wired text and ready colours
 * set the property the same way.
 */
#include "game/presentation/MaterialColorChanger.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "game/presentation/ColorText.h"

namespace QuendoLibrary {

void MaterialColorChanger::ExecuteText(const std::string& color) {
  if (auto value = ColorText::Parse(color)) {
    Execute(*value);
    return;
  }
  engine::LogOf(engine()).Warning(
      "MaterialColorChanger: \"" + color + "\" is not a colour (expected #RRGGBB or #RRGGBBAA)", &gameObject());
}

}  // namespace QuendoLibrary
