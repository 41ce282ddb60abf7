#include "render/SceneRenderer.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/objects/Objects.h"
#include "render/MeshData.h"

namespace render {

namespace {

const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
  vNormal = uNormal * aNormal;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const FRAGMENT_SHADER = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  fragColor = vec4(uColor.rgb * (uAmbient + uLightColor * diffuse), uColor.a);
}
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& m : meshes_) {
    if (m.vertexArray) gl_.DeleteVertexArrays(1, &m.vertexArray);
    if (m.vertexBuffer) gl_.DeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) gl_.DeleteBuffers(1, &m.indexBuffer);
  }
}

bool SceneRenderer::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error) || !particles_.Init(error)) return false;
  uModel_ = program_.Uniform("uModel");
  uViewProjection_ = program_.Uniform("uViewProjection");
  uNormal_ = program_.Uniform("uNormal");
  uColor_ = program_.Uniform("uColor");
  uLightDirection_ = program_.Uniform("uLightDirection");
  uLightColor_ = program_.Uniform("uLightColor");
  uAmbient_ = program_.Uniform("uAmbient");

  for (int kind = 0; kind < KINDS; ++kind) {
    const MeshData data = MeshData::Build(static_cast<platform::PrimitiveType>(kind));
    GpuMesh& m = meshes_[static_cast<std::size_t>(kind)];
    gl_.GenVertexArrays(1, &m.vertexArray);
    gl_.BindVertexArray(m.vertexArray);
    gl_.GenBuffers(1, &m.vertexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &m.indexBuffer);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl_.BindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  return true;
}

const platform::Camera* SceneRenderer::Draw(int width, int height) {
  drawn_ = 0;
  drawnParticles_ = 0;
  const platform::Camera* camera = platform::Camera::main();
  const platform::Color background = camera ? camera->backgroundColor : platform::Color::black();
  gl_.ClearColor(background.r, background.g, background.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return nullptr;

  const platform::Matrix4x4 viewProjection =
      camera->projectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * camera->worldToCameraMatrix();
  platform::Vector3 lightDirection = platform::Vectors::down;
  platform::Vector3 lightColor{1.0f};
  platform::Vector3 ambient{0.35f, 0.37f, 0.42f};
  if (const platform::Light* light = platform::Light::Active()) {
    lightDirection = platform::Normalized(light->transform()->forward());
    lightColor = platform::Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
    ambient = {light->ambientColor.r, light->ambientColor.g, light->ambientColor.b};
  }

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LESS);
  gl_.DepthMask(GL_TRUE);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  gl_.FrontFace(GL_CW);  // see MeshData: outward faces are clockwise on screen
  gl_.Disable(GL_BLEND);
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl_.Uniform3fv(uLightDirection_, 1, glm::value_ptr(lightDirection));
  gl_.Uniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
  gl_.Uniform3fv(uAmbient_, 1, glm::value_ptr(ambient));

  platform::ForEachGameObject([&](platform::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {
      const auto* r = dynamic_cast<const platform::MeshRenderer*>(component.get());
      if (!r || !r->isActiveAndEnabled()) continue;
      const auto kind = static_cast<std::size_t>(r->mesh);
      if (kind >= meshes_.size()) continue;
      const platform::Matrix4x4 model = o.transform()->localToWorldMatrix();
      const glm::mat3 linear(model);
      // A flattened object (a scale of 0 on an axis) has no inverse; its own matrix
      // still points the normals the right way for what little of it shows.
      const glm::mat3 normal = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
      gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
      gl_.UniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
      const float color[4] = {r->color.r, r->color.g, r->color.b, r->color.a};
      gl_.Uniform4fv(uColor_, 1, color);
      const GpuMesh& m = meshes_[kind];
      gl_.BindVertexArray(m.vertexArray);
      gl_.DrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr);
      ++drawn_;
    }
  });
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_DEPTH_TEST);
  drawnParticles_ = particles_.Draw(*camera, viewProjection);
  return camera;
}

}  // namespace render
