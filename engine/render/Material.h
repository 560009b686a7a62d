#pragma once
// Surface description of a renderer: a shader name and named float and colour
// properties. A property exists when the shader declares it or the material's data lists
// it; writing a property that does not exist changes nothing. Renderers share materials
// until an object asks for its own copies (Renderer::materials()).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"

namespace engine {

struct FloatProperty {
  std::string name;
  float value = 0;
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("value", value);
  }
};

struct ColorProperty {
  std::string name;
  Rgba value{};
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("value", value);
  }
};

class Material : public DataAsset {
  RR_TYPE(Material, "")

 public:
  // The lit shader's properties: "_Color" (white), "_EmissionColor" (black), "_Rim"
  // (strength of the edge light, 0.35) and "_Glossiness" (0.2).
  static constexpr const char* kLitShader = "Lit";

  explicit Material(std::string shader = kLitShader);
  // A material of the lit shader with this "_Color".
  static std::shared_ptr<Material> Lit(Rgba color, std::string name = "Lit");

  const std::string& shader() const { return shader_; }
  bool HasProperty(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;  // 0 when absent
  void SetColor(const std::string& name, Rgba value);
  Rgba GetColor(const std::string& name) const;  // white when absent
  // Declare a property the shader does not have (custom effects read them by name).
  void AddFloat(const std::string& name, float value) { floats_[name] = value; }
  void AddColor(const std::string& name, Rgba value) { colors_[name] = value; }

  // "_Color".
  Rgba color() const { return GetColor("_Color"); }
  void SetColor(Rgba c) { SetColor("_Color", c); }

  std::shared_ptr<Material> Clone() const;
  void VisitFields(FieldVisitor& v) override;

 private:
  void DeclareShaderProperties();
  std::string shader_;
  std::map<std::string, float> floats_;
  std::map<std::string, Rgba> colors_;
};

}  // namespace engine
