/*
 * Polls one key each frame and, when it goes down, copies the renderer's material list into the
 * public fields and writes one log line about it. Each capture replaces the last one, but a
 * capture without a renderer only warns and leaves the fields as they were.
 */
#include "game/presentation/DeveloperHelper.h"

#include <string>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/FieldVisitor.h"

namespace QuendoLibrary {

void DeveloperHelper::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("instanceID", instanceID);
  v.Field("material", material);
  v.Field("materials", materials);
  v.Field("renderers", renderers);
  v.Field("KeyCode", KeyCode);
}

void DeveloperHelper::OnFrame() {
  if (engine::InputOf(engine()).GetKeyDown(KeyCode)) Capture();
}

void DeveloperHelper::Capture() {
  engine::Renderer* renderer = renderers.Get();
  if (!renderer) {
    engine::LogOf(engine()).Warning("DeveloperHelper: no renderer to capture", &gameObject());
    return;
  }
  std::vector<engine::Material*> list = renderer->materials();
  material = list.empty() ? nullptr : list.front();
  // An empty list or an empty first slot gives id 0, so no id from an earlier capture stays
  // behind.
  instanceID = material ? static_cast<int32_t>(material->InstanceId()) : 0;
  materials.clear();
  std::string text;
  for (engine::Material* m : renderer->materials()) {
    // Empty slots are kept too, so positions here match the renderer's slots; in the text such a
    // slot reads "none".
    materials.emplace_back(m);
    if (!text.empty()) text += ", ";
    text += m ? "#" + std::to_string(m->InstanceId()) + " " + m->shader() : std::string("none");
  }
  const std::string owner = "\"" + renderer->gameObject().GetName() + "\"";
  engine::LogOf(engine()).Info(materials.empty() ? "DeveloperHelper: " + owner + " has no materials"
                                        : "DeveloperHelper: " + owner + " has " + std::to_string(materials.size()) +
                                              (materials.size() == 1 ? " material: " : " materials: ") + text,
                      &gameObject());
}

}  // namespace QuendoLibrary
