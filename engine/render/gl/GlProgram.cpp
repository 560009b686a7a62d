/*
 * Builds a shader program from two sources and sets its uniforms by name. Build must succeed
 * before anything else is useful, and Use must come before Set, because the glUniform calls write
 * to the program in use.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace engine {
namespace {
GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  // The prelude goes first because GLSL wants the version line ahead of everything else; the
  // sources therefore carry none.
  const char* parts[] = {kGlslPrelude, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so `error` becomes an empty string when the driver gives no log.
    std::vector<char> log(size_t(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // GL keeps attached shaders until the program goes, so their names can be given up whether or
  // not linking worked.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = log;
    return false;
  }
  return true;
}

GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, name);
  // A name the program does not use gives -1, which is cached too; GL ignores writes to -1, so a
  // misspelt uniform fails silently.
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::Set(const char* n, float v) { glUniform1f(Location(n), v); }
// Samplers and int uniforms need this overload: 1.0f would pick the float one, which GL rejects
// for them.
void GlProgram::Set(const char* n, int v) { glUniform1i(Location(n), v); }
void GlProgram::Set(const char* n, Vec2 v) { glUniform2f(Location(n), v.x, v.y); }
void GlProgram::Set(const char* n, Vec3 v) { glUniform3f(Location(n), v.x, v.y, v.z); }
void GlProgram::Set(const char* n, Rgba v) { glUniform4f(Location(n), v.r, v.g, v.b, v.a); }
void GlProgram::Set(const char* n, const Matrix4& m) { glUniformMatrix4fv(Location(n), 1, GL_FALSE, m.m); }
void GlProgram::SetMatrix3(const char* n, const float* m) { glUniformMatrix3fv(Location(n), 1, GL_FALSE, m); }

}  // namespace engine
