#pragma once
// A linked GL shader program with its uniform locations looked up once by name.
#include "engine/render/gl/Gl.h"

#include <map>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Matrix4.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the driver's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { glUseProgram(program_); }

  void Set(const char* name, float v);
  void Set(const char* name, int v);
  void Set(const char* name, Vec2 v);
  void Set(const char* name, Vec3 v);
  void Set(const char* name, Rgba v);
  void Set(const char* name, const Matrix4& m);
  void SetMatrix3(const char* name, const float* columnMajor3x3);

 private:
  GLint Location(const char* name);
  GLuint program_ = 0;
  std::map<std::string, GLint> locations_;
};

}  // namespace engine
