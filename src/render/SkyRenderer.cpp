/*
 * Fills the pixels that no mesh covered with a vertical gradient from the camera's background
 * colour at the horizon to its sky colour overhead. Draw relies on the depth buffer left by the
 * opaque meshes, so it has to run after them, with the same view-projection. Init must have
 * succeeded first, and Wanted tells the caller whether the camera asks for a sky.
 */
#include "render/SkyRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/graphics/Camera.h"
#include "platform/objects/Transform.h"

namespace render {

namespace {

// One triangle over the screen at the far plane; each pixel's world direction from the
// inverse view-projection.
const char* const VERTEX_SHADER = R"(
uniform mat4 uInverseViewProjection;
out vec3 vFar;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vFar = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const FRAGMENT_SHADER = R"(
in vec3 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  float up = normalize(vFar - uCameraPosition).y;
  float t = smoothstep(0.0, 0.65, up);
  fragColor = vec4(mix(uHorizon, uZenith, sqrt(t)), 1.0);
}
)";

}  // namespace

SkyRenderer::~SkyRenderer() {
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
}

bool SkyRenderer::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error)) return false;
  uInverseViewProjection_ = program_.Uniform("uInverseViewProjection");
  uCameraPosition_ = program_.Uniform("uCameraPosition");
  uHorizon_ = program_.Uniform("uHorizon");
  uZenith_ = program_.Uniform("uZenith");
  gl_.GenVertexArrays(1, &vertexArray_);  // no attributes, but core profiles draw with one bound
  return true;
}

// The sky colour's alpha serves only as a switch: Draw neither checks it nor passes it to the
// shader, so a sky of alpha 0.1 is as opaque as one of alpha 1.
bool SkyRenderer::Wanted(const platform::Camera& camera) { return camera.skyColor.a > 0.0f; }

void SkyRenderer::Draw(const platform::Camera& camera, const platform::Matrix4x4& viewProjection) {
  // Takes the screen's corners on the far plane back to world space, so the matrix must be
  // invertible.
  const platform::Matrix4x4 inverse = glm::inverse(viewProjection);
  const platform::Vector3 eye = camera.transform()->position();
  const platform::Color& h = camera.backgroundColor;
  const platform::Color& z = camera.skyColor;
  const float horizon[3] = {h.r, h.g, h.b};
  const float zenith[3] = {z.r, z.g, z.b};
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);  // the cleared far plane, 1, passes; anything drawn is nearer
  // The sky tests depth without writing it, so what is drawn later still meets the cleared depth
  // there.
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_BLEND);
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uInverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  gl_.Uniform3fv(uCameraPosition_, 1, glm::value_ptr(eye));
  gl_.Uniform3fv(uHorizon_, 1, horizon);
  gl_.Uniform3fv(uZenith_, 1, zenith);
  gl_.BindVertexArray(vertexArray_);
  // The shader builds the corners from the vertex ids 0, 1 and 2: (-1, -1), (3, -1) and (-1, 3).
  // This one triangle covers the whole -1 to 1 square, and the rest is clipped.
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
  // Depth writes and the usual depth function come back, but culling and blending stay off, so a
  // later pass must enable what it needs.
  gl_.DepthMask(GL_TRUE);
  gl_.DepthFunc(GL_LESS);
}

}  // namespace render
