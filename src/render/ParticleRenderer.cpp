#include "render/ParticleRenderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/graphics/Camera.h"
#include "platform/objects/Objects.h"
#include "platform/graphics/ParticleSystem.h"

namespace render {

namespace {

const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const FRAGMENT_SHADER = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

ParticleRenderer::~ParticleRenderer() {
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
}

bool ParticleRenderer::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error)) return false;
  uViewProjection_ = program_.Uniform("uViewProjection");
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.BindVertexArray(vertexArray_);
  gl_.GenBuffers(1, &vertexBuffer_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
  gl_.BindVertexArray(0);
  return true;
}

int ParticleRenderer::Draw(const platform::Camera& camera, const platform::Matrix4x4& viewProjection) {
  vertices_.clear();
  const platform::Vector3 right = camera.transform()->right();
  const platform::Vector3 up = camera.transform()->up();
  platform::ForEachGameObject([&](platform::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {
      const auto* system = dynamic_cast<const platform::ParticleSystem*>(component.get());
      if (!system || !system->isActiveAndEnabled()) continue;
      for (const auto& p : system->particles()) {
        const platform::Vector3 dx = right * (p.size * 0.5f);
        const platform::Vector3 dy = up * (p.size * 0.5f);
        const Vertex corner[4] = {{p.position - dx - dy, {p.color.r, p.color.g, p.color.b, p.color.a}},
                                  {p.position + dx - dy, {p.color.r, p.color.g, p.color.b, p.color.a}},
                                  {p.position + dx + dy, {p.color.r, p.color.g, p.color.b, p.color.a}},
                                  {p.position - dx + dy, {p.color.r, p.color.g, p.color.b, p.color.a}}};
        vertices_.insert(vertices_.end(), {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]});
      }
    }
  });
  if (vertices_.empty()) return 0;
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_DEPTH_TEST);
  return static_cast<int>(vertices_.size() / 6);
}

}  // namespace render
