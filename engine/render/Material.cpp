/*
 * Keeps a shader name and two maps of named values, one for floats and one for colours.
 * Construction and loading both fill in the lit shader's defaults, and the setters then write only
 * to names present in a map. Cloning and saving go through the same maps, so a property added by
 * hand is carried along.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shader) : shader_(std::move(shader)) {
  SetName("Material");
  DeclareShaderProperties();
}

void Material::DeclareShaderProperties() {
  // try_emplace leaves a value that is already there alone, so running this on a filled material
  // only adds what is missing.
  if (shader_ != kLitShader) return;
  colors_.try_emplace("_Color", Rgba::White());
  colors_.try_emplace("_EmissionColor", Rgba(0, 0, 0, 1));
  floats_.try_emplace("_Rim", 0.35f);
  floats_.try_emplace("_Glossiness", 0.2f);
}

std::shared_ptr<Material> Material::Lit(Rgba color, std::string name) {
  auto m = std::make_shared<Material>();
  m->SetName(std::move(name));
  m->SetColor(color);
  return m;
}

bool Material::HasProperty(const std::string& name) const { return floats_.count(name) || colors_.count(name); }

void Material::SetFloat(const std::string& name, float value) {
  // Uses find because indexing the map would create the property.
  if (auto it = floats_.find(name); it != floats_.end()) it->second = value;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetColor(const std::string& name, Rgba value) {
  if (auto it = colors_.find(name); it != colors_.end()) it->second = value;
}

Rgba Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Rgba::White();
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(shader_);
  copy->SetName(GetName() + " (Instance)");
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  return copy;
}

void Material::VisitFields(FieldVisitor& v) {
  v.Field("shader", shader_);
  std::vector<ColorProperty> colors;
  std::vector<FloatProperty> floats;
  if (!v.IsReading()) {
    for (auto& [k, c] : colors_) colors.push_back({k, c});
    for (auto& [k, f] : floats_) floats.push_back({k, f});
  }
  v.Field("colors", colors);
  v.Field("floats", floats);
  if (v.IsReading()) {
    // The shader name, read by now, decides the defaults, and the listed values go on top: for a
    // new lit material, data that lists only "_Rim" leaves "_Glossiness" at 0.2.
    DeclareShaderProperties();
    for (auto& c : colors) colors_[c.name] = c.value;
    for (auto& f : floats) floats_[f.name] = f.value;
  }
}

}  // namespace engine
