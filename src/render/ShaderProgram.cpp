/*
 * Compiles a vertex and a fragment shader, links them into one program and owns that program until
 * destruction. Build must come before any uniform lookup, since it stores the GL table's address;
 * the table has to outlive this object.
 */
#include "render/ShaderProgram.h"

#include <algorithm>
#include <vector>

namespace render {

ShaderProgram::~ShaderProgram() {
  if (gl_ && program_) gl_->DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum kind, const char* source, std::string& error) {
  // GL joins the three strings in order; the version must come first, as GLSL allows only comments
  // and white space before it.
  const char* parts[] = {gl_->shaderVersion(), gl_->gles ? "precision highp float;\n" : "", source};
  const GLuint shader = gl_->CreateShader(kind);
  gl_->ShaderSource(shader, 3, parts, nullptr);
  gl_->CompileShader(shader);
  GLint ok = 0;
  gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl_->GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that log.data() is a valid empty string even when the driver
    // reports a length of 0.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    gl_->GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl_->DeleteShader(shader);
    return 0;
  }
  return shader;
}

bool ShaderProgram::Build(const GlApi& gl, const char* vertexSource, const char* fragmentSource, std::string& error) {
  gl_ = &gl;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    gl.DeleteShader(vertex);
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vertex);
  gl.AttachShader(program_, fragment);
  gl.LinkProgram(program_);
  // Deleting an attached shader only marks it: GL frees it once the program that holds it is
  // deleted.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    // program_ keeps its id after a failed link, and the destructor deletes it.
    return false;
  }
  return true;
}

}  // namespace render
