#pragma once
// ShaderProgram: a linked vertex + fragment program. The sources are written once, in the
// common subset of GLSL 3.30 and GLSL ES 3.00; the version line (and, for ES, default
// precisions) is put in front for the context at hand.

#include <string>

#include "render/GlApi.h"

namespace render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False, with the compiler's or linker's message in error.
  [[nodiscard]] bool Build(const GlApi& gl, const char* vertexSource, const char* fragmentSource, std::string& error);

  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return gl_->GetUniformLocation(program_, name); }

 private:
  GLuint Compile(GLenum kind, const char* source, std::string& error);

  const GlApi* gl_ = nullptr;
  GLuint program_ = 0;
};

}  // namespace render
